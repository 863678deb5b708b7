#!/usr/bin/env bash
# The design phase end to end: design values typed in, a frequency range the varicap
# cannot cover, FMAX changed on the modification screen, the design that then works,
# and the analysis phase's frequency table built on the L and C it left behind.
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_for_text "Q U A R N E L"
keys d
wait_for_text "FASE DE CALCULO"
keys 1
wait_for_text "C2 pF?"
# C2 C3 C4 CP CS CGS CDS MINCV MAXCV FMIN FMAX; CS 0 is no series capacitor.
for value in 100 100 100 0 0 10 0 10 100 5 10; do keys "$value" Enter; done
wait_for_text "FASE DE CALCULO"

# 5 to 10 MHz needs a wider swing than 10 to 100 pF gives.
keys 2
wait_for_text "PARA SALIR PULSE (ESP)"
expect_row 2 "CALCULO DE OSCILADOR"
expect_row 5 "CIRCUITO IRREALIZABLE"
expect_row 6 "L= 8.443441  µHR"
expect_row 7 "C=-14.37503  pF"
expect_row 9 "PARA SALIR PULSE (ESP)"
keys Space
wait_for_text "FASE DE CALCULO"

keys 4
wait_for_text "SI NO MODIFICA MAS DATOS PULSE(*)"
expect_row 8 "CS=            1E+08  pF    (6)"
expect_row 14 "F MAX=         10  MHZ      (D)"
keys d
wait_for_text "F MAX MHZ?"
keys 6 Enter
wait_for_text "F MAX=         6  MHZ"
keys '*'
wait_for_text "FASE DE CALCULO"

keys 2
wait_for_text "PARA SALIR PULSE (ESP)"
expect_row 4 "L= 3.439921  µHR"
expect_row 5 "C= 160.1702  pF"
expect_row 7 "PARA SALIR PULSE (ESP)"
keys Space
wait_for_text "FASE DE CALCULO"

# The analysis phase takes the designed L and C: 10 points from MINCV to MAXCV.
keys 5
wait_for_text "Q U A R N E L"
keys a
wait_for_text "FASE DE ANALISIS"
keys 2
wait_for_text "VOLVER A FASE DE ANALISIS"
keys 2
wait_for_text "VOLVER A VER TABLA"
table=$(screen | sed 's/ *$//')
# The design's ends: FMAX at MINCV, FMIN at MAXCV; and a point between them.
for row in "     10             6" "     20             5.858501" "     100            5"; do
  grep -qxF -- "$row" <<<"$table" || fail "the table has no row '$row'"
done
keys Space
wait_for_text "VOLVER A FASE DE ANALISIS"
keys 4
wait_for_text "FASE DE ANALISIS"
keys 6 f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
