#!/usr/bin/env bash
# Builds the program with sanitizers and runs the tests under them: every
# test with AddressSanitizer and UndefinedBehaviorSanitizer, and the thread
# tests with ThreadSanitizer. Expects what scripts/test.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
rm -rf build/asan build/tsan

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
echo "All sanitized tests passed."
