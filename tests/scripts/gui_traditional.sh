#!/usr/bin/env bash
# The desktop program for a reader in Taiwan, driven through its accessibility
# tree: with LANG=zh_TW.UTF-8 and a new data folder it starts in traditional
# characters, charts 1980-05-12 08:30 for 張三 typed in traditional
# characters, saves the report with 另存為, and the RTF holds the report in
# traditional characters (GBK bytes, code page 936).
set -euo pipefail
: "${TOVEX_BUILD:?}"
source "$(dirname "$0")/lib/gui.bash"
need_gui iconv perl
on_virtual_screen 1280x900
make_work_folder

LANG=zh_TW.UTF-8 LC_ALL= LC_MESSAGES= start_program "$work/data" "$work/log"
main='^朗岳星衡命譜 '
ui window "$main" >/dev/null || fail "the title is not in traditional characters"

ui set-text "$main" text 姓名 '張三'
ui set-text "$main" text 年 1980
ui pick "$main" 5月
ui pick "$main" 12日
ui pick "$main" 8時辰
ui pick "$main" 30分
ui press "$main" 'push button' 本命盤
ui wait-text "$main" text 本命盤 '張三'

ui keys "$main" text 本命盤 ctrl+shift+s
choose_file '^另存為$' "$work/report"
wait_for_file "$work/report.rtf"
answer 已儲存

grep -q 'ansicpg936' "$work/report.rtf" || fail "the RTF does not name code page 936"
text=$(perl -pe "s/\\\\'([0-9a-fA-F]{2})/chr(hex(\$1))/ge" "$work/report.rtf" | iconv -f GBK -t UTF-8)
for expected in '命主姓名:張三' '公曆：1980年5月12日8時30分' '農曆' '後天卦' '先天卦'; do
  grep -q "$expected" <<<"$text" || fail "the saved report lacks $expected"
done
! grep -q '公历' <<<"$text" || fail "the saved report holds simplified text"
echo "started in traditional characters; the saved report is traditional"
