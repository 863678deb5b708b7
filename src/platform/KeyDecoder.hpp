#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyCodes.hpp"

namespace seiler {

// Turns the bytes a terminal sends into PC key texts: frames ESC, CSI, SS3 and UTF-8,
// tells a lone Esc from the start of a sequence by time, takes ESC before a key as
// Alt, skips the strings a terminal sends (OSC, DCS, APC, PM, SOS) and drops what is
// no key. KeySequences says what a framed sequence means and PcKeys what a key with
// its modifiers is on a PC.
// Pure: bytes and times go in, keys come out; it never reads or sleeps itself.
class KeyDecoder {
 public:
  using Millis = std::int64_t;  // a monotonic time in milliseconds

  // How long a lone ESC waits for the rest of a sequence: the common wait, long
  // enough for the rest to follow, short enough that Esc still feels immediate.
  // A string introducer waits as long, and so do the bytes of a string.
  static constexpr Millis EscapeWait = 50;

  // Bytes that arrived at `now`. A byte that arrives EscapeWait or more after the one
  // before it does not join the pending prefix, which is resolved on its own.
  void feed(std::string_view bytes, Millis now);

  // The next complete key, or nullopt when nothing is complete yet or nothing is
  // pending. A pending prefix that has waited EscapeWait since its latest byte is
  // resolved: a lone ESC becomes Esc, ESC with one character becomes Alt with that
  // character (or nothing), and an unfinished sequence is dropped whole.
  std::optional<KeyText> next(Millis now);

  // When next() would resolve the pending prefix, or nullopt if no bytes wait.
  std::optional<Millis> deadline() const;

 private:
  // How the bytes after the decoded ones are read.
  enum class Mode {
    Keys,
    SequenceTail,  // the tail of an over-long sequence that was dropped before its end
    String,        // inside a string, which ends at BEL, at ST or at any other ESC
  };

  bool skipString(std::string_view pending, bool timedOut);
  void compact();

  std::string buffer_;
  std::size_t start_ = 0;  // first byte not yet decoded
  // Bytes before this point had timed out when more arrived, so they are resolved
  // on their own rather than joined to the later bytes; a mode ends with them.
  std::size_t timedOutEnd_ = 0;
  Millis timedOutArrival_ = 0;
  Millis lastArrival_ = 0;
  Mode mode_ = Mode::Keys;
};

}  // namespace seiler
