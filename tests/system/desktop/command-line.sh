#!/usr/bin/env bash
# Runs the real program with each command line of the table below, with no
# display at all: a window could not open, so each case must end before the
# program asks for one. Checks the exit status, which stream speaks and what
# it says, and that the other stream stays silent.
set -euo pipefail
game=$1

usage_line='Utilisation : les-torvanes [option]'
# arguments | exit status | stream that speaks | a line it must contain
cases=(
  "--help|0|stdout|$usage_line"
  "-h|0|stdout|  -v, --version  affiche la version et termine"
  "--version|0|stdout|les torvanes 1.00"
  "-v|0|stdout|les torvanes 1.00"
  "--nonsense|2|stderr|les torvanes : option inconnue « --nonsense »"
  "-nonsense|2|stderr|les torvanes : option inconnue « -nonsense »"
  "--help --nonsense|2|stderr|les torvanes : option inconnue « --nonsense »"
  "--version=2|2|stderr|les torvanes : les options ne prennent pas de valeur"
  "partie.txt|2|stderr|les torvanes : argument inattendu « partie.txt »"
  "-- --help|2|stderr|les torvanes : argument inattendu « --help »"
  # Qt's own options need no display when the program only answers.
  "-platform offscreen --version|0|stdout|les torvanes 1.00"
  "--platform offscreen -reverse -style fusion -h|0|stdout|$usage_line"
  "-style=fusion -qwindowtitle partie.txt -v|0|stdout|les torvanes 1.00"
  "-platform|2|stderr|les torvanes : l’option « -platform » attend une valeur"
  "-platform=offscreen|2|stderr|les torvanes : option inconnue « -platform=offscreen »"
  "-reverse=1|2|stderr|les torvanes : option inconnue « -reverse=1 »"
  # The rules viewer's private option takes no path: it shows the rules
  # beside the program and nothing else.
  "--regles-seules=/etc/passwd|2|stderr|les torvanes : option inconnue « --regles-seules=/etc/passwd »"
  "--regles-seules /etc/passwd|2|stderr|les torvanes : argument inattendu « /etc/passwd »"
  "--regles-seules --version|2|stderr|les torvanes : « --regles-seules » ne se combine pas avec une autre option du jeu"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r arguments expected_status stream expected_line <<<"$case"
  read -ra words <<<"$arguments"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    timeout 10 "$game" "${words[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
  silent=stderr
  [[ $stream == stdout ]] || silent=stdout
  problem=""
  if [[ $status -ne $expected_status ]]; then
    problem="exit status $status, expected $expected_status"
  elif ! grep -qxF -- "$expected_line" "$work/$stream"; then
    problem="$stream lacks the line '$expected_line'"
  elif [[ $stream == stderr ]] && ! grep -qxF -- "$usage_line" "$work/stderr"; then
    problem="stderr lacks the usage"
  elif [[ -s "$work/$silent" ]]; then
    problem="$silent is not silent"
  fi
  if [[ -n $problem ]]; then
    echo "les-torvanes $arguments: $problem" >&2
    sed 's/^/  stdout: /' "$work/stdout" >&2
    sed 's/^/  stderr: /' "$work/stderr" >&2
    failures=$((failures + 1))
  fi
done

# An answer that cannot be written: a French line on stderr, status 1.
# arguments | where stdout goes | the line on stderr
write_failures=(
  "--help|/dev/full|les torvanes : impossible d’écrire sur la sortie standard : plus de place sur le périphérique"
  "--version|/dev/full|les torvanes : impossible d’écrire sur la sortie standard : plus de place sur le périphérique"
  "--version|closed|les torvanes : impossible d’écrire sur la sortie standard : le flux est fermé"
)
for case in "${write_failures[@]}"; do
  IFS='|' read -r arguments destination expected_line <<<"$case"
  status=0
  if [[ $destination == closed ]]; then
    env -u DISPLAY timeout 10 "$game" "$arguments" >&- 2>"$work/stderr" || status=$?
  else
    env -u DISPLAY timeout 10 "$game" "$arguments" >"$destination" 2>"$work/stderr" || status=$?
  fi
  if [[ $status -ne 1 ]] || [[ "$(cat "$work/stderr")" != "$expected_line" ]]; then
    echo "les-torvanes $arguments >$destination: exit status $status" >&2
    sed 's/^/  stderr: /' "$work/stderr" >&2
    failures=$((failures + 1))
  fi
done

# With no option the game starts, and with no display it cannot: one French
# line naming the graphical platform that failed, status 1, none of Qt's
# English and no abort.
# arguments | the platform named
no_display=(
  "|xcb"
  "-platform nulle-part|nulle-part"
)
for case in "${no_display[@]}"; do
  IFS='|' read -r arguments platform <<<"$case"
  read -ra words <<<"$arguments"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    timeout 10 "$game" "${words[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
  expected="les torvanes : aucune fenêtre ne peut s’ouvrir : la plateforme graphique « $platform » n’a pas pu démarrer (les variables DISPLAY et WAYLAND_DISPLAY sont-elles définies ?)"
  if [[ $status -ne 1 ]] || [[ "$(cat "$work/stderr")" != "$expected" ]] || [[ -s "$work/stdout" ]]; then
    echo "les-torvanes $arguments with no display: exit status $status" >&2
    sed 's/^/  stderr: /' "$work/stderr" >&2
    failures=$((failures + 1))
  fi
done

# Qt's -platform works as in any Qt program: with no display at all, the
# game plays on the offscreen platform until it is told to stop.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  timeout -s TERM 3 "$game" -platform offscreen >"$work/stdout" 2>"$work/stderr" || status=$?
if [[ $status -ne 124 ]]; then
  echo "les-torvanes -platform offscreen with no display ended by itself, status $status" >&2
  sed 's/^/  stderr: /' "$work/stderr" >&2
  failures=$((failures + 1))
fi
total=$(( ${#cases[@]} + ${#write_failures[@]} + ${#no_display[@]} + 1 ))
echo "$(( total - failures )) passed, $failures failed"
[[ $failures -eq 0 ]]
