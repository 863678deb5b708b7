#!/usr/bin/env bash
# The peak memory of seiler-calc varicap on files that are no curve: 40 MB of newlines,
# a sparse 1 GB file of zeros and /dev/zero, beside a good curve, with the status and
# the message of each run. Goal: every run as small as the good one.
# Usage: bench/calc_curve_memory.sh build/seiler-calc
set -euo pipefail
calc=$(realpath "${1:-build/seiler-calc}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
circuit=(--L 2 --C 10 --C2 100 --C3 200 --C4 300 --CP 10 --CGS 5 --CDS 2 --CS 0 --MINCV 3
  --MAXCV 100)

{
  echo "voltage,capacitance"
  echo "1,100"
  for volts in $(seq 2 19); do echo "$volts,$((100 - 5 * (volts - 1)))"; done
  echo "20,3"
} > "$work/good.csv"
head -c 40000000 /dev/zero | tr '\0' '\n' > "$work/newlines.csv"
truncate -s 1G "$work/zeros.csv"

printf '%-14s %12s %7s  %s\n' file "peak RSS kB" status "standard error"
for curve in "$work/good.csv" "$work/newlines.csv" "$work/zeros.csv" /dev/zero; do
  status=0
  /usr/bin/time -f %M -o "$work/rss" "$calc" varicap "${circuit[@]}" --curve "$curve" \
    > /dev/null 2> "$work/err" || status=$?
  printf '%-14s %12s %7s  %s\n' "$(basename "$curve")" "$(tail -1 "$work/rss")" "$status" \
    "$(head -c 120 "$work/err" | head -1)"
done
