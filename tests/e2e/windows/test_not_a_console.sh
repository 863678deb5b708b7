#!/usr/bin/env bash
# seiler.exe on handles that are no console, input or output: one line on standard
# error, nothing else, and status 2, whether the other handle is a console or not.
source "$(dirname "$0")/lib.sh"

expect_refusal() {
  local case=$1
  [ "$(cat "$WORK/status")" = 2 ] || fail "$case: exit status $(cat "$WORK/status")"
  [ ! -s "$WORK/out" ] || fail "$case: wrote on standard output"
  [ "$(tr -d '\r' < "$WORK/err")" = "seiler: standard input and output must be a console" ] ||
    fail "$case: said '$(cat "$WORK/err")'"
}

"$SEILER" </dev/null >"$WORK/out" 2>"$WORK/err" && echo 0 >"$WORK/status" || echo $? >"$WORK/status"
expect_refusal "neither a console"

# In a pane the input is the terminal's console; only the output goes to a file.
rm -f "$WORK/status" "$WORK/out" "$WORK/err"
tmx -u new-session -d -s e2e -x 80 -y 25 \
  "sh -c '\"$SEILER\" >\"$WORK/out\" 2>\"$WORK/err\"; echo \$? >\"$WORK/status\"'; sleep 600"
wait_for_exit
expect_refusal "output to a file"
