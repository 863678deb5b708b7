#include "calc/Calc.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "calc/CalcError.hpp"
#include "calc/Commands.hpp"
#include "calc/Help.hpp"
#include "calc/Outputs.hpp"
#include "calc/ShownValue.hpp"

namespace seiler::calc {

namespace {

void writeFile(std::string_view name, const std::string& content) {
  std::ofstream file{std::string(name), std::ios::binary | std::ios::trunc};
  if (file) file << content;
  if (file) file.close();
  if (!file) {
    throw CalcError{"--plot: cannot write '" + std::string(name) + "': " + std::strerror(errno),
                    FailureStatus};
  }
}

CalcOutcome runCommand(const Command& command, std::span<const std::string_view> arguments) {
  if (asksForHelp(arguments)) return {0, commandHelp(command), ""};
  const Options options = Options::parse(arguments, command.options);
  const OutputFormat format = readFormat(options.valueIfGiven(FormatOption.name));
  const CalcResult result = command.run(options);
  std::string out = formatResult(result, format);
  // The chart is written before anything is printed, so that a failure prints nothing.
  if (const auto plotFile = options.valueIfGiven(PlotOption.name)) {
    writeFile(*plotFile, svgPlot(result));
  }
  return {0, std::move(out), ""};
}

}  // namespace

CalcOutcome runCalc(std::span<const std::string_view> arguments) {
  try {
    if (arguments.empty()) throw CalcError{"missing command; 'seiler-calc --help' lists them"};
    const std::string_view first = arguments.front();
    if (first == "--version") return {0, versionText(), ""};
    if (first == "--help" || first == "-h") return {0, programHelp(), ""};
    const Command* command = findCommand(first);
    if (!command) {
      throw CalcError{"unknown command " + quotedValue(first) +
                      "; 'seiler-calc --help' lists them"};
    }
    return runCommand(*command, arguments.subspan(1));
  } catch (const CalcError& error) {
    return {error.status, "", "seiler-calc: " + error.message + "\n"};
  }
}

}  // namespace seiler::calc
