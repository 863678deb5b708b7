#include "platform/windows/ConsoleKeyQueue.hpp"

#include <algorithm>
#include <utility>

namespace seiler {

void ConsoleKeyQueue::add(const ConsoleKeyEvent& event) {
  const auto key = keyEventToKeyText(event);
  if (!key) return;
  // A count of 0 comes from no console, but it is still one press.
  for (int i = 0; i < std::max<int>(event.repeatCount, 1); ++i) keys_.push(*key);
}

void ConsoleKeyQueue::addBreak() { keys_.push(controlKey(ControlCode::CtrlC)); }

}  // namespace seiler
