#!/usr/bin/env bash
# A program that cannot set up what gives the terminal back does not start: with too
# few file descriptors for its signal pipe it says so in one line, exits with status
# 2 and leaves the terminal as it was, never having drawn anything.
source "$(dirname "$0")/lib.sh"

# Descriptors 0 to 2 are the terminal and 3 is free for the loader to open the
# libraries one at a time, but a pipe needs two. The line before must stay: the
# screen is not cleared by giving back a terminal that was never taken.
PRELUDE="echo shell line; ulimit -n 4" start_program 80 25
wait_for_exit
[ "$(exit_status)" = 2 ] || fail "exit status $(exit_status)"
expect_row 1 "shell line"
expect_row 2 "seiler: cannot make the signal pipe: Too many open files"
[ "$(screen | sed 's/ *$//' | grep -c .)" = 2 ] || fail "more than the one line"
expect_terminal_given_back
