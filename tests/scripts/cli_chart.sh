#!/usr/bin/env bash
# tovex-cli chart: whole natal reports and results compared with golden files,
# the other output formats, and refused input.
set -euo pipefail
: "${TOVEX_CLI:?}" "${TOVEX_SOURCE:?}"
golden="$TOVEX_SOURCE/tests/data/cli"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cli() { "$TOVEX_CLI" --data "$data" "$@"; }
fail() { echo "$*" >&2; exit 1; }

# A man in Beijing time (a hexagram with and one without hidden spirits, a
# period of six years, ages past 100, a verse the book does not have).
man=(chart --date 2000-01-01 --time 12:00 --sex m --name 张三 --place 北京)
diff -u "$golden/chart-2000-01-01-m.txt" <(cli "${man[@]}")
diff -u "$golden/chart-2000-01-01-m.json" <(cli "${man[@]}" --json)
# A woman of 120 BC in local mean time (her verse book, historical years).
diff -u "$golden/chart-minus120-f.txt" <(cli chart --date -120-03-05 --time 10:30 --sex f --name 古人 --place 长安 \
  --lon 108.95 --lat 34.27 --time-mode 2)
# A leap first month in true solar time, luck by the lunar calendar.
diff -u "$golden/chart-1640-leap1-m.txt" <(cli chart --date 1640-01-10 --time 08:30 --lunar --leap --sex m \
  --name 闰正 --place 成都 --lon 104.06 --lat 30.67 --time-mode 1 --yun 1)

# The same report as RTF and HTML.
cli "${man[@]}" --format rtf > "$data/report.rtf"
head -c 5 "$data/report.rtf" | grep -q '{\\rtf' || fail "rtf: no RTF header"
grep -q '\\red0\\green0\\blue255' "$data/report.rtf" || fail "rtf: blue missing"
grep -q '\\red255\\green0\\blue0' "$data/report.rtf" || fail "rtf: red missing"
cli "${man[@]}" --format html > "$data/report.html"
grep -q '先天卦：天风姤' "$data/report.html" || fail "html: report missing"

# Settings of the data folder, and options that replace them.
mkdir -p "$data/dat"
printf '[set]\r\niDate=2\r\n' > "$data/dat/set.ini"
cli "${man[@]}" > "$data/out.txt"
grep -q '（地方时）' "$data/out.txt" || fail "set.ini iDate=2 not used"
cli "${man[@]}" --time-mode 0 > "$data/out.txt"
grep -q '(北京时间)，星期六' "$data/out.txt" || fail "--time-mode 0 not used"
rm "$data/dat/set.ini"

# Refusals: the engine's message on stderr, exit code 1; words not understood: 2.
set +e
cli chart --date 2023-02-29 --time 10:00 --sex m > /dev/null 2> "$data/err"; rc=$?
set -e
[ $rc -eq 1 ] && [ "$(cat "$data/err")" = "不存在这个日期" ] || fail "2023-02-29: rc $rc, $(cat "$data/err")"
set +e
cli chart --date 2023-02-28 --time 10:00 > /dev/null 2>&1; rc=$?
set -e
[ $rc -eq 2 ] || fail "chart without --sex: rc $rc"
echo "cli chart: all checks passed"
