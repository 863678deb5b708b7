#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/KeyCodes.hpp"
#include "platform/terminal/Charset.hpp"

namespace seiler {

// Turns the bytes a terminal sends into PC key texts: frames ESC, CSI, SS3 and the
// characters of the terminal's character set, tells a lone Esc from the start of a
// sequence by time, takes ESC before a key as Alt, skips the strings a terminal
// sends (OSC, DCS, APC, PM, SOS) and drops what is no key. KeySequences says what a
// framed sequence means and PcKeys what a key with its modifiers is on a PC.
// Pure: bytes and times go in, keys come out; it never reads or sleeps itself.
class KeyDecoder {
 public:
  using Millis = std::int64_t;  // a monotonic time in milliseconds

  // How long a lone ESC waits for the rest of a sequence: the common wait, long
  // enough for the rest to follow, short enough that Esc still feels immediate.
  // ESC with a string's introducer (Alt with ], P, _, ^ or X) waits as long.
  static constexpr Millis EscapeWait = 50;

  // How long what has surely begun waits for its next byte: a sequence once ESC [ or
  // ESC O has come, a string once a byte follows its introducer, a UTF-8 character
  // once its first byte has come. Over a slow link a key's bytes can arrive a read
  // apart, 60 ms and more; a quarter second covers such gaps. Only Alt-[ and Alt-O
  // pay for it: Alt-[ is no PC key, and Alt-O only rings the line editor's bell, now
  // that much later; either one followed that soon by a letter reads as a sequence.
  static constexpr Millis SequenceWait = 250;

  // Typed characters beyond ASCII come in `charset`: UTF-8, or one byte each in the
  // single-byte sets.
  explicit KeyDecoder(Charset charset = Charset::Utf8);

  // Bytes that arrived at `now`. A byte that arrives as late as the pending prefix
  // waits, or later, does not join it; the prefix is resolved on its own.
  void feed(std::string_view bytes, Millis now);

  // The next complete key, or nullopt when nothing is complete yet or nothing is
  // pending. A pending prefix that has waited its time since its latest byte is
  // resolved: a lone ESC becomes Esc, ESC with one character becomes Alt with that
  // character (or nothing), and an unfinished sequence or character is dropped whole.
  std::optional<KeyText> next(Millis now);

  // When next() would resolve the pending prefix, or nullopt if no bytes wait.
  std::optional<Millis> deadline() const;

 private:
  // How the bytes after the decoded ones are read.
  enum class Mode {
    Keys,
    SequenceTail,  // the tail of an over-long sequence that was dropped before its end
    // Inside a string, which ends at BEL, at ST, at any other ESC or at a pause of
    // SequenceWait. None of its bytes is kept, so a string of any length costs nothing.
    String,
  };

  Millis waitFor(std::string_view pending, Mode mode) const;
  Millis pendingWait() const;
  bool skipString(std::string_view pending, bool timedOut);
  void compact();

  Charset charset_;
  std::string buffer_;
  std::size_t start_ = 0;  // first byte not yet decoded
  // Bytes before this point had timed out when more arrived, so they are resolved
  // on their own rather than joined to the later bytes; a mode ends with them.
  std::size_t timedOutEnd_ = 0;
  Millis timedOutAt_ = 0;
  Millis lastArrival_ = 0;
  Mode mode_ = Mode::Keys;
};

}  // namespace seiler
