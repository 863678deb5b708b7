#pragma once

#include <span>
#include <string>
#include <string_view>

namespace seiler::calc {

// What a run prints and how it ends. On failure `out` is empty: output is built whole
// and handed over only when everything succeeded.
struct CalcOutcome {
  int status = 0;
  std::string out;
  std::string err;
};

// One run of seiler-calc on its arguments (without the program name). Reads the
// curve file and writes the plot file that the options name; prints nothing itself.
CalcOutcome runCalc(std::span<const std::string_view> arguments);

}  // namespace seiler::calc
