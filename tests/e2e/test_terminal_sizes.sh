#!/usr/bin/env bash
# 80x24 shows the whole title screen; 70x20 shows a notice naming the size needed,
# and the screen comes back as soon as the terminal is large enough: by itself, and
# with a key typed while it was too small waiting for it.
source "$(dirname "$0")/lib.sh"

start_program 80 24
wait_for_text "F - Fin del Programa"
screen | grep -qF "╔═════════════════════════════════╗" || fail "top of the title box"
tmx kill-server

start_program 70 20
wait_for_text "80x24"
tmx resize-window -t e2e -x 80 -y 25
wait_for_text "Q U A R N E L"
tmx kill-server

start_program 70 20
wait_for_text "80x24"
keys a
sleep 0.2
tmx resize-window -t e2e -x 80 -y 25
wait_for_text "FASE DE ANALISIS"
keys 6
wait_for_text "Q U A R N E L"
keys f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
