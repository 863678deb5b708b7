#!/usr/bin/env bash
# Signals from outside and a terminal that goes away: the program ends at once and
# leaves the terminal as it found it; stopped, it gives the terminal back until it
# continues.
source "$(dirname "$0")/lib.sh"

start_program 80 25
wait_for_text "Q U A R N E L"
kill -TSTP "$(program_pid)"
for _ in $(seq 40); do [ "$(pane_flag alternate_on)" = 0 ] && break; sleep 0.05; done
[ "$(pane_flag alternate_on)" = 0 ] || fail "stopped, but still on the alternate screen"
kill -CONT "$(program_pid)"
for _ in $(seq 40); do [ "$(pane_flag alternate_on)" = 1 ] && break; sleep 0.05; done
wait_for_text "Q U A R N E L"
keys a
wait_for_text "FASE DE ANALISIS"
tmx kill-server

start_program 80 25
wait_for_text "Q U A R N E L"
kill -SEGV "$(program_pid)"
wait_for_exit
[ "$(exit_status)" = 139 ] || fail "exit status $(exit_status) after SIGSEGV"
expect_terminal_given_back
tmx kill-server

start_program 80 25
wait_for_text "Q U A R N E L"
kill -TERM "$(program_pid)"
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "exit status $(exit_status) after SIGTERM"
expect_terminal_given_back
tmx kill-server

start_program 80 25
wait_for_text "Q U A R N E L"
pid=$(program_pid)
tmx kill-pane -t e2e
for _ in $(seq 20); do
  # Gone, or a zombie: this machine's init need not reap orphans.
  state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
  [ -z "$state" ] || [ "${state#Z}" != "$state" ] && exit 0
  sleep 0.05
done
fail "the program was still running a second after its terminal went away"
