#include <vector>

#include "analysis/TankModel.hpp"
#include "analysis/TuningSlope.hpp"
#include "calc/CircuitOptions.hpp"
#include "calc/Commands.hpp"
#include "calc/CurveFile.hpp"

namespace seiler::calc {

namespace {

constexpr OptionDefinition CurveOption{
    .name = "curve",
    .meaning = "CSV: 20 rows voltage,capacitance, MAXCV first, MINCV last",
    .argument = "FILE",
};

CalcResult runVaricap(const Options& options) {
  const CircuitParameters circuit = readCircuit(options, AnalysisFields, analysisDataRules());
  const VaricapTable curve = readCurveFile(options.value(CurveOption.name), circuit);
  const std::vector<float> frequencies =
      TankModel::prepare(circuit).frequenciesAt(curve.capacitance);

  CalcResult result;
  result.command = "varicap";
  result.inputs = circuitInputs(circuit, AnalysisFields);
  const std::vector<double> slopes = voltageSlopes(curve.voltage, frequencies);
  result.columns = {
      {"voltage", "V"}, {"capacitance", "pF"}, {"frequency", "MHz"}, {"slope", "kHz/V"}};
  for (int i = 0; i < VaricapTable::Points; ++i) {
    result.rows.push_back(
        {curve.voltage[i], curve.capacitance[i], frequencies[i], static_cast<float>(slopes[i])});
  }
  result.plot = Chart{"Frequency against varicap tuning voltage", 0, 2, 3};
  return result;
}

}  // namespace

Command varicapCommand() {
  Command command{"varicap", "frequencies at the 20 voltages of a varicap curve",
                  circuitOptions(AnalysisFields), runVaricap};
  command.options.insert(command.options.end(),
                         {CurveOption, FormatOption, PlotOption, HelpOption});
  return command;
}

}  // namespace seiler::calc
