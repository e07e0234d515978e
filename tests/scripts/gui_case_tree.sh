#!/usr/bin/env bash
# The desktop program driven by real input events on a virtual screen: type a
# birth, compute its chart, save it as a new case into a class with a
# comment, quit; start again, find the case through the tree's filter box,
# view it, add to its comment and save it over itself; then check the row in
# dat/Tovex.db and the comment file.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1280x900
make_work_folder
data=$work

# Starts the program and waits for its main window; sets X, Y, WIDTH, HEIGHT.
start() {
  start_program "$data" "$data/run.log"
  local w
  w=$(window "朗岳星衡命谱") || fail "the main window did not appear"
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$w")"
}
# Clicks a point of the window: negative coordinates count from the right
# or bottom edge.
click() {
  local x=$1 y=$2
  if [ "$x" -lt 0 ]; then x=$((X + WIDTH + x)); else x=$((X + x)); fi
  if [ "$y" -lt 0 ]; then y=$((Y + HEIGHT + y)); else y=$((Y + y)); fi
  xdotool mousemove "$x" "$y" click 1
  sleep 0.4
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
typed() { xdotool type --delay 200 "$1"; sleep 0.3; }
# Presses Down n times in a drop-down list after going to its first item.
pick() { keys Home; for _ in $(seq 1 "$1"); do xdotool key Down; done; sleep 0.2; }
# Quits through the menu shortcut and confirms; waits for the program to end.
quit() {
  click 300 -40
  keys ctrl+q
  keys Return
  wait_for_exit
}

# Where the controls are in the first-start layout (input panel on the right,
# comment pane at the bottom, filter box above the tree).
year=(-75 72) name=(-60 303) comment=(300 -40) filter=(90 31)

start
click "${year[@]}"; keys ctrl+a; typed 1980
keys Tab; pick 4          # 5月
keys Tab; pick 11         # 12日
keys Tab; pick 8          # 8时
keys Tab; pick 30         # 30分
click "${name[@]}"; keys ctrl+a; typed "张三"; keys Return
sleep 1
click "${comment[@]}"; keys ctrl+a; typed "e2e comment 2026"
keys ctrl+s; sleep 1
keys Down Return          # the class dialog: 亲戚朋友, the second class
quit

[ -f "$data/Tovex_f/张三_198005120830.rtf" ] || fail "no comment file: $(ls "$data/Tovex_f")"
row=$(sqlite3 "$data/dat/Tovex.db" "select name, className, dateY, dateNum, remarkText from case_data")
[ "$row" = "张三|亲戚朋友|1980|5 12 8 30|e2e comment 2026" ] || fail "stored row: $row"

start
click "${filter[@]}"; typed zs
keys Down Down Return     # the class node, its case, view it
sleep 1
click "${comment[@]}"; keys ctrl+End; typed " viewed"
keys ctrl+s; sleep 0.5
keys Return               # 要修改“张三”这条记录吗？ yes
keys Return               # 已保存编辑后的命例。
quit

rows=$(sqlite3 "$data/dat/Tovex.db" "select count(*), max(remarkText) from case_data")
[ "$rows" = "1|e2e comment 2026 viewed" ] || fail "after viewing and saving: $rows"
grep -q "viewed" "$data/Tovex_f/张三_198005120830.rtf" || fail "the comment file lacks the new text"
echo "gui case tree: all checks passed"
