#pragma once

#include "platform/KeyCodes.hpp"
#include "platform/KeyQueue.hpp"
#include "platform/windows/ConsoleKeyEvent.hpp"

namespace seiler {

// The keys typed on a Windows console and not yet taken, in typing order.
class ConsoleKeyQueue {
 public:
  // The event's key as many times as it repeats; nothing for events without a key.
  void add(const ConsoleKeyEvent& event);
  // The break key, which the console reports as a control event: it reads as Ctrl-C.
  void addBreak();

  bool empty() const { return keys_.empty(); }
  // The oldest key; the queue must not be empty.
  KeyText take() { return keys_.take(); }

 private:
  KeyQueue keys_;
};

}  // namespace seiler
