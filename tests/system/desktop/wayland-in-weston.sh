#!/usr/bin/env bash
# The real game, native on Wayland under a headless weston compositor: its
# screenshot shows the three dealt dice pixel for pixel where the layout
# puts them, the info window opens and closes, and quitting ends the
# program with status 0. The headless compositor has no input devices, so
# the game is driven through the accessibility bus (a private D-Bus session
# with its AT-SPI bus), as assistive technology drives it. Screenshots are
# left in the directory given as third argument.
set -euo pipefail
game=$1 info_picture=$2 screenshots=$3
here=$(dirname "$0")
source "$here/../harness/session.sh"

make_work_directory
mkdir -p "$screenshots" "$work/shots"
at_exit 'end_processes "${pid:-}"'

# shellcheck source=../harness/script-checks.sh
source "$here/../harness/script-checks.sh"

# The compositor in a D-Bus session of the script's own, then the
# accessibility bus there, with the compositor's runtime directory.
start_dbus_session
start_weston
start_accessibility_bus

driver() {
  /usr/bin/python3 "$here/atspi-driver.py" "$@"
}

# Saves a screenshot of the whole output as $screenshots/wayland-$1.png.
screenshot() {
  local name=$1 shot
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && weston-screenshooter)
  shot=$(ls "$work"/shots/*.png)
  mv "$shot" "$screenshots/wayland-$name.png"
}

# The three dice show, pixel for pixel, pictures of the game side by side
# at the layout's distances (48, 240 and 416 pixels from the client's
# left), each with the front face its die announces to screen readers.
dice_shown() {
  local name=$1 x1 y1 code1 x2 y2 code2 x3 y3 code3 extra
  screenshot "$name"
  read -r x1 y1 code1 x2 y2 code2 x3 y3 code3 extra < <(
    "$here/find-pictures.py" dice "$screenshots/wayland-$name.png" "$(dirname "$game")" | sort -n | tr '\n' ' '
    echo)
  [[ -n "$code3" && -z "$extra" ]] || return 1
  ((y1 == y2 && y2 == y3 && x2 - x1 == 192 && x3 - x2 == 176)) || return 1
  [[ "$(((code1 - 1) % 6 + 1)) $(((code2 - 1) % 6 + 1)) $(((code3 - 1) % 6 + 1))" == "$faces" ]]
}

info_picture_shown() {
  screenshot "$1"
  [[ $("$here/find-pictures.py" top "$screenshots/wayland-$1.png" "$info_picture" 40 639 | wc -l) -eq 1 ]]
}

info_picture_not_shown() {
  ! info_picture_shown "$1"
}

# Retries a check on a fresh screenshot for at most 30 s, the compositor
# showing a client's new frame a little after the client drew it.
on_screen_soon() {
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

(unset DISPLAY; exec env QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game") 2>"$work/stderr" &
pid=$!
faces=$(driver faces)
check "the dealt dice show pixel for pixel (faces $faces)" on_screen_soon dice_shown game

driver press "Info" "les torvanes"
check "the info window opens" driver shown "info"
check "the info picture shows" on_screen_soon info_picture_shown info
driver press "Ok" "info"
check "Ok closes the info window" driver gone "info"
check "the info picture is gone" on_screen_soon info_picture_not_shown after-info
check "the dice still show" dice_shown after-info

driver press "Quitter" "les torvanes"
status=0
wait_for_exit "$pid" || status=$?
pid=
check "Jeu > Quitter ends the program with status 0 (got $status)" test "$status" -eq 0
if grep -q . "$work/stderr"; then
  echo "the game's standard error: $(cat "$work/stderr")" >&2
fi

report_checks
