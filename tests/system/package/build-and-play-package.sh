#!/usr/bin/env bash
# Builds the Debian source and binary packages from the source tarball in a
# scratch directory, without the test suite; lintian must find no error and
# no warning. Then unpacks the binary package into a scratch root, checks the
# games layout, asks the unpacked launcher its version, and starts it on a
# private X server: its three dice must show the packaged pictures pixel for
# pixel, and it must quit cleanly through its menu.
set -euo pipefail
source_dir=$1 build_dir=$2 app_id=$3
# shellcheck source=../harness/session.sh
source "$(dirname "$0")/../harness/session.sh"

make_work_directory
at_exit 'end_processes "${game:-}"'

# shellcheck source=../harness/script-checks.sh
source "$(dirname "$0")/../harness/script-checks.sh"
# Runs a step with its output in a log, shown only when the step fails.
logged() {
  local log=$1
  shift
  "$@" >"$work/$log" 2>&1 || { cat "$work/$log" >&2; echo "failed: $*" >&2; return 1; }
}

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream_version=${version%-*}
architecture=$(dpkg-architecture -qDEB_HOST_ARCH)

# The upstream tarball, then debian/ beside it, as a packager would.
logged cpack.log cpack --config "$build_dir/CPackSourceConfig.cmake" -B "$work/tarball"
tarball=$work/tarball/les-torvanes-$upstream_version.tar.gz
cp "$tarball" "$work/les-torvanes_$upstream_version.orig.tar.gz"
tar -xzf "$tarball" -C "$work"
tree=$work/les-torvanes-$upstream_version
[[ ! -e "$tree/debian" ]] || fail "the upstream tarball carries debian/"
cp -r "$source_dir/debian" "$tree/debian"
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
  logged build.log dpkg-buildpackage -us -uc -Pnocheck)
changes=$work/les-torvanes_${version}_$architecture.changes
deb=$work/les-torvanes_${version}_$architecture.deb

# Every tag shown, overridden ones too (O:); any tag that is not overridden
# fails. Not by --fail-on, which counts the overridden tags it shows.
lintian --pedantic -I -E --show-overrides "$changes" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
! grep -qE '^[EWIPX]: ' "$work/lintian.log" || fail "lintian: $(grep -E '^[EWIPX]: ' "$work/lintian.log")"
sed 's/^/lintian: /' "$work/lintian.log"

