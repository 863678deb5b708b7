#!/usr/bin/env bash
# CPU time and wake-ups of the program over 5 s of waiting for a key on the title
# screen, read from /proc. Goal: no CPU time and no wake-ups at all.
# Usage: bench/idle_cpu.sh build/seiler
set -euo pipefail
seiler=$(realpath "${1:-build/seiler}")
socket="seiler-idle-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export LANG=C.UTF-8

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "sh -c 'echo \$\$ > $work/pid; exec $seiler'"
for _ in $(seq 100); do [ -s "$work/pid" ] && break; sleep 0.05; done
pid=$(cat "$work/pid")
sleep 1  # let the first frame be drawn

sample() {
  # utime + stime in clock ticks, then the voluntary context switches (wake-ups).
  awk '{print $14 + $15}' "/proc/$pid/stat"
  awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"
}
read -r -d '' ticks0 switches0 < <(sample; printf '\0') || true
sleep 5
read -r -d '' ticks1 switches1 < <(sample; printf '\0') || true
echo "CPU time over 5 s of waiting: $((ticks1 - ticks0)) ticks of $(getconf CLK_TCK) per second"
echo "wake-ups over 5 s of waiting: $((switches1 - switches0))"
