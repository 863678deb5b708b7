#pragma once

#include <cstddef>
#include <deque>

#include "platform/device/KeyCodes.hpp"
#include "platform/device/KeyQueue.hpp"
#include "platform/windows/ConsoleKeyEvent.hpp"

namespace seiler {

// The keys typed on a Windows console and not yet taken, in typing order. One console
// event may stand for up to 65535 presses of a held key: they become keys only as the
// queue has room, the rest waiting as a count, so that nothing typed is lost and no
// event makes the queue outgrow its limit.
class ConsoleKeyQueue {
 public:
  // The event's key as many times as it repeats; nothing for events without a key.
  void add(const ConsoleKeyEvent& event);
  // The break key, which the console reports as a control event: it reads as Ctrl-C.
  void addBreak();

  // How many console input records may be read now: the queue's room, since a record
  // brings one key at most and its further repeats wait as a count. None while it is
  // full, so that the rest of the input stays in the console's own buffer.
  std::size_t recordsToRead() const { return KeyQueue::Limit - keys_.size(); }

  bool empty() const { return keys_.empty(); }
  // The oldest key; the queue must not be empty.
  KeyText take();

 private:
  struct Repeats {
    KeyText key;
    std::size_t count;
  };

  void append(const KeyText& key, std::size_t count);
  // Turns waiting repeats into keys, as many as the queue has room for.
  void expand();

  KeyQueue keys_;
  // After every key in keys_, and only while it is full.
  std::deque<Repeats> waiting_;
};

}  // namespace seiler
