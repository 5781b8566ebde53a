#!/usr/bin/env bash
# The rules viewer outlives the game, as the system's help viewer would: the
# real game under openbox on a private X server opens its rules in a process
# of its own; a second "règles" brings the same window back to the front at
# the top of the rules; quitting the game by Jeu > Quitter or by the hidden
# Command18 ends it with status 0 and leaves the rules open until they are
# closed. Without a private runtime directory, each request opens a viewer
# of its own and no viewer listens on any socket.
set -euo pipefail
game=$1
game_command=("$game")
source "$(dirname "$0")/../harness/session.sh"
source "$(dirname "$0")/x-windows.sh"
# shellcheck source=../harness/script-checks.sh
source "$(dirname "$0")/../harness/script-checks.sh"

at_exit 'end_processes "${pid:-}" "${viewer_pid:-}" "${second_viewer_pid:-}"'

start_x_server
start_openbox

window_process() {
  xprop -id "$1" _NET_WM_PID | awk '{print $3}'
}

rules_windows() {
  xdotool search --onlyvisible --name "règles" 2>/dev/null | wc -l
}

# What the viewer shows, as a fingerprint of its window on the screen.
viewer_hash() {
  local x y width height
  read -r x y < <(client_position "$rules")
  read -r width height < <(client_size "$rules")
  screen_hash "$x" "$y" "$width" "$height"
}

shows() {
  [[ "$(viewer_hash)" == "$1" ]]
}

shows_other_than() {
  ! shows "$1"
}

is_active() {
  [[ "$(xdotool getactivewindow)" == "$1" ]]
}

# Starts the game, opens the rules; sets pid, main, rules and viewer_pid.
open_rules_from_a_game() {
  "${game_command[@]}" &
  pid=$!
  main=$(wait_for_game_window)
  xdotool windowactivate --sync "$main" key alt+r
  rules=$(wait_for_window_named "règles") || rules=""
  viewer_pid=""
  [[ -n "$rules" ]] && viewer_pid=$(window_process "$rules")
}

# Closes the rules window left alone: its process ends with it.
close_rules_left_alone() {
  local when=$1
  check "$when: the rules window stays open" is_viewable "$rules"
  check "$when: the viewer's process goes on" kill -0 "$viewer_pid"
  wmctrl -i -c "$rules"
  check "$when: the rules window closes" wait_until "the rules window is closed" window_gone "$rules"
  check "$when: the viewer's process ends with it" wait_until "the viewer ends" not_running "$viewer_pid"
  viewer_pid=
}

not_running() {
  ! kill -0 "$1" 2>/dev/null
}

# --- Rules opened, game quit by Jeu > Quitter ------------------------------

open_rules_from_a_game
check "the rules open in a window" test -n "$rules"
check "the rules have a process of their own" test -n "$viewer_pid" -a "$viewer_pid" != "$pid"
sleep 0.5
at_top=$(viewer_hash)

# Scrolled down, then asked for again from the game: the same window comes
# to the front, at the top of the rules; no second viewer opens.
read -r x y < <(client_position "$rules")
xdotool windowactivate --sync "$rules" mousemove --sync $((x + 200)) $((y + 200)) click --repeat 10 5
check "the rules scroll down" wait_until "the viewer scrolls" shows_other_than "$at_top"
xdotool windowactivate --sync "$main" key alt+r
check "a second request brings the rules to the front" wait_until "the viewer is active" is_active "$rules"
check "a second request shows the top of the rules again" wait_until "the viewer is at the top" shows "$at_top"
check "a second request opens no second window" test "$(rules_windows)" -eq 1
check "a second request keeps the same viewer" test "$(window_process "$rules")" == "$viewer_pid"

check "the game quits through Jeu > Quitter" quit_through_the_menu "$main" "$pid"
pid=
sleep 1
close_rules_left_alone "after Quitter"

# --- Rules opened, game quit by Command18 -----------------------------------

open_rules_from_a_game
check "the rules open again from a new game" test -n "$rules"
# From Command2, Shift+Tab twice reaches Command18, past Text2.
xdotool windowactivate --sync "$main" key --delay 50 shift+Tab shift+Tab space
status=0
wait_for_exit "$pid" || status=$?
pid=
check "Command18 ends the game with status 0 (got $status)" test "$status" -eq 0
sleep 1
close_rules_left_alone "after Command18"

# --- Without a private runtime directory ------------------------------------

# Qt's fallback runtime directory (runtime-USER in the temporary directory)
# taken by someone else first, here a link, and XDG_RUNTIME_DIR unset: Qt
# has no private runtime directory to give, and a socket would land in the
# shared temporary directory.
make_work_directory
mkdir -m 700 "$work/elsewhere"
ln -s "$work/elsewhere" "$work/runtime-$(id -un)"
game_command=(env -u XDG_RUNTIME_DIR "TMPDIR=$work" "$game")

listening_sockets() {
  grep -c -F -e "$work/" -e "les-torvanes-regles-$1" /proc/net/unix || true
}

second_viewer() {
  local id
  for id in $(xdotool search --onlyvisible --name "règles" 2>/dev/null); do
    [[ "$id" != "$rules" ]] && { echo "$id"; return 0; }
  done
  return 1
}

open_rules_from_a_game
check "without a private runtime directory, the rules open" test -n "$rules"
check "the viewer listens on no socket" test "$(listening_sockets "$viewer_pid")" -eq 0
xdotool windowactivate --sync "$main" key alt+r
check "a second request opens a viewer of its own" wait_until "a second rules window" second_viewer
second_rules=$(second_viewer) || second_rules=""
second_viewer_pid=""
[[ -n "$second_rules" ]] && second_viewer_pid=$(window_process "$second_rules")
check "the second viewer is another process" test -n "$second_viewer_pid" -a "$second_viewer_pid" != "$viewer_pid"
check "neither viewer listens on a socket" test "$(listening_sockets "$second_viewer_pid")" -eq 0
check "nothing was made in the temporary directory" test -z "$(find "$work" -name 'les-torvanes-regles-*')"
check "the game quits through Jeu > Quitter" quit_through_the_menu "$main" "$pid"
pid=
wmctrl -i -c "$second_rules" || true
check "the second viewer ends with its window" wait_until "the second viewer ends" not_running "$second_viewer_pid"
second_viewer_pid=
close_rules_left_alone "without a private runtime directory"

report_checks
