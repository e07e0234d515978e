#!/usr/bin/env bash
# The desktop program driven through its accessibility tree: 文件 ▸ 备份案例数据
# and 文件 ▸ 导入导出 ▸ 导出db文件 on a prepared data folder, then the files
# they wrote are checked.
set -euo pipefail
: "${TOVEX_BUILD:?}" "${TOVEX_CLI:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1280x900
make_work_folder
data="$work/data"
main='^朗岳星衡命谱'
mkdir -p "$work/backups" "$work/exports"
cli() { "$TOVEX_CLI" --data "$@"; }
cli "$data" cases add --date 1980-05-12 --time 08:30 --sex m --name 张三 --class 家人 --comment "第一条评语" > /dev/null
cli "$data" cases add --date 1975-01-02 --time 23:10 --sex f --name 李四 --comment "第二条评语" > /dev/null

start_program "$data" "$work/tovex.log"
ui window "$main" >/dev/null
ui menu "$main" 备份案例数据
choose_file '^请选择备份位置：$' "$work/backups"
answer 成功备份

ui menu "$main" 导入导出 导出db文件
ui press '^选择导出类别：$' 'push button' 确定导出
choose_file '^请选择存放位置：$' "$work/exports"
answer 要打开所在文件夹吗 '否(N)'
stop_program

# The backup: the database with both cases, their comment files and the marker.
backup=$(find "$work/backups" -mindepth 1 -maxdepth 1 -name '朗岳星衡命谱_备份_*')
[ -n "$backup" ] || fail "no backup folder"
[ "$(cat "$backup/Tovex_f/save.txt")" = save ] || fail "no save.txt"
[ "$(find "$backup/Tovex_f" -name '*.rtf' | wc -l)" -eq 2 ] || fail "comment files missing"
cmp "$data/dat/Tovex.db" "$backup/Tovex.db" > /dev/null || {
  # A consistent copy need not be byte-equal: compare what it lists.
  mkdir -p "$work/copy/dat"; cp "$backup/Tovex.db" "$work/copy/dat/"
  diff <(cli "$data" cases list) <(cli "$work/copy" cases list)
}

# The export: both cases in a new case database that imports anywhere.
export=$(find "$work/exports" -name '朗岳星衡命谱_*.db')
[ -n "$export" ] || fail "no export file"
cli "$work/fresh" cases import "$export" > /dev/null
cli "$work/fresh" cases list | grep -q 张三
cli "$work/fresh" cases list | grep -q 李四
echo "gui backup and export: all checks passed"
