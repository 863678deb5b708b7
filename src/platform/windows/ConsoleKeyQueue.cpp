#include "platform/windows/ConsoleKeyQueue.hpp"

#include <algorithm>
#include <utility>

namespace seiler {

void ConsoleKeyQueue::add(const ConsoleKeyEvent& event) {
  const auto key = keyEventToKeyText(event);
  if (!key) return;
  // A count of 0 comes from no console, but it is still one press.
  for (int i = 0; i < std::max<int>(event.repeatCount, 1); ++i) push(*key);
}

void ConsoleKeyQueue::addBreak() { push(controlKey(ControlCode::CtrlC)); }

KeyText ConsoleKeyQueue::take() {
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void ConsoleKeyQueue::push(const KeyText& key) {
  if (keys_.size() < Limit) keys_.push_back(key);
}

}  // namespace seiler
