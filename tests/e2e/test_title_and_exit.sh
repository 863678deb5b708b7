#!/usr/bin/env bash
# The title screen in a real terminal, the phase menus opened and left, and "f"
# giving the terminal back with exit status 0.
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_for_text "F - Fin del Programa"
expect_whole_screen title
screen_with_colours | grep -qE $'\e\\[([0-9;]*;)?(44|48;2;0;0;170)(;[0-9;]*)?m' || fail "blue background"
[ "$(pane_flag alternate_on)" = 1 ] || fail "not on the alternate screen"
[ "$(pane_flag keypad_flag)$(pane_flag keypad_cursor_flag)" = 11 ] || fail "keypad not in transmit mode"

keys A
wait_for_text "FASE DE ANALISIS"
keys 6
wait_for_text "Q U A R N E L"
keys D
wait_for_text "FASE DE CALCULO"
keys 5
wait_for_text "Q U A R N E L"
keys f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
