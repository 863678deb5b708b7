#!/usr/bin/env bash
# The tool as a process: results on standard output, one line on standard error and
# status 2 for bad input with nothing on standard output, status 1 when standard
# output cannot be written.
source "$(dirname "$0")/lib.sh"

version=$("$CALC" --version | head -1)
[[ $version =~ ^seiler-calc\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version line: $version"

"$CALC" sweep "${CIRCUIT[@]}" --points 25 --format csv > "$WORK/out" 2> "$WORK/err" || fail "sweep failed"
[ "$(wc -l < "$WORK/out")" = 26 ] || fail "25 rows and a header expected"
[ ! -s "$WORK/err" ] || fail "standard error written on success"

status=0
"$CALC" sweep "${CIRCUIT[@]}" --points 2.5 --plot "$WORK/bad.svg" > "$WORK/out" 2> "$WORK/err" || status=$?
[ "$status" = 2 ] || fail "bad count: status $status"
[ ! -s "$WORK/out" ] || fail "bad count: standard output written"
[ "$(wc -l < "$WORK/err")" = 1 ] || fail "bad count: not one line on standard error"
[ ! -e "$WORK/bad.svg" ] || fail "bad count: a plot was written"

status=0
"$CALC" coil-inductance --turns 10 --length 1 --diameter 1 > /dev/full 2> "$WORK/err" || status=$?
[ "$status" = 1 ] || fail "full output: status $status"
grep -q "standard output" "$WORK/err" || fail "full output: no message"
echo "process behaviour as expected"
