#!/usr/bin/env bash
# The sweep chart as Chromium draws it: a screenshot that is not blank, with the
# curve's blue and the straight line's red in it.
source "$(dirname "$0")/lib.sh"

browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || skip "chromium is missing (Debian chromium); the chart was not drawn"
command -v python3 >/dev/null || skip "python3 is missing; the screenshot cannot be read"

"$CALC" sweep "${CIRCUIT[@]}" --points 40 --plot "$WORK/sweep.svg" > /dev/null
# Its own profile folder, so that no earlier browser's state is used or left behind.
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
  --user-data-dir="$WORK/profile" --window-size=800,520 \
  --screenshot="$WORK/sweep.png" "file://$WORK/sweep.svg" > "$WORK/chromium.log" 2>&1 ||
  { cat "$WORK/chromium.log" >&2; fail "chromium could not take the screenshot"; }
[ -s "$WORK/sweep.png" ] || fail "no screenshot"

PYTHONPATH="$(dirname "$0")/../support" python3 - "$WORK/sweep.png" <<'PY' || fail "the screenshot does not show the chart"
import struct, sys

import png

data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
pixels = png.pixels(data)
drawn = sum(1 for p in pixels if p != (255, 255, 255))
blue = sum(1 for r, g, b in pixels if b > 120 and r < 90 and b - r > 60)
red = sum(1 for r, g, b in pixels if r > 150 and g < 110 and b < 110)
print(f"{width}x{height}: {drawn} drawn pixels, {blue} of the curve, {red} of the straight line")
assert drawn > len(pixels) // 50, "almost blank"
assert blue > 500, "no curve"
assert red > 100, "no straight line"
PY
