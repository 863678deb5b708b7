#include "calc/Help.hpp"

#include <algorithm>

#include "version/Version.hpp"

namespace seiler::calc {

namespace {

constexpr std::string_view Numbers =
    "Numbers are read as the program's prompts read them: \"1E3\" and \"1D3\", \"&H10\" and\n"
    "\"&O17\", blanks ignored, an empty value is 0. Each is kept in single precision,\n"
    "so the results have the digits that the screens show for the same entries.\n";

constexpr std::string_view ExitStatus =
    "Exit status: 0 on success, 2 on bad input (and nothing on standard output),\n"
    "1 when the plot or standard output cannot be written.\n";

std::string optionLine(const OptionDefinition& definition) {
  std::string left = "  --" + std::string(definition.name);
  if (definition.kind == OptionDefinition::Kind::Value)
    left += " " + std::string(definition.argument);
  left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
  std::string meaning(definition.meaning);
  if (!definition.unit.empty()) meaning += ", " + std::string(definition.unit);
  return left + meaning + "\n";
}

}  // namespace

std::string programHelp() {
  std::string out =
      "Usage: seiler-calc COMMAND [OPTION]...\n"
      "The calculations of the Seiler oscillator calculator, for scripts.\n"
      "\n"
      "Commands:\n";
  for (const Command& command : commands()) {
    std::string name = "  " + std::string(command.name);
    name.resize(20, ' ');
    out += name + std::string(command.summary) + "\n";
  }
  out +=
      "\n"
      "Options:\n"
      "  -h, --help        show this help; COMMAND --help shows that command's options\n"
      "  --version         show the version\n"
      "\n";
  out += Numbers;
  out += "\n";
  out += ExitStatus;
  return out;
}

std::string commandHelp(const Command& command) {
  std::string out = "Usage: seiler-calc " + std::string(command.name) + " [OPTION]...\n" +
                    "Computes " + std::string(command.summary) + ".\n\n";
  std::string required;
  std::string optional;
  // Those that other options can stand in for, under those options' names, in order.
  std::vector<std::pair<std::string, std::string>> replaceable;
  for (const OptionDefinition& definition : command.options) {
    if (!definition.required) {
      optional += optionLine(definition);
    } else if (definition.unlessGiven.empty()) {
      required += optionLine(definition);
    } else {
      std::string standIns = "--" + std::string(definition.unlessGiven);
      if (!definition.orUnlessGiven.empty())
        standIns += " or --" + std::string(definition.orUnlessGiven);
      auto group =
          std::ranges::find(replaceable, standIns, &std::pair<std::string, std::string>::first);
      if (group == replaceable.end()) group = replaceable.insert(group, {standIns, ""});
      group->second += optionLine(definition);
    }
  }
  if (!required.empty()) out += "Required:\n" + required + "\n";
  for (const auto& [standIn, lines] : replaceable) {
    const bool one = std::ranges::count(lines, '\n') == 1;
    out += "Required, unless " + standIn + (one ? " gives it:\n" : " gives them:\n") + lines + "\n";
  }
  out += "Optional:\n" + optional + "\n";
  out += "Option names match in any case (--mincv is --MINCV); --NAME=VALUE works too.\n";
  out += Numbers;
  return out;
}

std::string versionText() { return "seiler-calc " + std::string(Version) + "\nLicense: MIT\n"; }

}  // namespace seiler::calc
