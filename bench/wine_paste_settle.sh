#!/usr/bin/env bash
# seiler.exe under wine, pasted "a6" PAIRS times and then "F" at its title: each pair
# goes to the analysis menu and back, and F ends the program. For each EXE, the median
# of RUNS of the time from the paste to the program's end, and the bytes that wine's
# console wrote to the terminal meanwhile, which grow with the screens drawn.
# Usage: bench/wine_paste_settle.sh EXE... (PAIRS=1000 RUNS=5 by default)
set -euo pipefail
pairs=${PAIRS:-1000}
runs=${RUNS:-5}
socket="seiler-wine-paste-$$"
source "$(dirname "$0")/wine_bench_prefix.sh"

python3 -c "import sys; sys.stdout.write('a6' * $pairs + 'F')" > "$work/paste"
nanoseconds() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# In a prefix without a display, the end of a wine program waits some 10 s for wine's
# desktop unless another program of the prefix is running: one is kept running beside.
tmx new-session -d -s bench -x 80 -y 25 "wine '$(realpath "$1")'"
tmx load-buffer "$work/paste"

# "milliseconds bytes" for one run of EXE.
run() {
  rm -f "$work/status" "$work/output"
  tmx new-window -d -t bench -n run "wine '$1'; echo \$? > '$work/status'"
  until tmx capture-pane -p -t bench:run 2>/dev/null | grep -qF "F - Fin del Programa"; do
    sleep 0.01
  done
  sleep 0.5
  tmx pipe-pane -o -t bench:run "cat > '$work/output'"
  local start
  start=$(nanoseconds)
  tmx paste-buffer -t bench:run
  until [ -s "$work/status" ]; do sleep 0.01; done
  echo "$((($(nanoseconds) - start) / 1000000)) $(cat "$work/output" 2>/dev/null | wc -c)"
}

run "$(realpath "$1")" > /dev/null  # the first end in the prefix waits for the desktop
for exe in "$@"; do
  : > "$work/times"
  : > "$work/bytes"
  for _ in $(seq "$runs"); do
    read -r ms bytes < <(run "$(realpath "$exe")")
    echo "$ms" >> "$work/times"
    echo "$bytes" >> "$work/bytes"
  done
  echo "$exe: $pairs pairs and F, median of $runs: $(median < "$work/times") ms," \
    "$(median < "$work/bytes") bytes to the terminal"
done
