#pragma once

#include <cstdint>
#include <optional>

namespace seiler {

// The events that a console control handler receives (CTRL_C_EVENT and the rest).
namespace control_events {
inline constexpr std::uint32_t CtrlC = 0;
inline constexpr std::uint32_t CtrlBreak = 1;
inline constexpr std::uint32_t Close = 2;
inline constexpr std::uint32_t Logoff = 5;
inline constexpr std::uint32_t Shutdown = 6;
}  // namespace control_events

// What a control event means to the program: the break key, or the end of the run
// with the exit status a terminal gives for the same cause.
struct ControlResponse {
  bool breakKey = false;
  int exitStatus = 0;  // when not the break key

  friend bool operator==(const ControlResponse&, const ControlResponse&) = default;
};

// Ctrl-Break, and Ctrl-C where a console makes it a signal although processed input is
// off, are the break key: a key like the Ctrl-C that a terminal sends. The window
// closed is the terminal hung up (SIGHUP); logoff and shutdown end the program as
// SIGTERM does. Nothing for events the program leaves to the system.
std::optional<ControlResponse> controlEventResponse(std::uint32_t event);

}  // namespace seiler
