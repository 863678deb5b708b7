#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/Frame.hpp"

namespace seiler {

// Decides which frames go out while keys are waiting. A frame that the next waiting
// key replaces at once is not worth its bytes: after a paste of menu keys every screen
// in between would be drawn and written in full. So while keys wait a frame goes out
// only when none has for Interval, so that the user still sees progress, and the
// newest one held back goes out before the device waits for a key or pauses.
class FramePacer {
 public:
  using Millis = std::int64_t;  // a monotonic time in milliseconds

  // One frame of a 60 Hz display.
  static constexpr Millis Interval = 16;

  // `frame` is shown at `now`. True when it is to be sent at once: no key is waiting,
  // or none has been sent for Interval. Otherwise it is held back, replacing any
  // frame held before it.
  bool sendNow(const Frame& frame, bool keysWaiting, Millis now) {
    if (!keysWaiting || now - lastSent_ >= Interval) {
      held_.reset();
      lastSent_ = now;
      return true;
    }
    held_ = frame;
    return false;
  }

  bool holding() const { return held_.has_value(); }

  // The frame held back, to be sent at `now` before the device waits; nullopt when
  // every frame has gone out.
  std::optional<Frame> takeHeld(Millis now) {
    std::optional<Frame> frame = std::move(held_);
    held_.reset();
    if (frame) lastSent_ = now;
    return frame;
  }

 private:
  std::optional<Frame> held_;
  Millis lastSent_ = std::numeric_limits<Millis>::min() / 2;
};

}  // namespace seiler
