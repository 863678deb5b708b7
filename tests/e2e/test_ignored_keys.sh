#!/usr/bin/env bash
# Arrows, Home, F1 and Esc reach the title screen as keys it ignores: nothing changes,
# no stray characters appear, and the next option is obeyed at once.
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_for_text "Q U A R N E L"
before=$(screen)
keys Up Down Left Right Home End F1 F12 Escape PageUp IC DC C-Left
sleep 0.3
[ "$(screen)" = "$before" ] || fail "an ignored key changed the screen"
keys a
wait_for_text "FASE DE ANALISIS"
keys 6 f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
