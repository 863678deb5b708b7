/*
 * Plays a script of keys against a virtual clock and records what is shown in return. Typing puts
 * keys in a queue ordered by arrival; pollKey hands out only a key already due, while waitKey
 * moves the clock on to the next one. Frames and bells are stamped with the same clock.
 */
#include "support/ScriptedDevice.hpp"

#include <algorithm>
#include <utility>

namespace seiler {

void ScriptedDevice::type(std::initializer_list<KeyText> keys) {
  for (const auto& key : keys) {
    typeAt(now_, key);
  }
}

void ScriptedDevice::typeText(std::string_view text) {
  for (char c : text) {
    typeAt(now_, KeyText(1, c));
  }
}

void ScriptedDevice::typeLine(std::string_view line) {
  typeText(line);
  typeText("\r");
}

void ScriptedDevice::typeLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) typeLine(line);
}

void ScriptedDevice::typeLines(std::span<const std::string> lines) {
  for (const std::string& line : lines) typeLine(line);
}

void ScriptedDevice::typeAt(Millis time, KeyText key) {
  // The place found is after keys of equal arrival, so keys typed at one time keep their order.
  auto later = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](Millis t, const ScriptedKey& k) { return t < k.arrival; });
  keys_.insert(later, ScriptedKey{time, std::move(key)});
}

void ScriptedDevice::setKeySource(std::function<std::optional<KeyText>()> source) {
  source_ = std::move(source);
}

void ScriptedDevice::show(const Frame& frame) {
  last_ = frame;
  ++frameCount_;
  if (keepFrames_) {
    frames_.push_back(ShownFrame{frame, now_, counted_ ? counted_->writes() : 0});
  }
}

KeyText ScriptedDevice::pollKey() {
  if (keys_.empty() || keys_.front().arrival > now_) {
    return {};
  }
  KeyText key = std::move(keys_.front().key);
  keys_.pop_front();
  return key;
}

KeyText ScriptedDevice::waitKey() {
  if (keys_.empty() && source_) {
    if (auto key = source_()) {
      return *key;
    }
  }
  if (keys_.empty()) {
    throw ScriptEnded{};
  }
  // The clock never runs back: at 300, a key that arrived at 100 leaves it at 300. Either way
  // pollKey then finds the key due.
  now_ = std::max(now_, keys_.front().arrival);
  return pollKey();
}

void ScriptedDevice::pause(int milliseconds) { now_ += milliseconds; }

void ScriptedDevice::bell() { bells_.push_back(now_); }

}  // namespace seiler
