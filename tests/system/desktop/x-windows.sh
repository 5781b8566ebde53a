# Shared by the window-manager scripts: what the manager started by
# start_openbox (tests/system/harness/session.sh) and the screen say about
# the game's windows.

# The text of a string property, as UTF-8.
text_property() {
  LC_ALL=C.UTF-8 xprop -id "$1" -notype "$2" | sed -n 's/^[^=]* = "\(.*\)"$/\1/p'
}

# Both names a manager may show, the EWMH one and the ICCCM one, are $2.
has_names() {
  local id=$1 title=$2 net_name wm_name
  net_name=$(text_property "$id" _NET_WM_NAME)
  wm_name=$(text_property "$id" WM_NAME)
  [[ "$net_name" == "$title" && "$wm_name" == "$title" ]] && return 0
  echo "_NET_WM_NAME \"$net_name\", WM_NAME \"$wm_name\", expected \"$title\"" >&2
  return 1
}

names_game_at_most_once() {
  local id=$1 property name
  for property in _NET_WM_NAME WM_NAME; do
    name=$(text_property "$id" "$property")
    if [[ "$name" == *"les torvanes"*"les torvanes"* ]]; then
      echo "$property \"$name\" names the game twice" >&2
      return 1
    fi
  done
}

# The Motif hints ask for the close function without minimise or maximise,
# and for a frame without their buttons. (Qt leaves the resize function on;
# the size hints, minimum equal to maximum, are what keep the size fixed.)
offers_close_alone() {
  local hints flags functions decorations
  hints=$(xprop -id "$1" -notype _MOTIF_WM_HINTS | sed -n 's/^[^=]* = //p' | tr -d ' ')
  IFS=, read -r flags functions decorations _ <<<"$hints"
  local -r function_flag=1 decoration_flag=2 all=1 minimise_function=8 maximise_function=16 close=32
  local -r minimise_button=32 maximise_button=64
  if ! ((flags & function_flag && flags & decoration_flag)) ||
    ((functions & (all | minimise_function | maximise_function))) || ! ((functions & close)) ||
    ((decorations & (all | minimise_button | maximise_button))); then
    echo "_MOTIF_WM_HINTS = $hints" >&2
    return 1
  fi
}

allowed_actions() {
  xprop -id "$1" -notype _NET_WM_ALLOWED_ACTIONS | sed -n 's/^[^=]* = //p' | tr -d ' ' | tr , '\n'
}

allows() {
  allowed_actions "$1" | grep -qx "$2" || { echo "not allowed: $2" >&2; return 1; }
}

forbids() {
  ! allowed_actions "$1" | grep -qx "$2" || { echo "allowed: $2" >&2; return 1; }
}

# Prints the id of the first visible window whose name matches a regular
# expression, waiting up to 20 s.
wait_for_window_named() {
  local pattern=$1 id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named like '$pattern' appeared" >&2
  return 1
}

# The screen position of a window's client area (inside any frame).
client_position() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}'
}

client_size() {
  xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
}

is_viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

window_gone() {
  ! is_viewable "$1"
}

moved_away() {
  [[ "$(client_position "$1")" != "18 329" ]]
}

# The manager's frame: the child of the root window that holds the client.
frame_of() {
  local id=$1 parent
  while :; do
    parent=$(xwininfo -id "$id" -tree | awk '/Parent window id:/ {print $4}')
    [[ "$(xwininfo -id "$parent" | awk '/Window id:/ {print $4}')" == "$(xwininfo -root | awk '/Window id:/ {print $4}')" ]] && break
    id=$parent
  done
  echo "$id"
}

# The frame extents the manager announces are exactly the frame drawn
# around the client area: the stored place is the client's, not the frame's.
frame_surrounds_client() {
  local id=$1 left right top bottom x y width height frame
  IFS=, read -r left right top bottom < <(xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed -n 's/^[^=]* = //p' | tr -d ' ')
  read -r x y < <(client_position "$id")
  read -r width height < <(client_size "$id")
  frame=$(frame_of "$id")
  local expected="$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
  local actual
  actual="$(client_position "$frame") $(client_size "$frame")"
  [[ "$actual" == "$expected" ]] && ((top > 0)) && return 0
  echo "frame at $actual, extents $left $right $top $bottom around the client: expected $expected" >&2
  return 1
}

# The code of the die picture shown at x, y on the screen, or nothing.
declare -A code_of_picture
load_die_pictures() {
  local directory=$1 code
  for code in $(seq 24); do
    code_of_picture[$(convert "$directory/vok$code.bmp" -depth 8 rgb:- | md5sum | cut -d' ' -f1)]=$code
  done
}

picture_at() {
  local hash
  hash=$(import -window root -crop "85x85+$1+$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1)
  echo "${code_of_picture[$hash]:-}"
}

region_is_black() {
  local x=$1 y=$2 width=$3 height=$4
  [[ "$(import -window root -crop "${width}x${height}+${x}+${y}" -depth 8 rgb:- | md5sum)" == \
     "$(head -c $((width * height * 3)) /dev/zero | md5sum)" ]]
}

region_shows_something() {
  ! region_is_black "$@"
}

# A window's frame as the manager announces it: left top right bottom, the
# last pixel included.
announced_frame() {
  local id=$1 left right top bottom x y width height
  IFS=, read -r left right top bottom < <(xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed -n 's/^[^=]* = //p' | tr -d ' ')
  read -r x y < <(client_position "$id")
  read -r width height < <(client_size "$id")
  echo "$((x - left)) $((y - top)) $((x + width + right - 1)) $((y + height + bottom - 1))"
}

# The two windows' frames share no pixel.
frames_apart() {
  local a b
  read -ra a < <(announced_frame "$1")
  read -ra b < <(announced_frame "$2")
  if ((a[2] < b[0] || b[2] < a[0] || a[3] < b[1] || b[3] < a[1])); then
    return 0
  fi
  echo "frames overlap: ${a[*]} and ${b[*]}" >&2
  return 1
}
