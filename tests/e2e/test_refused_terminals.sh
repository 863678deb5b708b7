#!/usr/bin/env bash
# A terminal that cannot show a full screen (TERM=dumb, TERM unset): one line on
# standard error, exit status 2, not one byte drawn, the terminal's settings untouched.
source "$(dirname "$0")/lib.sh"

# Runs the program with the environment settings given, its standard error into
# $WORK/err and every byte it writes to the terminal into $WORK/out: it is held back
# until the pane's output is being recorded.
run_recorded() {
  rm -f "$WORK/go" "$WORK/out" "$WORK/err"
  PRELUDE="exec 2>\"$WORK/err\"; while [ ! -e \"$WORK/go\" ]; do sleep 0.02; done" \
    start_program 80 25 "$@"
  tmx pipe-pane -t e2e "cat > '$WORK/out'"
  touch "$WORK/go"
  wait_for_exit
  sleep 0.3  # for the recording to take in anything late
}

expect_refused() {
  local term=$1
  [ "$(exit_status)" = 2 ] || fail "TERM=$term: exit status $(exit_status)"
  [ "$(cat "$WORK/err")" = "seiler: this terminal cannot show a full screen (TERM=$term)" ] ||
    fail "TERM=$term: standard error is '$(cat "$WORK/err")'"
  [ "$(wc -l < "$WORK/err")" = 1 ] || fail "TERM=$term: not one line on standard error"
  [ -e "$WORK/out" ] || fail "TERM=$term: the output was not recorded"
  [ ! -s "$WORK/out" ] || fail "TERM=$term: wrote $(wc -c < "$WORK/out") bytes to the terminal"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "TERM=$term: terminal settings changed"
}

run_recorded TERM=dumb
expect_refused dumb
tmx kill-server

run_recorded -u TERM
expect_refused ""
