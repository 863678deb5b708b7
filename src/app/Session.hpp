#pragma once

#include "console/TextConsole.hpp"

namespace seiler {

// What lives for the whole run and every screen may use.
struct Session {
  TextConsole& console;
};

}  // namespace seiler
