#include "platform/device/PrintableText.hpp"

#include "platform/device/Utf8.hpp"

namespace seiler {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::string printableText(std::string_view text, std::size_t longest,
                          PrintableCharacters printable) {
  std::string shown;
  std::size_t characters = 0;
  while (!text.empty() && characters < longest) {
    const Utf8Character next = decodeUtf8(text);
    const std::size_t length = next.status == Utf8Status::NeedMore ? text.size() : next.length;
    const bool passes = next.status == Utf8Status::Complete && !isControl(next.value) &&
                        (next.value < 0x80 || printable == PrintableCharacters::Utf8);
    if (passes) {
      shown += text.substr(0, length);
      ++characters;
      text.remove_prefix(length);
      continue;
    }
    for (std::size_t byte = 0; byte < length && characters < longest; ++byte, ++characters) {
      shown += '?';
      text.remove_prefix(1);
    }
  }
  if (!text.empty()) shown += "...";
  return shown;
}

}  // namespace seiler
