#!/usr/bin/env bash
# Far more keys typed ahead than the key queue holds, waiting in the console's buffer
# when seiler.exe starts (TypeAhead.cpp, built here by the Windows build's compiler):
# two keys that the title ignores, each held for 65535 repeats, a thousand trips to the
# analysis menu and back, then the way to the data entry and an answer. A key lost
# anywhere after the first 65536 leaves the program on the title, and a key out of
# order on some other screen or answer.
source "$(dirname "$0")/lib.sh"

compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' \
  "$(dirname "$EXE")"/CMakeFiles/*/CMakeCXXCompiler.cmake)
"$compiler" -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -static \
  -o "$WORK/TypeAhead.exe" "$(dirname "$0")/TypeAhead.cpp"

trips=$(printf 'a6%.0s' $(seq 1000))
printf "#!/bin/sh\nexec '%s' '%s' '%s' 'x*65535' 'y*65535' '%s' a1 42\n" \
  "$WINE" "$WORK/TypeAhead.exe" "Z:${EXE//\//\\}" "$trips" > "$SEILER"

start_program 80 25
# The floods come before the title shows: a minute for all of them, where one key
# takes milliseconds.
for _ in $(seq 1200); do
  screen | grep -qF "L  µHR? 42" && break
  sleep 0.05
done
expect_row 4 "L  µHR? 42"
