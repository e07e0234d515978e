#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test
# suite: unit and window tests, command-line checks, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the thread tests under
# ThreadSanitizer, and each fuzz target for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

# Reference libraries used by comparison scripts (npm, pinned by the lock file).
for dir in tests/reference; do
  [ -f "$dir/package.json" ] && npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
done

rm -rf build/test build/asan build/tsan build/fuzz
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEX_WERROR=ON
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer: the
# first report fails its test (the options are in the tests' environment).
# Left out: the package check (a sanitized build is not what ships; the plain
# build's package is checked above), and the first-use script, whose fixed
# pauses between typed keys assume the plain program's speed: sanitized, its
# dialogs open after the keys meant for them were sent.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEX_WERROR=ON \
  -DTOVEX_SANITIZE=address -DTOVEX_BENCH=OFF
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs" -E '^script_(package|gui_first_use)$'

# The tests of threads sharing a case store or a window (suites named
# *Threads), five times each under ThreadSanitizer: a race shows in some
# runs only. Only their two test programs are built.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEX_WERROR=ON \
  -DTOVEX_SANITIZE=thread -DTOVEX_BENCH=OFF
cmake --build build/tsan -j"$jobs" --target test_cases test_ui
ctest --test-dir build/tsan --output-on-failure --no-tests=error -R 'Threads\.' --repeat until-fail:5

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVEX_FUZZ=ON -DTOVEX_GUI=OFF -DTOVEX_TESTS=OFF -DTOVEX_BENCH=OFF
cmake --build build/fuzz -j"$jobs"
ctest --test-dir build/fuzz --output-on-failure
echo "All tests passed."
