#!/usr/bin/env bash
# Ctrl-C during a numeric entry ends the program with status 0, gives the terminal
# back and says "*Break*" on the normal screen.
source "$(dirname "$0")/lib.sh"

start_at_data_entry
keys 12 C-c
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
screen | grep -qF "*Break*" || fail "no *Break* on the normal screen"
