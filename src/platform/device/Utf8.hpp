#pragma once

#include <array>
#include <cstddef>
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
    glyph.bytes = {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F)), 0, 0};
    glyph.length = 2;
  } else {
    glyph.bytes = {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F)),
                   0};
    glyph.length = 3;
  }
  return glyph;
}

inline void appendUtf8(std::string& out, char32_t c) { out += encodeUtf8(c).view(); }

enum class Utf8Status { Complete, NeedMore, Invalid };

struct Utf8Character {
  Utf8Status status;
  // The bytes the character takes; for an invalid one, the bytes before the one that
  // broke it, at least one; nothing for NeedMore.
  std::size_t length;
  char32_t value;  // for Complete only
};

// The character that `bytes` begin with, checked as UTF-8 must be: no overlong form,
// no surrogate, nothing beyond U+10FFFF. The valid beginning of a character that the
// bytes end inside needs more; anything else is invalid.
constexpr Utf8Character decodeUtf8(std::string_view bytes) {
  if (bytes.empty()) {
    return {Utf8Status::NeedMore, 0, 0};
  }
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    return {Utf8Status::Complete, 1, lead};
  }
  // The well-formed sequences by their lead byte. The second byte's range is
  // narrower after E0 and F0 (no overlong forms), ED (no surrogates) and F4 (nothing
  // beyond U+10FFFF); C0, C1 and F5 to FF never lead.
  std::size_t length = 0;
  char32_t value = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {Utf8Status::Invalid, 1, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) {
      return {Utf8Status::NeedMore, 0, 0};
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < low || byte > high) {
      return {Utf8Status::Invalid, i, 0};
    }
    value = (value << 6) | (byte & 0x3Fu);  // six bits from each continuation byte
    low = 0x80;
    high = 0xBF;
  }
  return {Utf8Status::Complete, length, value};
}

// `text` without the byte-order mark that spreadsheets and some editors put before
// UTF-8 text.
inline std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

}  // namespace seiler
