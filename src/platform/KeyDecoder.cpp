#include "platform/KeyDecoder.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Cp437.hpp"

namespace seiler {
namespace {

constexpr unsigned char escByte = 0x1B;

// Longer than any key sequence; anything longer is noise and is dropped.
constexpr std::size_t maxSequence = 32;

// As in xterm's modifier parameter, which is one more than these bits.
enum Modifier : unsigned { shiftKey = 1, altKey = 2, ctrlKey = 4, metaKey = 8 };

enum class Status { key, needMore, drop };

struct Decoded {
  Status status;
  std::size_t length;  // bytes the key or the dropped noise takes
  KeyText key;
  bool unterminated = false;  // an over-long sequence dropped before its end arrived
};

Decoded needMore() { return {Status::needMore, 0, {}}; }
Decoded drop(std::size_t length) { return {Status::drop, length, {}}; }
Decoded key(std::size_t length, KeyText text) { return {Status::key, length, std::move(text)}; }
Decoded keyOrDrop(std::size_t length, std::optional<KeyText> text) {
  return text ? key(length, std::move(*text)) : drop(length);
}

KeyText character(unsigned code) { return KeyText(1, static_cast<char>(code)); }

// A key without a character code: its PC code plain and with each modifier.
struct NamedKey {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr NamedKey upKey{72, 72, 141, 152};
constexpr NamedKey downKey{80, 80, 145, 160};
constexpr NamedKey rightKey{77, 77, 116, 157};
constexpr NamedKey leftKey{75, 75, 115, 155};
constexpr NamedKey homeKey{71, 71, 119, 151};
constexpr NamedKey endKey{79, 79, 117, 159};
constexpr NamedKey pageUpKey{73, 73, 132, 153};
constexpr NamedKey pageDownKey{81, 81, 118, 161};
constexpr NamedKey insertKey{82, 82, 146, 162};
constexpr NamedKey deleteKey{83, 83, 147, 163};

constexpr NamedKey functionKey(int n) {
  if (n == 11) {
    return {133, 135, 137, 139};
  }
  if (n == 12) {
    return {134, 136, 138, 140};
  }
  const auto offset = static_cast<std::uint8_t>(n - 1);
  return {static_cast<std::uint8_t>(59 + offset), static_cast<std::uint8_t>(84 + offset),
          static_cast<std::uint8_t>(94 + offset), static_cast<std::uint8_t>(104 + offset)};
}

// Alt (or Meta) outranks Ctrl, which outranks Shift, as in the PC BIOS.
KeyText resolve(const NamedKey& named, unsigned modifiers) {
  if (modifiers & (altKey | metaKey)) {
    return extendedKey(named.alt);
  }
  if (modifiers & ctrlKey) {
    return extendedKey(named.ctrl);
  }
  return extendedKey(modifiers & shiftKey ? named.shift : named.plain);
}

std::optional<int> altScanCode(char32_t c) {
  static constexpr std::array<std::string_view, 3> rows = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::array<int, 3> firstCodes = {16, 30, 44};
  const char32_t lower = (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
  if (lower >= U'a' && lower <= U'z') {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const auto column = rows[row].find(static_cast<char>(lower));
      if (column != std::string_view::npos) {
        return firstCodes[row] + static_cast<int>(column);
      }
    }
  }
  if (c >= U'1' && c <= U'9') {
    return 120 + static_cast<int>(c - U'1');
  }
  switch (c) {
    case U'0':
      return 129;
    case U'-':
      return 130;
    case U'=':
      return 131;
    default:
      return std::nullopt;
  }
}

std::optional<KeyText> ctrlCode(char32_t c) {
  if (c >= U'a' && c <= U'z') {
    return character(static_cast<unsigned>(c - U'a' + 1));
  }
  if (c >= U'A' && c <= U'Z') {
    return character(static_cast<unsigned>(c - U'A' + 1));
  }
  switch (c) {
    case U' ':
    case U'@':
    case U'2':
      return extendedKey(3);
    case U'[':
      return character(27);
    case U'\\':
      return character(28);
    case U']':
      return character(29);
    case U'^':
    case U'6':
      return character(30);
    case U'_':
    case U'-':
      return character(31);
    default:
      return std::nullopt;
  }
}

// A character key with modifiers, whether typed plainly, after an ESC or reported
// by modifyOtherKeys or the CSI u form. nullopt when the combination has no code.
std::optional<KeyText> resolveCharacter(char32_t c, unsigned modifiers) {
  // Enter, Tab, Esc and Backspace keep their codes under Ctrl; Alt gives them none.
  const bool editingKey = c == 8 || c == 9 || c == 13 || c == 27 || c == 127;
  std::optional<KeyText> base;
  if (c == 0) {
    base = extendedKey(3);
  } else if (c == 8 || c == 127) {
    base = character(8);
  } else if (c == 9 && (modifiers & shiftKey)) {
    base = extendedKey(ScanCode::ShiftTab);
  } else if (c < 0x80) {
    // The CSI u form reports the unshifted letter along with Shift.
    const bool shiftedLetter = (modifiers & shiftKey) && c >= U'a' && c <= U'z';
    base = character(static_cast<unsigned>(shiftedLetter ? c - (U'a' - U'A') : c));
  } else if (const auto code = cp437CodeOfTypedCharacter(c); code && *code >= 0x80) {
    base = character(*code);
  }
  if (!base) {
    return std::nullopt;
  }
  std::optional<KeyText> ctrl = editingKey ? base : ctrlCode(c);
  if (modifiers & (altKey | metaKey)) {
    if (const auto alt = editingKey ? std::nullopt : altScanCode(c)) {
      return extendedKey(*alt);
    }
    if ((modifiers & ctrlKey) && ctrl) {
      return ctrl;
    }
    // Ctrl+Alt is often AltGr, which already chose the character.
    if (modifiers & (ctrlKey | metaKey)) {
      return base;
    }
    return std::nullopt;
  }
  if (modifiers & ctrlKey) {
    return ctrl;
  }
  return base;
}

struct Utf8 {
  Status status;
  std::size_t length;
  char32_t value;
};

// The UTF-8 character at the start of `s` (whose first byte is not ASCII). An
// invalid one is dropped up to the byte that broke it.
Utf8 decodeUtf8(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t value = 0;
  unsigned low = 0x80;  // the second byte's range excludes overlong forms and surrogates
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {Status::drop, 1, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) {
      return {Status::needMore, 0, 0};
    }
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte < low || byte > high) {
      return {Status::drop, i, 0};
    }
    value = (value << 6) | (byte & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  return {Status::key, length, value};
}

Decoded decodeTypedCharacter(std::string_view s, std::size_t prefix, bool timedOut,
                             unsigned modifiers) {
  const Utf8 utf8 = decodeUtf8(s.substr(prefix));
  switch (utf8.status) {
    case Status::needMore:
      return timedOut ? drop(s.size()) : needMore();
    case Status::drop:
      return drop(prefix + utf8.length);
    case Status::key:
      break;
  }
  return keyOrDrop(prefix + utf8.length, resolveCharacter(utf8.value, modifiers));
}

struct TildeKey {
  NamedKey named;
  unsigned modifiers;
};

std::optional<TildeKey> tildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return TildeKey{homeKey, 0};
    case 2:
      return TildeKey{insertKey, 0};
    case 3:
      return TildeKey{deleteKey, 0};
    case 4:
    case 8:
      return TildeKey{endKey, 0};
    case 5:
      return TildeKey{pageUpKey, 0};
    case 6:
      return TildeKey{pageDownKey, 0};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return TildeKey{functionKey(number - 10), 0};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return TildeKey{functionKey(number - 11), 0};
    case 23:
    case 24:
      // Also rxvt's and the Linux console's Shift-F1 and Shift-F2, which cannot be told apart.
      return TildeKey{functionKey(number - 12), 0};
    case 25:
    case 26:
      return TildeKey{functionKey(number - 22), shiftKey};  // F13, F14: Shift-F3, Shift-F4
    case 28:
    case 29:
      return TildeKey{functionKey(number - 23), shiftKey};
    case 31:
    case 32:
    case 33:
    case 34:
      return TildeKey{functionKey(number - 24), shiftKey};
    default:
      return std::nullopt;
  }
}

unsigned modifierBits(int parameter) {
  return parameter > 1 ? static_cast<unsigned>(parameter - 1) & 0x0Fu : 0u;
}

struct Sequence {
  char intro;  // '[' for CSI, 'O' for SS3
  char final;
  std::array<int, 3> parameters;  // 0 where absent
  std::size_t count;
};

std::optional<KeyText> keyOf(const Sequence& seq, unsigned modifiers) {
  const auto& p = seq.parameters;
  const bool csi = seq.intro == '[';
  switch (seq.final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
    case 'P':
    case 'Q':
    case 'R':
    case 'S': {
      // Modified keys always say 1 first; other values are reports such as a cursor position.
      if (seq.count >= 2 && p[0] != 1) {
        return std::nullopt;
      }
      static constexpr std::string_view finals = "ABCDHFPQRS";
      static constexpr std::array<NamedKey, 10> keys = {
          upKey,  downKey,        rightKey,       leftKey,        homeKey,
          endKey, functionKey(1), functionKey(2), functionKey(3), functionKey(4)};
      const auto named = keys[finals.find(seq.final)];
      // The old forms CSI 5D and SS3 5D carry the modifier as the only parameter.
      const int parameter = seq.count >= 2 ? p[1] : p[0];
      return resolve(named, modifiers | modifierBits(parameter));
    }
    case 'Z':
      return csi ? resolveCharacter(U'\t', modifiers | shiftKey | modifierBits(p[1]))
                 : std::nullopt;
    case '~': {
      if (!csi) {
        return std::nullopt;
      }
      if (p[0] == 27 && seq.count >= 3) {  // xterm's modifyOtherKeys
        return resolveCharacter(static_cast<char32_t>(p[2]), modifiers | modifierBits(p[1]));
      }
      const auto tilde = tildeKey(p[0]);
      if (!tilde) {
        return std::nullopt;
      }
      return resolve(tilde->named, modifiers | tilde->modifiers | modifierBits(p[1]));
    }
    case '^':
    case '$':
    case '@': {  // rxvt: Ctrl, Shift, Ctrl-Shift
      const auto tilde = csi && seq.count == 1 ? tildeKey(p[0]) : std::nullopt;
      if (!tilde) {
        return std::nullopt;
      }
      const unsigned added = seq.final == '^'   ? ctrlKey
                             : seq.final == '$' ? shiftKey
                                                : ctrlKey | shiftKey;
      return resolve(tilde->named, modifiers | tilde->modifiers | added);
    }
    case 'u':  // the CSI u form of kitty and tmux
      return csi && seq.count >= 1
                 ? resolveCharacter(static_cast<char32_t>(p[0]), modifiers | modifierBits(p[1]))
                 : std::nullopt;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt: Shift-arrows after CSI, Ctrl-arrows after SS3
      static constexpr std::array<NamedKey, 4> arrows = {upKey, downKey, rightKey, leftKey};
      return resolve(arrows[static_cast<std::size_t>(seq.final - 'a')],
                     modifiers | (csi ? shiftKey : ctrlKey));
    }
    default:
      break;
  }
  // The keypad in application mode.
  if (!csi && (seq.final == 'M' || seq.final == 'X' || (seq.final >= 'j' && seq.final <= 'y'))) {
    static constexpr std::string_view keypad = "*+,-./0123456789";
    const char32_t c = seq.final == 'M'   ? U'\r'
                       : seq.final == 'X' ? U'='
                                          : static_cast<char32_t>(keypad[seq.final - 'j']);
    return resolveCharacter(c, modifiers | modifierBits(seq.count >= 2 ? p[1] : p[0]));
  }
  return std::nullopt;
}

