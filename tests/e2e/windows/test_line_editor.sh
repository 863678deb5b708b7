#!/usr/bin/env bash
# The line editor's keys as wine's console reads them from the terminal: Home, Right,
# Del, End, Backspace and Left over a typed number, in overwrite mode.
source "$(dirname "$0")/lib.sh"

start_at_data_entry
# One key at a time: each step shows before the next is sent.
keys 12345
wait_for_text "L  µHR? 12345"
steps=(
  "home|L  µHR? 12345"
  "keys Right|L  µHR? 12345"
  "keys DC|L  µHR? 1345"
  "end|L  µHR? 1345"
  "keys BSpace|L  µHR? 134"
  "keys Left|L  µHR? 134"
  "keys Left|L  µHR? 134"
  "keys 9|L  µHR? 194"
)
cursor_columns=(8 9 9 12 11 10 9 10)
for i in "${!steps[@]}"; do
  $(echo "${steps[$i]%%|*}")
  wait_for_text "${steps[$i]#*|}"
  for _ in $(seq 100); do
    [ "$(pane_flag cursor_x)" = "${cursor_columns[$i]}" ] && break
    sleep 0.05
  done
  [ "$(pane_flag cursor_x)" = "${cursor_columns[$i]}" ] ||
    fail "after '${steps[$i]%%|*}' the cursor is in column $(pane_flag cursor_x), not ${cursor_columns[$i]}"
  expect_row 4 "${steps[$i]#*|}"
done
keys Enter
wait_for_text "C  pF?"
expect_row 4 "L  µHR? 194"
