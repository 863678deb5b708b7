/*
 * Passes output, border colour, input, waits and the final status between the program and the
 * page's script through small JavaScript functions. Text crosses as a pointer and a length into
 * the module's memory, and is copied on the way.
 */
#include "platform/web/BrowserPage.hpp"

#include <emscripten.h>

#include <cstddef>

namespace seiler {

namespace {

// clang-format off
EM_JS(void, pageWrite, (const char* bytes, std::size_t length), {
  Module.seilerPage.write(HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, pageShowBorder, (int colour), {
  Module.seilerPage.showBorder(colour);
});

// The page must return at most `capacity` bytes, since they are copied into `buffer` as they come.
EM_JS(std::size_t, pageTakeInput, (char* buffer, std::size_t capacity), {
  const bytes = Module.seilerPage.takeInput(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

// Settles on the next bytes typed, or after `timeoutMs` (never when it is -1).
EM_ASYNC_JS(void, pageWaitForInput, (int timeoutMs), {
  await Module.seilerPage.waitForInput(timeoutMs);
});

EM_ASYNC_JS(void, pageYield, (), {
  await Module.seilerPage.yieldToBrowser();
});

EM_JS(void, pageEnded, (int status, const char* message, std::size_t length), {
  Module.seilerPage.ended(status, UTF8ToString(message, length));
});
// clang-format on

}  // namespace

void BrowserPage::write(std::string_view bytes) { pageWrite(bytes.data(), bytes.size()); }

void BrowserPage::showBorder(int colour) { pageShowBorder(colour); }

// Input already there is returned without a wait. Otherwise there is one wait and a second take,
// which after a timeout may find nothing and give an empty string.
std::string BrowserPage::read(std::size_t capacity, int timeoutMs) {
  std::string bytes(capacity, '\0');
  std::size_t count = pageTakeInput(bytes.data(), capacity);
  if (count == 0 && timeoutMs != 0) {
    pageWaitForInput(timeoutMs);
    count = pageTakeInput(bytes.data(), capacity);
  }
  bytes.resize(count);
  return bytes;
}

void BrowserPage::yieldToBrowser() { pageYield(); }

// The clock counts milliseconds with a fraction, which the cast drops.
std::int64_t BrowserPage::now() { return static_cast<std::int64_t>(emscripten_get_now()); }

void BrowserPage::ended(int status, std::string_view message) {
  pageEnded(status, message.data(), message.size());
}

}  // namespace seiler
