# The system tests' session harness, sourced by every script that runs the
# real program: it starts, on demand, what a desktop would give the program,
# each part private to the script and stopped when the script ends however
# it ends (one EXIT trap for all):
#
#   start_x_server [SCREEN]   a private X server (Xvfb, 1024x768x24 unless
#                             SCREEN says otherwise) on a display number it
#                             picks itself; exports DISPLAY, and
#                             QT_QPA_PLATFORM=xcb
#   stop_x_server             stops it before the script ends
#   start_dbus_session        a private D-Bus session bus; exports
#                             DBUS_SESSION_BUS_ADDRESS
#   start_accessibility_bus   the AT-SPI bus beside it (the D-Bus session
#                             too, if none is started yet), which screen
#                             readers and the tests' AT-SPI helpers read
#   start_openbox             the openbox window manager on the X server
#   start_weston              a headless Wayland compositor (weston); exports
#                             WAYLAND_DISPLAY and a private XDG_RUNTIME_DIR
#
# and, for the script's own things:
#
#   make_work_directory       sets work to a scratch directory, removed at
#                             the end
#   at_exit COMMAND           runs COMMAND at the end, before the session
#                             stops (the last given first)
#   end_processes PID...      ends those of the processes that still run
#
# A script sets no EXIT trap of its own (at_exit instead). A subshell that
# starts a part of its own stops it when the subshell ends.
#
# Then the waits (wait_until, wait_for_exit) and the helpers that find and
# drive the game's windows on X (wait_for_window, wait_for_game_window,
# screen_hash, quit_through_the_menu, answer_replay_question_yes,
# check_dice_show_pictures). The Python helpers that several scripts share
# (atspi_tree.py, the one AT-SPI client of every accessibility test) lie
# beside this file, importable by any Python the scripts run.

harness_directory=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export PYTHONPATH="$harness_directory${PYTHONPATH:+:$PYTHONPATH}"
# The tests leave no compiled Python beside their scripts in the source tree.
export PYTHONDONTWRITEBYTECODE=1

_session_shell=""            # the shell whose EXIT trap ends the session
_session_exit_commands=()    # at_exit's commands
_session_processes=()        # what the harness started, in order
_session_directories=()      # scratch directories, removed last
_session_runtime=""          # the harness's own scratch directory

# Makes this shell's EXIT trap end the session. A subshell starts afresh:
# it ends only what it started itself.
_session_arm() {
  [[ "$_session_shell" == "$BASHPID" ]] && return 0
  _session_shell=$BASHPID
  _session_exit_commands=() _session_processes=() _session_directories=() _session_runtime=""
  x_server="" _session_bus="" _accessibility_bus=""
  trap _session_end EXIT
}

