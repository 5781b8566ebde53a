#!/usr/bin/env bash
# The real game heard through the accessibility bus (AT-SPI), in a private
# D-Bus session with its own accessibility bus and X server: a screen
# reader's walk (screen_reader.py), then "Non" ends the program with 0.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/session.sh"
pid=""
at_exit 'end_processes "$pid"'
start_dbus_session
start_x_server
start_accessibility_bus

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
"$game" &
pid=$!
walk=0
timeout 150 /usr/bin/python3 "$here/screen_reader.py" "$pid" || walk=$?
[[ $walk -eq 0 ]] || { echo "the screen reader's walk failed ($walk)" >&2; exit 1; }
status=0
wait_for_exit "$pid" || status=$?
pid=""
[[ $status -eq 0 ]] || { echo "exit status $status after Non" >&2; exit 1; }
echo "1 passed, 0 failed"
