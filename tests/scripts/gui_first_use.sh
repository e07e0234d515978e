#!/usr/bin/env bash
# The desktop program as a new user meets it, driven through its accessibility
# tree on a virtual 1024×700 screen, from a data folder copied from a larger
# screen (window 1590×980, a skin, report font 16, left margin 20): the window
# fits the screen and shows its title once; a refused year is replaced by
# what is typed next; Ctrl+Shift+S saves the report, every line with the left
# margin; the font size survives the close.
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui iconv
on_virtual_screen 1024x700
make_work_folder
data=$work
main='^朗岳星衡命谱'

gbk() { iconv -f UTF-8 -t GBK; }

mkdir -p "$data/dat"
printf '[set]\nleftpos=20\n' > "$data/dat/set.ini"
printf '[window]\nskined=1\nskinname=青瓷\n[minggao]\nfsize=16\n[winpos]\nleft=5\ntop=5\nwidth=1590\nheight=980\n' |
  gbk > "$data/dat/init.ini"

# The save chooser starts in the user's documents folder or, without one, home.
HOME="$data" start_program "$data" "$data/run.log"
title=$(ui window "$main")
# The title names the release: the major and minor parts of the version.
release=$("$tovex" --version | awk '{split($2, v, "."); print v[1] "." v[2]}')
[ "$title" = "朗岳星衡命谱 $release " ] || fail "title: $title"
read -r x y width height < <(ui geometry "$main")
[ $((x + width)) -le 1024 ] && [ $((y + height)) -le 700 ] || fail "window ${width}x$height at $x,$y"

# A refused year: the error names it, and the year typed next replaces it.
ui set-text "$main" text 年 0
ui keys "$main" text 年 Return
answer 年份必须在
ui keys "$main" text 年 1 5 8 2 Return
ui wait-text "$main" text 本命盘 1582

# Save the report as RTF from the report pane.
ui keys "$main" text 本命盘 ctrl+shift+s
choose_file '^另存为$' report
wait_for_file "$data/report.rtf"
answer 已保存

ui keys "$main" text 本命盘 ctrl+q
answer 确定要关闭软件吗 '是(Y)'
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
