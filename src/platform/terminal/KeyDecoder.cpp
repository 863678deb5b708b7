#include "platform/terminal/KeyDecoder.hpp"

#include <algorithm>
#include <utility>

#include "platform/device/PcKeys.hpp"
#include "platform/device/Utf8.hpp"
#include "platform/terminal/KeySequences.hpp"

namespace seiler {
namespace {

constexpr unsigned char EscByte = 0x1B;
constexpr char CsiIntro = '[';
constexpr char Ss3Intro = 'O';
constexpr std::size_t IntroLength = 2;  // ESC and '[' or 'O'
// ESC and one of these opens a string: OSC ']', DCS 'P', APC '_', PM '^', SOS 'X'.
constexpr std::string_view StringIntroducers = "]P_^X";
constexpr char Bel = '\a';      // ends a string, as xterm ends OSC
constexpr char StFinal = '\\';  // ESC and this is ST, the standard end of a string
constexpr std::string_view StringStops = "\a\x1b";  // BEL, and the ESC of ST or of a key

// Room for any key sequence (modifyOtherKeys' longest, ESC [ 27;16;99999 ~, takes 14
// bytes, and kitty may add sub-parameters); anything longer is noise and is dropped.
constexpr std::size_t MaxSequence = 32;

// Parameter values are capped here: above every code point that has a code page
// 437 glyph (the highest is U+266B) and far from overflowing an int.
constexpr int MaxParameterValue = 99999;

// Decoded bytes are erased from the front of the buffer only once this many have
// gathered, so that the pending few are moved seldom; the buffer stays small.
constexpr std::size_t CompactAfter = 256;

// The byte classes of ECMA-48 control sequences.
bool isParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }  // 0-9 : ; < = > ?
bool isParameterOrIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool isAscii(unsigned char b) { return b < 0x80; }

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

enum class Status { Key, NeedMore, Drop };

struct Decoded {
  Status status;
  std::size_t length;  // bytes the key or the dropped noise takes
  KeyText key;
  bool unterminated = false;  // an over-long sequence dropped before its end arrived
  bool opensString = false;   // a string introducer, whose string follows
};

Decoded needMore() { return {Status::NeedMore, 0, {}}; }
Decoded drop(std::size_t length) { return {Status::Drop, length, {}}; }
Decoded key(std::size_t length, KeyText text) { return {Status::Key, length, std::move(text)}; }
Decoded openString() { return {Status::Drop, IntroLength, {}, false, true}; }
Decoded keyOrDrop(std::size_t length, std::optional<KeyText> text) {
  return text ? key(length, std::move(*text)) : drop(length);
}

// The typed character at `prefix` in `s`, after an ESC when `prefix` is 1. In UTF-8
// an invalid one is dropped up to the byte that broke it; in a single-byte set each
// byte beyond ASCII is a character, or nothing where the set has none.
Decoded decodeTypedCharacter(std::string_view s, std::size_t prefix, bool timedOut,
                             Charset charset) {
  const auto keyOf = [&](std::size_t length, char32_t character) {
    return keyOrDrop(prefix + length, prefix == 0 ? characterKeyText(character, NoModifiers)
                                                  : keyOfEscapedCharacter(character));
  };
  const unsigned char first = byteAt(s, prefix);
  if (charset != Charset::Utf8 && !isAscii(first)) {
    const std::optional<char32_t> character = singleByteCharacter(charset, first);
    return character ? keyOf(1, *character) : drop(prefix + 1);
  }
  const Utf8Character utf8 = decodeUtf8(s.substr(prefix));
  switch (utf8.status) {
    case Utf8Status::NeedMore:
      return timedOut ? drop(s.size()) : needMore();
    case Utf8Status::Invalid:
      return drop(prefix + utf8.length);
    case Utf8Status::Complete:
      break;
  }
  return keyOf(utf8.length, utf8.value);
}

// The parameters of a sequence: numbers split by ';', with kitty's ':' sub-parameters
// skipped, since they add nothing a PC key can show.
void readParameters(std::string_view text, Sequence& seq) {
  int value = 0;
  bool subParameter = false;
  const auto keep = [&] {
    if (seq.count < seq.parameters.size()) {
      seq.parameters[seq.count] = value;
    }
    ++seq.count;
  };
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (!subParameter) {
        value = std::min(value * 10 + (c - '0'), MaxParameterValue);
      }
    } else if (c == ';') {
      keep();
      value = 0;
      subParameter = false;
    } else if (c == ':') {
      subParameter = true;
    } else {
      seq.privateMarker = true;
    }
  }
  if (!text.empty()) {
    keep();
  }
}

