#!/usr/bin/env bash
# Regenerates every committed table with its generator in tools/ into a
# temporary folder and fails when one differs from the committed file: the
# tables must stay what their generators make of the data sets. The tables
# made from the data sets beside the project (ephemeris series, correction
# strings, eras, places, corpus) are checked when ../shared/data is present,
# the pinyin table when the Debian package unicode-data is installed, the
# surname table when the npm packages of tests/reference can be installed;
# with none of them the check is skipped (exit 77).
set -euo pipefail
: "${TOVEX_SOURCE:?}" "${TOVEX_SHARED:?}"
src=$TOVEX_SOURCE
shared=$TOVEX_SHARED
unihan=/usr/share/unicode/Unihan_Readings.txt.bz2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

checked=0
failed=0
# same COMMITTED GENERATED: compares one table with its regenerated copy.
same() {
  checked=$((checked + 1))
  if cmp -s "$1" "$2"; then
    echo "same: ${1#"$src"/}"
  else
    echo "DIFFERS: ${1#"$src"/} is not what its generator makes" >&2
    diff -u "$1" "$2" | head -20 >&2 || true
    failed=$((failed + 1))
  fi
}

if [ -d "$shared/data" ]; then
  mkdir -p "$tmp/ephemeris" "$tmp/places" "$tmp/corpus"
  python3 "$src/tools/gen_ephemeris_tables.py" "$shared" "$tmp/ephemeris" >/dev/null
  for f in EarthLonTable.cpp MoonTable.cpp NutationTable.cpp EphemerisTables.h; do
    same "$src/src/calendar/generated/$f" "$tmp/ephemeris/$f"
  done
  python3 "$src/tools/gen_corrections.py" --data "$shared/data/calendar-history" \
    --out "$tmp/CorrectionStrings.cpp" >/dev/null 2>&1
  same "$src/src/calendar/CorrectionStrings.cpp" "$tmp/CorrectionStrings.cpp"
  python3 "$src/tools/gen_eras.py" --data "$shared/data/eras" --out "$tmp/EraTable.cpp" >/dev/null
  same "$src/src/calendar/generated/EraTable.cpp" "$tmp/EraTable.cpp"
  python3 "$src/tools/gen_places.py" --data "$shared/data/places" --out "$tmp/places" >/dev/null
  for f in dili.ini address.ini; do
    same "$src/defaults/dat/$f" "$tmp/places/$f"
  done
  python3 "$src/tools/gen_corpus.py" "$shared" "$tmp/corpus" >/dev/null
  for f in zhouyi.txt heluo.txt; do
    same "$src/src/chart/corpus/$f" "$tmp/corpus/$f"
  done
else
  echo "no data sets at $shared/data: the tables made from them are not checked"
fi

if [ -f "$unihan" ]; then
  python3 "$src/tools/gen_pinyin.py" --unihan "$unihan" --out "$tmp/PinyinTable.cpp" >/dev/null
  same "$src/src/input/generated/PinyinTable.cpp" "$tmp/PinyinTable.cpp"
else
  echo "no $unihan (package unicode-data): the pinyin table is not checked"
fi

pinyin_pro="$src/tests/reference/node_modules/pinyin-pro"
if [ ! -d "$pinyin_pro" ] && command -v npm >/dev/null; then
  npm ci --prefix "$src/tests/reference" --no-audit --no-fund --loglevel=error >/dev/null 2>&1 || true
fi
if [ -d "$pinyin_pro" ] && command -v node >/dev/null; then
  node "$src/tools/gen_surnames.mjs" --package "$pinyin_pro" --out "$tmp/SurnameTable.cpp" >/dev/null
  same "$src/src/input/generated/SurnameTable.cpp" "$tmp/SurnameTable.cpp"
else
  echo "no pinyin-pro in tests/reference (npm ci there): the surname table is not checked"
fi

if [ "$checked" -eq 0 ]; then
  echo "nothing to regenerate: skipped"
  exit 77
fi
if [ "$failed" -ne 0 ]; then
  echo "$failed of $checked generated tables differ from their generators' output" >&2
  exit 1
fi
echo "all $checked generated tables reproduce"
