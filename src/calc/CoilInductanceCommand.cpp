#include "calc/Commands.hpp"
#include "calc/PositiveOption.hpp"
#include "design/CoilFormulas.hpp"

namespace seiler::calc {

namespace {

constexpr OptionDefinition CoilOptions[] = {
    {"turns", "number of turns", ""},
    {"length", "winding length", "cm"},
    {"diameter", "mean diameter", "cm"},
};

CalcResult runCoilInductance(const Options& options) {
  const float turns = readPositive(options, "turns");
  const float length = readPositive(options, "length");
  const float diameter = readPositive(options, "diameter");

  CalcResult result;
  result.command = "coil-inductance";
  result.inputs = {{"turns", turns, ""}, {"length", length, "cm"}, {"diameter", diameter, "cm"}};
  // Rounded to single precision for display, as the screen shows it.
  result.values = {
      {"inductance", static_cast<float>(coilInductance(turns, length, diameter)), "µH"}};
  return result;
}

}  // namespace

Command coilInductanceCommand() {
  Command command{"coil-inductance",
                  "the inductance of a single-layer coil",
                  {std::begin(CoilOptions), std::end(CoilOptions)},
                  runCoilInductance};
  command.options.insert(command.options.end(), {FormatOption, HelpOption});
  return command;
}

}  // namespace seiler::calc
