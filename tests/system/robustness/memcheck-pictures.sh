#!/usr/bin/env bash
# Qt's BMP decoder under valgrind's memcheck, through the real program:
# for each picture given, a copy of the program whose 24 pictures are all
# that picture starts under memcheck on a private X server and reads it at
# its first deal. The picture either plays (the window shows, and
# Jeu > Quitter ends the program with status 0) or gives the French
# message naming it, then status 1 once the box is dismissed; memcheck
# finds no invalid read or write and no use of uninitialised memory. Qt
# draws through X11 without shared memory (QT_XCB_NO_MITSHM), so every
# pixel shown passes through a system call that memcheck checks.
#
#   memcheck-pictures.sh GAME [--jobs N] [--limit N] FILE_OR_DIRECTORY...
#
# Directories give their files; --limit reads only the first N pictures in
# all (seeds first), --jobs runs N programs at a time, each on its own X
# server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/game-copies.sh"
game=$(realpath "$1")
shift
jobs=2 limit=0
pictures=()
while (($#)); do
  case $1 in
    --jobs) jobs=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    *)
      if [[ -d $1 ]]; then
        while IFS= read -r file; do pictures+=("$file"); done < <(find "$1" -type f | sort)
      else
        pictures+=("$1")
      fi
      shift ;;
  esac
done
((limit == 0 || limit >= ${#pictures[@]})) || pictures=("${pictures[@]:0:limit}")

make_work_directory
suppressions="$here/memcheck-suppressions.txt"

# Under memcheck the program starts in seconds, not milliseconds.
patience=900  # tenths of a second

# Waits for the game's window or the failure box of program $1, whose
# standard error is $2; prints "plays" or "refused".
wait_for_outcome() {
  local pid=$1 stderr=$2
  for _ in $(seq $patience); do
    if xdotool search --onlyvisible --name '^les torvanes$' >/dev/null 2>&1; then
      # The message goes to the standard error before its box opens.
      if grep -q "Impossible de lire l’image du dé" "$stderr"; then echo refused; else echo plays; fi
      return 0
    fi
    answer_replay_question_yes
    kill -0 "$pid" 2>/dev/null || { echo ended; return 0; }
    sleep 0.1
  done
  echo "no window"
}

# Repeats an action (a command and its arguments) until program $1 ends,
# memcheck making keys slow to take effect; returns its exit status.
end_by() {
  local pid=$1 attempt
  shift
  for attempt in 1 2 3; do
    "$@"
    for _ in $(seq 300); do
      kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
      sleep 0.1
    done
  done
  kill "$pid"
  return 124
}

quit_through_the_menu() {
  local window
  window=$(xdotool search --onlyvisible --name '^les torvanes$' | head -n 1) || return 0
  xdotool windowfocus --sync "$window" key alt+j || true
  sleep 2
  xdotool key q || true
}

dismiss_the_box() {
  local box
  box=$(xdotool search --onlyvisible --name '^les torvanes$' | head -n 1) || return 0
  xdotool windowfocus --sync "$box" key Return || true
}

# Reads one picture through the program under memcheck, on an X server of
# its own, stopped with the subshell that runs this; prints one line: "ok",
# or what went wrong.
check_picture() {
  local picture=$1 directory=$2 code pid outcome status=0 problem=""
  start_x_server
  copy_game "$game" "$directory"
  for code in $(seq 24); do cp "$picture" "$directory/vok$code.bmp"; done
  QT_XCB_NO_MITSHM=1 valgrind --tool=memcheck --error-exitcode=99 --leak-check=no \
    --suppressions="$suppressions" --log-file="$directory.memcheck" \
    "$directory/les-torvanes" 2>"$directory.stderr" &
  pid=$!
  outcome=$(wait_for_outcome "$pid" "$directory.stderr")
  case $outcome in
    plays)
      sleep 2  # the dice painted
      end_by "$pid" quit_through_the_menu || status=$?
      ((status == 0)) || problem="played, then exit status $status after Jeu > Quitter" ;;
    refused)
      end_by "$pid" dismiss_the_box || status=$?
      ((status == 1)) || problem="refused, then exit status $status"
      grep -q "Impossible de lire l’image du dé « $directory/vok[0-9]*\.bmp »" "$directory.stderr" ||
        problem="the message does not name the picture" ;;
    *)
      kill "$pid" 2>/dev/null || true
      problem="$outcome" ;;
  esac
  stop_x_server
  # Every process memcheck watched (a fork included) must report no error.
  if ! grep -q "ERROR SUMMARY: 0 errors" "$directory.memcheck" || grep -q "ERROR SUMMARY: [1-9]" "$directory.memcheck"; then
    problem="${problem:+$problem; }memcheck: $(grep "ERROR SUMMARY" "$directory.memcheck" | sort -u | tr '\n' ' ')"
  fi
  echo "${problem:-ok}"
}

failures=0
index=0
running=()
report() {
  local n=$1 picture=${pictures[$1]} result
  result=$(cat "$work/$n.result")
  if [[ $result == ok ]]; then
    echo "ok: $picture"
  else
    echo "FAILED: $picture: $result" >&2
    sed -n '/^==[0-9]*== [A-Z][a-z]/,/^==[0-9]*== $/p' "$work/$n.memcheck" | head -40 >&2
    sed 's/^/  stderr: /' "$work/$n.stderr" | head -5 >&2
    failures=$((failures + 1))
  fi
}
for index in "${!pictures[@]}"; do
  (check_picture "${pictures[$index]}" "$work/$index" >"$work/$index.result") &
  running+=("$!:$index")
  if ((${#running[@]} >= jobs)); then
    wait "${running[0]%%:*}" || true
    report "${running[0]##*:}"
    running=("${running[@]:1}")
  fi
done
for job in "${running[@]}"; do
  wait "${job%%:*}" || true
  report "${job##*:}"
done
echo "$((${#pictures[@]} - failures)) pictures passed, $failures failed"
((failures == 0))
