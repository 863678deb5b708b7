/*
 * Encodes one character as one to three UTF-8 bytes in a fixed array, without allocating, and
 * appends it to a string on request.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace seiler {

// One character as UTF-8; the glyphs of code page 437 need at most three bytes.
struct Utf8Glyph {
  std::array<char, 4> bytes{};
  int length = 0;

  constexpr std::string_view view() const {
    return {bytes.data(), static_cast<std::size_t>(length)};
  }
};

constexpr Utf8Glyph encodeUtf8(char32_t c) {
  Utf8Glyph glyph;
  auto byte = [](std::uint32_t value) {
    return static_cast<char>(static_cast<unsigned char>(value));
  };
  if (c < 0x80) {
    glyph.bytes = {byte(c), 0, 0, 0};
    glyph.length = 1;
  } else if (c < 0x800) {
    // Five bits, then six: U+00F1 gives C3 B1.
    glyph.bytes = {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F)), 0, 0};
    glyph.length = 2;
  } else {
    // Four bits go in the first byte and six in each of the others, so U+2588 gives E2 96 88.
    glyph.bytes = {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F)),
                   0};
    glyph.length = 3;
  }
  return glyph;
}

inline void appendUtf8(std::string& out, char32_t c) { out += encodeUtf8(c).view(); }

}  // namespace seiler
