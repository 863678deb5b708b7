#pragma once

namespace seiler {

// Whether the page's ES/EN switch chose English for this run's screens; each run asks
// once, at its start.
bool pageAsksForEnglish();

}  // namespace seiler
