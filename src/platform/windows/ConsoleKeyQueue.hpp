#pragma once

#include <cstddef>
#include <deque>

#include "platform/KeyCodes.hpp"
#include "platform/windows/ConsoleKeyEvent.hpp"

namespace seiler {

// The keys typed on a Windows console and not yet taken, in typing order.
class ConsoleKeyQueue {
 public:
  // A key flood (a held key, a huge paste) must not eat memory; what passes this is
  // dropped. Far more keys than anyone types ahead.
  static constexpr std::size_t Limit = 65536;

  // The event's key as many times as it repeats; nothing for events without a key.
  void add(const ConsoleKeyEvent& event);
  // The break key, which the console reports as a control event: it reads as Ctrl-C.
  void addBreak();

  bool empty() const { return keys_.empty(); }
  // The oldest key; the queue must not be empty.
  KeyText take();

 private:
  void push(const KeyText& key);

  std::deque<KeyText> keys_;
};

}  // namespace seiler
