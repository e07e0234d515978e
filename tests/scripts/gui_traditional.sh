#!/usr/bin/env bash
# The desktop program for a reader in Taiwan, driven by real key events: with
# LANG=zh_TW.UTF-8 and a new data folder it starts in traditional characters,
# charts 1980-05-12 08:30 for 張三 typed in traditional characters, saves the
# report with 另存為, and the RTF holds the report in traditional characters
# (GBK bytes, code page 936). TOVEX_SHOT=file.png keeps a picture of the screen.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui iconv perl
on_virtual_screen 1280x900
make_work_folder
keys() { xdotool key --delay 60 "$@"; }

# X window names are kept in a legacy encoding without most traditional
# characters, so windows are found by what their names end with.
LANG=zh_TW.UTF-8 LC_ALL= LC_MESSAGES= start_program "$work/data" "$work/log"
main=$(window ' 2\.[0-9]* $')
title=$(xdotool getwindowname "$main")
[[ $title == 朗岳星衡命譜* ]] || fail "the title is not in traditional characters: $title"
xdotool windowfocus --sync "$main"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"

# The name field of the input panel, then the year field and the lists after it.
xdotool mousemove --window "$main" $((WIDTH - 60)) 303 click 1
xdotool key ctrl+a
xdotool type --delay 100 '張三'
xdotool mousemove --window "$main" $((WIDTH - 76)) 71 click 1
xdotool key ctrl+a type 1980
keys Tab Home Down Down Down Down                 # 5月
keys Tab Home; for _ in $(seq 11); do keys Down; done # 12日
keys Tab Home; for _ in $(seq 8); do keys Down; done  # 8時
keys Tab Home; for _ in $(seq 30); do keys Down; done # 30分
# 本命盤
xdotool mousemove --window "$main" $((WIDTH - 60)) 432 click 1
sleep 2
if [ -n "${TOVEX_SHOT:-}" ]; then import -window root "$TOVEX_SHOT"; fi

# The report pane has the focus: its context menu ends with 另存為 and 列印.
keys Menu Up Up Return
sleep 1.5
xdotool type --delay 30 "$work/report"
keys Return
sleep 1
keys Return # 已儲存！
[ -f "$work/report.rtf" ] || { cat "$work/log" >&2; fail "no report was saved"; }

grep -q 'ansicpg936' "$work/report.rtf" || fail "the RTF does not name code page 936"
text=$(perl -pe "s/\\\\'([0-9a-fA-F]{2})/chr(hex(\$1))/ge" "$work/report.rtf" | iconv -f GBK -t UTF-8)
for expected in '命主姓名:張三' '公曆：1980年5月12日8時30分' '農曆' '後天卦' '先天卦'; do
  grep -q "$expected" <<<"$text" || fail "the saved report lacks $expected"
done
! grep -q '公历' <<<"$text" || fail "the saved report holds simplified text"
echo "started in traditional characters; the saved report is traditional"
