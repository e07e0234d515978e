#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those already present.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev libsqlite3-dev
          fonts-noto-cjk fonts-arphic-uming qt6-translations-l10n
          libopencc-dev libopencc1.1 libopencc-data)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libicu-dev clang libclang-rt-14-dev)
  # The real program under a virtual display, driven by real input events,
  # with its screenshots, PDF prints and database checked by these tools.
  packages+=(xvfb xauth xdotool imagemagick poppler-utils sqlite3)
  # Its windows and controls found through the accessibility tree, in a
  # session bus of each script's own.
  packages+=(dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
  # Checkers of the Debian package, its manual pages and its menu entry.
  packages+=(dpkg-dev lintian desktop-file-utils appstream man-db groff-base)
  # The table generators, and the source of the pinyin table: the tests
  # regenerate the committed tables and compare.
  packages+=(python3 unicode-data)
  # Node.js with npm runs the reference comparisons; any installed Node will do.
  command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root or install sudo: missing ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
