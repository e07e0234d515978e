#!/usr/bin/env bash
# The desktop program driven through its accessibility tree: 万年历 from the
# menu, the calendar moved to 2024-02-04 12:00 with its year field and lists,
# 排盘 charts it in the main window, and the natal report saved with 另存为
# must hold that birth moment and its pillars.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1280x900
make_work_folder
main='^朗岳星衡命谱'
calendar='^朗岳万年历$'

start_program "$work/data" "$work/log"
ui window "$main" >/dev/null
ui menu "$main" 万年历
ui window "$calendar" >/dev/null

ui set-text "$calendar" text 年 2024
ui keys "$calendar" text 年 Return
ui pick "$calendar" 2月
ui pick "$calendar" 4日
ui pick "$calendar" 12时
ui pick "$calendar" 0分
ui press "$calendar" 'push button' 排盘
ui wait-text "$main" text 本命盘 '公历：2024年2月4日12时0分'

# Save the report pane as RTF (Ctrl+Shift+S, its context menu's 另存为:
# the accessibility tree does not hold context menus).
ui keys "$main" text 本命盘 ctrl+shift+s
choose_file '^另存为$' "$work/report"
wait_for_file "$work/report.rtf"
answer 已保存

# The RTF holds GBK bytes as \'xx escapes.
text=$(perl -pe "s/\\\\'([0-9a-fA-F]{2})/chr(hex(\$1))/ge" "$work/report.rtf" | iconv -f GBK -t UTF-8)
grep -q '公历：2024年2月4日12时0分' <<<"$text" || fail "the report is not that of 2024-02-04 12:00"
grep -q '立春:2024-2-4 16:27' <<<"$text" || fail "the report lacks the 立春 of 2024"
echo "charted from the calendar: 2024-02-04 12:00"
