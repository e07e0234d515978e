#!/usr/bin/env bash
# The desktop program as a new user meets it, driven with real input events on
# a virtual 1024×700 screen, from a data folder copied from a larger screen
# (window 1590×980, a skin, report font 16, left margin 20): the window fits
# the screen and shows its title once; a refused year is replaced by what is
# typed next; Ctrl+Shift+S saves the report, every line with the left
# margin; the font size survives the close.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui iconv
on_virtual_screen 1024x700
make_work_folder
data=$work

gbk() { iconv -f UTF-8 -t GBK; }
appears() {
  for _ in $(seq 100); do [ -s "$1" ] && return; sleep 0.1; done
  fail "no file $1"
}

mkdir -p "$data/dat"
printf '[set]\nleftpos=20\n' > "$data/dat/set.ini"
printf '[window]\nskined=1\nskinname=青瓷\n[minggao]\nfsize=16\n[winpos]\nleft=5\ntop=5\nwidth=1590\nheight=980\n' |
  gbk > "$data/dat/init.ini"

# The save chooser starts in the user's documents folder or, without one, home.
HOME="$data" start_program "$data" "$data/run.log"
main=$(window '^朗岳星衡命谱')
# The title names the release: the major and minor parts of the version.
release=$("$tovex" --version | awk '{split($2, v, "."); print v[1] "." v[2]}')
[ "$(xdotool getwindowname "$main")" = "朗岳星衡命谱 $release " ] || fail "title: $(xdotool getwindowname "$main")"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 700 ] || fail "window ${WIDTH}x$HEIGHT at $X,$Y"

# The year field: the second row of the input panel at the right.
xdotool mousemove --window "$main" $((WIDTH - 76)) 71 click 1
xdotool key ctrl+a type 0
xdotool key Return
window '^年份错误$' >/dev/null
xdotool key Return
gone '^年份错误$'
xdotool type 1582
xdotool key Return

# Into the report, then save it as RTF.
xdotool mousemove --window "$main" $((WIDTH / 2)) 200 click 1
xdotool key ctrl+shift+s
window '^另存为$' >/dev/null
xdotool type report
xdotool key Return
appears "$data/report.rtf"
sleep 0.5
xdotool key Return # 已保存！

xdotool mousemove --window "$main" $((WIDTH / 2)) 200 click 1
xdotool key ctrl+q
window '^关闭$' >/dev/null
xdotool key Return
wait_for_exit

rtf="$data/report.rtf"
grep -q '1582' "$rtf" || fail "report: not the chart of 1582"
grep -q '\\li400' "$rtf" || fail "report: no left margin on every line"
if grep -q '\\fi400' "$rtf"; then fail "report: a first-line indent"; fi
init=$(iconv -f GBK -t UTF-8 < "$data/dat/init.ini")
grep -qx 'fsize=16' <<<"$init" || fail "init.ini: $(grep fsize <<<"$init")"
width=$(sed -n 's/^width=//p' <<<"$init")
height=$(sed -n 's/^height=//p' <<<"$init")
[ "$width" -le 1024 ] && [ "$height" -le 700 ] || fail "init.ini: ${width}x$height"
if grep -q 'Could not parse' "$data/run.log"; then fail "a skin was not read: $(cat "$data/run.log")"; fi
echo "ok"
