#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace seiler {

// What the device needs from the page it runs in: the terminal emulator's input and
// output, a clock, and a way to say where the run ended. In the browser every wait
// hands control back to the page, which resumes the program on a key or a timer.
class PageLink {
 public:
  virtual ~PageLink() = default;

  // Bytes for the terminal emulator, in its own sequences.
  virtual void write(std::string_view bytes) = 0;

  // The PC colour (0 to 15) of the page around the screen.
  virtual void showBorder(int colour) = 0;

  // At most `capacity` of the bytes typed and not yet taken, oldest first; the page
  // keeps the rest for later calls, however much is pasted. When it takes none, waits
  // up to `timeoutMs` (-1: for as long as it takes) for more typing, and may return
  // none after it.
  virtual std::string read(std::size_t capacity, int timeoutMs) = 0;

  // Hands the browser a turn to take input, run its timers and paint; comes back
  // after it, once the emulator has parsed all but a little of what was written, so
  // that a run of keys that never waits neither freezes the page nor piles output up.
  virtual void yieldToBrowser() = 0;

  // A monotonic time in milliseconds.
  virtual std::int64_t now() = 0;

  // The run is over with `status`; `message` is what the program said last, if anything.
  virtual void ended(int status, std::string_view message) = 0;
};

}  // namespace seiler
