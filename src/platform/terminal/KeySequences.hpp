#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/device/KeyCodes.hpp"
#include "platform/device/PcKeys.hpp"

namespace seiler {

// Which bytes mean which key on which terminal: xterm, VTE, rxvt, the Linux console,
// screen, tmux, PuTTY and st, in normal and keypad mode, xterm's modifyOtherKeys and
// the CSI u form. KeyDecoder frames the bytes; this says what a framed sequence means.

enum class Intro {
  Csi,  // ESC [
  Ss3,  // ESC O
};

// The most parameters a key sequence has: modifyOtherKeys' 27;modifier;character.
inline constexpr std::size_t MaxParameters = 3;

// A CSI or SS3 sequence, framed.
struct Sequence {
  Intro intro;
  char final;
  std::array<int, MaxParameters> parameters{};  // 0 where absent
  std::size_t count = 0;                        // parameters given, kept or not
  bool privateMarker = false;                   // a '<', '=', '>' or '?' among them
  char secondFinal = 0;  // the final byte after the first, where the form has one
};

// What follows a sequence's final byte and belongs to it.
struct SequenceTail {
  std::size_t rawBytes = 0;  // bytes of any value, such as an X10 mouse report's three
  bool secondFinal = false;  // one more final byte, as the Linux console's F1 to F5 have
};

// The key `sequence` stands for with `held` pressed besides (Alt, when an ESC came
// before it), or nullopt for a sequence that is no key.
std::optional<KeyText> keyOfSequence(const Sequence& sequence, Modifiers held);

// What follows `sequence`, whose second final byte is not yet read, and belongs to it.
SequenceTail tailAfter(const Sequence& sequence);

// Whether `byte`, which the framing of CSI sequences takes for an intermediate byte,
// ends a CSI sequence after `parameters` as its final byte: rxvt's Shift ending '$'.
bool endsCsiSequence(std::string_view parameters, char byte);

// ESC and then the character `c`, not a sequence: mostly Alt with the character.
std::optional<KeyText> keyOfEscapedCharacter(char32_t c);

}  // namespace seiler
