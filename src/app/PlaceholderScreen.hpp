#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// Stands in for a screen that is not built yet: it names itself and goes back to
// `menu` on any key.
ScreenId PlaceholderScreen(Session& session, ScreenId id, ScreenId menu);

}  // namespace seiler
