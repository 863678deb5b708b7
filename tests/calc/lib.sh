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

# Runs the tool on the arguments with standard output in $WORK/out and standard error
# in $WORK/err, and leaves its exit status in $status.
run_calc() {
  status=0
  "$CALC" "$@" > "$WORK/out" 2> "$WORK/err" || status=$?
}

# The last run ended with the status and said why in one line on standard error that
# holds the text, and wrote nothing on standard output.
expect_refusal() {
  local what=$1 expected=$2 text=$3
  [ "$status" = "$expected" ] || fail "$what: status $status, not $expected; $(head -c 300 "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$what: standard output written"
  [ "$(wc -l < "$WORK/err")" = 1 ] && [ "$(tail -c 1 "$WORK/err")" = "" ] ||
    fail "$what: not one line on standard error: $(head -c 300 "$WORK/err" | od -c | head -5)"
  grep -qF -- "$text" "$WORK/err" || fail "$what: '$text' not in: $(cat "$WORK/err")"
}

# True when the tool carries AddressSanitizer, which cannot run under an
# address-space limit.
sanitized() { grep -qa __asan_init "$CALC"; }
