#pragma once

#include <string_view>

#include "analysis/VaricapTable.hpp"
#include "data/CircuitParameters.hpp"

namespace seiler::calc {

// The varicap curve from a CSV text: 20 rows of "voltage,capacitance", the minimum
// voltage first. A first line that is not numbers is a header; blank lines do not
// count. The table takes the rules of the curve's entry screen: the voltage range,
// the ends MAXCV and MINCV, 0 for the capacitance of the row before, and every
// capacitance between the ends. The middle voltages are those the screen offers, the
// running sums of the step; a row's own voltage only has to agree with its one
// within a hundredth of a step. `fileName` is for messages. Throws CalcError.
VaricapTable readCurve(std::string_view text, std::string_view fileName,
                       const CircuitParameters& circuit);

}  // namespace seiler::calc
