#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyCodes.hpp"

namespace seiler {

// Turns the bytes a terminal sends into PC key texts. Knows the sequences of
// xterm, VTE, rxvt, the Linux console, screen, tmux and PuTTY, Alt as an ESC
// prefix, xterm's modifyOtherKeys and the CSI u form, and UTF-8 typing.
// Pure: bytes and times go in, keys come out; it never reads or sleeps itself.
class KeyDecoder {
 public:
  using Millis = std::int64_t;  // a monotonic time in milliseconds

  // How long a lone ESC waits for the rest of a sequence.
  static constexpr Millis escapeWait = 50;

  // Bytes that arrived at `now`.
  void feed(std::string_view bytes, Millis now);

  // The next complete key, or nullopt when nothing is complete yet or nothing is
  // pending. A pending prefix that has waited escapeWait since its latest byte is
  // resolved: a lone ESC becomes Esc, ESC with one character becomes Alt with that
  // character (or nothing), and an unfinished sequence is dropped whole.
  std::optional<KeyText> next(Millis now);

  // When next() would resolve the pending prefix, or nullopt if no bytes wait.
  std::optional<Millis> deadline() const;

 private:
  void compact();

  std::string buffer_;
  std::size_t start_ = 0;  // first byte not yet decoded
  // Bytes before this point had timed out when more arrived, so they are resolved
  // on their own rather than joined to the later bytes.
  std::size_t timedOutEnd_ = 0;
  Millis timedOutArrival_ = 0;
  Millis lastArrival_ = 0;
  // Inside the tail of an over-long sequence that was dropped before its end.
  bool discarding_ = false;
};

}  // namespace seiler
