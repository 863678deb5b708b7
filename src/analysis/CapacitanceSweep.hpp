#pragma once

#include <vector>

namespace seiler {

// `count` varicap capacitances from `first` towards `last` in equal steps. The step
// and every point are single precision, and each point is the rounded running sum of
// the one before and the step, so the last point may miss `last` in its last digits.
// `count` is at least 2.
std::vector<float> sweepCapacitances(float first, float last, int count);

}  // namespace seiler
