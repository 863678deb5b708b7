#!/usr/bin/env bash
# What `make dist` packed: the zip in the Windows build folder (the argument) holds one
# folder with both programs, stripped, the guide as HTML as the build made it, and
# LEEME.txt and README.txt with Windows line ends, each naming the guide and
# seiler-calc.exe. Unpacked by CMake, which needs no unzip.
set -euo pipefail
BUILD=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: dist: $*" >&2
  exit 1
}

zips=("$BUILD"/seiler-*-windows-x86_64.zip)
[ ${#zips[@]} = 1 ] && [ -f "${zips[0]}" ] || fail "not one zip in $BUILD: ${zips[*]}"
name=$(basename "${zips[0]}" .zip)
(cd "$WORK" && cmake -E tar xf "${zips[0]}")

expected=$(printf '%s\n' GUIDE.html LEEME.txt README.txt seiler-calc.exe seiler.exe)
found=$(cd "$WORK" && find . -type f | sed 's|^\./||' | sort)
[ "$found" = "$(sed "s|^|$name/|" <<< "$expected")" ] ||
  fail "the zip holds"$'\n'"$found"$'\n'"not, in $name/,"$'\n'"$expected"

dir=$WORK/$name
for program in seiler.exe seiler-calc.exe; do
  [ "$(head -c 2 "$dir/$program")" = MZ ] || fail "$program is not a Windows program"
  ! grep -qa '\.debug_info' "$dir/$program" || fail "$program keeps its debugging symbols"
done
cmp -s "$dir/GUIDE.html" "$BUILD/GUIDE.html" || fail "GUIDE.html is not the one the build made"
for text in LEEME.txt README.txt; do
  lines=$(wc -l < "$dir/$text")
  [ "$(grep -c $'\r$' "$dir/$text")" = "$lines" ] || fail "$text has lines without a Windows line end"
  grep -q GUIDE.html "$dir/$text" || fail "$text does not point to GUIDE.html"
  grep -q seiler-calc.exe "$dir/$text" || fail "$text does not name seiler-calc.exe"
done
echo "dist: $name.zip holds $(tr '\n' ' ' <<< "$expected")"
