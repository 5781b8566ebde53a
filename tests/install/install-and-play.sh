#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks the installed layout,
# moves the prefix elsewhere and starts the installed launcher from an
# unrelated working directory on a private X server: the window must map
# with its three dice drawn, and quit cleanly through its menu.
set -euo pipefail
build_dir=$1 launcher_dir=$2 app_dir=$3 data_dir=$4 app_id=$5
# shellcheck source=../e2e/xvfb-session.sh
source "$(dirname "$0")/../e2e/xvfb-session.sh"

work=$(mktemp -d)
cleanup() {
  if [[ -n "${game:-}" ]]; then kill "$game" 2>/dev/null || true; fi
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}
# Ends the script if anything failed so far.
stop_on_failures() {
  if [[ $failures -ne 0 ]]; then
    echo "0 passed, $failures failed"
    exit 1
  fi
}

cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log"

installed=("$app_dir/les-torvanes" "$app_dir/vok.html"
           "$data_dir/applications/$app_id.desktop" "$data_dir/metainfo/$app_id.metainfo.xml")
for code in $(seq 24); do
  installed+=("$app_dir/vok$code.bmp" "$app_dir/vok$code@2x.bmp")
done
for size in 32 48 64 128 256; do
  installed+=("$data_dir/icons/hicolor/${size}x${size}/apps/les-torvanes.png")
done
for file in "${installed[@]}"; do
  [[ -f "$work/prefix/$file" ]] || fail "not installed: $file"
done
[[ -x "$work/prefix/$app_dir/les-torvanes" ]] || fail "the installed program is not executable"
# The installed metadata must find its desktop entry.
appstreamcli validate-tree --no-net --pedantic "$work/prefix" >"$work/validate.log" 2>&1 ||
  fail "the installed metadata does not validate: $(cat "$work/validate.log")"

# The launcher is a relative link, so the whole prefix may move.
mv "$work/prefix" "$work/moved"
launcher=$work/moved/$launcher_dir/les-torvanes
if [[ ! -L "$launcher" ]]; then
  fail "the launcher is not a symbolic link: $launcher"
elif [[ "$(readlink "$launcher")" == /* ]]; then
  fail "the launcher points to an absolute path: $(readlink "$launcher")"
elif [[ "$(readlink -f "$launcher")" != "$(readlink -f "$work/moved/$app_dir/les-torvanes")" ]]; then
  fail "the launcher does not lead to the installed program: $(readlink "$launcher")"
fi
stop_on_failures

start_x_server
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$launcher") 2>"$work/stderr" &
game=$!
window=$(wait_for_game_window) || { cat "$work/stderr" >&2; exit 1; }
sleep 0.5
if ! kill -0 "$game" 2>/dev/null || grep -q '^les torvanes :' "$work/stderr"; then
  cat "$work/stderr" >&2
  fail "the installed game did not start cleanly"
fi

# Each die must show, pixel for pixel, one of the installed pictures.
rgb_hash() { md5sum | cut -d' ' -f1; }
declare -A code_of_picture
for code in $(seq 24); do
  code_of_picture[$(convert "$work/moved/$app_dir/vok$code.bmp" -depth 8 rgb:- | rgb_hash)]=$code
done
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y: the client area with its menu bar
client_top=$((Y + $(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 236))
for left in 48 240 416; do
  shown=$(import -window root -crop "85x85+$((X + left))+$((client_top + 88))" -depth 8 rgb:- | rgb_hash)
  [[ -n "${code_of_picture[$shown]:-}" ]] || fail "the die at x=$left shows none of the 24 pictures"
done

quit_through_the_menu "$window" "$game" || fail "the installed game did not quit cleanly"
game=

stop_on_failures
echo "1 passed, 0 failed"