// A CSI or SS3 sequence at the start of `s`, whose first two bytes are ESC and
// '[' or 'O'. Anything that is no key is dropped whole.
Decoded decodeSequence(std::string_view s, bool timedOut, Modifiers held) {
  const bool csi = s[1] == CsiIntro;
  const auto incomplete = [&] { return timedOut ? drop(s.size()) : needMore(); };
  std::size_t i = IntroLength;
  while (i < s.size() && isParameterByte(byteAt(s, i))) {
    ++i;
  }
  const std::string_view parameters = s.substr(IntroLength, i - IntroLength);
  const bool earlyFinal = csi && i < s.size() && endsCsiSequence(parameters, s[i]);
  if (!earlyFinal) {
    while (i < s.size() && isParameterOrIntermediateByte(byteAt(s, i))) {
      ++i;
    }
  }
  if (i >= s.size()) {
    if (i > MaxSequence) {
      return {Status::Drop, s.size(), {}, true};
    }
    return incomplete();
  }
  if (!earlyFinal) {
    if (byteAt(s, i) == EscByte) {  // a new sequence began: the interrupted one is lost
      return drop(i);
    }
    if (!isFinalByte(byteAt(s, i))) {
      return drop(i + 1);
    }
  }
  const std::size_t length = i + 1;
  const bool intermediates = !earlyFinal && i > IntroLength + parameters.size();
  if (length > MaxSequence || intermediates) {
    return drop(length);
  }

  Sequence seq{csi ? Intro::Csi : Intro::Ss3, s[i]};
  readParameters(parameters, seq);
  const SequenceTail tail = tailAfter(seq);
  if (tail.rawBytes != 0) {
    return s.size() < length + tail.rawBytes ? incomplete() : drop(length + tail.rawBytes);
  }
  if (!tail.secondFinal) {
    return keyOrDrop(length, keyOfSequence(seq, held));
  }
  // The second final byte is framed as the first was.
  if (s.size() == length) {
    return incomplete();
  }
  if (byteAt(s, length) == EscByte) {
    return drop(length);
  }
  if (!isFinalByte(byteAt(s, length))) {
    return drop(length + 1);
  }
  seq.secondFinal = s[length];
  return keyOrDrop(length + 1, keyOfSequence(seq, held));
}

// `s` starts with ESC: Esc itself, a sequence, ESC before a sequence or a
// character (Alt), or the start of one of them.
Decoded decodeEscape(std::string_view s, bool timedOut, Charset charset) {
  const KeyText esc = controlKey(ControlCode::Esc);
  if (s.size() == 1) {
    return timedOut ? key(1, esc) : needMore();
  }
  const char second = s[1];
  if (second == CsiIntro || second == Ss3Intro) {
    if (s.size() == 2) {
      return timedOut ? keyOrDrop(2, keyOfEscapedCharacter(static_cast<char32_t>(second)))
                      : needMore();
    }
    return decodeSequence(s, timedOut, NoModifiers);
  }
  if (StringIntroducers.find(second) != std::string_view::npos) {
    // Alone it is Alt with the character; a terminal sends a string in one burst,
    // so any byte that follows within the wait makes it a string.
    if (s.size() == 2) {
      return timedOut ? keyOrDrop(2, keyOfEscapedCharacter(static_cast<char32_t>(second)))
                      : needMore();
    }
    return openString();
  }
  if (byteAt(s, 1) == EscByte) {
    const bool sequenceFollows = s.size() > 2 && (s[2] == CsiIntro || s[2] == Ss3Intro);
    if (s.size() <= 3 && (s.size() == 2 || sequenceFollows)) {
      return timedOut ? key(1, esc) : needMore();
    }
    if (!sequenceFollows) {  // two Esc keys, or Esc and then an Alt key
      return key(1, esc);
    }
    Decoded inner = decodeSequence(s.substr(1), timedOut, WithAlt);
    if (inner.status != Status::NeedMore) {
      ++inner.length;
    }
    return inner;
  }
  if (isAscii(byteAt(s, 1))) {
    return keyOrDrop(2, keyOfEscapedCharacter(static_cast<char32_t>(second)));
  }
  return decodeTypedCharacter(s, 1, timedOut, charset);
}

// The first key in `s`, or how much of it is noise, or that it may be the start
// of a key. `timedOut` says no more bytes will join it.
Decoded decodeOne(std::string_view s, bool timedOut, Charset charset) {
  if (byteAt(s, 0) == EscByte) {
    return decodeEscape(s, timedOut, charset);
  }
  return decodeTypedCharacter(s, 0, timedOut, charset);
}

// True when `s`, a prefix that needs more, can only be the start of a sequence or
// of a character: ESC [ or ESC O, with or without an ESC before them for Alt, or the
// first bytes of a UTF-8 character, with or without an ESC before it.
bool surelyBegun(std::string_view s, Charset charset) {
  std::size_t at = 0;
  if (byteAt(s, 0) == EscByte) {
    at = s.size() > 2 && byteAt(s, 1) == EscByte ? 2 : 1;
    if (at == s.size()) {
      return false;  // a lone ESC, or ESC ESC, may as well be Esc keys
    }
    if (s[at] == CsiIntro || s[at] == Ss3Intro) {
      return true;
    }
  }
  return charset == Charset::Utf8 && decodeUtf8(s.substr(at)).status == Utf8Status::NeedMore;
}

}  // namespace

