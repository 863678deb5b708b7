#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace seiler {

// A screen text in code page 437 codes and what it reads in another language.
struct Translation {
  std::string_view spanish;
  std::string_view translated;
};

// The screens in another language: every text they print, keyed by the Spanish text
// as the screens write it. TextConsole looks up each text it prints, so the screens
// keep their Spanish literals.
class Catalogue {
 public:
  explicit Catalogue(std::span<const Translation> translations);

  // The text in the catalogue's language; a text it does not hold (a number, blanks,
  // a drawing) as it is.
  std::string_view translated(std::string_view text) const;

 private:
  std::vector<Translation> sorted_;  // by the Spanish text, for a binary search
};

}  // namespace seiler
