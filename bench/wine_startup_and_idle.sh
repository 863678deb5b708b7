#!/usr/bin/env bash
# seiler.exe under wine beside the POSIX program, in the same tmux: the time from the
# start to the whole title screen (median of RUNS, polled every 10 ms), then the CPU
# time of every process of the wine prefix over 5 s of waiting for a key. Goal: no CPU
# time at all while waiting.
# Usage: bench/wine_startup_and_idle.sh build/seiler build-windows/seiler.exe [RUNS]
set -euo pipefail
posix=$(realpath "$1")
exe=$(realpath "$2")
runs=${3:-10}
socket="seiler-wine-bench-$$"
source "$(dirname "$0")/wine_bench_prefix.sh"

tmx new-session -d -s bench -x 80 -y 25 "sleep 100000"
nanoseconds() { date +%s%N; }

# Milliseconds from the start of COMMAND in a new window until its title shows whole.
startup() {
  rm -f "$work/pid"
  local start
  start=$(nanoseconds)
  tmx new-window -d -t bench -n run "sh -c 'echo \$\$ > $work/pid; exec $1'"
  until tmx capture-pane -p -t bench:run 2>/dev/null | grep -qF "F - Fin del Programa"; do
    sleep 0.01
  done
  echo $((($(nanoseconds) - start) / 1000000))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for name in posix wine; do
  : > "$work/$name.times"
done
for _ in $(seq "$runs"); do
  startup "$posix" >> "$work/posix.times"
  tmx kill-window -t bench:run
  startup "wine $exe" >> "$work/wine.times"
  tmx kill-window -t bench:run
  sleep 0.5
done
echo "start to the whole title, median of $runs: POSIX $(median < "$work/posix.times") ms," \
  "wine $(median < "$work/wine.times") ms"

# The processes of this prefix: the program, its console host and the wine server.
prefix_processes() {
  for environ in /proc/[0-9]*/environ; do
    grep -qzx "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null && basename "$(dirname "$environ")"
  done
  return 0
}
# "pid ticks" for each process of the prefix.
ticks() {
  local pid
  for pid in $(prefix_processes); do
    [ -r "/proc/$pid/stat" ] && echo "$pid $(awk '{print $14 + $15}' "/proc/$pid/stat")"
  done
  return 0
}
startup "wine $exe" > /dev/null
sleep 1
ticks | sort > "$work/before"
sleep 5
ticks | sort > "$work/after"
echo "CPU over 5 s at the title's key wait, ticks of $(getconf CLK_TCK) per second:"
join "$work/before" "$work/after" | while read -r pid before after; do
  echo "  $((after - before))  $(tr '\0' ' ' < "/proc/$pid/cmdline" | cut -c1-50)"
done
