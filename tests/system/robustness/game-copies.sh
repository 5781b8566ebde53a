# Shared by the robustness scripts: copies of the real program in private
# directories, started in the session of tests/system/harness/session.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"

# A private X server and a scratch directory `work`, both gone at exit.
start_session() {
  make_work_directory
  start_x_server
}

# Copies the program and its 24 pictures into a new directory.
copy_game() {
  local game=$1 directory=$2 code
  mkdir -p "$directory"
  cp "$game" "$directory/"
  for code in $(seq 24); do
    cp "$(dirname "$game")/vok${code}.bmp" "$directory/"
  done
}

# The highest resident size a process has reached, in KiB.
peak_resident_kib() {
  awk '/^VmHWM:/ {print $2}' "/proc/$1/status"
}

# Prints the client width of a window.
window_width() {
  xwininfo -id "$1" | awk '/Width:/ {print $2}'
}
