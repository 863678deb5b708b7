#pragma once

#include <cstdint>
#include <optional>

#include "platform/device/Frame.hpp"

namespace seiler {

// Decides which frames go out while keys are waiting. A frame that the next waiting
// key replaces at once is not worth its bytes: after a paste of menu keys every screen
// in between would be drawn and written in full. So while keys wait a frame is held
// back, the newest replacing the older, and goes out only once frames have been held
// for Interval, so that the user still sees progress; the one held goes out before the
// device waits for a key or pauses. Keys typed ahead in one burst (a value and Enter)
// thus draw one frame, not one per key.
class FramePacer {
 public:
  using Millis = std::int64_t;  // a monotonic time in milliseconds

  // One frame of a 60 Hz display.
  static constexpr Millis Interval = 16;

  // `frame` is shown at `now`. True when it is to be sent at once: no key is waiting,
  // or frames have been held back for Interval. Otherwise it is held back, replacing
  // any frame held before it.
  bool sendNow(const Frame& frame, bool keysWaiting, Millis now) {
    if (!keysWaiting || (held_ && now - heldSince_ >= Interval)) {
      held_.reset();
      return true;
    }
    if (!held_) heldSince_ = now;
    held_ = frame;
    return false;
  }

  // The frame held back, to be sent before the device waits; nullopt when every frame
  // has gone out.
  std::optional<Frame> takeHeld() {
    std::optional<Frame> frame = std::move(held_);
    held_.reset();
    return frame;
  }

 private:
  std::optional<Frame> held_;
  Millis heldSince_ = 0;  // when the frame held first was shown
};

}  // namespace seiler
