#!/usr/bin/env bash
# The real game heard through Orca, the screen reader (orca-session.sh
# starts it, its desktop and its speech); orca_player.py plays the game with
# real keys and clicks and checks, line by line, what Orca says.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/session.sh"
source "$here/orca-session.sh"
make_work_directory
start_orca

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
status=0
timeout 900 /usr/bin/python3 "$here/orca_player.py" "$game" "$orca_log" || status=$?
[[ -z "${TORVANES_ORCA_KEEP_LOG:-}" ]] || cp "$orca_log" "$TORVANES_ORCA_KEEP_LOG"
exit $status
