#!/usr/bin/env bash
# The desktop program refuses words it does not understand (exit 2, the word
# named on stderr) before it opens a window: without any display at all.
# --help and --version answer on the terminal; Qt's own options pass.
set -uo pipefail
: "${TOVEX_BUILD:?}"
tovex="$TOVEX_BUILD/src/tovex"
[ -x "$tovex" ] || { echo "no desktop program at $tovex (built without the GUI?)" >&2; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# No display: a program that got as far as its window would fail otherwise.
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 30 "$tovex" "$@" > "$data/out" 2> "$data/err"; }

# expect CODE TEXT WORDS...: the exit code, and TEXT in what was written to stderr.
expect() {
  local code=$1 text=$2
  shift 2
  run "$@"
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "tovex $* exited $rc, not $code: $(cat "$data/err")"
  grep -qF -- "$text" "$data/err" || fail "tovex $* said '$(cat "$data/err")', not '$text'"
}

expect 2 "Unknown option 'bogus'" --bogus
expect 2 "Unknown option 'bogus'" --help --bogus
expect 2 "Unknown option 'x'" -x
expect 2 "unexpected word 'extra'" --data "$data" extra
expect 2 "Missing value after '--data'" --data
expect 2 "--data needs a folder" --data=
expect 2 "--data given more than once" --data "$data" --data "$data"
[ ! -e "$data/dat" ] || fail "a refused start made the data folder"

for words in --help -h "--help -platform offscreen"; do
  # shellcheck disable=SC2086
  run $words || fail "tovex $words exited $?: $(cat "$data/err")"
  grep -q "^Usage: tovex" "$data/out" || fail "tovex $words printed no usage"
done
run --version || fail "tovex --version exited $?"
grep -q "^tovex [0-9]" "$data/out" || fail "tovex --version printed '$(cat "$data/out")'"

# Qt's options and the data folder are taken: the window starts (off screen)
# and runs until it is stopped.
QT_QPA_PLATFORM=offscreen timeout 5 "$tovex" -platform offscreen -style fusion -reverse --data "$data" \
  > "$data/out" 2> "$data/err" < /dev/null
rc=$?
[ "$rc" -eq 124 ] || fail "tovex with Qt's options exited $rc: $(cat "$data/err")"
[ -d "$data/dat" ] || fail "--data was not used"

[ "$failures" -eq 0 ] || exit 1
echo "all argument checks passed"