KeyDecoder::KeyDecoder(Charset charset) : charset_(charset) {}

void KeyDecoder::feed(std::string_view bytes, Millis now) {
  if (bytes.empty()) {
    return;
  }
  compact();
  const Millis wait = pendingWait();
  if (now - lastArrival_ >= wait) {
    if (start_ < buffer_.size()) {
      timedOutEnd_ = buffer_.size();
      timedOutAt_ = lastArrival_ + wait;
    } else {
      mode_ = Mode::Keys;
    }
  }
  buffer_.append(bytes);
  lastArrival_ = now;
}

std::optional<KeyText> KeyDecoder::next(Millis now) {
  while (start_ < buffer_.size()) {
    const bool cut = start_ < timedOutEnd_;
    const std::size_t end = cut ? timedOutEnd_ : buffer_.size();
    const std::string_view pending = std::string_view(buffer_).substr(start_, end - start_);
    const bool timedOut = cut || now - lastArrival_ >= waitFor(pending, mode_);
    std::optional<KeyText> key;
    if (mode_ == Mode::SequenceTail) {
      // The tail runs on through parameter and intermediate bytes; a final byte
      // ends it, and any other byte is left to be decoded.
      const auto byte = byteAt(pending, 0);
      if (isParameterOrIntermediateByte(byte) || isFinalByte(byte)) {
        ++start_;
      }
      if (!isParameterOrIntermediateByte(byte)) {
        mode_ = Mode::Keys;
      }
    } else if (mode_ == Mode::String) {
      if (!skipString(pending, timedOut)) {
        return std::nullopt;
      }
    } else {
      Decoded decoded = decodeOne(pending, timedOut, charset_);
      if (decoded.status == Status::NeedMore) {
        return std::nullopt;
      }
      start_ += decoded.length;
      if (decoded.unterminated) {
        mode_ = Mode::SequenceTail;
      } else if (decoded.opensString) {
        mode_ = Mode::String;
      }
      if (decoded.status == Status::Key) {
        key = std::move(decoded.key);
      }
    }
    if (cut && start_ >= timedOutEnd_) {
      mode_ = Mode::Keys;  // the bytes after the cut start afresh
    }
    if (key) {
      return key;
    }
  }
  return std::nullopt;
}

// Skips the string bytes at the start of `pending`, up to and with the string's end.
// False while a lone ESC at the end of `pending` may yet become ST; once the wait has
// run out it is taken for an ST cut short, since a terminal's ESC is likelier there
// than a typed Esc.
bool KeyDecoder::skipString(std::string_view pending, bool timedOut) {
  const std::size_t stop = pending.find_first_of(StringStops);
  if (stop == std::string_view::npos) {
    start_ += pending.size();
    return true;
  }
  if (pending[stop] == Bel) {
    start_ += stop + 1;
  } else if (stop + 1 < pending.size()) {
    // ST belongs to the string; any other ESC begins the next key or sequence.
    start_ += pending[stop + 1] == StFinal ? stop + 2 : stop;
  } else if (timedOut) {
    start_ += stop + 1;
  } else {
    start_ += stop;
    return false;
  }
  mode_ = Mode::Keys;
  return true;
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
  if (start_ >= buffer_.size()) {
    return std::nullopt;
  }
  return start_ < timedOutEnd_ ? timedOutAt_ : lastArrival_ + pendingWait();
}

// How long `pending`, read in `mode`, waits for its next byte.
KeyDecoder::Millis KeyDecoder::waitFor(std::string_view pending, Mode mode) const {
  if (mode != Mode::Keys) {
    return SequenceWait;  // the rest of a string or of an over-long sequence
  }
  return !pending.empty() && surelyBegun(pending, charset_) ? SequenceWait : EscapeWait;
}

// How long the bytes not yet decoded wait, from the latest arrival.
KeyDecoder::Millis KeyDecoder::pendingWait() const {
  if (start_ < timedOutEnd_) {
    // Those after the cut start afresh.
    return waitFor(std::string_view(buffer_).substr(timedOutEnd_), Mode::Keys);
  }
  return waitFor(std::string_view(buffer_).substr(start_), mode_);
}

void KeyDecoder::compact() {
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
    timedOutEnd_ = 0;
  } else if (start_ >= CompactAfter) {
    buffer_.erase(0, start_);
    timedOutEnd_ = timedOutEnd_ > start_ ? timedOutEnd_ - start_ : 0;
    start_ = 0;
  }
}

}  // namespace seiler
