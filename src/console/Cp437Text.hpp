#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/device/Cp437.hpp"
#include "platform/device/Utf8.hpp"

namespace seiler {

// Screen texts are code page 437 codes. The source writes them as their glyphs
// ("╔═══╗", "Análisis") and `_cp437` converts them while compiling, so a glyph
// without a code, or a text that is not valid UTF-8, is a compile error, not a wrong
// cell.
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

constexpr void failOnInvalidUtf8(bool ok) {
  if (!ok) {
    throw "a screen text is not valid UTF-8";
  }
}

constexpr void failOnBadGlyph(bool ok) {
  if (!ok) {
    throw "a screen text holds a glyph that code page 437 does not have";
  }
}

template <std::size_t N>
constexpr Cp437Codes<N> toCp437(const char (&utf8)[N]) {
  Cp437Codes<N> result;
  const std::string_view text(utf8, N - 1);  // without the terminating NUL
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Character character = decodeUtf8(text.substr(i));
    failOnInvalidUtf8(character.status == Utf8Status::Complete);
    const auto code = cp437CodeOfGlyph(character.value);
    failOnBadGlyph(code.has_value());
    result.codes[result.size++] = static_cast<char>(*code);
    i += character.length;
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
