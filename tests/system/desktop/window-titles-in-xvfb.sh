#!/usr/bin/env bash
# The titles a window manager shows, read from the X properties of the real
# game's windows: each window's own title exactly, nothing appended.
set -euo pipefail
game=$1
source "$(dirname "$0")/../harness/session.sh"
pid="" viewer_pid=""
at_exit 'end_processes "$pid" "$viewer_pid"'
start_x_server
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# Prints the id of a visible window of the game that is not among the ids
# given, waiting up to 20 s.
wait_for_another_window() {
  local id
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
      [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  echo "no new window of the game appeared" >&2
  return 1
}

failures=0
expect_title() {
  local id=$1 title=$2 property value
  for property in _NET_WM_NAME WM_NAME; do
    value=$(xprop -notype -id "$id" "$property")
    if [[ "$value" != "$property = \"$title\"" ]]; then
      echo "expected $property = \"$title\", found: $value" >&2
      failures=$((failures + 1))
    fi
  done
}

"$game" &
pid=$!
main=$(wait_for_game_window)
expect_title "$main" "les torvanes"

xdotool windowfocus --sync "$main" key alt+i
info=$(wait_for_another_window "$main")
expect_title "$info" "info"

# The rules viewer runs in a process of its own.
xdotool windowfocus --sync "$main" key alt+r
for _ in $(seq 200); do
  rules=$(xdotool search --onlyvisible --name "règles" 2>/dev/null | head -n 1 || true)
  [[ -n "$rules" ]] && break
  sleep 0.1
done
viewer_pid=$(xprop -id "$rules" _NET_WM_PID | awk '{print $3}')
expect_title "$rules" "les torvanes — règles du jeu"

# From Command2, seventeen Tabs reach the diagnostic button "6"; with Text2
# at "0" it puts every die on 6 and wins at once.
xdotool windowfocus --sync "$main"
xdotool key --delay 20 $(printf 'Tab %.0s' $(seq 17)) space
question=$(wait_for_another_window "$main" "$info" "$rules")
expect_title "$question" "bravo"
# "Non" ends the program.
xdotool windowfocus --sync "$question" key alt+n
status=0
wait_for_exit "$pid" || status=$?
pid=""
[[ $status -eq 0 ]] || { echo "exit status $status after Non" >&2; exit 1; }
if [[ $failures -ne 0 ]]; then
  echo "$failures title(s) differ" >&2
  exit 1
fi
echo "4 windows, titles exact"
