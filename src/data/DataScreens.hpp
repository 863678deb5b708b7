#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// The data screens of the analysis phase.
ScreenId AnalysisDataEntry(Session& session);
ScreenId checkAnalysisData(Session& session);
ScreenId AnalysisDataModification(Session& session);

// The data screens of the design phase: the same capacitances, with FMIN and FMAX
// in place of L and C.
ScreenId DesignDataEntry(Session& session);
ScreenId checkDesignData(Session& session);
ScreenId DesignDataModification(Session& session);

}  // namespace seiler
