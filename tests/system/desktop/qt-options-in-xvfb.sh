#!/usr/bin/env bash
# Qt's standard -reverse on the real game, on a private X server: the menu
# bar reads right to left, "Jeu" at its right end, while without the option
# it stands at the left end.
set -euo pipefail
game=$1
source "$(dirname "$0")/../harness/session.sh"
# shellcheck source=../harness/script-checks.sh
source "$(dirname "$0")/../harness/script-checks.sh"
pid=""
at_exit 'end_processes "$pid"'
start_x_server

# How many colours the end of the menu bar shows: a few where it is empty
# (its background and an edge), tens where a caption stands.
colours_at() {
  local x=$1 y=$2
  import -window root -crop "60x14+${x}+${y}" -format '%k' info:
}

# Prints "left right": the colours at each end of the menu bar.
menu_bar_ends() {
  local window x y width
  window=$(wait_for_game_window)
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}')
  width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
  sleep 0.5
  echo "$(colours_at $((x + 2)) $((y + 4))) $(colours_at $((x + width - 62)) $((y + 4)))"
}

play_with() {
  "$game" "$@" &
  pid=$!
  read -r left right < <(menu_bar_ends)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

play_with
check "without -reverse, the menu bar starts at the left (colours $left, $right)" test "$left" -gt 10 -a "$right" -le 3
play_with -reverse
check "with -reverse, the menu bar starts at the right (colours $left, $right)" test "$left" -le 3 -a "$right" -gt 10
play_with -style fusion -reverse
check "-style fusion -reverse: the menu bar starts at the right (colours $left, $right)" test "$left" -le 3 -a "$right" -gt 10
report_checks
