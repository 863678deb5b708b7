#!/usr/bin/env bash
# seiler.exe --lang en under wine: the title and a sweep table in English, each screen
# whole and the same as the terminal program's.
source "$(dirname "$0")/lib.sh"

ARGUMENTS="--lang en" start_program 80 25
wait_for_start "F - End of Program"
expect_whole_screen title_en
keys a
wait_for_text "ANALYSIS PHASE"
keys 1
wait_for_text "L (µH)?"
for value in 2 10 100 200 300 10 5 2 0 3 100; do keys "$value" Enter; done
wait_for_text "ANALYSIS PHASE"
keys 2
wait_for_text "ANALYSIS BY VARIABLE CAPACITANCE"
keys 1
wait_for_text " INTERVALS?"
keys 25 Enter
wait_for_text "79.79166"
expect_whole_screen sweep_table_en
keys Space
wait_for_text "SEE THE TABLE AGAIN (1) - NO (SPACE)"
keys Space 4 6 F
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_settings_given_back
