# Shared by the end-to-end scripts: a private X server for the duration of
# one script, with helpers to wait for windows and read the screen.

# Xvfb picks a free display number itself, so scripts running side by side
# never share a server. The programs started afterwards draw on it through
# X11 even where the environment asks Qt for another platform (CI often
# sets QT_QPA_PLATFORM=offscreen).
start_x_server() {
  local number_file number=""
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  x_server=$!
  for _ in $(seq 100); do
    number=$(head -n 1 "$number_file")
    [[ -n "$number" ]] && break
    sleep 0.1
  done
  rm -f "$number_file"
  if [[ -z "$number" ]]; then
    echo "no X server could be started" >&2
    return 1
  fi
  export DISPLAY=":${number}" QT_QPA_PLATFORM=xcb
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the X server on ${DISPLAY} does not answer" >&2
  return 1
}

stop_x_server() {
  [[ -n "${x_server:-}" ]] && kill "$x_server" 2>/dev/null || true
}

# Prints the id of the first window with this exact title, waiting up to 20 s.
wait_for_window() {
  local title=$1 id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "window '${title}' never appeared" >&2
  return 1
}

# A fingerprint of what a rectangle of the screen shows.
screen_hash() {
  local x=$1 y=$2 width=$3 height=$4
  import -window root -crop "${width}x${height}+${x}+${y}" rgb:- | md5sum | cut -d' ' -f1
}

# Waits up to 10 s for a process to end and prints its exit status.
wait_for_exit() {
  local pid=$1
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.1
  done
  echo "the program did not end" >&2
  kill "$pid"
  return 124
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
    answer_replay_question_yes
    sleep 0.1
  done
  echo "the game's window never appeared" >&2
  return 1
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

# A move or a deal that happens to win asks "voulez vous rejouer": Yes.
answer_replay_question_yes() {
  local id
  id=$(xdotool search --onlyvisible --name "^bravo\$" 2>/dev/null | head -n 1 || true)
  [[ -n "$id" ]] && { xdotool windowfocus --sync "$id" key Return || true; }
  return 0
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
