#include "calc/Commands.hpp"
#include "calc/PositiveOption.hpp"
#include "design/CoilFormulas.hpp"

namespace seiler::calc {

namespace {

constexpr OptionDefinition WindingOptions[] = {
    {"core", "core diameter", "cm"},
    {"wire", "wire diameter", "mm"},
    {"inductance", "wanted inductance", "µH"},
};

CalcResult runCoilWinding(const Options& options) {
  const float core = readPositive(options, "core");
  const float wire = readPositive(options, "wire");
  const float inductance = readPositive(options, "inductance");
  const CoilWindingValues coil = coilWinding(core, wire, inductance);

  CalcResult result;
  result.command = "coil-winding";
  result.inputs = {{"core", core, "cm"}, {"wire", wire, "mm"}, {"inductance", inductance, "µH"}};
  // To the hundredth, as the screen shows them.
  result.values = {{"length", coil.shownLength, "cm"}, {"turns", coil.shownTurns, ""}};
  return result;
}

}  // namespace

Command coilWindingCommand() {
  Command command{"coil-winding",
                  "the length and turns of a coil for an inductance",
                  {std::begin(WindingOptions), std::end(WindingOptions)},
                  runCoilWinding};
  command.options.insert(command.options.end(), {FormatOption, HelpOption});
  return command;
}

}  // namespace seiler::calc
