#!/usr/bin/env bash
# Compares every solar-term and new-moon instant of 1700-2200 with an
# independent ephemeris library (tests/reference, installed with npm): each
# must lie within a minute, and from 1960 on the calendar days must agree.
# Takes about a minute on two cores.
set -euo pipefail
: "${TOVEX_SOURCE:?}" "${TOVEX_BUILD:?}"
ref="$TOVEX_SOURCE/tests/reference"
if [ ! -d "$ref/node_modules/astronomia" ]; then
  npm ci --prefix "$ref" --no-audit --no-fund --loglevel=error
fi
out="$TOVEX_BUILD/reference"
mkdir -p "$out"
node "$ref/sun_moon_events.js" 1700 2200 > "$out/events-1700-2200.txt"
log="$out/comparison.log"
TOVEX_REFERENCE_EVENTS="$out/events-1700-2200.txt" \
  "$TOVEX_BUILD/tests/test_calendar" --gtest_filter='ReferenceEphemeris.*' | tee "$log"
# Both comparisons must have run, not been skipped.
grep -q '^\[  PASSED  \] 2 tests' "$log"
if grep -q 'SKIPPED' "$log"; then
  echo "the reference comparison was skipped" >&2
  exit 1
fi
