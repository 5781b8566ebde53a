#!/usr/bin/env bash
# The real program, copied with its pictures into directories with spaces
# and accents, and started through a doubled separator and through
# symlinks: the main window maps with its pictures and no failure, and the
# game quits cleanly.
set -euo pipefail
game=$1
source "$(dirname "$0")/game-copies.sh"
start_session

spaces="$work/avec des espaces/le jeu"
accents="$work/dés été àéîõü (copie)"
copy_game "$game" "$spaces"
copy_game "$game" "$accents"
ln -s "$accents" "$work/lien vers le jeu"
mkdir "$work/lanceurs"
ln -s "$spaces/les-torvanes" "$work/lanceurs/les torvanes"

failures=0
for program in \
  "$spaces/les-torvanes" \
  "$accents/les-torvanes" \
  "$accents//les-torvanes" \
  "$work/lien vers le jeu/les-torvanes" \
  "$work/lanceurs/les torvanes"; do
  "$program" 2>"$work/stderr" &
  pid=$!
  window=$(wait_for_game_window) || window=""
  sleep 0.3
  if [[ -z "$window" ]] || grep -q "Impossible" "$work/stderr" || [[ $(window_width "$window") -ne 565 ]]; then
    echo "FAILED: $program: $(cat "$work/stderr")" >&2
    failures=$((failures + 1))
    kill "$pid" 2>/dev/null || true
    continue
  fi
  quit_through_the_menu "$window" "$pid" || failures=$((failures + 1))
done

echo "$((5 - failures)) passed, $failures failed"
((failures == 0))
