#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test
# suite: unit and window tests, command-line checks, and each fuzz target for a
# short fixed time.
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

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (leak checking stays off: the system's font and display libraries keep
# memory until exit), with longer time limits for the slower build.
rm -rf build/asan build/tsan
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEX_SANITIZE=address -DTOVEX_BENCH=OFF \
  -DTOVEX_TEST_TIMEOUT=240 -DTOVEX_SCRIPT_TIMEOUT=900
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs"

# The store's and the window's thread tests (suites named …Threads) under
# ThreadSanitizer; only their two test programs are built.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEX_SANITIZE=thread -DTOVEX_BENCH=OFF \
  -DTOVEX_TEST_TIMEOUT=240
cmake --build build/tsan -j"$jobs" --target test_cases test_ui
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure -j"$jobs" -R 'Threads\.'

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVEX_FUZZ=ON -DTOVEX_GUI=OFF -DTOVEX_TESTS=OFF -DTOVEX_BENCH=OFF
cmake --build build/fuzz -j"$jobs"
ctest --test-dir build/fuzz --output-on-failure
echo "All tests passed."
