#!/usr/bin/env bash
# NO_COLOR set and not empty: the screens in the terminal's default colours, with the
# same text and cursor as in colour; NO_COLOR empty changes nothing.
source "$(dirname "$0")/lib.sh"

# The title screen and the analysis menu as text, cursor and SGR parameters, into
# $WORK/$1.*, for a run with the environment settings that follow.
record_screens() {
  local name=$1
  shift
  start_program 80 25 "$@"
  wait_for_text "Q U A R N E L"
  record_screen "$name.title"
  keys A
  wait_for_text "FASE DE ANALISIS"
  record_screen "$name.analysis"
  keys 6
  wait_for_text "Q U A R N E L"
  keys f
  wait_for_exit
  [ "$(exit_status)" = 0 ] || fail "$name: exit status $(exit_status)"
  tmx kill-server
}

record_screen() {
  screen > "$WORK/$1.text"
  # A hidden cursor's place is wherever the drawing ended, which no one sees.
  tmx display-message -p -t e2e '#{cursor_flag} #{?cursor_flag,#{cursor_x}#,#{cursor_y},}' \
    > "$WORK/$1.cursor"
  screen_with_colours | grep -ao $'\e\\[[0-9;]*m' | sed 's/^\x1b\[//; s/m$//' |
    tr ';' '\n' > "$WORK/$1.sgr" || true
}

# SGR parameters that set a colour: 30 to 49 (38 and 48 among them) and 90 to 107.
colour_parameters() { grep -cE '^(3[0-9]|4[0-9]|9[0-7]|10[0-7])$' "$1" || true; }

record_screens coloured
record_screens plain NO_COLOR=1
record_screens empty NO_COLOR=

for screen_name in title analysis; do
  for part in text cursor; do
    cmp -s "$WORK/coloured.$screen_name.$part" "$WORK/plain.$screen_name.$part" ||
      fail "NO_COLOR=1: the $screen_name screen's $part differs"
  done
  [ "$(colour_parameters "$WORK/plain.$screen_name.sgr")" = 0 ] ||
    fail "NO_COLOR=1: colours on the $screen_name screen"
  [ "$(colour_parameters "$WORK/coloured.$screen_name.sgr")" -gt 0 ] ||
    fail "without NO_COLOR: no colours on the $screen_name screen"
  [ "$(colour_parameters "$WORK/empty.$screen_name.sgr")" -gt 0 ] ||
    fail "NO_COLOR empty: no colours on the $screen_name screen"
done
