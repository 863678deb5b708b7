# Shared steps of the seiler-calc process tests: the built tool, a scratch folder,
# the example circuit and its varicap curve.
set -euo pipefail

CALC=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# The circuit of the analysis screen tests: L=2, C=10, C2=100, C3=200, C4=300, CP=10,
# CGS=5, CDS=2, no series capacitor, varicap from 3 to 100 pF.
CIRCUIT=(--L 2 --C 10 --C2 100 --C3 200 --C4 300 --CP 10 --CGS 5 --CDS 2 --CS 0 --MINCV 3 --MAXCV 100)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIPPED: $*"
  exit 77
}

# A curve from 1 V to 20 V falling from MAXCV to MINCV.
write_curve() {
  {
    echo "voltage,capacitance"
    echo "1,100"
    for volts in $(seq 2 19); do echo "$volts,$((100 - 5 * (volts - 1)))"; done
    echo "20,3"
  } > "$1"
}
