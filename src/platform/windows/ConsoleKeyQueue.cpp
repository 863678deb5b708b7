#include "platform/windows/ConsoleKeyQueue.hpp"

#include <algorithm>
#include <utility>

namespace seiler {

void ConsoleKeyQueue::add(const ConsoleKeyEvent& event) {
  const auto key = keyEventToKeyText(event);
  if (!key) return;
  // A count of 0 comes from no console, but it is still one press.
  append(*key, std::max<std::size_t>(event.repeatCount, 1));
}

void ConsoleKeyQueue::addBreak() { append(controlKey(ControlCode::CtrlC), 1); }

KeyText ConsoleKeyQueue::take() {
  KeyText key = keys_.take();
  expand();
  return key;
}

void ConsoleKeyQueue::append(const KeyText& key, std::size_t count) {
  // The same key again adds to its count: a break held down while the queue is full
  // grows nothing.
  if (!waiting_.empty() && waiting_.back().key == key) {
    waiting_.back().count += count;
  } else {
    waiting_.push_back({key, count});
  }
  expand();
}

void ConsoleKeyQueue::expand() {
  while (!waiting_.empty() && keys_.hasRoomFor(1)) {
    Repeats& first = waiting_.front();
    const std::size_t room = KeyQueue::Limit - keys_.size();
    const std::size_t count = std::min(first.count, room);
    for (std::size_t i = 0; i < count; ++i) keys_.push(first.key);
    first.count -= count;
    if (first.count == 0) waiting_.pop_front();
  }
}

}  // namespace seiler
