#include <gtest/gtest.h>

#include "platform/windows/ConsoleControlEvent.hpp"

namespace seiler {
namespace {

// The window closed, logoff and shutdown cannot be made under wine's console; what
// the handler does with each is decided here.
TEST(ConsoleControlEventTest, BreaksAreKeysAndTheOthersEndWithATerminalsStatus) {
  struct Case {
    const char* name;
    std::uint32_t event;
    std::optional<ControlResponse> response;
  };
  const Case cases[] = {
      {"Ctrl-C", control_events::CtrlC, ControlResponse{true, 0}},
      {"Ctrl-Break", control_events::CtrlBreak, ControlResponse{true, 0}},
      {"window closed, as a hang-up", control_events::Close, ControlResponse{false, 129}},
      {"logoff, as SIGTERM", control_events::Logoff, ControlResponse{false, 143}},
      {"shutdown, as SIGTERM", control_events::Shutdown, ControlResponse{false, 143}},
      {"an event of the future", 7, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(controlEventResponse(c.event), c.response) << c.name;
}

}  // namespace
}  // namespace seiler
