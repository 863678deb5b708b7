#include "platform/windows/ConsoleControlEvent.hpp"

namespace seiler {
namespace {

// The statuses a shell gives a program that a signal ended: 128 and the signal's
// number, the same on every POSIX system for these two.
constexpr int HangupStatus = 128 + 1;
constexpr int TerminateStatus = 128 + 15;

}  // namespace

std::optional<ControlResponse> controlEventResponse(std::uint32_t event) {
  switch (event) {
    case control_events::CtrlC:
    case control_events::CtrlBreak:
      return ControlResponse{true, 0};
    case control_events::Close:
      return ControlResponse{false, HangupStatus};
    case control_events::Logoff:
    case control_events::Shutdown:
      return ControlResponse{false, TerminateStatus};
    default:
      return std::nullopt;
  }
}

}  // namespace seiler
