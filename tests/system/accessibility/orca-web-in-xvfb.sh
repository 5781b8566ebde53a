#!/usr/bin/env bash
# The browser edition heard through Orca, the screen reader, in Firefox ESR
# and in Chromium: orca-session.sh starts Orca, its desktop and its speech;
# the built site is served on the loopback address; web_orca_player.py
# plays a whole game in each browser with real keys and clicks and checks,
# line by line, what Orca says.
#
#   orca-web-in-xvfb.sh SITE [BROWSER...]   (firefox chromium unless named)
set -euo pipefail
site=$1
shift
browsers=("$@")
[[ ${#browsers[@]} -gt 0 ]] || browsers=(firefox chromium)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/session.sh"
source "$here/orca-session.sh"
[[ -f "$site/index.html" ]] || { echo "no site in $site: build it first (scripts/web --build-only)" >&2; exit 1; }
make_work_directory
start_orca

# A free port, which the server names as it starts.
node "$here/../../../src/web/server/static-server.mjs" --port 0 "$site" >"$work/server.log" 2>&1 &
at_exit "end_processes $!"
wait_until "the site's server" grep -q "http://" "$work/server.log"
url=$(grep -o 'http://[^ ]*' "$work/server.log" | head -n 1)

status=0
timeout 600 /usr/bin/python3 "$here/web_orca_player.py" "$orca_log" "$url" "$work" "${browsers[@]}" || status=$?
[[ -z "${TORVANES_ORCA_KEEP_LOG:-}" ]] || cp "$orca_log" "$TORVANES_ORCA_KEEP_LOG"
exit $status
