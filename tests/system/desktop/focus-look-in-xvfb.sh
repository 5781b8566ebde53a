#!/usr/bin/env bash
# One look of the keyboard focus however it arrived: the real game under
# openbox on a private X server. Command2 (right arrow of the left die)
# holds the focus at start; the pixels around it must stay the same after
# Tab and Shift+Tab back to it, after a menu opened and closed, and after
# the info window opened and closed with Ok. Screenshots of the differing
# looks are left in the directory given as second argument.
set -euo pipefail
game=$1 screenshots=$2
source "$(dirname "$0")/../harness/session.sh"
source "$(dirname "$0")/x-windows.sh"
# shellcheck source=../harness/script-checks.sh
source "$(dirname "$0")/../harness/script-checks.sh"

mkdir -p "$screenshots"
at_exit 'end_processes "${pid:-}"'

start_x_server
start_openbox

"$game" &
pid=$!
main=$(wait_for_game_window)
xdotool windowactivate --sync "$main"
read -r x y < <(client_position "$main")
height=$(xwininfo -id "$main" | awk '/Height:/ {print $2}')
# Command2 stands at 144, 120 in the client area, below the menu bar; the
# crop takes 4 pixels around it, where a style's focus ring would show.
left=$((x + 140)) top=$((y + height - 236 + 116))

focus_look() {
  screen_hash "$left" "$top" 25 25
}

save_look() {
  import -window root -crop "25x25+${left}+${top}" "$screenshots/focus-$1.png"
}

looks_as_at_start() {
  [[ "$(focus_look)" == "$at_start" ]]
}

looks_otherwise() {
  ! looks_as_at_start
}

# Once the window has repainted, the focus must look as at start; the look
# is saved when it does not.
check_look() {
  local when=$1
  sleep 0.7
  looks_as_at_start || save_look "${when// /-}"
  check "$when: Command2's focus looks as at start" looks_as_at_start
}

sleep 0.5
at_start=$(focus_look)
save_look at-start

xdotool key Tab
check "Tab moves the focus off Command2" wait_until "a new look" looks_otherwise
xdotool key shift+Tab
check_look "Tab then Shift+Tab"

xdotool key --delay 100 Tab Tab Tab shift+Tab shift+Tab shift+Tab
check_look "three Tabs and three Shift+Tabs"

xdotool key alt+j
sleep 0.5
xdotool key Escape
sleep 0.3
xdotool key Escape
check_look "the Jeu menu opened and closed"

xdotool key alt+i
info=$(wait_for_window "info")
xdotool windowactivate --sync "$info" key space
wait_until "the info window is closed" window_gone "$info"
xdotool windowactivate --sync "$main"
check_look "the info window opened and closed with Ok"

check "the game quits through its menu" quit_through_the_menu "$main" "$pid"
pid=
report_checks
