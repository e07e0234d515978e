#!/usr/bin/env bash
# The desktop program under a virtual display, driven by real key events:
# 万年历 from the menu, the page moved by keyboard to 2024-02-04, the time set
# to 12:00, Enter charts it in the main window, and the natal report saved
# with 另存为 must hold that birth moment and its pillars.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1280x900
make_work_folder

keys() { xdotool key --delay 60 "$@"; }

start_program "$work/data" "$work/log"
main=$(window '朗岳星衡命谱') || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5

# 辅助工具 ▸ 万年历, the last item of the menu.
keys alt+t Up Return
calendar=$(window '朗岳万年历') || fail "the calendar did not open"
xdotool windowfocus --sync "$calendar"
sleep 0.3

# Home is today; then whole years and months back or on to February 2024
# (a month step opens on the 1st), and three days on to the 4th.
read -r year month < <(date +'%Y %-m')
keys Home
for ((y = year; y > 2024; y--)); do keys ctrl+Prior; done
for ((y = year; y < 2024; y++)); do keys ctrl+Next; done
for ((m = month; m > 2; m--)); do keys Prior; done
for ((m = month; m < 2; m++)); do keys Next; done
keys Right Right Right
# The minute and hour lists lie just before the page in the focus order.
keys shift+Tab Home shift+Tab Home
for ((h = 0; h < 12; h++)); do keys Down; done
keys Tab Tab Return
sleep 2

# The report pane has the focus after a chart: its context menu (the Menu
# key) ends with 另存为 and 打印; save the report as RTF.
xdotool windowfocus --sync "$main"
keys Menu Up Up Return
save=$(window '另存为') || fail "the save dialog did not open"
xdotool windowfocus --sync "$save"
xdotool type --delay 30 "$work/report"
keys Return
sleep 1
keys Return # 已保存！
[ -f "$work/report.rtf" ] || { cat "$work/log" >&2; fail "no report was saved"; }

# The RTF holds GBK bytes as \'xx escapes.
text=$(perl -pe "s/\\\\'([0-9a-fA-F]{2})/chr(hex(\$1))/ge" "$work/report.rtf" | iconv -f GBK -t UTF-8)
grep -q '公历：2024年2月4日12时0分' <<<"$text" || fail "the report is not that of 2024-02-04 12:00"
grep -q '立春:2024-2-4 16:27' <<<"$text" || fail "the report lacks the 立春 of 2024"
echo "charted from the calendar: 2024-02-04 12:00"
