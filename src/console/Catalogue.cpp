#include "console/Catalogue.hpp"

#include <algorithm>

namespace seiler {

Catalogue::Catalogue(std::span<const Translation> translations)
    : sorted_(translations.begin(), translations.end()) {
  std::sort(sorted_.begin(), sorted_.end(),
            [](const Translation& a, const Translation& b) { return a.spanish < b.spanish; });
}

std::string_view Catalogue::translated(std::string_view text) const {
  const auto found = std::lower_bound(
      sorted_.begin(), sorted_.end(), text,
      [](const Translation& entry, std::string_view key) { return entry.spanish < key; });
  return found != sorted_.end() && found->spanish == text ? found->translated : text;
}

}  // namespace seiler