// A CSI or SS3 sequence at the start of `s`, whose first two bytes are ESC and
// '[' or 'O'. Anything it cannot read as a key is dropped whole.
Decoded decodeSequence(std::string_view s, bool timedOut, unsigned modifiers) {
  const char intro = s[1];
  const auto incomplete = [&] { return timedOut ? drop(s.size()) : needMore(); };
  if (intro == '[' && s.size() > 2 && s[2] == '[') {  // the Linux console's F1 to F5
    if (s.size() == 3) {
      return incomplete();
    }
    const char final = s[3];
    if (static_cast<unsigned char>(final) == escByte) {
      return drop(3);
    }
    if (final >= 'A' && final <= 'E') {
      return key(4, resolve(functionKey(final - 'A' + 1), modifiers));
    }
    return drop(4);
  }

  std::size_t i = 2;
  const auto inRange = [&](unsigned low, unsigned high) {
    const auto byte = static_cast<unsigned char>(s[i]);
    return byte >= low && byte <= high;
  };
  while (i < s.size() && inRange(0x30, 0x3F)) {
    ++i;
  }
  const std::string_view parameters = s.substr(2, i - 2);
  // rxvt ends Shift-modified keys with '$', elsewhere an intermediate byte.
  const bool rxvtShift = intro == '[' && i < s.size() && s[i] == '$' && !parameters.empty() &&
                         parameters.find_first_not_of("0123456789") == std::string_view::npos;
  if (!rxvtShift) {
    while (i < s.size() && inRange(0x20, 0x3F)) {
      ++i;
    }
  }
  if (i >= s.size()) {
    if (i > maxSequence) {
      return {Status::drop, s.size(), {}, true};
    }
    return incomplete();
  }
  const auto final = static_cast<unsigned char>(s[i]);
  if (!rxvtShift) {
    if (final == escByte) {  // a new sequence began: the interrupted one is lost
      return drop(i);
    }
    if (final < 0x40 || final > 0x7E) {
      return drop(i + 1);
    }
  }
  const std::size_t length = i + 1;
  const bool intermediates = !rxvtShift && i > 2 + parameters.size();
  if (length > maxSequence || intermediates) {
    return drop(length);
  }

  Sequence seq{intro, static_cast<char>(final), {}, 0};
  int value = 0;
  bool subParameter = false;
  for (const char c : parameters) {
    if (c >= '0' && c <= '9') {
      if (!subParameter) {
        value = std::min(value * 10 + (c - '0'), 99999);
      }
    } else if (c == ';') {
      if (seq.count < seq.parameters.size()) {
        seq.parameters[seq.count] = value;
      }
      ++seq.count;
      value = 0;
      subParameter = false;
    } else if (c == ':') {  // kitty's sub-parameters add nothing a PC key can show
      subParameter = true;
    } else {  // a private marker: mouse, focus and other reports
      return drop(length);
    }
  }
  if (!parameters.empty()) {
    if (seq.count < seq.parameters.size()) {
      seq.parameters[seq.count] = value;
    }
    ++seq.count;
  }

  // An X10 mouse report: three raw bytes follow.
  if (intro == '[' && final == 'M' && parameters.empty()) {
    return s.size() < length + 3 ? incomplete() : drop(length + 3);
  }
  return keyOrDrop(length, keyOf(seq, modifiers));
}

