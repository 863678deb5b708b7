#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "platform/KeyCodes.hpp"

namespace seiler {

// The keys typed and not yet taken, in typing order, as every device keeps them.
class KeyQueue {
 public:
  // A key flood (a held key, a huge paste) must not eat memory; what passes this is
  // dropped. Far more keys than anyone types ahead.
  static constexpr std::size_t Limit = 65536;

  void push(KeyText key) {
    if (keys_.size() < Limit) keys_.push_back(std::move(key));
  }
  bool empty() const { return keys_.empty(); }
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
