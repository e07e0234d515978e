#!/usr/bin/env bash
# The desktop program driven through its accessibility tree: a natal chart
# typed into the input panel, 流年时间, the month, day and hour cells of the
# flow grid pressed, and the flow report saved from the flow pane with
# Ctrl+Shift+S as text. The saved report must be the command-line tool's flow
# report of the same birth and moment.
set -euo pipefail
: "${TOVEX_BUILD:?}" "${TOVEX_CLI:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui
on_virtual_screen 1600x1000
make_work_folder
main='^朗岳星衡命谱'
picker='流时选择$'

start_program "$work/data" "$work/tovex.log"
ui window "$main" >/dev/null
ui set-text "$main" text 年 2000
ui pick "$main" 5月
ui pick "$main" 12日
ui pick "$main" 8时辰
ui pick "$main" 30分
ui press "$main" 'push button' 本命盘
ui wait-text "$main" text 本命盘 '公历：2000年5月12日8时30分'
ui press "$main" 'push button' 流年时间
ui window "$picker" >/dev/null

# The grid has five rows of twelve cells: 大限, 流年, 流月, 流日, 流时. The
# first month of the year (寅), its second day (paged: the first column is
# the page's first day), the 午 hour of that day.
columns=12
ui press-cell "$picker" 流年盘 $((2 * columns + 0))
ui press-cell "$picker" 流年盘 $((3 * columns + 2))
ui press-cell "$picker" 流年盘 $((4 * columns + 6))
# The flow pane's first line: the moment, as "2026-2-5 12:0".
ui wait-text "$main" text 流年盘 ' 12:0 '

ui keys "$main" text 流年盘 ctrl+shift+s
choose_file '^另存为$' "$work/flow" 'Txt格式 (*.txt)'
wait_for_file "$work/flow.txt"
answer 已保存

# The same report from the command-line tool, for the moment of the report's
# first line.
saved=$(tr -d '\r' <"$work/flow.txt")
moment=$(head -1 <<<"$saved" | awk '{split($1, d, "-"); split($2, t, ":");
  printf "%04d-%02d-%02d %02d:%02d", d[1], d[2], d[3], t[1], t[2]}')
case "$moment" in *" 12:00") ;; *) fail "the 午 hour was not chosen: $moment" ;; esac
expected=$("$TOVEX_CLI" --data "$work/data" flow --date 2000-05-12 --time 08:30 --sex m --at "$moment")
diff -u <(printf '%s\n' "$expected" | sed 's/[[:space:]]*$//') <(printf '%s\n' "$saved" | sed 's/[[:space:]]*$//') ||
  fail "the saved flow report differs from the command-line report"
echo "flow report of $moment saved and checked"
