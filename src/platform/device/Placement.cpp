#include "platform/device/Placement.hpp"

#include <algorithm>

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

}  // namespace

std::optional<ScreenCell> Placement::cursorCell(const CursorState& cursor) const {
  if (tooSmall() || !cursor.visible || cursor.row < 1 || cursor.row > rows() || cursor.column < 1 ||
      cursor.column > ScreenColumns) {
    return std::nullopt;
  }
  return cellOf(cursor.row, cursor.column);
}

std::string Placement::notice() const {
  // The accents as bytes, so that no source or execution charset can change them.
  const std::string notice =
      "Ampl\xC3\xAD"
      "e la terminal a " +
      std::to_string(MinimumSize.columns) + "x" + std::to_string(MinimumSize.rows) +
      " como m\xC3\xAD"
      "nimo (ahora " +
      std::to_string(size_.columns) + "x" + std::to_string(size_.rows) + ").";
  return utf8Prefix(notice, std::max(size_.columns, 0));
}

}  // namespace seiler
