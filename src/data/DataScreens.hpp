#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// The data screens of the analysis phase.
ScreenId AnalysisDataEntry(Session& session);
ScreenId checkAnalysisData(Session& session);
ScreenId AnalysisDataModification(Session& session);

}  // namespace seiler
