# Orca, the screen reader, for a test script that has sourced the session
# harness (../harness/session.sh) and made its work directory:
#
#   start_orca   a private X server with openbox, a D-Bus session and the
#                accessibility bus, then Orca in its default settings,
#                speaking French through speech-dispatcher and espeak-ng
#                into an ALSA null device; sets orca_log to its debug log,
#                kept whole by a pseudo-terminal, which holds every
#                "SPEECH OUTPUT:" line. Orca is stopped when the script ends.
#
# Everything Orca, speech-dispatcher and ALSA read or write lives in $work.

start_orca() {
  mkdir -p "$work/home/.config/speech-dispatcher" "$work/run" "$work/locale" "$work/orca"
  chmod 700 "$work/run"
  localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" >/dev/null 2>&1 || true
  [[ -d "$work/locale/fr_FR.UTF-8" ]] || { echo "localedef could not build fr_FR.UTF-8" >&2; return 1; }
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
  orca_log="$work/orca.log"
  script -qfc "/usr/bin/python3 '$accessibility_directory/run-orca.py' -u '$work/orca' --debug-file=/dev/tty" \
    "$orca_log" >/dev/null 2>&1 &
  at_exit "end_processes $!"
}

accessibility_directory=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
