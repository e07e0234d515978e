#!/usr/bin/env bash
# tovex-cli lunar, solar, pillars and calendar: golden pages and refused input.
set -euo pipefail
: "${TOVEX_CLI:?}" "${TOVEX_SOURCE:?}"
golden="$TOVEX_SOURCE/tests/data/cli"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cli() { "$TOVEX_CLI" --data "$data" "$@"; }
fail() { echo "$*" >&2; exit 1; }

diff -u "$golden/calendar-2024-02.json" <(cli calendar 2024 2 --json)
diff -u "$golden/calendar-1582-10.txt" <(cli calendar 1582 10)
diff -u "$golden/calendar-minus1-12.txt" <(cli calendar -1 12)
diff -u "$golden/pillars-2024-02-04.json" <(cli pillars "2024-02-04 16:27" --lon 116.4 --time-mode 1 --json)

# Conversions both ways, the leap month included.
[ "$(cli lunar 2023-03-22)" = "2023-03-22  农历2023年闰二月初一  癸卯年 兔  本月29天" ] || fail "lunar 2023-03-22"
cli lunar 2000-01-01 --json | grep -q '"year":1999,"month":11,"day":25,"leap":false,"monthDays":30'
[ "$(cli solar 2023-02-01 --leap)" = "农历2023年闰二月初一  2023-03-22" ] || fail "solar 2023-02-01 --leap"
[ "$(cli solar 2023-02-01)" = "农历2023年二月初一  2023-02-20" ] || fail "solar 2023-02-01"
cli solar 2024-02-30 --json | grep -q '"date":"2024-04-08"'

# The pillars switch at the minute of 立春, and the 子 hour follows --zi.
cli pillars "2024-02-04 16:26" | grep -q '癸卯年 乙丑月 戊戌日 庚申时'
cli pillars 2024-02-04 16:27 | grep -q '甲辰年 丙寅月 戊戌日 庚申时'
for case in "0 己亥日 甲子时" "1 己亥日 壬子时" "2 戊戌日 甲子时" "3 戊戌日 壬子时"; do
  set -- $case
  cli pillars "2024-02-04 23:30" --zi "$1" | grep -q "$2 $3" || fail "pillars --zi $1"
done

# Refused with the system's own messages (exit 1) ...
expect_refusal() { # message, command words...
  local message=$1; shift
  if cli "$@" > /dev/null 2> "$data/err"; then fail "accepted: $*"; fi
  grep -q "$message" "$data/err" || fail "no message '$message' for: $*"
}
expect_refusal '不存在这个日期' lunar 2023-02-29
expect_refusal '不存在这个日期' lunar 1582-10-10
expect_refusal '不存在这个农历日期，无法转换到公历！' solar 2024-06-01 --leap
expect_refusal '不存在这个农历日期，无法转换到公历！' solar 2024-01-30
expect_refusal '年份必须在-4713到9999年之间' lunar 0-01-01
expect_refusal '年份必须在-4713到9999年之间' solar 10000-01-01
expect_refusal '年份必须在-4713到9999年之间' solar 9999-12-20
expect_refusal '年份必须在-4713到9999年之间' calendar -4714 1
expect_refusal '不存在这个日期' pillars "2023-02-29 10:00"
# ... and words that are not understood (exit 2).
for words in "lunar" "lunar 2024-1-x" "solar 2024-01" "pillars" "pillars 2024-02-04 25:00" \
             "pillars 2024-02-04 --zi 4" "pillars 2024-02-04 --time-mode 1" "calendar 2024 13" "calendar 2024"; do
  set +e
  cli $words > /dev/null 2>&1
  code=$?
  set -e
  [ $code -eq 2 ] || fail "'$words': exit code $code, not 2"
done
echo "cli calendar: all checks passed"
