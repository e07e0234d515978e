#!/usr/bin/env bash
# tovex-cli terms: golden output, historical years and refused input.
set -euo pipefail
: "${TOVEX_CLI:?}" "${TOVEX_SOURCE:?}"
golden="$TOVEX_SOURCE/tests/data/cli"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cli() { "$TOVEX_CLI" --data "$data" "$@"; }

diff -u "$golden/terms-2024.json" <(cli terms 2024 --json)
diff -u "$golden/terms-minus120.txt" <(cli terms -120)

# Year 0 and years outside -4713 ... 9999 are refused with the program's message.
for year in 0 -4714 10000; do
  if cli terms "$year" > /dev/null 2> "$data/err"; then
    echo "terms $year was accepted" >&2
    exit 1
  fi
  grep -q '年份必须在-4713到9999年之间' "$data/err"
done
# Words that are not a year: exit code 2.
set +e
cli terms 2024x > /dev/null 2>&1; [ $? -eq 2 ] || { echo "terms 2024x: wrong exit code" >&2; exit 1; }
cli terms > /dev/null 2>&1; [ $? -eq 2 ] || { echo "terms without a year: wrong exit code" >&2; exit 1; }
set -e
# The limit years give their terms, each within the year.
cli terms -4713 --json | grep -q '"time":"-4713-'
cli terms 9999 | grep -q '9999-12-'
echo "cli terms: all checks passed"
