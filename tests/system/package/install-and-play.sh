#!/usr/bin/env bash
# Installs the game into a temporary prefix (with a space in its name, as a
# per-user prefix may have), checks the installed layout and the desktop
# entry, moves the prefix elsewhere and starts the installed launcher from an
# unrelated working directory on a private X server: the window must map
# with its three dice drawn, and quit cleanly through its menu.
set -euo pipefail
build_dir=$1 launcher_dir=$2 app_dir=$3 data_dir=$4 app_id=$5 man_dir=$6
# shellcheck source=../harness/session.sh
source "$(dirname "$0")/../harness/session.sh"

make_work_directory
at_exit 'end_processes "${game:-}"'

# shellcheck source=../harness/script-checks.sh
source "$(dirname "$0")/../harness/script-checks.sh"

prefix="$work/per user"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log"

installed=("$app_dir/les-torvanes" "$app_dir/vok.html"
           "$data_dir/applications/$app_id.desktop" "$data_dir/metainfo/$app_id.metainfo.xml"
           "$man_dir/man6/les-torvanes.6" "$man_dir/fr/man6/les-torvanes.6")
for code in $(seq 24); do
  installed+=("$app_dir/vok$code.bmp" "$app_dir/vok$code@2x.bmp")
done
for size in 32 48 64 128 256; do
  installed+=("$data_dir/icons/hicolor/${size}x${size}/apps/les-torvanes.png")
done
for file in "${installed[@]}"; do
  [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -x "$prefix/$app_dir/les-torvanes" ]] || fail "the installed program is not executable"
# The menu starts the launcher by its full path, quoted for the space, so it
# needs no PATH.
desktop_entry="$prefix/$data_dir/applications/$app_id.desktop"
exec_line=$(grep '^Exec=' "$desktop_entry" || true)
[[ "$exec_line" == "Exec=\"$prefix/$launcher_dir/les-torvanes\"" ]] ||
  fail "the installed desktop entry does not start the installed launcher: $exec_line"
desktop-file-validate "$desktop_entry" || fail "the installed desktop entry is not valid"
# The installed metadata must find its desktop entry.
appstreamcli validate-tree --no-net --pedantic "$prefix" >"$work/validate.log" 2>&1 ||
  fail "the installed metadata does not validate: $(cat "$work/validate.log")"

# The launcher is a relative link, so the whole prefix may move.
mv "$prefix" "$work/moved"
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
check_dice_show_pictures "$window" "$work/moved/$app_dir" || fail "the installed pictures are not on screen"

quit_through_the_menu "$window" "$game" || fail "the installed game did not quit cleanly"
game=

stop_on_failures
echo "1 passed, 0 failed"
