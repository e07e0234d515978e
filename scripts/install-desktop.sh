#!/usr/bin/env bash
# Registers the desktop program with the user's desktop: a .desktop entry and
# an icon under ~/.local/share, pointing at the given executable.
set -euo pipefail
exe=$(readlink -f "$1")
src=$(cd "$(dirname "$0")/.." && pwd)
share=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$share/applications" "$share/icons/hicolor/256x256/apps" "$share/icons/hicolor/scalable/apps"
cp "$src/src/ui/resources/tovex.png" "$share/icons/hicolor/256x256/apps/tovex.png"
cp "$src/src/ui/resources/tovex.svg" "$share/icons/hicolor/scalable/apps/tovex.svg"
sed "s|@EXEC@|$exe|" "$src/src/ui/resources/tovex.desktop.in" > "$share/applications/tovex.desktop"
