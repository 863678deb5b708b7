#!/usr/bin/env bash
# Standard input or output that is not a terminal: one clear line on standard error,
# exit status 2, and nothing written to standard output.
set -uo pipefail
seiler=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {
  local what=$1 status
  status=$(cat "$work/status")
  [ "$status" = 2 ] || { echo "FAIL: $what: exit status $status" >&2; exit 1; }
  [ "$(wc -l < "$work/err")" = 1 ] || { echo "FAIL: $what: standard error:" >&2; cat "$work/err" >&2; exit 1; }
  grep -q "terminal" "$work/err" || { echo "FAIL: $what: message" >&2; exit 1; }
}

"$seiler" < /dev/null > "$work/out" 2> "$work/err"; echo $? > "$work/status"
check "input from /dev/null"
[ ! -s "$work/out" ] || { echo "FAIL: output written" >&2; exit 1; }
echo f | "$seiler" > "$work/out" 2> "$work/err"; echo $? > "$work/status"
check "input from a pipe"
