#!/usr/bin/env bash
# Every control a keyboard can reach has a name a screen reader can say: the
# program's accessibility tree is walked in the main window and in every
# window its menus open (and the flow picker, opened by its button), and each
# focusable control without a name is listed by its role and path.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1280x900
make_work_folder
main='^朗岳星衡命谱'
offenders="$work/unnamed"
: > "$offenders"

# Lists the unnamed controls of the windows whose title matches.
walk() {
  echo "== $1" >> "$offenders"
  "$python" "$atspi_helper" unnamed "$1" >> "$offenders" || touch "$work/failed"
}
# Opens a window by a menu path (the last argument: its title), walks it,
# closes it.
through_menu() {
  local title=${*: -1}
  ui menu "$main" "${@:1:$#-1}"
  ui window "$title" >/dev/null
  walk "$title"
  ui close "$title"
}

start_program "$work/data" "$work/log"
ui window "$main" >/dev/null
walk "$main"

through_menu 查找重复 '^重复案例$'
through_menu 四柱排盘 '^反推八字$'
through_menu 易经卦爻辞 '^易经卦爻辞$'
through_menu 经纬度设置 '^经纬度修改$'
through_menu 万年历 '^朗岳万年历$'
through_menu 排盘设置 '^设置$'
through_menu 软件帮助 '^软件帮助$'
through_menu 备份案例数据 '^请选择备份位置：$'
through_menu 字体设置 '^字体$'
# And the windows of the input panel's buttons.
ui press "$main" 'push button' 快速输入
ui window '^快速输入$' >/dev/null
walk '^快速输入$'
ui close '^快速输入$'

# The flow picker needs a chart.
ui press "$main" 'push button' 本命盘
ui press "$main" 'push button' 流年时间
ui window '流时选择$' >/dev/null
walk '流时选择$'

if [ -e "$work/failed" ]; then
  cat "$offenders" >&2
  fail "focusable controls without a name (role and path above)"
fi
echo "every focusable control has a name"
