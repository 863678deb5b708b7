# Shared steps of the end-to-end tests of seiler.exe: the shared steps of the POSIX
# tests (../lib.sh), with the program started under wine, which gives a console
# program a console drawn on the pseudo-terminal of the tmux pane. The wine prefix
# comes from WINEPREFIX, made once by run_all.sh for every test.
set -euo pipefail

EXE=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$EXE"
: "${WINEPREFIX:?the tests need a wine prefix}"
export WINEDEBUG=-all
WINE=${WINE:-wine}

# start_program runs $SEILER: here a script that runs seiler.exe under wine.
SEILER=$WORK/seiler-under-wine
printf '#!/bin/sh\nexec %s %s "$@"\n' "$WINE" "$EXE" > "$SEILER"
chmod +x "$SEILER"

# Wine takes a second or more to start a program: the first screen gets longer. In
# the first run of a new prefix, wine's console once lost a key typed the moment that
# screen showed; half a second more lets it settle.
wait_for_start() {
  for _ in $(seq 300); do
    if screen | grep -qF -- "$1"; then
      sleep 0.5
      return 0
    fi
    sleep 0.05
  done
  fail "the screen never showed '$1'"
}

# seiler.exe started and taken from the title through the analysis menu to the first
# question of its data entry.
start_at_data_entry() {
  start_program 80 25
  wait_for_start "Q U A R N E L"
  keys a
  wait_for_text "FASE DE ANALISIS"
  keys 1
  wait_for_text "L  µHR?"
}

# Wine reads Home and End from a terminal as xterm sends them, not as tmux does.
home() { keys -l $'\e[H'; }
end() { keys -l $'\e[F'; }

# Wine's console keeps no alternate screen on the terminal; what it must give back is
# the terminal's settings and a visible cursor.
expect_terminal_settings_given_back() {
  expect_terminal_settings_restored
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "cursor left hidden"
}
