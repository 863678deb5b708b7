#pragma once

#include <cstddef>
#include <string_view>

#include "app/ScreenId.hpp"
#include "console/TextConsole.hpp"

namespace seiler {

// A key the screen obeys and where it leads.
struct KeyChoice {
  std::string_view key;
  ScreenId next;
};

// Compares each key with the choices in their order; a key that matches none is
// ignored and the screen stays as it is.
template <std::size_t N>
ScreenId chooseKey(TextConsole& console, const KeyChoice (&choices)[N]) {
  for (;;) {
    const KeyText key = console.waitKey();
    for (const KeyChoice& choice : choices) {
      if (key == choice.key) return choice.next;
    }
  }
}

// The way out of a finished drawing: the space alone, then a short pause so that
// the drawing does not vanish the instant the key is down.
inline ScreenId leaveOnSpace(TextConsole& console, ScreenId next) {
  while (console.waitKey() != " ") {
  }
  console.pause(100);
  return next;
}

}  // namespace seiler
