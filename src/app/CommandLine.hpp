#pragma once

#include <span>
#include <string>
#include <string_view>

namespace seiler {

// What the arguments ask for. The full-screen program takes none; the others are
// answered on the standard streams without a terminal.
enum class CommandLineAction { Run, PrintHelp, PrintVersion, Refuse };

struct CommandLineReply {
  CommandLineAction action = CommandLineAction::Run;
  // What to write, whole lines; on standard error when `toStandardError`.
  std::string text;
  bool toStandardError = false;
  int exitStatus = 0;
};

// The exit status of a command line the program does not understand.
inline constexpr int UsageStatus = 2;

// The arguments after the program's name. The first one decides, as in GNU programs:
// "--help" and "--version", or any unambiguous start of them from "--h" and "--v"
// on; anything else is refused.
CommandLineReply readCommandLine(std::span<const std::string_view> arguments);

// The same for main's argc and argv.
CommandLineReply readCommandLine(int argc, const char* const* argv);

// Writes the reply's text to its stream and gives its exit status.
int answerCommandLine(const CommandLineReply& reply);

}  // namespace seiler
