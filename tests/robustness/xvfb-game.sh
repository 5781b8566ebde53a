# Shared by the robustness scripts: copies of the real program in private
# directories, started on a private X server (tests/e2e/xvfb-session.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb-session.sh"

# Copies the program and its 24 pictures into a new directory.
copy_game() {
  local game=$1 directory=$2 code
  mkdir -p "$directory"
  cp "$game" "$directory/"
  for code in $(seq 24); do
    cp "$(dirname "$game")/vok${code}.bmp" "$directory/"
  done
}

# Prints the id of the game's window, waiting up to 20 s. A deal solved at
# once asks "voulez vous rejouer" before the window shows: Yes deals again.
wait_for_game_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^les torvanes\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    id=$(xdotool search --onlyvisible --name "^bravo\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { xdotool windowfocus --sync "$id" key Return || true; }
    sleep 0.1
  done
  echo "the game's window never appeared" >&2
  return 1
}

# The highest resident size a process has reached, in KiB.
peak_resident_kib() {
  awk '/^VmHWM:/ {print $2}' "/proc/$1/status"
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

# Prints the client width of a window.
window_width() {
  xwininfo -id "$1" | awk '/Width:/ {print $2}'
}
