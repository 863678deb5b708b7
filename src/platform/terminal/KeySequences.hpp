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
  Csi,            // ESC [
  Ss3,            // ESC O
  LinuxFunction,  // ESC [ [, the Linux console's F1 to F5, with one final byte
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
};

// The key `sequence` stands for with `held` pressed besides (Alt, when an ESC came
// before it), or nullopt for a sequence that is no key.
std::optional<KeyText> keyOfSequence(const Sequence& sequence, Modifiers held);

// How many raw bytes follow `sequence` and belong to it: an X10 mouse report's three.
std::size_t rawBytesAfter(const Sequence& sequence);

// Whether `byte`, which the framing of CSI sequences takes for an intermediate byte,
// ends a CSI sequence after `parameters` as its final byte: rxvt's Shift ending '$'.
bool endsCsiSequence(std::string_view parameters, char byte);

// ESC and then the character `c`, not a sequence: mostly Alt with the character.
std::optional<KeyText> keyOfEscapedCharacter(char32_t c);

}  // namespace seiler
