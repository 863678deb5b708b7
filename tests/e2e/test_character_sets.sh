#!/usr/bin/env bash
# A locale that is not UTF-8: the title box through the terminal's line-drawing set
# (capture-pane -e shows those cells between SO and SI; plain capture shows the
# VT100 letters), the accented letters in the locale's own bytes or as plain ASCII,
# never as UTF-8.
source "$(dirname "$0")/lib.sh"

BOX_TOP="lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"
BOX_TITLE="x        Oscilador  Seiler        x"

expect_box_through_line_drawing() {
  local what=$1
  screen | grep -qF "$BOX_TOP" || fail "$what: top of the title box"
  screen | grep -qF "$BOX_TITLE" || fail "$what: side of the title box"
  screen_with_colours | grep -qF $'\x0e'"$BOX_TOP" ||
    fail "$what: the top of the box is not in the line-drawing set"
  screen_with_colours | grep -qF $'\x0ex' ||
    fail "$what: the sides of the box are not in the line-drawing set"
}

# Runs the program with the environment settings given, every byte it writes to the
# terminal recorded in $WORK/out from the first one on.
start_recorded() {
  rm -f "$WORK/go" "$WORK/out"
  PRELUDE="while [ ! -e \"$WORK/go\" ]; do sleep 0.02; done" start_program 80 25 "$@"
  tmx pipe-pane -t e2e "cat > '$WORK/out'"
  touch "$WORK/go"
  wait_for_text "Q U A R N E L"
}

end_program() {
  keys f
  wait_for_exit
  [ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
  expect_terminal_given_back
  tmx kill-server
}

# Both ways of switching: SO and SI after enacs (tmux's own TERM), and ESC ( 0.
for term in screen xterm; do
  start_recorded TERM=$term LC_ALL=C
  expect_box_through_line_drawing "LC_ALL=C TERM=$term"
  expect_row 14 "                     A - Fase de Analisis"
  expect_row 16 "                     D - Fase Diseno"
  LC_ALL=C grep -q $'[\x80-\xff]' "$WORK/out" && fail "LC_ALL=C TERM=$term: a byte beyond ASCII"
  end_program
done

# ISO-8859-1, where the locale can be made in a folder of the test's own.
if command -v localedef > /dev/null && [ -e /usr/share/i18n/locales/es_ES ]; then
  mkdir "$WORK/locales"
  if localedef -i es_ES -f ISO-8859-1 "$WORK/locales/es_ES.ISO-8859-1" 2> /dev/null; then
    start_recorded LOCPATH="$WORK/locales" LC_ALL=es_ES.ISO-8859-1
    expect_box_through_line_drawing "es_ES.ISO-8859-1"
    LC_ALL=C grep -qF $'Fase de An\xe1lisis' "$WORK/out" || fail "á not as ISO-8859-1"
    LC_ALL=C grep -qF $'Fase Dise\xf1o' "$WORK/out" || fail "ñ not as ISO-8859-1"
    LC_ALL=C grep -q $'[\xc2\xc3\xe2][\x80-\xbf]' "$WORK/out" && fail "UTF-8 in ISO-8859-1"
    # Typed in the locale's own set, Ç (one byte, no UTF-8 at all) is echoed at the prompt.
    keys a
    wait_for_text "FASE DE ANALISIS"
    keys 1
    wait_for_text "HR?"
    tmx send-keys -t e2e -H c7
    sleep 0.3
    LC_ALL=C grep -qF $'\xc7' "$WORK/out" || fail "a typed ISO-8859-1 byte was not read as its letter"
    keys Enter
    wait_for_text "Redo from start"
    tmx kill-server
  fi
else
  echo "es_ES.ISO-8859-1 left out: localedef or its sources are missing"
fi
