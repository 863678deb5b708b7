#!/usr/bin/env bash
# seiler --lang en: the title, the data entry and a sweep table in English, each screen
# whole; SEILER_LANG=en asks the same whatever the locale, an English locale leaves the
# screens Spanish, and another language is refused in one line before any screen.
source "$(dirname "$0")/lib.sh"

ARGUMENTS="--lang en" start_program 80 25
wait_for_text "F - End of Program"
walk_english_title_to_sweep_table
keys Space 4 6 f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back
tmx kill-server

start_program 80 25 SEILER_LANG=en LANG=es_ES.UTF-8
wait_for_text "F - End of Program"
keys f
wait_for_exit
tmx kill-server

# The locale never chooses: the screens stay Spanish.
start_program 80 25 LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LC_MESSAGES=en_US.UTF-8
wait_for_text "F - Fin del Programa"
expect_whole_screen title
keys f
wait_for_exit

status=0
"$SEILER" --lang fr > "$WORK/out" 2> "$WORK/err" </dev/null || status=$?
[ "$status" = 2 ] || fail "--lang fr: status $status"
[ ! -s "$WORK/out" ] || fail "--lang fr: standard output: $(cat "$WORK/out")"
[ "$(cat "$WORK/err")" = "seiler: --lang takes es or en, not 'fr'" ] ||
  fail "--lang fr: $(cat "$WORK/err")"
