#pragma once

#include <span>

#include "console/Catalogue.hpp"

namespace seiler {

// The screens' own language is Spanish; English is asked for.
enum class ScreenLanguage { Spanish, English };

// Every screen text in English, from po/en.po by the build.
extern const std::span<const Translation> EnglishTranslations;

// The catalogue that a console in `language` prints through; none for Spanish, in
// which the screens are written.
const Catalogue* catalogueFor(ScreenLanguage language);

}  // namespace seiler
