#!/usr/bin/env bash
# Starts the real game on a private X server, clicks an arrow with real X
# input, checks that the dice on screen change, opens the info window and
# the rules, and quits through the menu.
set -euo pipefail
game=$1
source "$(dirname "$0")/../harness/session.sh"
start_x_server

"$game" &
pid=$!
window=$(wait_for_game_window)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y: the client area with its menu bar
client_top=$((Y + $(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 236))

dice_before=$(screen_hash $((X + 48)) $((client_top + 88)) 453 85)
# Command5, the up-arrow of the middle die, turns all three dice.
xdotool mousemove $((X + 272 + 8)) $((client_top + 64 + 8)) click 1
sleep 0.5
answer_replay_question_yes
dice_after=$(screen_hash $((X + 48)) $((client_top + 88)) 453 85)
if [[ "$dice_before" == "$dice_after" ]]; then
  echo "the dice did not change on screen after a click on an arrow" >&2
  exit 1
fi

# The info window and the rules open from the menu bar beside the game.
xdotool windowfocus --sync "$window"
xdotool key alt+i
wait_for_window "info" >/dev/null
xdotool windowfocus --sync "$window"
xdotool key alt+r
wait_for_window "les torvanes — règles du jeu" >/dev/null

quit_through_the_menu "$window" "$pid"
echo "1 passed, 0 failed"
