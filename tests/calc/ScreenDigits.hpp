#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/Calc.hpp"

namespace seiler::testing {

// The number rows of a text, each split at its blanks: the lines whose first
// character after the blanks is a digit, a point or a minus sign. Screens and the
// text output both write numbers so, and their headings start with letters.
using NumberRows = std::vector<std::vector<std::string>>;
NumberRows numberRows(const std::vector<std::string>& lines);
NumberRows numberRows(const std::string& text);

// The numbers that the screens show for entries typed as given, each screen run as
// the driver runs it, from the data entry on.

// The eleven analysis answers in the entry's order, and the count typed into the
// count entry (left out: the table's default). The rows of every page.
NumberRows sweepOnScreen(const std::vector<std::string>& circuit,
                         const std::optional<std::string>& points);

// The eleven analysis answers, the voltage range and the 18 capacitances typed into the
// curve entry. The rows of the frequency table: voltage, frequency.
NumberRows varicapOnScreen(const std::vector<std::string>& circuit, const std::string& minimum,
                           const std::string& maximum, const std::vector<std::string>& middle);

// The eleven design answers in the entry's order.
struct DesignOnScreen {
  bool realizable;
  std::string L;
  std::string C;
};
DesignOnScreen designOnScreen(const std::vector<std::string>& design);

std::string coilInductanceOnScreen(const std::array<std::string, 3>& answers);
// Length and turns.
std::array<std::string, 2> coilWindingOnScreen(const std::array<std::string, 3>& answers);

// seiler-calc run in-process on these arguments, its chart put in place.
calc::CalcOutcome runCalc(const std::vector<std::string>& arguments);

}  // namespace seiler::testing
