#!/usr/bin/env bash
# The real program, copied with its pictures into a private directory where
# every picture is broken the same way, so that the first deal meets one:
# the critical box titled "les torvanes" appears, Return dismisses it, and
# the program ends with a non-zero status and the French message naming the
# picture's path on its standard error; a named pipe in place of a picture
# is refused the same way, unopened, without a hang. Memory stays near that
# of a healthy start while the box is up. A broken picture that still reads (1 × 1)
# shows and the game plays on.
set -euo pipefail
game=$1
source "$(dirname "$0")/game-copies.sh"
start_session

# Memory above that of a healthy start that the failure may cost, in KiB.
memory_slack_kib=$((64 * 1024))

# A complete 24-bit BMP of one green pixel.
one_pixel_bmp='BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\0\xff\0\0'

break_picture() {
  local how=$1 file=$2
  case $how in
    missing) rm "$file" ;;
    empty) : >"$file" ;;
    header-only) truncate -s 54 "$file" ;;
    png) printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR' >"$file" ;;
    # 60000 × 60000 announced: the width and height of the info header.
    huge) printf '\x60\xea\0\0\x60\xea\0\0' | dd of="$file" bs=1 seek=18 conv=notrunc status=none ;;
    directory) rm "$file" && mkdir "$file" ;;
    # Opening it would wait for a writer: the program must refuse it unopened.
    fifo) rm "$file" && mkfifo "$file" ;;
    one-pixel) printf "$one_pixel_bmp" >"$file" ;;
  esac
}

# Starts a copy of the game with every picture broken by $1; sets pid and
# directory.
start_broken() {
  local how=$1 code
  directory="$work/$how"
  copy_game "$game" "$directory"
  for code in $(seq 24); do
    break_picture "$how" "$directory/vok${code}.bmp"
  done
  "$directory/les-torvanes" 2>"$directory.stderr" &
  pid=$!
}

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

"$game" 2>/dev/null &
pid=$!
window=$(wait_for_game_window)
healthy_kib=$(peak_resident_kib "$pid")
quit_through_the_menu "$window" "$pid"

for how in missing empty header-only png huge directory fifo; do
  start_broken "$how"
  box=$(wait_for_window "les torvanes") || { fail "$how: no failure box"; kill "$pid" 2>/dev/null || true; continue; }
  peak_kib=$(peak_resident_kib "$pid")
  ((peak_kib <= healthy_kib + memory_slack_kib)) ||
    fail "$how: ${peak_kib} KiB resident at the failure, ${healthy_kib} KiB for a healthy start"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  status=0
  wait_for_exit "$pid" || status=$?
  ((status != 0 && status != 124)) || fail "$how: exit status $status"
  grep -q "Impossible de lire l’image du dé « $directory/vok[0-9]*\.bmp »" "$directory.stderr" ||
    fail "$how: the message does not name the picture: $(cat "$directory.stderr")"
done

start_broken one-pixel
window=$(wait_for_game_window)
sleep 0.5
if grep -q "Impossible" "$directory.stderr"; then
  fail "one-pixel: $(cat "$directory.stderr")"
  kill "$pid" 2>/dev/null || true
else
  quit_through_the_menu "$window" "$pid" || fail "one-pixel: did not quit cleanly"
fi

echo "$((8 - failures)) passed, $failures failed"
((failures == 0))
