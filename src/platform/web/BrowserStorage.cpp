/*
 * Fetches the circuit text the page offers, and hands back either a refusal with its line and
 * fault or a text to keep, through calls into the page's script.
 */
#include "platform/web/BrowserStorage.hpp"

#include <emscripten.h>

#include <cstddef>

namespace seiler {

namespace {

// clang-format off
EM_JS(int, pageOffer, (), {
  return Module.seilerPage.offeredCircuit().offer;
});

EM_JS(std::size_t, pageOfferedSize, (), {
  return Module.seilerPage.offeredCircuit().bytes.length;
});

EM_JS(void, pageCopyOffered, (char* buffer), {
  HEAPU8.set(Module.seilerPage.offeredCircuit().bytes, buffer);
});

EM_JS(void, pageRefusedCircuit, (int line, const char* fault, std::size_t length), {
  Module.seilerPage.refusedCircuit(line, UTF8ToString(fault, length));
});

// The length is needed because a string_view has no end mark; it counts bytes, not characters.
EM_JS(int, pageKeepCircuit, (const char* text, std::size_t length), {
  return Module.seilerPage.keepCircuit(UTF8ToString(text, length)) ? 1 : 0;
});
// clang-format on

}  // namespace

// The page's numbers for the offers are the enum's, in its order.
PageStorage::OfferedText BrowserStorage::offered() {
  // The size is asked first to make room for the copy. No call here waits, so the page's other
  // scripts cannot change the offer in between.
  OfferedText offered{static_cast<Offer>(pageOffer()), std::string(pageOfferedSize(), '\0')};
  pageCopyOffered(offered.text.data());
  return offered;
}

void BrowserStorage::refused(int line, std::string_view fault) {
  pageRefusedCircuit(line, fault.data(), fault.size());
}

bool BrowserStorage::keep(std::string_view text) {
  return pageKeepCircuit(text.data(), text.size()) != 0;
}

}  // namespace seiler
