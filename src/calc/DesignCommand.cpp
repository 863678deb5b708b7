#include "calc/CircuitOptions.hpp"
#include "calc/Commands.hpp"
#include "calc/StandardValueResults.hpp"
#include "design/OscillatorDesign.hpp"

namespace seiler::calc {

namespace {

CalcResult runDesign(const Options& options) {
  const CircuitParameters circuit = readCircuit(options, DesignFields, designDataRules());
  const OscillatorDesignValues design = designOscillator(circuit);

  CalcResult result;
  result.command = "design";
  result.inputs = circuitInputs(circuit, DesignFields);
  result.verdicts = {{"realizable", design.realizable(), "the circuit can be built",
                      "CIRCUITO IRREALIZABLE: the circuit cannot be built"}};
  result.values = {{"L", design.designInductance, "µH"}, {"C", design.designCapacitance, "pF"}};
  addStandardValues(result, options, circuit, design);
  return result;
}

}  // namespace

Command designCommand() {
  Command command{"design", "L and C for a wanted frequency range", circuitOptions(DesignFields),
                  runDesign};
  command.options.insert(command.options.end(), {ESeriesOption, FormatOption, HelpOption});
  return command;
}

}  // namespace seiler::calc