_session_end() {
  local i
  for ((i = ${#_session_exit_commands[@]} - 1; i >= 0; i--)); do
    eval "${_session_exit_commands[i]}" || true
  done
  for ((i = ${#_session_processes[@]} - 1; i >= 0; i--)); do
    kill "${_session_processes[i]}" 2>/dev/null || true
  done
  for i in "${_session_directories[@]}"; do rm -rf "$i"; done
  return 0
}

at_exit() {
  _session_arm
  _session_exit_commands+=("$1")
}

end_processes() {
  local pid
  for pid in "$@"; do
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  done
}

make_work_directory() {
  _session_arm
  work=$(mktemp -d)
  _session_directories+=("$work")
}

# The harness's own scratch directory (the compositor's runtime directory).
_session_scratch() {
  _session_arm
  if [[ -z "$_session_runtime" ]]; then
    _session_runtime=$(mktemp -d)
    _session_directories+=("$_session_runtime")
  fi
}

# Runs a command every 0.1 s until it succeeds, for at most 10 s.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "timed out waiting until $what" >&2
  return 1
}

# Prints the first line that a starting server writes to a file, waiting
# up to 10 s; says that no such server could be started when none comes.
_first_line_of() {
  local file=$1 server=$2 line=""
  for _ in $(seq 100); do
    line=$(head -n 1 "$file")
    [[ -n "$line" ]] && break
    sleep 0.1
  done
  rm -f "$file"
  if [[ -z "$line" ]]; then
    echo "no $server could be started" >&2
    return 1
  fi
  echo "$line"
}

# Xvfb picks a free display number itself, so scripts running side by side
# never share a server. The programs started afterwards draw on it through
# X11 even where the environment asks Qt for another platform (CI often
# sets QT_QPA_PLATFORM=offscreen).
start_x_server() {
  local screen=${1:-1024x768x24} number_file number
  _session_arm
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  x_server=$!
  _session_processes+=("$x_server")
  number=$(_first_line_of "$number_file" "X server") || return 1
  export DISPLAY=":${number}" QT_QPA_PLATFORM=xcb
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the X server on ${DISPLAY} does not answer" >&2
  return 1
}

stop_x_server() {
  local i
  [[ -n "${x_server:-}" ]] || return 0
  kill "$x_server" 2>/dev/null || true
  for i in "${!_session_processes[@]}"; do
    [[ "${_session_processes[i]}" != "$x_server" ]] || unset '_session_processes[i]'
  done
  _session_processes=("${_session_processes[@]}")
  x_server=""
}

# A session bus of the script's own, as dbus-run-session gives.
start_dbus_session() {
  local address_file address
  _session_arm
  [[ -n "$_session_bus" ]] && return 0
  address_file=$(mktemp)
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address_file" >/dev/null 2>&1 &
  _session_bus=$!
  _session_processes+=("$_session_bus")
  address=$(_first_line_of "$address_file" "D-Bus session bus") || return 1
  unset DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# The accessibility bus, announced on the session bus (and, once an X
# server runs, on its root window).
start_accessibility_bus() {
  start_dbus_session
  [[ -n "$_accessibility_bus" ]] && return 0
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  _accessibility_bus=$!
  _session_processes+=("$_accessibility_bus")
}

# Openbox with its packaged configuration (Alt+F4 closes), not the user's.
start_openbox() {
  _session_arm
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
  _session_processes+=("$!")
  wait_until "openbox manages the screen" wmctrl -m
}

# Weston on no hardware, drawing with pixman into a 1024 × 768 output;
# --debug lets weston-screenshooter read the output. Wayland wants a runtime
# directory that only its owner may enter.
start_weston() {
  local log
  _session_scratch
  export XDG_RUNTIME_DIR="$_session_runtime/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  export WAYLAND_DISPLAY=torvanes-test
  log="$_session_runtime/weston.log"
  weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --debug \
    --width=1024 --height=768 >"$log" 2>&1 &
  _session_processes+=("$!")
  for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && return 0
    sleep 0.1
  done
  cat "$log" >&2
  return 1
}

# Waits up to 10 s for a process to end and prints its exit status.
wait_for_exit() {
  local pid=$1
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.1
  done
  echo "the program did not end" >&2
  kill "$pid"
  return 124
}

# Prints the id of the first window with this exact title, waiting up to 20 s.
wait_for_window() {
  local title=$1 id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "window '${title}' never appeared" >&2
  return 1
}

# A fingerprint of what a rectangle of the screen shows.
screen_hash() {
  local x=$1 y=$2 width=$3 height=$4
  import -window root -crop "${width}x${height}+${x}+${y}" rgb:- | md5sum | cut -d' ' -f1
}

# Prints the id of the game's window, waiting up to 20 s. A deal solved at
# once asks "voulez vous rejouer" before the window shows: Yes deals again.
wait_for_game_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^les torvanes\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    answer_replay_question_yes
    sleep 0.1
  done
  echo "the game's window never appeared" >&2
  return 1
}

# Quits through "&Jeu" > "&Quitter" and checks the exit status is 0.
quit_through_the_menu() {
  local window=$1 pid=$2 status=0
  xdotool windowfocus --sync "$window"
  xdotool key alt+j
  sleep 0.3
  xdotool key q
  wait_for_exit "$pid" || status=$?
  [[ $status -eq 0 ]] || { echo "exit status $status after Jeu > Quitter" >&2; return 1; }
}

# A move or a deal that happens to win asks "voulez vous rejouer": Yes.
answer_replay_question_yes() {
  local id
  id=$(xdotool search --onlyvisible --name "^bravo\$" 2>/dev/null | head -n 1 || true)
  [[ -n "$id" ]] && { xdotool windowfocus --sync "$id" key Return || true; }
  return 0
}

# Checks that each of the three dice of the game's window shows, pixel for
# pixel, one of the pictures vok1.bmp ... vok24.bmp of a directory; names
# every die that does not.
check_dice_show_pictures() {
  local window=$1 pictures=$2 code left shown client_top status=0
  local X Y WIDTH HEIGHT SCREEN WINDOW
  local -A code_of_picture
  for code in $(seq 24); do
    code_of_picture[$(convert "$pictures/vok$code.bmp" -depth 8 rgb:- | md5sum | cut -d' ' -f1)]=$code
  done
  eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y: the client area with its menu bar
  client_top=$((Y + $(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 236))
  for left in 48 240 416; do
    shown=$(import -window root -crop "85x85+$((X + left))+$((client_top + 88))" -depth 8 rgb:- | md5sum | cut -d' ' -f1)
    if [[ -z "${code_of_picture[$shown]:-}" ]]; then
      echo "the die at x=$left shows none of the 24 pictures of $pictures" >&2
      status=1
    fi
  done
  return $status
}
