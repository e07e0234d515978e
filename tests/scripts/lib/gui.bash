# Steps shared by the scripts that drive the desktop program with real input
# events on a virtual X screen. Sourced by a script that has set -euo pipefail
# and TOVEX_BUILD; it calls need_gui, then on_virtual_screen, then
# make_work_folder before it starts the program.

tovex="$TOVEX_BUILD/src/tovex"
pid=

# Reports a failed check and ends the script.
fail() {
  echo "$(basename "$0" .sh): $*" >&2
  # A picture of the screen helps to see what went wrong (TOVEX_SHOT=file.png).
  if [ -n "${TOVEX_SHOT:-}" ]; then import -window root "$TOVEX_SHOT" || true; fi
  exit 1
}

# Skips the script (status 77) when the build has no desktop program; fails
# when a tool it needs (xvfb-run, xdotool and those named) is missing.
need_gui() {
  [ -x "$tovex" ] || { echo "no desktop program at $tovex (built without the GUI?)" >&2; exit 77; }
  local tool
  for tool in xvfb-run xdotool "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is needed (scripts/install-deps.sh test)"
  done
}

# Runs the script again on a virtual screen of this size (1280x900), with
# the script's arguments after the size, unless it already runs on one.
on_virtual_screen() {
  local size=$1
  shift
  if [ -z "${TOVEX_ON_XVFB:-}" ]; then
    exec env TOVEX_ON_XVFB=1 xvfb-run -a -s "-screen 0 ${size}x24" bash "$0" "$@"
  fi
}

# Makes the folder $work; on exit the program is stopped and $work removed.
make_work_folder() {
  work=$(mktemp -d)
  trap 'stop_program; rm -rf "$work"' EXIT
}

# Starts the desktop program on a data folder, its output into a log file.
start_program() {
  "$tovex" --data "$1" >"$2" 2>&1 &
  pid=$!
}

# Stops the program if it still runs.
stop_program() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

# Waits up to ten seconds for the program to end by itself.
wait_for_exit() {
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      pid=
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# The id of the first visible window whose title matches, waiting for it up
# to thirty seconds.
window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window $1"
}

# Waits up to thirty seconds until no visible window's title matches.
gone() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window $1 stays open"
}
