#!/usr/bin/env bash
# The analysis by variable capacitance end to end: a circuit typed in, a table of 25
# frequencies paged through, the linearity graph against capacitance, and the way
# back to the title screen and out.
source "$(dirname "$0")/lib.sh"

start_at_data_entry
for value in 2 10 100 200 300 10 5 2 0 3 100; do keys "$value" Enter; done
wait_for_text "FASE DE ANALISIS"

keys 2
wait_for_text "ANALISIS POR CAPACIDAD VARIABLE"
keys 1
wait_for_text "INTERVALOS?"
keys 1 Enter
wait_for_text "FUERA DE RANGO"
keys 25 Enter

# Page 1: twenty rows, the last one's line end has scrolled the title away.
wait_for_text "79.79166"
expect_row 1 ""
expect_row 2 "    CAPACIDAD pF   FRECUENCIA MHZ"
expect_row 4 "     3              13.63872"
expect_row 23 "     79.79166       9.34982"
expect_row 24 ""
keys Space

# Page 2: the last five rows and the closing prompt.
wait_for_text "VOLVER A VER TABLA"
expect_row 1 "      TABLA DE FRECUENCIAS"
expect_row 5 "     83.83333       9.222072"
expect_row 9 "     99.99998       8.75889"
expect_row 12 " VOLVER A VER TABLA (1) - NO (ESPACIO)"
keys Space
wait_for_text "ANALISIS POR CAPACIDAD VARIABLE"

keys 3
wait_for_text "GRAFICA DE LINEALIDAD"
expect_row 1 "          ↑                   GRAFICA DE LINEALIDAD"
expect_row 2 "   13.639 ┤█"
expect_row 21 "   8.759  │                                      ██"
expect_row 22 "    Mhz   └───────────────────────────────────────┬─────►"
expect_row 23 "         3  pF                                 100  pF"
keys x
sleep 0.2
expect_row 2 "   13.639 ┤█"
keys Space
wait_for_text "ANALISIS POR CAPACIDAD VARIABLE"
keys 4
wait_for_text "FASE DE ANALISIS"
keys 6
wait_for_text "Q U A R N E L"
keys f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