Decoded decodeEscape(std::string_view s, bool timedOut) {
  const KeyText esc = character(27);
  if (s.size() == 1) {
    return timedOut ? key(1, esc) : needMore();
  }
  const char second = s[1];
  if (second == '[' || second == 'O') {
    if (s.size() == 2) {
      return timedOut ? keyOrDrop(2, resolveCharacter(static_cast<char32_t>(second), altKey))
                      : needMore();
    }
    return decodeSequence(s, timedOut, 0);
  }
  if (static_cast<unsigned char>(second) == escByte) {
    const bool sequenceFollows = s.size() > 2 && (s[2] == '[' || s[2] == 'O');
    if (s.size() <= 3 && (s.size() == 2 || sequenceFollows)) {
      return timedOut ? key(1, esc) : needMore();
    }
    if (!sequenceFollows) {  // two Esc keys, or Esc and then an Alt key
      return key(1, esc);
    }
    Decoded inner = decodeSequence(s.substr(1), timedOut, altKey);
    if (inner.status != Status::needMore) {
      ++inner.length;
    }
    return inner;
  }
  if (second == '\t') {  // the Linux console's Shift-Tab
    return key(2, extendedKey(ScanCode::ShiftTab));
  }
  if (static_cast<unsigned char>(second) < 0x80) {
    return keyOrDrop(2, resolveCharacter(static_cast<char32_t>(second), altKey));
  }
  return decodeTypedCharacter(s, 1, timedOut, altKey);
}

