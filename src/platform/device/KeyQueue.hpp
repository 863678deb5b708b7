#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "platform/device/KeyCodes.hpp"

namespace seiler {

// The keys typed and not yet taken, in typing order, as every device keeps them.
// Nothing typed is ever dropped: a device reads from its input only while the queue
// has room for what one read can bring, so a flood (a held key, a huge paste) waits
// in the terminal's own buffer, and then in its writer, instead of in memory here.
class KeyQueue {
 public:
  // Far more keys than anyone types ahead; a device stops reading at this many.
  static constexpr std::size_t Limit = 65536;

  void push(KeyText key) { keys_.push_back(std::move(key)); }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  // Whether `count` more keys, the most that one read can bring, keep it within Limit.
  bool hasRoomFor(std::size_t count) const { return keys_.size() + count <= Limit; }
  // The oldest key; the queue must not be empty.
  KeyText take() {
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<KeyText> keys_;
};

}  // namespace seiler
