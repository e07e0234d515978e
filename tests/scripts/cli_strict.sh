#!/usr/bin/env bash
# tovex-cli refuses what it does not understand (exit 2, naming the word),
# impossible coordinates and bytes that are not UTF-8, and is not hung or
# misled by named pipes or a damaged database in its data folder.
set -uo pipefail
: "${TOVEX_CLI:?}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
cli() { timeout 60 "$TOVEX_CLI" --data "$data" "$@"; }
birth=(--date 1980-05-12 --time 08:30 --sex m)

# expect CODE TEXT WORDS...: the exit code, and TEXT in what was written to stderr.
expect() {
  local code=$1 text=$2
  shift 2
  cli "$@" > "$data/out" 2> "$data/err"
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "$* exited $rc, not $code: $(cat "$data/err")"
  grep -qF -- "$text" "$data/err" || fail "$* said '$(cat "$data/err")', not '$text'"
}

# Unknown words.
expect 2 "unknown option --coment" cases add "${birth[@]}" --coment hi
expect 2 "unknown option --timemode" pillars "2024-02-04 16:27" --timemode 1
expect 2 "unknown option --formt" chart "${birth[@]}" --formt json
expect 2 "unexpected word 'extra'" cases list extra words
expect 2 "unknown option --delet" cases duplicates --delet --yes
expect 2 "option --json takes no value" terms 2024 --json=no
expect 2 "unknown option --bogus" calendar 2024 2 --bogus
expect 2 "option --date needs a value" chart --date
# An option given twice is refused unless it may be repeated; --help does
# not pass over an unknown option.
expect 2 "option --name given more than once" cases add "${birth[@]}" --name 甲 --name 乙
expect 2 "option --date given more than once" chart "${birth[@]}" --date=1990-01-01
expect 2 "option --data given more than once" cases list --data "$data"
expect 2 "option --script given more than once" --script hant terms 2024 --script=hans
expect 2 "unknown option --bogus" lunar 2024-02-10 --help --bogus
expect 2 "unknown option --bogus" cases list --help --bogus
expect 2 "unknown option --bogus" cases --help --bogus
expect 2 "unknown option --bogus" help cases --bogus
expect 2 "unknown command '--bogus'" --help --bogus
expect 2 "unexpected word 'extra'" --version extra
for words in "lunar --help" "cases -h" "cases add --help" "help cases" "--help"; do
  # shellcheck disable=SC2086
  cli $words > "$data/out" 2> "$data/err" || fail "$words exited $?: $(cat "$data/err")"
  grep -q "^Usage: tovex-cli" "$data/out" || fail "$words printed no usage"
done
[ "$(cli cases list 2>&1)" = "【 0 条案例】" ] || fail "the refused add stored a case"

# --data after the subcommand is the data folder, as before it.
other=$(mktemp -d)
timeout 60 "$TOVEX_CLI" cases add "${birth[@]}" --data "$other" > /dev/null 2>&1 || fail "add with --data after"
[ -s "$other/dat/Tovex.db" ] || fail "--data after the subcommand was not used"
rm -rf "$other"

# Coordinates that cannot exist, everywhere they are typed.
for lon in nan inf -inf 1e30 500 180; do
  expect 1 "经度数据在-180到180之间！" chart "${birth[@]}" --lon "$lon" --lat 30
  expect 1 "经度数据在-180到180之间！" cases add "${birth[@]}" --lon "$lon" --lat 30
done
expect 1 "经度数据在-180到180之间！" pillars "2024-02-04 16:27" --lon nan --time-mode 1
expect 1 "纬度数据在-90到90之间！" chart "${birth[@]}" --lon 120 --lat 91

# Bytes that are not UTF-8 never reach the output or the database.
expect 2 "is not UTF-8 text" parse "$(printf '张三 男 1980年' | iconv -f utf-8 -t gbk)" --json
expect 2 "is not UTF-8 text" chart "${birth[@]}" --name $'\xff' --format json
expect 2 "is not UTF-8 text" cases add "${birth[@]}" --name $'a\xff'
[ "$(cli cases list 2>&1)" = "【 0 条案例】" ] || fail "a refused case was stored"

# Named pipes where files belong: nothing hangs (timeout gives 124).
mkfifo "$data/dat/corpus.txt"
cli chart "${birth[@]}" > /dev/null 2>&1
rc=$?
[ "$rc" -ne 124 ] || fail "chart hung on a named pipe dat/corpus.txt"
rm "$data/dat/corpus.txt"
mkfifo "$data/dat/Tovex.dat"
expect 1 "不是普通文件" cases list
[ -p "$data/dat/Tovex.dat" ] || fail "the named pipe Tovex.dat was removed"
rm "$data/dat/Tovex.dat"

# A damaged database: every command says so and fails; nothing is written.
for i in $(seq 1 30); do cli cases add "${birth[@]}" --name "人$i" --comment "$(printf '评语%.0s' $(seq 1 200))" > /dev/null 2>&1; done
pages=$(( $(stat -c %s "$data/dat/Tovex.db") / 4096 ))
dd if=/dev/zero of="$data/dat/Tovex.db" bs=4096 seek=$((pages / 2)) count=1 conv=notrunc 2> /dev/null
before=$(md5sum < "$data/dat/Tovex.db")
expect 1 "已经损坏" cases list --all
expect 1 "已经损坏" cases show 1
expect 1 "已经损坏" cases add "${birth[@]}"
mkdir -p "$data/bk"
expect 1 "已经损坏" cases backup "$data/bk"
[ -z "$(ls -A "$data/bk")" ] || fail "a backup of the damaged database was made"
[ "$(md5sum < "$data/dat/Tovex.db")" = "$before" ] || fail "the damaged database was written"

[ "$failures" -eq 0 ] || exit 1
echo "cli strict: all checks passed"
