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

# With no option the game starts, and with no display it cannot: a French
# report and status 1, not Qt's abort.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  timeout 10 "$game" >"$work/stdout" 2>"$work/stderr" || status=$?
if [[ $status -ne 1 ]] || ! grep -q '^les torvanes : le programme ne peut pas continuer : ' "$work/stderr"; then
  echo "les-torvanes with no display: exit status $status" >&2
  sed 's/^/  stderr: /' "$work/stderr" >&2
  failures=$((failures + 1))
fi
echo "$(( ${#cases[@]} + 1 - failures )) passed, $failures failed"
[[ $failures -eq 0 ]]
