#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test
# suite: unit and window tests, command-line checks, and each fuzz target for
# a short fixed time. The sanitized runs are in scripts/test-sanitized.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

# Reference libraries used by comparison scripts (npm, pinned by the lock file).
for dir in tests/reference; do
  [ -f "$dir/package.json" ] && npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
done

rm -rf build/test build/fuzz
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEX_WERROR=ON
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVEX_FUZZ=ON -DTOVEX_GUI=OFF -DTOVEX_TESTS=OFF -DTOVEX_BENCH=OFF
cmake --build build/fuzz -j"$jobs"
ctest --test-dir build/fuzz --output-on-failure
echo "All tests passed."
