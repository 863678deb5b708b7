#!/usr/bin/env bash
# What the tool makes of a file given as the curve: no file is read further than a
# curve could go, so that an endless or huge one is refused in one line with status 2
# well under a 1 GB address-space limit; a folder is named one; a spreadsheet's
# byte-order mark is no part of the first row.
source "$(dirname "$0")/lib.sh"
ulimit -c 0

head -c 40000000 /dev/zero | tr '\0' '\n' > "$WORK/newlines.csv"
truncate -s 1G "$WORK/zeros.csv"
# The largest and the smallest file past the limit: a good curve padded with blanks.
write_curve "$WORK/largest.csv"
head -c $((65536 - $(wc -c < "$WORK/largest.csv"))) /dev/zero | tr '\0' ' ' >> "$WORK/largest.csv"
{ cat "$WORK/largest.csv"; echo; } > "$WORK/too-large.csv"

refused=(
  "/dev/zero|/dev/zero: larger than 64 KiB"
  "$WORK/newlines.csv|newlines.csv: larger than 64 KiB"
  "$WORK/zeros.csv|zeros.csv: larger than 64 KiB"
  "$WORK/too-large.csv|too-large.csv: larger than 64 KiB"
  "$WORK|is a folder"
)
for case in "${refused[@]}"; do
  curve=${case%%|*}
  status=0
  ( sanitized || ulimit -v 1048576; exec "$CALC" varicap "${CIRCUIT[@]}" --curve "$curve" ) \
    > "$WORK/out" 2> "$WORK/err" || status=$?
  expect_refusal "$curve" 2 "${case#*|}"
done

run_calc varicap "${CIRCUIT[@]}" --curve "$WORK/largest.csv" --format csv
[ "$status" = 0 ] || fail "a curve of 64 KiB: status $status; $(cat "$WORK/err")"

write_curve "$WORK/curve.csv"
{ printf '\xEF\xBB\xBF'; tail -n +2 "$WORK/curve.csv"; } > "$WORK/bom.csv"
run_calc varicap "${CIRCUIT[@]}" --curve "$WORK/bom.csv" --format csv
[ "$status" = 0 ] || fail "byte-order mark: status $status; $(cat "$WORK/err")"
[ "$(sed -n 2p "$WORK/out" | cut -d, -f1,2)" = "1,100" ] || fail "byte-order mark: first row $(sed -n 2p "$WORK/out")"
echo "curve files refused or read as expected"
