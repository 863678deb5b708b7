#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace seiler {

// The character set a terminal reads and writes, as its locale names it. Only
// UTF-8 reaches every glyph; the single-byte sets have the accented letters and µ,
// and ASCII has none beyond the printable 95.
enum class Charset { Utf8, Latin1, Latin9, Ascii };

// From a locale's codeset name (nl_langinfo(CODESET): "UTF-8", "ISO-8859-1",
// "ISO-8859-15", "ANSI_X3.4-1968", ...), in any case and with or without the dashes.
// Any other set is taken as ASCII, which every terminal shows alike.
Charset charsetFromCodeset(std::string_view codeset);

// The character that one byte of a single-byte set stands for; nullopt for the
// control codes of 0x80 to 0x9F and for bytes the set does not define.
std::optional<char32_t> singleByteCharacter(Charset charset, std::uint8_t byte);

// The byte of a single-byte set for a character, or nullopt when the set lacks it.
std::optional<std::uint8_t> singleByteOf(Charset charset, char32_t character);

}  // namespace seiler
