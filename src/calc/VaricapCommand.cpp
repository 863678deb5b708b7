#include <fstream>
#include <sstream>
#include <string>

#include "analysis/TankModel.hpp"
#include "calc/CalcError.hpp"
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

std::string readWholeFile(std::string_view name) {
  std::ifstream file{std::string(name), std::ios::binary};
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) throw CalcError{"--curve: cannot read '" + std::string(name) + "'"};
  return text.str();
}

CalcResult runVaricap(const Options& options) {
  const CircuitParameters circuit = readCircuit(options, AnalysisFields, analysisDataRules());
  const std::string_view fileName = options.value(CurveOption.name);
  const VaricapTable curve = readCurve(readWholeFile(fileName), fileName, circuit);
  const std::vector<float> frequencies =
      TankModel::prepare(circuit).frequenciesAt(curve.capacitance);

  CalcResult result;
  result.command = "varicap";
  result.inputs = circuitInputs(circuit, AnalysisFields);
  result.columns = {{"voltage", "V"}, {"capacitance", "pF"}, {"frequency", "MHz"}};
  for (int i = 0; i < VaricapTable::Points; ++i) {
    result.rows.push_back({curve.voltage[i], curve.capacitance[i], frequencies[i]});
  }
  result.plot = Chart{"Frequency against varicap tuning voltage", 0, 2};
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