// The first key in `s`, or how much of it is noise, or that it may be the start
// of a key. `timedOut` says no more bytes will join it.
Decoded decodeOne(std::string_view s, bool timedOut) {
  const auto first = static_cast<unsigned char>(s[0]);
  if (first == escByte) {
    return decodeEscape(s, timedOut);
  }
  if (first < 0x80) {
    return keyOrDrop(1, resolveCharacter(first, 0));
  }
  return decodeTypedCharacter(s, 0, timedOut, 0);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Millis now) {
  if (bytes.empty()) {
    return;
  }
  compact();
  if (now - lastArrival_ >= escapeWait) {
    discarding_ = false;
    if (start_ < buffer_.size()) {
      timedOutEnd_ = buffer_.size();
      timedOutArrival_ = lastArrival_;
    }
  }
  buffer_.append(bytes);
  lastArrival_ = now;
}

std::optional<KeyText> KeyDecoder::next(Millis now) {
  while (start_ < buffer_.size()) {
    if (discarding_) {
      const auto byte = static_cast<unsigned char>(buffer_[start_]);
      if (byte >= 0x20 && byte <= 0x7E) {
        ++start_;
      }
      discarding_ = byte >= 0x20 && byte <= 0x3F;
      continue;
    }
    const bool cut = start_ < timedOutEnd_;
    const std::size_t end = cut ? timedOutEnd_ : buffer_.size();
    const bool timedOut = cut || now - lastArrival_ >= escapeWait;
    Decoded decoded = decodeOne(std::string_view(buffer_).substr(start_, end - start_), timedOut);
    if (decoded.status == Status::needMore) {
      return std::nullopt;
    }
    start_ += decoded.length;
    discarding_ = decoded.unterminated && !cut;
    if (decoded.status == Status::key) {
      return std::move(decoded.key);
    }
  }
  return std::nullopt;
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
  if (start_ >= buffer_.size()) {
    return std::nullopt;
  }
  return (start_ < timedOutEnd_ ? timedOutArrival_ : lastArrival_) + escapeWait;
}

void KeyDecoder::compact() {
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
    timedOutEnd_ = 0;
  } else if (start_ >= 256) {
    buffer_.erase(0, start_);
    timedOutEnd_ = timedOutEnd_ > start_ ? timedOutEnd_ - start_ : 0;
    start_ = 0;
  }
}

}  // namespace seiler
