# Counting what the end-to-end scripts check. Each failure is said at once;
# the script closes with the plain "N passed, N failed" line.
failures=0
checks=0

fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}

# check WHAT COMMAND...: runs the command as one check named WHAT.
check() {
  local what=$1
  shift
  checks=$((checks + 1))
  "$@" || fail "FAILED: $what"
}

# Ends the script if anything failed so far.
stop_on_failures() {
  if [[ $failures -ne 0 ]]; then
    echo "0 passed, $failures failed"
    exit 1
  fi
}

report_checks() {
  echo "$((checks - failures)) passed, $failures failed"
  ((failures == 0))
}
