#!/usr/bin/env bash
# Over a slow link a key's sequence can arrive in two reads: the title screen must
# take ESC [ A and ESC O D with their final letters 80 ms late for Up and Left, which
# it ignores, and not for the options A and D.
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_for_text "Q U A R N E L"
before=$(screen)
keys -H 1b 5b
sleep 0.08
keys -H 41
sleep 0.08
keys -H 1b 4f
sleep 0.08
keys -H 44
sleep 0.5
[ "$(screen)" = "$before" ] || fail "a late final letter was taken for a key"
keys a
wait_for_text "FASE DE ANALISIS"
