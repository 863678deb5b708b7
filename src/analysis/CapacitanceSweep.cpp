#include "analysis/CapacitanceSweep.hpp"

namespace seiler {

std::vector<float> sweepCapacitances(float first, float last, int count) {
  const auto step = static_cast<float>((double{last} - first) / (count - 1));
  std::vector<float> points;
  points.reserve(count);
  float cv = first;
  for (int i = 0; i < count; ++i) {
    points.push_back(cv);
    cv = static_cast<float>(double{cv} + step);
  }
  return points;
}

}  // namespace seiler
