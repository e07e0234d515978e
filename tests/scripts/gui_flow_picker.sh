#!/usr/bin/env bash
# The desktop program driven for real, under a virtual X server with input
# events from xdotool: a natal chart typed into the input panel, 流年时间, a
# click on the month, day and hour rows of the flow grid, and the flow report
# saved from the flow pane with Ctrl+Shift+S as text. The saved report must
# be the command-line tool's flow report of the same birth and moment.
set -euo pipefail
: "${TOVEX_BUILD:?}" "${TOVEX_CLI:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1600x1000
make_work_folder

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.5}"; }
# Rows of black pixels in a column of the screen, and columns of them in a row.
black_ys() { import -window root "$work/shot.png"; convert "$work/shot.png" -crop "1x$3+$1+$2" +repage txt:- |
  awk -F'[,:]' -v top="$2" '/#000000/ {print top + $2}'; }
black_xs() { import -window root "$work/shot.png"; convert "$work/shot.png" -crop "$3x1+$1+$2" +repage txt:- |
  awk -F'[,:]' -v left="$1" '/#000000/ {print left + $1}'; }

# The main window at a known place and size.
mkdir -p "$work/data/dat"
printf '[winpos]\r\nleft=10\r\ntop=10\r\nwidth=1000\r\nheight=700\r\n' > "$work/data/dat/init.ini"

# The input panel starts at the present moment; start early in a minute so
# that the birth read here is the one the panel shows.
while [ "$(date +%S)" -gt 45 ]; do sleep 1; done
birth_md=$(date +%m-%d) birth_time=$(date +%H:%M)
start_program "$work/data" "$work/tovex.log"
main=$(window "朗岳星衡命谱")
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y mw=$WIDTH

# The year 2000 into the year edit of the input panel (fixed width, at the
# right), Enter for the natal chart, then 流年时间.
click $((mx + mw - 77)) $((my + 71))
xdotool key ctrl+a
xdotool type 2000
xdotool key Return
sleep 2
click $((mx + mw - 61)) $((my + 458)) 1.5
picker=$(window "流时选择")
eval "$(xdotool getwindowgeometry --shell "$picker")"
px=$X py=$Y pw=$WIDTH

# The grid's row borders down its left edge, its column borders along the
# hour row (the grid takes the window's width but for the controls).
mapfile -t rows < <(black_ys $((px + 10)) "$py" 278 | awk 'NR == 1 || $1 > last + 1 {print} {last = $1}')
[ "${#rows[@]}" -ge 6 ] || fail "grid rows not found: ${rows[*]}"
mapfile -t columns < <(black_xs "$px" $((rows[4] + 3)) "$pw" | awk 'NR == 1 || $1 > last + 1 {print} {last = $1}')
[ "${#columns[@]}" -ge 13 ] || fail "grid columns not found: ${columns[*]}"
cell() { echo $(((columns[$2] + columns[$2 + 1]) / 2)) $(((rows[$1] + rows[$1 + 1]) / 2)); }

# The first month of the year (寅), its second day (paged: column 1 is the
# first day of the page), the 午 hour of that day.
click $(cell 2 0)
click $(cell 3 2)
click $(cell 4 6) 1.5

# Ctrl+Shift+S in the flow pane (its upper half, above the picker); the file
# chooser takes a name and the text type; the confirmation is closed.
xdotool windowfocus "$main" || true
click $((mx + 300)) $((my + 100))
xdotool key ctrl+shift+s
chooser=$(window "另存为")
sleep 0.5
xdotool type "$work/flow"
xdotool key Tab Down Return
sleep 0.3
xdotool key Return
sleep 1
xdotool key Return
sleep 0.5
[ -s "$work/flow.txt" ] || fail "the flow report was not saved"

# The same report from the command-line tool, for the moment of the report's
# first line.
saved=$(tr -d '\r' <"$work/flow.txt")
moment=$(head -1 <<<"$saved" | awk '{split($1, d, "-"); split($2, t, ":");
  printf "%04d-%02d-%02d %02d:%02d", d[1], d[2], d[3], t[1], t[2]}')
case "$moment" in *" 12:00") ;; *) fail "the 午 hour was not chosen: $moment" ;; esac
expected=$("$TOVEX_CLI" --data "$work/data" flow --date "2000-$birth_md" --time "$birth_time" --sex m --at "$moment")
diff -u <(printf '%s\n' "$expected" | sed 's/[[:space:]]*$//') <(printf '%s\n' "$saved" | sed 's/[[:space:]]*$//') ||
  fail "the saved flow report differs from the command-line report"
echo "flow report of $moment saved and checked"
