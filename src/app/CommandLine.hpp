#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace seiler {

// What the arguments ask for. The full-screen program takes at most a circuit file;
// the others are answered on the standard streams without a terminal.
enum class CommandLineAction { Run, PrintHelp, PrintVersion, Refuse };

struct CommandLineReply {
  CommandLineAction action = CommandLineAction::Run;
  // For Run: the place among the arguments of the circuit file to open, if one is given.
  std::optional<std::size_t> circuitFile;
  // What to write, whole lines; on standard error when `toStandardError`.
  std::string text;
  bool toStandardError = false;
  int exitStatus = 0;
};

// The exit status of a command line the program does not understand.
inline constexpr int UsageStatus = 2;

// The arguments after the program's name. The first one decides, as in GNU programs:
// "--help" and "--version", or any unambiguous start of them from "--h" and "--v"
// on. Otherwise one argument names a circuit file, after "--" if it starts with '-';
// any other option, an empty name and a second file are refused.
CommandLineReply readCommandLine(std::span<const std::string_view> arguments);

// The same for main's argc and argv.
CommandLineReply readCommandLine(int argc, const char* const* argv);

// Writes the reply's text to its stream and gives its exit status.
int answerCommandLine(const CommandLineReply& reply);

}  // namespace seiler
