#!/usr/bin/env bash
# The desktop program driven through its accessibility tree: type a birth,
# compute its chart, save it as a new case into a class with a comment, quit;
# start again, find the case through the tree's filter box, view it, add to
# its comment and save it over itself; then check the row in dat/Tovex.db
# and the comment file.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1280x900
make_work_folder
data=$work
main='^朗岳星衡命谱'

start() {
  start_program "$data" "$data/run.log"
  ui window "$main" >/dev/null
}
# Quits through the menu shortcut and confirms; waits for the program to end.
quit() {
  ui keys "$main" text 本命盘 ctrl+q
  answer 确定要关闭软件吗 '是(Y)'
  wait_for_exit
}

start
ui set-text "$main" text 年 1980
ui pick "$main" 5月
ui pick "$main" 12日
ui pick "$main" 8时辰
ui pick "$main" 30分
ui set-text "$main" text 姓名 张三
ui keys "$main" text 姓名 Return
ui wait-text "$main" text 本命盘 张三
ui set-text "$main" text 评语 "e2e comment 2026"
ui keys "$main" text 评语 ctrl+s
ui set-text '^分类保存$' text 保存类别 亲戚朋友
ui press '^分类保存$' 'push button' 确定
ui gone '^分类保存$'
quit

[ -f "$data/Tovex_f/张三_198005120830.rtf" ] || fail "no comment file: $(ls "$data/Tovex_f")"
row=$(sqlite3 "$data/dat/Tovex.db" "select name, className, dateY, dateNum, remarkText from case_data")
[ "$row" = "张三|亲戚朋友|1980|5 12 8 30|e2e comment 2026" ] || fail "stored row: $row"

start
ui type "$main" text 筛选命例 zs
# Down in the filter box moves through the tree below it.
ui select "$main" text 筛选命例 '张三 '
ui keys "$main" tree 命例 Return
ui wait-text "$main" text 评语 "e2e comment 2026"
ui keys "$main" text 评语 ctrl+End
ui type "$main" text 评语 " viewed"
ui keys "$main" text 评语 ctrl+s
answer '要修改“张三”这条记录吗？' '是(Y)'
answer 已保存编辑后的命例
quit

rows=$(sqlite3 "$data/dat/Tovex.db" "select count(*), max(remarkText) from case_data")
[ "$rows" = "1|e2e comment 2026 viewed" ] || fail "after viewing and saving: $rows"
grep -q "viewed" "$data/Tovex_f/张三_198005120830.rtf" || fail "the comment file lacks the new text"
echo "gui case tree: all checks passed"
