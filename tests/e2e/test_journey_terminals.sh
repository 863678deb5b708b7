#!/usr/bin/env bash
# A walk through the program's screens as three terminals describe themselves:
# screen and tmux-256color (no bce, no rep: blanks written) and xterm-256color
# (erases, scrolls and repeats). tmux must show the same text and cursor on every
# screen, whichever way the program drew it.
source "$(dirname "$0")/lib.sh"

# It sets each TERM itself: one run is enough.
[ "${E2E_TERM:-screen}" = screen ] || { echo "runs with E2E_TERM=screen only"; exit 77; }

# One press each: a value comes with its Enter.
PRESSES=(a 1 "2.2 Enter" "100 Enter" "1000 Enter" "1000 Enter" "100 Enter" "10 Enter" "5 Enter"
  "2 Enter" "0 Enter" "10 Enter" "100 Enter" 2 1 "40 Enter" Space Space Space 3 Space 4 6 d 5)

# Waits until the screen has not changed for a moment, then records it and the cursor.
record_settled() {
  local previous="" now
  for _ in $(seq 100); do
    sleep 0.05
    # A hidden cursor's place is wherever the drawing ended, which no one sees.
    now="$(screen; tmx display-message -p -t e2e '#{cursor_flag} #{?cursor_flag,#{cursor_x}#,#{cursor_y},}')"
    [ "$now" = "$previous" ] && break
    previous=$now
  done
  printf '%s\n\f\n' "$now" >> "$1"
}

walk() {
  local term=$1 record="$WORK/$1.screens"
  start_program 80 25 TERM="$term"
  wait_for_text "Q U A R N E L"
  record_settled "$record"
  for press in "${PRESSES[@]}"; do
    # shellcheck disable=SC2086 # the press's keys are its words
    keys $press
    # After the last value the scrolled entry screen stays 300 ms before the menu.
    [ "$press" = "100 Enter" ] && sleep 0.4
    record_settled "$record"
  done
  keys f
  wait_for_exit
  [ "$(exit_status)" = 0 ] || fail "TERM=$term: exit status $(exit_status)"
  tmx kill-server
}

for term in screen tmux-256color xterm-256color; do walk "$term"; done
for term in tmux-256color xterm-256color; do
  cmp -s "$WORK/screen.screens" "$WORK/$term.screens" || {
    diff "$WORK/screen.screens" "$WORK/$term.screens" | head -20 >&2
    fail "TERM=$term shows other screens than TERM=screen"
  }
done
[ "$(grep -c $'^\f$' "$WORK/screen.screens")" -ge 20 ] || fail "too few screens recorded"
