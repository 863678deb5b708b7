#!/usr/bin/env bash
# Signals from outside and a terminal that goes away: the program ends at once and
# leaves the terminal as it found it; stopped, it gives the terminal back until it
# continues.
source "$(dirname "$0")/lib.sh"

# The pane's shell has no job control: the program leads an orphaned process group,
# the kernel discards the stop, and the program takes the terminal again at once.
start_program 80 25
wait_for_text "Q U A R N E L"
kill -TSTP "$(program_pid)"
keys a
wait_for_text "FASE DE ANALISIS"
[ "$(pane_flag alternate_on)" = 1 ] || fail "the refused stop left the alternate screen"
keys 6
wait_for_text "Q U A R N E L"
keys f
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) after the refused stop"
tmx kill-server

# Under a shell with job control the stop is real: the terminal is the shell's until
# "fg", then the program's again, drawn whole.
for _ in $(seq 20); do
  tmx new-session -d -s e2e -x 80 -y 25 "env PS1='$ ' bash --norc --noprofile -i" 2>/dev/null && break
  sleep 0.05
done
tmx set-option -t e2e status off >/dev/null
wait_for_text "$"
keys "$SEILER" Enter
wait_for_text "Q U A R N E L"
pid=$(ps -o pid= --ppid "$(pane_flag pane_pid)" | tr -d ' ')
kill -TSTP "$pid"
wait_for_text "Stopped"
[ "$(pane_flag alternate_on)" = 0 ] || fail "stopped, but still on the alternate screen"
keys fg Enter
wait_for_text "Q U A R N E L"
[ "$(pane_flag alternate_on)" = 1 ] || fail "continued, but not on the alternate screen"
keys a
wait_for_text "FASE DE ANALISIS"
keys 6
wait_for_text "Q U A R N E L"
keys f
for _ in $(seq 100); do ps -p "$pid" > /dev/null || break; sleep 0.05; done
ps -p "$pid" > /dev/null && fail "still running after F"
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

# A leak check at the exit stops the world with ptrace, and the SIGCONT the kernel
# sends the program's group, orphaned by the hang-up, can undo that stop and leave the
# check waiting for ever: none here, where the hang-up is the point.
start_program 80 25 ASAN_OPTIONS=detect_leaks=0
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
