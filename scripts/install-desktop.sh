#!/usr/bin/env bash
# Installs the built program for the current user under ~/.local: the programs,
# the menu entry, the icons, the manual pages and the shell completion. The menu
# entry then points at the installed program, which a clean rebuild leaves alone.
# Usage: scripts/install-desktop.sh BUILD-FOLDER   (prints the installed tovex)
set -euo pipefail
build=$1
prefix=${TOVEX_USER_PREFIX:-$HOME/.local}
cmake --install "$build" --prefix "$prefix" >/dev/null
# ~/.local/bin is not on the PATH of every desktop session: name the program by its path.
sed -i "s|^Exec=.*|Exec=$prefix/bin/tovex|" "$prefix/share/applications/tovex.desktop"
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$prefix/share/applications" || true
fi
echo "$prefix/bin/tovex"
