#include "platform/terminal/Charset.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace seiler {

namespace {

// ISO-8859-15 is ISO-8859-1 but for these eight bytes.
struct Latin9Change {
  std::uint8_t byte;
  char32_t character;
};

constexpr std::array<Latin9Change, 8> Latin9Changes = {{
    {0xA4, U'\u20AC'},  // €
    {0xA6, U'\u0160'},  // Š
    {0xA8, U'\u0161'},  // š
    {0xB4, U'\u017D'},  // Ž
    {0xB8, U'\u017E'},  // ž
    {0xBC, U'\u0152'},  // Œ
    {0xBD, U'\u0153'},  // œ
    {0xBE, U'\u0178'},  // Ÿ
}};

constexpr std::uint8_t FirstLatinCharacter = 0xA0;  // 0x80 to 0x9F are C1 controls
constexpr std::uint8_t AsciiDelete = 0x7F;          // below it, ASCII in every set

std::string normalised(std::string_view codeset) {
  std::string name;
  for (const char c : codeset) {
    if (c != '-' && c != '_')
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

Charset charsetFromCodeset(std::string_view codeset) {
  const std::string name = normalised(codeset);
  if (name == "UTF8") return Charset::Utf8;
  if (name == "ISO88591" || name == "LATIN1") return Charset::Latin1;
  if (name == "ISO885915" || name == "LATIN9") return Charset::Latin9;
  return Charset::Ascii;
}

std::optional<char32_t> singleByteCharacter(Charset charset, std::uint8_t byte) {
  if (byte < AsciiDelete) return byte;
  if (charset == Charset::Ascii || charset == Charset::Utf8 || byte < FirstLatinCharacter) {
    return std::nullopt;
  }
  if (charset == Charset::Latin9) {
    for (const Latin9Change& change : Latin9Changes) {
      if (change.byte == byte) return change.character;
    }
  }
  return byte;
}

std::optional<std::uint8_t> singleByteOf(Charset charset, char32_t character) {
  if (character < AsciiDelete) return static_cast<std::uint8_t>(character);
  if (charset == Charset::Ascii || charset == Charset::Utf8) return std::nullopt;
  if (charset == Charset::Latin9) {
    for (const Latin9Change& change : Latin9Changes) {
      if (change.character == character) return change.byte;
    }
    const bool replaced =
        std::any_of(Latin9Changes.begin(), Latin9Changes.end(),
                    [&](const Latin9Change& change) { return change.byte == character; });
    if (replaced) return std::nullopt;
  }
  if (character >= FirstLatinCharacter && character <= 0xFF) {
    return static_cast<std::uint8_t>(character);
  }
  return std::nullopt;
}

}  // namespace seiler