# What the package declares it needs at run time, beyond its libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-qpa-plugins qt6-translations-l10n fonts-liberation libqt6widgets6; do
  [[ ",$depends," =~ [,\ ]$package[\ ,\(] ]] || fail "Depends lacks $package: $depends"
done
# The info window's script face is recommended, not required: its texts fit
# in the fallback face too (tests/desktop, info-fonts-tests).
[[ "$(dpkg-deb -f "$deb" Recommends)" == fonts-urw-base35 ]] ||
  fail "Recommends is not fonts-urw-base35: $(dpkg-deb -f "$deb" Recommends)"
[[ ! ",$depends," =~ fonts-urw-base35 ]] || fail "Depends still holds fonts-urw-base35: $depends"

root=$work/root
dpkg -x "$deb" "$root"
launcher=usr/games/les-torvanes
program_dir=usr/lib/games/les-torvanes
shared_dir=usr/share/games/les-torvanes
if [[ ! -L "$root/$launcher" || "$(readlink "$root/$launcher")" == /* ]]; then
  fail "the launcher is not a relative symbolic link: $launcher"
elif [[ "$(readlink -f "$root/$launcher")" != "$root/$program_dir/les-torvanes" ]]; then
  fail "the launcher does not lead to the program: $(readlink "$root/$launcher")"
fi
[[ -f "$root/$program_dir/les-torvanes" && ! -L "$root/$program_dir/les-torvanes" &&
   -x "$root/$program_dir/les-torvanes" ]] || fail "the program is not in $program_dir"
shared_files=(vok.html)
for code in $(seq 24); do
  shared_files+=("vok$code.bmp" "vok$code@2x.bmp")
done
for file in "${shared_files[@]}"; do
  link=$root/$program_dir/$file
  if [[ ! -f "$root/$shared_dir/$file" || -L "$root/$shared_dir/$file" ]]; then
    fail "not in $shared_dir: $file"
  elif [[ ! -L "$link" || "$(readlink "$link")" == /* ]]; then
    fail "not a relative symbolic link: $program_dir/$file"
  elif [[ "$(readlink -f "$link")" != "$root/$shared_dir/$file" ]]; then
    fail "$program_dir/$file does not lead to $shared_dir/$file"
  fi
done
[[ $(find "$root/$program_dir" -mindepth 1 | wc -l) -eq $((${#shared_files[@]} + 1)) ]] ||
  fail "$program_dir holds other files: $(ls "$root/$program_dir")"
[[ $(find "$root/$shared_dir" -mindepth 1 | wc -l) -eq ${#shared_files[@]} ]] ||
  fail "$shared_dir holds other files: $(ls "$root/$shared_dir")"
desktop_entry=$root/usr/share/applications/$app_id.desktop
grep -qx "Exec=/$launcher" "$desktop_entry" || fail "the desktop entry does not start /$launcher"
desktop-file-validate "$desktop_entry" || fail "the packaged desktop entry is not valid"
for manual in usr/share/man/man6/les-torvanes.6.gz usr/share/man/fr/man6/les-torvanes.6.gz; do
  if [[ ! -f "$root/$manual" ]]; then
    fail "no manual page $manual"
  elif warnings=$({ zcat "$root/$manual" | groff -ww -man -z -K utf8
                     LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$root/$manual" >/dev/null; } 2>&1) &&
       [[ -n $warnings ]]; then
    fail "groff finds faults in $manual: $warnings"
  elif ! lexgrog "$root/$manual" >/dev/null; then
    fail "lexgrog finds no NAME section in $manual"
  fi
done
expected_files=(usr/share/metainfo/"$app_id".metainfo.xml usr/share/doc/les-torvanes/copyright)
for size in 32 48 64 128 256; do
  expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/les-torvanes.png")
done
for file in "${expected_files[@]}"; do
  [[ -f "$root/$file" ]] || fail "not in the package: $file"
done
# The rules registered with doc-base, through a link in /usr/share/doc to
# the file the game reads.
doc_base=$root/usr/share/doc-base/les-torvanes.les-torvanes
rules_in_doc=$root/usr/share/doc/les-torvanes/vok.html
if ! grep -qx 'Index: /usr/share/doc/les-torvanes/vok.html' "$doc_base" 2>/dev/null; then
  fail "the rules are not registered with doc-base: $(ls "$root/usr/share/doc-base" 2>&1)"
elif [[ ! -L "$rules_in_doc" || "$(readlink -f "$rules_in_doc")" != "$root/$shared_dir/vok.html" ]]; then
  fail "/usr/share/doc/les-torvanes/vok.html does not lead to $shared_dir/vok.html"
fi
# Nothing strays outside the places above.
strays=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' |
  grep -Ev '^(usr/games/les-torvanes|usr/lib/games/les-torvanes/.*|usr/share/games/les-torvanes/.*|usr/share/(applications|metainfo|icons/hicolor|man|doc/les-torvanes|doc-base|lintian/overrides)/.*)$' || true)
[[ -z "$strays" ]] || fail "files in unexpected places: $strays"
stop_on_failures

version_line=$("$root/$launcher" --version) || fail "--version failed"
[[ "$version_line" == "les torvanes $upstream_version" ]] || fail "--version says: $version_line"

start_x_server
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && QT_QPA_PLATFORM=xcb exec "$root/$launcher") 2>"$work/stderr" &
game=$!
window=$(wait_for_game_window) || { cat "$work/stderr" >&2; exit 1; }
sleep 0.5
if ! kill -0 "$game" 2>/dev/null || grep -q '^les torvanes :' "$work/stderr"; then
  cat "$work/stderr" >&2
  fail "the packaged game did not start cleanly"
fi
check_dice_show_pictures "$window" "$root/$shared_dir" || fail "the packaged pictures are not on screen"
quit_through_the_menu "$window" "$game" || fail "the packaged game did not quit cleanly"
game=

# The packaged rules viewer outlives the packaged game, started through the
# launcher in /usr/games as the menu starts it (on an X server of its own).
"$(dirname "$0")/../desktop/rules-viewer-in-xvfb.sh" "$root/$launcher" >"$work/rules-viewer.log" 2>&1 ||
  fail "the packaged rules viewer: $(cat "$work/rules-viewer.log")"

stop_on_failures

# The package's autopkgtest (debian/tests/play) on the unpacked package, from
# the unpacked source as autopkgtest runs it. Not through `autopkgtest --
# null`: that runner installs the package and the test's dependencies on
# this very machine with apt, marks them as installed by hand and cannot
# take them away again.
# Without allow-stderr, anything on standard error fails it.
logged dpkg-source.log dpkg-source -x "$work/les-torvanes_$version.dsc" "$work/source"
if ! (cd "$work/source" && TORVANES_PACKAGE_ROOT=$root debian/tests/play) >"$work/play.log" 2>"$work/play.stderr"; then
  fail "debian/tests/play failed: $(cat "$work/play.log" "$work/play.stderr")"
elif [[ -s "$work/play.stderr" ]]; then
  fail "debian/tests/play wrote on standard error: $(cat "$work/play.stderr")"
fi
sed 's/^/debian\/tests\/play: /' "$work/play.log"

stop_on_failures
echo "1 passed, 0 failed"
