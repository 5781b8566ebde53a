#!/usr/bin/env bash
# The real game heard through Orca, the screen reader: Orca runs on a
# private X server (with openbox), D-Bus session and accessibility bus,
# speaking French through speech-dispatcher and espeak-ng into an ALSA null
# device; its debug log, kept whole by a pseudo-terminal, holds every
# "SPEECH OUTPUT:" line. orca_player.py plays the game with real keys and
# clicks and checks, line by line, what Orca says.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/session.sh"
make_work_directory
# Everything Orca, speech-dispatcher and ALSA read or write lives here.
mkdir -p "$work/home/.config/speech-dispatcher" "$work/run" "$work/locale" "$work/orca"
chmod 700 "$work/run"
localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" >/dev/null 2>&1 || true
[[ -d "$work/locale/fr_FR.UTF-8" ]] || { echo "localedef could not build fr_FR.UTF-8" >&2; exit 1; }
echo 'pcm.!default { type null }' >"$work/home/.asoundrc"
cat >"$work/home/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
CONF
cat >"$work/orca/user-settings.conf" <<'CONF'
{"general": {"enableSpeech": true, "speechServerFactory": "speechdispatcherfactory",
             "startingProfile": ["Default", "default"], "activeProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"], "enableSpeech": true,
                          "speechServerFactory": "speechdispatcherfactory"}},
 "pronunciations": {}, "keybindings": {}}
CONF
unset LC_ALL LANGUAGE
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
  LOCPATH="$work/locale" LANG=fr_FR.UTF-8

start_dbus_session
start_x_server
start_openbox
start_accessibility_bus
log="$work/orca.log"
script -qfc "/usr/bin/python3 '$here/run-orca.py' -u '$work/orca' --debug-file=/dev/tty" "$log" >/dev/null 2>&1 &
at_exit "end_processes $!"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
status=0
timeout 900 /usr/bin/python3 "$here/orca_player.py" "$game" "$log" || status=$?
[[ -z "${TORVANES_ORCA_KEEP_LOG:-}" ]] || cp "$log" "$TORVANES_ORCA_KEEP_LOG"
exit $status
