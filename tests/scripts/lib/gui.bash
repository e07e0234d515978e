# Steps shared by the scripts that drive the desktop program on a virtual X
# screen, finding its windows and controls through the accessibility tree as
# a screen reader does (lib/atspi.py). Sourced by a script that has set -euo
# pipefail and TOVEX_BUILD; it calls need_gui, then on_virtual_screen, then
# make_work_folder before it starts the program.

tovex="$TOVEX_BUILD/src/tovex"
# The system's Python has the accessibility bindings of the distribution.
python=/usr/bin/python3
atspi_helper="$(dirname "${BASH_SOURCE[0]}")/atspi.py"
pid=
log=

# Reports a failed check and ends the script.
fail() {
  echo "$(basename "$0" .sh): $*" >&2
  # What the program printed tells why it failed to start or ended early.
  if [ -n "$log" ] && [ -s "$log" ]; then
    echo "--- the program's output ($log):" >&2
    tail -n 40 "$log" >&2
  fi
  # A picture of the screen helps to see what went wrong (TOVEX_SHOT=file.png).
  if [ -n "${TOVEX_SHOT:-}" ]; then import -window root "$TOVEX_SHOT" || true; fi
  exit 1
}

# Skips the script (status 77) when the build has no desktop program; fails
# when a tool it needs (Xvfb, xdotool, the accessibility bindings and those
# named) is missing. Then runs the script again in a session bus of its own,
# where the program and the helper meet on the accessibility bus.
need_gui() {
  [ -x "$tovex" ] || { echo "no desktop program at $tovex (built without the GUI?)" >&2; exit 77; }
  local tool
  for tool in Xvfb xdotool dbus-run-session "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is needed (scripts/install-deps.sh test)"
  done
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "python3-pyatspi is needed (scripts/install-deps.sh test)"
  if [ -z "${TOVEX_SESSION_BUS:-}" ]; then
    # A runtime folder of its own: without one the accessibility bus puts
    # its socket under $HOME, which scripts running side by side share.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    TOVEX_SESSION_BUS=1 dbus-run-session -- bash "$0" && status=0 || status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit "$status"
  fi
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Drives the program through the accessibility tree: ui COMMAND ARGS, the
# commands of lib/atspi.py (window, press, menu, set-text, pick, ...).
ui() {
  "$python" "$atspi_helper" "$@" || fail "ui $*"
}

screen_pid=
work=

# Starts a virtual screen of this size (1280x900) for the rest of the script.
# The server picks a free display number itself and says which once it
# accepts connections, so scripts that run side by side never share one.
on_virtual_screen() {
  local size=$1 number_file
  number_file=$(mktemp)
  trap clean_up EXIT
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" 2>/dev/null &
  screen_pid=$!
  for _ in $(seq 300); do
    [ -s "$number_file" ] && break
    kill -0 "$screen_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$number_file" ] || { rm -f "$number_file"; fail "the virtual screen did not start"; }
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
}

# Makes the folder $work; on exit it is removed.
make_work_folder() {
  work=$(mktemp -d)
}

# On exit: stops the program, removes the work folder, ends the screen.
clean_up() {
  stop_program
  if [ -n "$work" ]; then rm -rf "$work"; fi
  if [ -n "$screen_pid" ]; then
    kill "$screen_pid" 2>/dev/null || true
    wait "$screen_pid" 2>/dev/null || true
  fi
}

# Starts the desktop program on a data folder, its output into a log file.
start_program() {
  log=$2
  "$tovex" --data "$1" >"$log" 2>&1 &
  pid=$!
}

# Stops the program if it still runs.
stop_program() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  no_sanitizer_report
}

# Waits up to thirty seconds for the program to end by itself, which it must
# do with success.
wait_for_exit() {
  local status=0
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || status=$?
      pid=
      no_sanitizer_report
      [ "$status" -eq 0 ] || fail "the program ended with status $status"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# Fails when the program's output holds a report of a sanitized build
# (TOVEX_SANITIZE): a program that was stopped had no chance to end with a
# failure status of its own.
no_sanitizer_report() {
  [ -n "$log" ] && [ -s "$log" ] || return 0
  if grep -q -E 'ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:' "$log"; then
    fail "a sanitizer reported a fault"
  fi
}

# Waits until a file exists and is not empty.
wait_for_file() {
  for _ in $(seq 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no file $1"
}

# Waits for the message box that says this, answers it with the button
# named (by default its first) and waits for it to close.
answer() {
  ui alert "$@"
}

# In the file or folder chooser of this title, takes the path, of the type
# when one is named (as the chooser lists it: "Txt格式 (*.txt)"). The name
# field is the chooser's only edit; Enter in it takes the path, in any
# language. What the program says next is for the caller to answer.
choose_file() {
  local title=$1 path=$2 type=${3:-}
  ui window "$title" >/dev/null
  if [ -n "$type" ]; then ui pick "$title" "$type"; fi
  ui set-text "$title" text '*' "$path"
  ui keys "$title" text '*' Return
}
