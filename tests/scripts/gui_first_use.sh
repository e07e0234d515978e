#!/usr/bin/env bash
# The desktop program as a new user meets it, driven with real input events on
# a virtual 1024×700 screen, from a data folder copied from a larger screen
# (window 1590×980, a skin, report font 16, left margin 20): the window fits
# the screen and shows its title once; a refused year is replaced by what is
# typed next; Ctrl+Shift+S saves the report, every line with the left
# margin; the font size survives the close.
set -euo pipefail
: "${TOVEX_BUILD:?}"
for tool in xvfb-run xdotool iconv; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/install-deps.sh test)" >&2; exit 1; }
done
if [ -z "${TOVEX_IN_X:-}" ]; then
  exec env TOVEX_IN_X=1 xvfb-run -a -s "-screen 0 1024x700x24" bash "$0"
fi

data=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }
gbk() { iconv -f UTF-8 -t GBK; }

# The id of the visible window whose title matches, waiting for it.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window $1"
}
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window $1 stays open"
}
appears() {
  for _ in $(seq 100); do [ -s "$1" ] && return; sleep 0.1; done
  fail "no file $1"
}

mkdir -p "$data/dat"
printf '[set]\nleftpos=20\n' > "$data/dat/set.ini"
printf '[window]\nskined=1\nskinname=青瓷\n[minggao]\nfsize=16\n[winpos]\nleft=5\ntop=5\nwidth=1590\nheight=980\n' |
  gbk > "$data/dat/init.ini"

# The save chooser starts in the user's documents folder or, without one, home.
HOME="$data" "$TOVEX_BUILD/src/tovex" --data "$data" 2>"$data/stderr" &
pid=$!
main=$(window '^朗岳星衡命谱')
[ "$(xdotool getwindowname "$main")" = "朗岳星衡命谱 2.1 " ] || fail "title: $(xdotool getwindowname "$main")"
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
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not close"
pid=

rtf="$data/report.rtf"
grep -q '1582' "$rtf" || fail "report: not the chart of 1582"
grep -q '\\li400' "$rtf" || fail "report: no left margin on every line"
if grep -q '\\fi400' "$rtf"; then fail "report: a first-line indent"; fi
init=$(iconv -f GBK -t UTF-8 < "$data/dat/init.ini")
grep -qx 'fsize=16' <<<"$init" || fail "init.ini: $(grep fsize <<<"$init")"
width=$(sed -n 's/^width=//p' <<<"$init")
height=$(sed -n 's/^height=//p' <<<"$init")
[ "$width" -le 1024 ] && [ "$height" -le 700 ] || fail "init.ini: ${width}x$height"
if grep -q 'Could not parse' "$data/stderr"; then fail "a skin was not read: $(cat "$data/stderr")"; fi
echo "ok"
