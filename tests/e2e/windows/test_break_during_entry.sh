#!/usr/bin/env bash
# Ctrl-C during a numeric entry under wine, which makes it a control event: the break
# key all the same, "*Break*" and the end with status 0.
source "$(dirname "$0")/lib.sh"

start_at_data_entry
keys 12
wait_for_text "L  µHR? 12"
keys C-c
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
screen | grep -qF "*Break*" || fail "no *Break* on the screen"
expect_terminal_settings_given_back
