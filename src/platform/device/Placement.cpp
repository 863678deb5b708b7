#include "platform/device/Placement.hpp"

#include <algorithm>

#include "platform/device/Cp437.hpp"
#include "platform/device/Utf8.hpp"

namespace seiler {
namespace {

// The first `characters` characters of the UTF-8 `text`.
std::string utf8Prefix(const std::string& text, int characters) {
  std::string prefix;
  for (char c : text) {
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (startsCharacter && characters-- == 0) {
      break;
    }
    prefix += c;
  }
  return prefix;
}

// Code page 437 codes as their glyphs.
std::string utf8Of(std::string_view codes) {
  std::string text;
  for (const char code : codes) appendUtf8(text, Cp437Glyphs[static_cast<std::uint8_t>(code)]);
  return text;
}

}  // namespace

std::optional<ScreenCell> Placement::cursorCell(const CursorState& cursor) const {
  if (tooSmall() || !cursor.visible || cursor.row < 1 || cursor.row > rows() || cursor.column < 1 ||
      cursor.column > ScreenColumns) {
    return std::nullopt;
  }
  return cellOf(cursor.row, cursor.column);
}

std::string Placement::notice(const NoticeWords& words) const {
  const std::string notice = utf8Of(words.beforeMinimum) + std::to_string(MinimumSize.columns) +
                             "x" + std::to_string(MinimumSize.rows) + utf8Of(words.beforeSize) +
                             std::to_string(size_.columns) + "x" + std::to_string(size_.rows) +
                             utf8Of(words.afterSize);
  return utf8Prefix(notice, std::max(size_.columns, 0));
}

}  // namespace seiler
