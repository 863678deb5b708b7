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
  --user-data-dir="$WORK/profile" --window-size=800,500 \
  --screenshot="$WORK/sweep.png" "file://$WORK/sweep.svg" > "$WORK/chromium.log" 2>&1 ||
  { cat "$WORK/chromium.log" >&2; fail "chromium could not take the screenshot"; }
[ -s "$WORK/sweep.png" ] || fail "no screenshot"

python3 - "$WORK/sweep.png" <<'PY' || fail "the screenshot does not show the chart"
import struct, sys, zlib

data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
chunks, at = {}, 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    chunks.setdefault(kind, b"")
    chunks[kind] += data[at + 8:at + 8 + length]
    at += 12 + length
width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert depth == 8 and colour in (2, 6), f"unexpected PNG form {depth}/{colour}"
channels = 3 if colour == 2 else 4
raw = zlib.decompress(chunks[b"IDAT"])
stride = width * channels
rows, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line
pixels = [(row[i], row[i + 1], row[i + 2]) for row in rows for i in range(0, stride, channels)]
drawn = sum(1 for p in pixels if p != (255, 255, 255))
blue = sum(1 for r, g, b in pixels if b > 120 and r < 90 and b - r > 60)
red = sum(1 for r, g, b in pixels if r > 150 and g < 110 and b < 110)
print(f"{width}x{height}: {drawn} drawn pixels, {blue} of the curve, {red} of the straight line")
assert drawn > len(pixels) // 50, "almost blank"
assert blue > 500, "no curve"
assert red > 100, "no straight line"
PY
