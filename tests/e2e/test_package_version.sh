#!/usr/bin/env bash
# The Debian package's version is the program's: debian/changelog's latest entry
# carries the version that --version prints, with a Debian revision after it.
set -euo pipefail
seiler=$(realpath "$1")
changelog="$(dirname "$0")/../../debian/changelog"

# "seiler (1.0.0-1) unstable; urgency=medium" gives 1.0.0.
packaged=$(sed -n '1s/^seiler (\([^-)]*\)-[^)]*).*/\1/p' "$changelog")
program=$("$seiler" --version | sed -n '1s/^seiler //p')
[ -n "$packaged" ] || { echo "FAIL: no version in the first line of $changelog" >&2; exit 1; }
[ "$packaged" = "$program" ] || {
  echo "FAIL: debian/changelog has $packaged, the program says $program" >&2
  exit 1
}
