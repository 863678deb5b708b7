#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/Cp437.hpp"

namespace seiler {

// Screen texts are code page 437 codes. The source writes them as their glyphs
// ("╔═══╗", "Análisis") and `_cp437` converts them while compiling, so a glyph
// without a code is a compile error, not a wrong cell.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }
};

template <std::size_t N>
struct Cp437Codes {
  char codes[N]{};
  std::size_t size = 0;
};

namespace detail {

constexpr void failOnBadGlyph(bool ok) {
  if (!ok) {
    throw "a screen text holds a glyph that code page 437 does not have";
  }
}

template <std::size_t N>
constexpr Cp437Codes<N> toCp437(const char (&utf8)[N]) {
  Cp437Codes<N> result;
  std::size_t i = 0;
  while (i + 1 < N) {  // the last byte is the terminating NUL
    auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t glyph = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      glyph = lead & 0x07;
      length = 4;
    } else if (lead >= 0xE0) {
      glyph = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      glyph = lead & 0x1F;
      length = 2;
    }
    failOnBadGlyph(i + length < N);
    for (std::size_t k = 1; k < length; ++k) {
      glyph = (glyph << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    auto code = cp437CodeOfGlyph(glyph);
    failOnBadGlyph(code.has_value());
    result.codes[result.size++] = static_cast<char>(*code);
    i += length;
  }
  return result;
}

template <Utf8Literal Text>
struct Cp437Storage {
  static constexpr Cp437Codes<sizeof(Text.bytes)> value = toCp437(Text.bytes);
};

}  // namespace detail

template <Utf8Literal Text>
constexpr std::string_view operator""_cp437() {
  const auto& stored = detail::Cp437Storage<Text>::value;
  return {stored.codes, stored.size};
}

}  // namespace seiler
