# The system tests' session harness, sourced by every script that runs the
# real program: the desktop session of drivers/session.sh (a private X
# server, D-Bus and the AT-SPI bus, openbox, weston; the waits and the
# game's windows), which the benchmarks and the screenshots share, and the
# tests' own checks (screen_hash, quit_through_the_menu,
# check_dice_show_pictures). The Python helpers that several scripts share
# (atspi_tree.py, the one AT-SPI client of every accessibility test) lie
# beside this file, importable by any Python the scripts run.

harness_directory=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../../drivers/session.sh
source "$harness_directory/../../../drivers/session.sh"
export PYTHONPATH="$harness_directory${PYTHONPATH:+:$PYTHONPATH}"
# The tests leave no compiled Python beside their scripts in the source tree.
export PYTHONDONTWRITEBYTECODE=1

# A fingerprint of what a rectangle of the screen shows.
screen_hash() {
  local x=$1 y=$2 width=$3 height=$4
  import -window root -crop "${width}x${height}+${x}+${y}" rgb:- | md5sum | cut -d' ' -f1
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
