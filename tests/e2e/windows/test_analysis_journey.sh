#!/usr/bin/env bash
# A journey under wine: a whole circuit typed into the analysis data entry, read back
# on the modification screen, and a table of 25 frequencies paged through, each
# screen compared whole with what the terminal program shows.
source "$(dirname "$0")/lib.sh"

expect_screen() {
  local name=$1 expected=$2
  [ "$(screen | sed 's/ *$//')" = "$expected" ] ||
    fail "$name differs: $(diff <(echo "$expected") <(screen | sed 's/ *$//'))"
}

start_at_data_entry
for value in 2 10 100 200 300 10 5 2 0 3 100; do keys "$value" Enter; done
wait_for_text "FASE DE ANALISIS"
keys 5
wait_for_text "MODIFICACION DE DATOS"
expect_whole_screen modification
keys '*'
wait_for_text "FASE DE ANALISIS"

keys 2
wait_for_text "ANALISIS POR CAPACIDAD VARIABLE"
keys 1
wait_for_text "INTERVALOS?"
keys 25 Enter
wait_for_text "79.79166"
expect_screen "table, first page" "$(cat <<'SCREEN'

    CAPACIDAD pF   FRECUENCIA MHZ

     3              13.63872
     7.041667       13.25109
     11.08333       12.89474
     15.125         12.56568
     19.16667       12.26058
     23.20833       11.97669
     27.25          11.71164
     31.29166       11.46344
     35.33333       11.23039
     39.375         11.01099
     43.41667       10.80397
     47.45834       10.6082
     51.5           10.4227
     55.54167       10.24661
     59.58334       10.07915
     63.62501       9.919641
     67.66667       9.767472
     71.70834       9.622099
     75.75          9.483029
     79.79166       9.34982


SCREEN
)"
keys Space
wait_for_text "VOLVER A VER TABLA"
expect_screen "table, last page" "$(cat <<'SCREEN'
      TABLA DE FRECUENCIAS

    CAPACIDAD pF   FRECUENCIA MHZ

     83.83333       9.222072
     87.87499       9.09942
     91.91666       8.981536
     95.95832       8.868117
     99.99998       8.75889


 VOLVER A VER TABLA (1) - NO (ESPACIO)













SCREEN
)"
keys Space
wait_for_text "ANALISIS POR CAPACIDAD VARIABLE"
keys 4
wait_for_text "FASE DE ANALISIS"
keys 6
wait_for_text "Q U A R N E L"
keys f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_settings_given_back
