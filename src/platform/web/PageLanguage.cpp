#include "platform/web/PageLanguage.hpp"

#include <emscripten.h>

namespace seiler {

namespace {

// clang-format off
EM_JS(int, pageLanguageIsEnglish, (), {
  return Module.seilerPage.language() === "en" ? 1 : 0;
});
// clang-format on

}  // namespace

bool pageAsksForEnglish() { return pageLanguageIsEnglish() != 0; }

}  // namespace seiler
