#!/usr/bin/env bash
# seiler.exe --lang en under wine: the title and a sweep table in English, each screen
# whole and the same as the terminal program's.
source "$(dirname "$0")/lib.sh"

ARGUMENTS="--lang en" start_program 80 25
wait_for_start "F - End of Program"
walk_english_title_to_sweep_table
keys Space 4 6 F
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_settings_given_back
