#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// The design calculations. The coil inductance calculator sits on the analysis
// menu, but it is the same coil formula as the winding calculator.
ScreenId OscillatorDesign(Session& session);
ScreenId CoilInductance(Session& session);
ScreenId CoilWinding(Session& session);

}  // namespace seiler
