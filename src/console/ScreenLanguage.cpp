/*
 * Builds one English catalogue on the first call and shares it afterwards.
 */
#include "console/ScreenLanguage.hpp"

namespace seiler {

const Catalogue* catalogueFor(ScreenLanguage language) {
  static const Catalogue English(EnglishTranslations);
  return language == ScreenLanguage::English ? &English : nullptr;
}

}  // namespace seiler
