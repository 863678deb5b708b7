#pragma once

#include "platform/device/Frame.hpp"
#include "platform/device/KeyCodes.hpp"

namespace seiler {

// What the console needs from the machine it runs on: a place to show frames and
// a queue of typed keys. The POSIX terminal, the Windows console and the web page
// implement it for real use, the scripted device for tests.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Make `frame` visible. Called only when the program is about to wait, so a
  // screen appears whole.
  virtual void show(const Frame& frame) = 0;

  // The oldest typed key, or the empty text at once when none is waiting.
  virtual KeyText pollKey() = 0;

  // The oldest typed key, waiting for one without using the processor.
  virtual KeyText waitKey() = 0;

  // Wait `milliseconds`; keys typed meanwhile stay queued in order.
  virtual void pause(int milliseconds) = 0;

  virtual void bell() = 0;
};

}  // namespace seiler
