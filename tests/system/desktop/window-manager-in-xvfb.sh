#!/usr/bin/env bash
# The real game under a real X window manager (openbox) on a private X
# server: the titles every window gives the manager, the main window's
# frame functions, the manager's close command on each window (the info
# window closes as with Ok and reopens at its stored place; the main window
# closes alone and Ok on the info window then ends the program; the replay
# question closed from its frame starts a new game). Screenshots of each
# step are left in the directory given as second argument.
set -euo pipefail
game=$1 screenshots=$2
source "$(dirname "$0")/../harness/session.sh"
source "$(dirname "$0")/x-windows.sh"

make_work_directory
mkdir -p "$screenshots"
at_exit 'end_processes "${pid:-}"'

# shellcheck source=../harness/script-checks.sh
source "$(dirname "$0")/../harness/script-checks.sh"

screenshot() {
  import -window root "$screenshots/openbox-$1.png"
}

start_x_server
start_openbox
load_die_pictures "$(dirname "$game")"

# A new game after a win: the banner is empty and the dice show pictures of
# the game. A deal solved at once asks again (a new box): Yes.
new_game_shown() {
  local left=$1 top=$2 die_left
  answer_replay_question_yes
  xdotool search --onlyvisible --name "^bravo\$" >/dev/null 2>&1 && return 1
  region_is_black $((left + 8)) "$top" 537 41 || return 1
  for die_left in 48 240 416; do
    [[ -n "$(picture_at $((left + die_left)) $((top + 88)))" ]] || return 1
  done
}

# Starts the game and sets pid and main (the main window's id).
start_game() {
  "$game" 2>"$work/stderr" &
  pid=$!
  main=$(wait_for_game_window)
  xdotool windowactivate --sync "$main"
}

# The client area of the main window, below its menu bar.
main_client_origin() {
  local x y height
  read -r x y < <(client_position "$main")
  height=$(xwininfo -id "$main" | awk '/Height:/ {print $2}')
  echo "$x $((y + height - 236))"
}

# --- Titles and the main window's frame -----------------------------------

start_game
check "the main window's names" has_names "$main" "les torvanes"
# Close, but neither minimise nor maximise, in the Motif hints that most
# managers follow.
check "the main window's Motif hints offer close alone" offers_close_alone "$main"
# Openbox derives the allowed actions from the hints and the fixed size; it
# keeps minimise whatever the hints say (and draws its button anyway), so
# only close, maximise and resize are checked there.
check "the manager allows closing the main window" allows "$main" _NET_WM_ACTION_CLOSE
for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
  check "the manager forbids $action on the main window" forbids "$main" "$action"
done

xdotool key alt+r
rules=$(wait_for_window_named "règles") || rules=""
check "the rules viewer opens" test -n "$rules"
if [[ -n "$rules" ]]; then
  check "the rules viewer's title names the game at most once" names_game_at_most_once "$rules"
  wmctrl -i -c "$rules"
  wait_until "the rules viewer is closed" window_gone "$rules"
fi

# --- The info window, closed by the manager -------------------------------

# Opens the info window from the menu bar; sets info.
open_info() {
  xdotool windowactivate --sync "$main"
  xdotool key alt+i
  info=$(wait_for_window "info")
}

# The info window's client area must lie at 18, 329 with the frame around it.
check_info_at_stored_place() {
  local when=$1
  check "$when: the info window's client area at 18, 329" test "$(client_position "$info")" == "18 329"
  check "$when: the info window's client area is 639 × 396" test "$(client_size "$info")" == "639 396"
  check "$when: the frame lies around the client area" frame_surrounds_client "$info"
}

# Moves the info window away, then closes it with $1; it must close as with
# Ok, leaving the game running, and reopen at its stored place.
close_moved_info_with() {
  local how=$1
  xdotool windowmove "$info" 400 150
  wait_until "the info window moved" moved_away "$info"
  case $how in
    wmctrl) check "wmctrl finds the window titled info" wmctrl -F -c "info" ;;
    alt+F4) xdotool windowactivate --sync "$info" key alt+F4 ;;
  esac
  check "$how: the info window closes" wait_until "the info window is destroyed" window_gone "$info"
  check "$how: the game goes on" kill -0 "$pid"
  check "$how: the main window stays" is_viewable "$main"
  open_info
  check_info_at_stored_place "reopened after $how"
}

open_info
check "the info window's names" has_names "$info" "info"
check_info_at_stored_place "first opening"
screenshot main-and-info
close_moved_info_with wmctrl
close_moved_info_with alt+F4

# --- The main window closed from its frame, the info window left alone ----

check "wmctrl finds the window titled les torvanes" wmctrl -F -c "les torvanes"
check "the main window closes from its frame" wait_until "the main window is closed" window_gone "$main"
check "the game goes on with the info window alone" kill -0 "$pid"
check "the info window stays open" is_viewable "$info"
screenshot info-alone
# Ok, clicked with the mouse, closes the last window and ends the program.
read -r x y < <(client_position "$info")
xdotool mousemove --sync $((x + 96 + 20)) $((y + 296 + 16)) click 1
status=0
wait_for_exit "$pid" || status=$?
pid=
check "Ok on the last window ends the program with status 0 (got $status)" test "$status" -eq 0

# --- The replay question closed from its frame ----------------------------

start_game
# From Command2, Tab reaches the sixth diagnostic setting (caption "6") on
# the 17th stop; with Text2 at "0" it puts every die on 6: the game is won.
xdotool key --delay 20 $(printf 'Tab %.0s' $(seq 17)) space
question=$(wait_for_window "bravo") || question=""
check "winning asks the replay question" test -n "$question"
if [[ -n "$question" ]]; then
  check "the question box's names" has_names "$question" "bravo"
  read -r left top < <(main_client_origin)
  check "the banner shows the victory" region_shows_something $((left + 8)) "$top" 537 41
  check "the question box's frame covers nothing of the main window's frame" frames_apart "$question" "$main"
  # The box, frame included, leaves the dice in sight.
  for die_left in 48 240 416; do
    check "the die at x=$die_left shows 6 beside the box" test "$(picture_at $((left + die_left)) $((top + 88)))" == 6
  done
  screenshot question
  check "wmctrl finds the window titled bravo" wmctrl -F -c "bravo"
  check "the question box closes from its frame" wait_until "the question box is closed" window_gone "$question"
  check "the closed question box starts a new game" \
    wait_until "a new game without a banner" new_game_shown "$left" "$top"
  check "the game goes on" kill -0 "$pid"
  screenshot new-deal
fi
if kill -0 "$pid" 2>/dev/null; then
  check "the game quits through its menu" quit_through_the_menu "$main" "$pid"
fi
pid=

report_checks
