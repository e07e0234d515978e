#!/usr/bin/env bash
# Installs what is missing, builds, installs the program for the current user
# (~/.local: programs, menu entry, icons, manual pages, completion) and starts it.
#   scripts/run.sh [program options]     the desktop program (e.g. --data DIR)
#   scripts/run.sh --cli ARGS...         the command-line tool instead
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTOVEX_TESTS=OFF -DTOVEX_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
if [ "${1:-}" = --cli ]; then
  shift
  exec build/release/src/tovex-cli "$@"
fi
tovex=$(scripts/install-desktop.sh build/release)
exec "$tovex" "$@"
