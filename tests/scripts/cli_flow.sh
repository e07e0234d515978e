#!/usr/bin/env bash
# tovex-cli flow: whole flow reports and results compared with golden files,
# the other output formats, the flow settings, and refused input.
set -euo pipefail
: "${TOVEX_CLI:?}" "${TOVEX_SOURCE:?}"
golden="$TOVEX_SOURCE/tests/data/cli"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cli() { "$TOVEX_CLI" --data "$data" "$@"; }
fail() { echo "$*" >&2; exit 1; }

# A man in Beijing time at a moment of 2024, with the default rules.
man=(flow --date 2000-01-01 --time 12:00 --sex m --name 张三 --place 北京 --at "2024-03-10 12:00")
diff -u "$golden/flow-2000-01-01-m-2024-03-10.txt" <(cli "${man[@]}")
diff -u "$golden/flow-2000-01-01-m-2024-03-10.json" <(cli "${man[@]}" --json)
# A woman of 120 BC in local mean time, at a 子 hour of 100 BC, with the
# other day and hour rules (whole days, 五日一变, 同流年流月法).
diff -u "$golden/flow-minus120-f-minus100-06-15.txt" <(cli flow --date -120-03-05 --time 10:30 --sex f --name 古人 \
  --place 长安 --lon 108.95 --lat 34.27 --time-mode 2 --at "-100-06-15 23:30" --ri-calc 1 --ri-gua 1 --shi-gua 1)

# The same report as RTF and HTML.
cli "${man[@]}" --format rtf > "$data/report.rtf"
head -c 5 "$data/report.rtf" | grep -q '{\\rtf' || fail "rtf: no RTF header"
grep -q '\\red0\\green128\\blue0' "$data/report.rtf" || fail "rtf: dark green missing"
grep -q '\\red0\\green0\\blue255' "$data/report.rtf" || fail "rtf: blue missing"
cli "${man[@]}" --format html > "$data/report.html"
grep -q '大运卦' "$data/report.html" || fail "html: report missing"

# Rules of the data folder's settings, and options that replace them.
mkdir -p "$data/dat"
printf '[set]\r\nriGua=1\r\nshiGua=1\r\n' > "$data/dat/set.ini"
cli "${man[@]}" --json > "$data/file.json"
cli "${man[@]}" --json --ri-gua 1 --shi-gua 1 > "$data/options.json"
rm "$data/dat/set.ini"
cmp -s "$data/file.json" "$data/options.json" || fail "set.ini rules differ from the same options"
cmp -s "$data/file.json" "$golden/flow-2000-01-01-m-2024-03-10.json" && fail "set.ini rules not used"

# Refusals: the engine's message on stderr, exit code 1; words not understood: 2.
check() {
  local want_rc=$1 want_err=$2; shift 2
  set +e
  cli "$@" > /dev/null 2> "$data/err"; local rc=$?
  set -e
  [ $rc -eq "$want_rc" ] || fail "$*: rc $rc"
  [ -z "$want_err" ] || [ "$(cat "$data/err")" = "$want_err" ] || fail "$*: $(cat "$data/err")"
}
birth=(flow --date 2000-01-01 --time 12:00 --sex m)
check 1 "流年时间必须在出生时间后面！" "${birth[@]}" --at "1999-12-31 12:00"
check 1 "星衡卦行运：不存在这个流年！" "${birth[@]}" --at "2200-01-01 12:00"
check 2 "" "${birth[@]}"
check 2 "" "${birth[@]}" --at "2024-03-10 12:00" --ri-gua 2
check 2 "" "${birth[@]}" --at "2024-03-10 12:00" --format pdf
echo "cli flow: all checks passed"
