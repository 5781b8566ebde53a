#!/usr/bin/env bash
# Start-up time and memory of the game against the floor of its toolkit.
#
#   bench/startup.sh GAME FLOOR [RUNS]
#
# On a private X server, starts GAME and FLOOR (bench/floor_window.cpp)
# alternately RUNS times each (20 by default). For each start it measures
# the time from the exec to the window being mapped, polling the server
# the same way for both, and the resident memory (VmRSS) at that moment.
# Prints the medians and the ratios game/floor.
set -euo pipefail
export LC_ALL=C  # a point in $EPOCHREALTIME
game=$1
floor=$2
runs=${3:-20}
source "$(dirname "$0")/../drivers/session.sh"
start_x_server

# Starts a program and waits for its window; prints "milliseconds KiB",
# or nothing when the window did not come within 5 s (a deal solved at
# once asks its question before the game's window shows).
measure() {
  local program=$1 title=$2 begin now pid kib=""
  begin=${EPOCHREALTIME/./}
  "$program" 2>/dev/null &
  pid=$!
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; then
      now=${EPOCHREALTIME/./}
      kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
      break
    fi
    now=${EPOCHREALTIME/./}
    ((now - begin > 5000000)) && break
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n "$kib" ]] && echo "$(((now - begin) / 1000)).$(((now - begin) % 1000 / 100)) $kib"
}

median() {
  sort -n | awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

# A first start of each fills the page cache.
measure "$game" "les torvanes" >/dev/null || true
measure "$floor" "plancher Qt" >/dev/null || true

results=$(mktemp)
at_exit 'rm -f "$results"'
done_runs=0
while ((done_runs < runs)); do
  game_figures=$(measure "$game" "les torvanes") || true
  floor_figures=$(measure "$floor" "plancher Qt") || true
  [[ -n "$game_figures" && -n "$floor_figures" ]] || continue
  echo "$game_figures $floor_figures" >>"$results"
  done_runs=$((done_runs + 1))
done

game_ms=$(awk '{print $1}' "$results" | median)
game_kib=$(awk '{print $2}' "$results" | median)
floor_ms=$(awk '{print $3}' "$results" | median)
floor_kib=$(awk '{print $4}' "$results" | median)
awk -v gm="$game_ms" -v fm="$floor_ms" -v gk="$game_kib" -v fk="$floor_kib" -v n="$runs" 'BEGIN {
  printf "start-up to the window mapped, median of %d: game %.1f ms, floor %.1f ms, ratio %.2f\n", n, gm, fm, gm / fm
  printf "resident memory at that moment, median:  game %.1f MiB, floor %.1f MiB, ratio %.2f\n", gk / 1024, fk / 1024, gk / fk
}'
