#!/usr/bin/env bash
# A whole circuit typed into the analysis data entry, one line corrected with the
# editor keys before Enter, then read back on the modification screen.
source "$(dirname "$0")/lib.sh"

start_at_data_entry
for value in 2 10 100; do keys "$value" Enter; done
# C3: "2x00" mended to "200" with Home, Right and Del.
keys 2x00 Home Right DC
wait_for_text "C3  pF? 200"
keys Enter
for value in 300 10 5 2 0 3 100; do keys "$value" Enter; done
wait_for_text "FASE DE ANALISIS"
keys 5
wait_for_text "MODIFICACION DE DATOS"
expect_whole_screen modification
keys '*'
wait_for_text "FASE DE ANALISIS"
keys 6 f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
