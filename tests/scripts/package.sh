#!/usr/bin/env bash
# The Debian package and what it installs: built by CPack from the test build,
# checked by the desktop-entry, AppStream and Debian package checkers, installed
# into a scratch root with dpkg and removed again; the installed programs run
# from there; both manual pages render without warnings; the shell completion
# offers every subcommand.
set -euo pipefail
: "${TOVEX_BUILD:?}" "${TOVEX_SOURCE:?}" "${TOVEX_CLI:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Package.
cpack -G DEB --config "$TOVEX_BUILD/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/tovex_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsqlite3-0 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q fonts-arphic-uming <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "fonts not recommended"

# Its files: everything under /usr, with the menu entry, icons, pages and completion.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
grep -v -E '^/usr(/|$)|^/$' "$work/files" && fail "files outside /usr"
for f in /usr/bin/tovex /usr/bin/tovex-cli /usr/share/applications/tovex.desktop \
         /usr/share/metainfo/tovex.metainfo.xml /usr/share/icons/hicolor/scalable/apps/tovex.svg \
         /usr/share/icons/hicolor/48x48/apps/tovex.png /usr/share/man/man1/tovex.1.gz \
         /usr/share/man/man1/tovex-cli.1.gz /usr/share/bash-completion/completions/tovex-cli \
         /usr/share/tovex/dat/dili.ini /usr/share/doc/tovex/copyright; do
  grep -qx "$f" "$work/files" || fail "package lacks $f"
done

# Checkers: no errors (the warnings we keep are named in lintian's override file).
dpkg-deb -x "$deb" "$work/x"
desktop-file-validate "$work/x/usr/share/applications/tovex.desktop"
# The menu entry starts the installed program (the validator accepts an empty command).
grep -qx "Exec=tovex" "$work/x/usr/share/applications/tovex.desktop" || fail "menu entry does not start tovex"
appstreamcli validate --no-net "$work/x/usr/share/metainfo/tovex.metainfo.xml" >"$work/as.log" 2>&1 \
  || { grep -q '^E:' "$work/as.log" && { cat "$work/as.log"; fail "appstreamcli"; }; true; }
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^E:' "$work/lintian.log"; then fail "lintian errors"; fi

# Install into a scratch root with its own dpkg database, run, remove.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >/dev/null 2>&1 || fail "dpkg -i"
"$root/usr/bin/tovex-cli" --version | grep -q '^tovex-cli [0-9]'
"$root/usr/bin/tovex-cli" --data "$work/data-cli" terms 2024 | grep -q 立春
"$root/usr/bin/tovex" --version | grep -q '^tovex [0-9]'
# The desktop program starts on a fresh data folder and keeps running until stopped.
rc=0
QT_QPA_PLATFORM=offscreen timeout 8 "$root/usr/bin/tovex" --data "$work/data-gui" >/dev/null 2>&1 || rc=$?
[ "$rc" = 124 ] || fail "tovex ended with $rc instead of running"
[ -f "$work/data-gui/dat/dili.ini" ] && [ -d "$work/data-gui/skins" ] || fail "fresh data folder not made"
dpkg --root="$root" --force-script-chrootless -r tovex >/dev/null
left=$(find "$root" -mindepth 1 -not -path "$root/var/lib/dpkg*" -not -type d)
[ -z "$left" ] || fail "left after removal: $left"

# Manual pages render without warnings.
for page in "$work/x/usr/share/man/man1/tovex.1.gz" "$work/x/usr/share/man/man1/tovex-cli.1.gz"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# Completion: every subcommand after the program name, the --format words.
PATH="$work/x/usr/bin:$PATH"
# shellcheck disable=SC1091
source "$work/x/usr/share/bash-completion/completions/tovex-cli"
complete -p tovex-cli | grep -q _tovex_cli || fail "completion not registered"
complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tovex_cli; echo " ${COMPREPLY[*]} "; }
offered=$(complete_words tovex-cli "")
for c in $("$TOVEX_CLI" --help | awk '/^Commands:/ {on = 1; next} on && /^  [a-z]/ {print $1}'); do
  [[ $offered == *" $c "* ]] || fail "completion misses $c: $offered"
done
[[ $(complete_words tovex-cli chart --format "") == " text rtf html json " ]] || fail "--format words"
[[ $(complete_words tovex-cli cases "") == *" import "* ]] || fail "cases actions"
echo "package checks passed"
