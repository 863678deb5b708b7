#!/usr/bin/env bash
# Strings that a terminal sends on its own (colour reports, capability replies,
# application and privacy messages) are no keys: the letters inside them must not
# choose an option on the title screen, and the key typed after them still does.
source "$(dirname "$0")/lib.sh"

hex() { printf '%s' "$1" | od -An -v -tx1; }
send_raw() { keys -H $(hex "$1"); }

start_program 80 25
wait_for_text "Q U A R N E L"
before=$(screen)
esc=$'\e'
# A background colour report ended by BEL, the same ended by ST, a capability reply,
# and an APC, a PM and an SOS string, each holding A, D or F.
send_raw "$esc]11;rgb:0000/0000/aaaa"$'\a'
send_raw "$esc]10;rgb:dddd/ffff/aaaa$esc\\"
send_raw "${esc}P1+r6b6463683d1b5b337e$esc\\"
send_raw "${esc}_Ga=d;OK$esc\\"
send_raw "$esc^fade$esc\\"
send_raw "${esc}Xdeaf$esc\\"
sleep 0.3
[ "$(screen)" = "$before" ] || fail "a terminal string was taken for keys"
keys a
wait_for_text "FASE DE ANALISIS"
