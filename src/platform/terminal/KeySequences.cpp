#include "platform/terminal/KeySequences.hpp"

#include <algorithm>
#include <array>

namespace seiler {
namespace {

// The row of `rows` whose `field` is `value`, or nullptr.
template <typename Row, std::size_t N, typename Field, typename Value>
const Row* findRow(const std::array<Row, N>& rows, Field Row::*field, const Value& value) {
  const auto found = std::ranges::find(rows, value, field);
  return found == rows.end() ? nullptr : &*found;
}

struct FinalKey {
  char final;
  NamedKey key;
};

// CSI or SS3 and a letter; a modifier comes as "1;m" or, in old forms such as
// CSI 5D, as the only parameter.
constexpr auto LetterKeys = std::to_array<FinalKey>({
    {'A', NamedKey::Up},
    {'B', NamedKey::Down},
    {'C', NamedKey::Right},
    {'D', NamedKey::Left},
    {'H', NamedKey::Home},
    {'F', NamedKey::End},
    {'P', NamedKey::F1},
    {'Q', NamedKey::F2},
    {'R', NamedKey::F3},
    {'S', NamedKey::F4},
});

struct TildeKey {
  int number;
  NamedKey key;
  Modifiers added = NoModifiers;
};

// CSI n ~; a modifier comes as "n;m".
constexpr auto TildeKeys = std::to_array<TildeKey>({
    {1, NamedKey::Home},
    {2, NamedKey::Insert},
    {3, NamedKey::Delete},
    {4, NamedKey::End},
    {5, NamedKey::PageUp},
    {6, NamedKey::PageDown},
    {7, NamedKey::Home},  // rxvt
    {8, NamedKey::End},   // rxvt
    {11, NamedKey::F1},   // 11 to 14: rxvt and PuTTY
    {12, NamedKey::F2},
    {13, NamedKey::F3},
    {14, NamedKey::F4},
    {15, NamedKey::F5},
    {17, NamedKey::F6},
    {18, NamedKey::F7},
    {19, NamedKey::F8},
    {20, NamedKey::F9},
    {21, NamedKey::F10},
    // Also rxvt's and the Linux console's Shift-F1 and Shift-F2, which send the same.
    {23, NamedKey::F11},
    {24, NamedKey::F12},
    // F13 to F20 of the VT220 family, whose Shift-F3 to Shift-F10 they are.
    {25, NamedKey::F3, WithShift},
    {26, NamedKey::F4, WithShift},
    {28, NamedKey::F5, WithShift},
    {29, NamedKey::F6, WithShift},
    {31, NamedKey::F7, WithShift},
    {32, NamedKey::F8, WithShift},
    {33, NamedKey::F9, WithShift},
    {34, NamedKey::F10, WithShift},
});

struct Ending {
  char final;
  Modifiers added;
};

// rxvt ends a tilde key's sequence in '^' with Ctrl, '$' with Shift and '@' with both.
constexpr auto RxvtEndings = std::to_array<Ending>({
    {'^', WithCtrl},
    {'$', WithShift},
    {'@', WithCtrl | WithShift},
});

// rxvt: Shift-arrows are CSI a to d, Ctrl-arrows SS3 a to d.
constexpr auto RxvtArrows = std::to_array<FinalKey>({
    {'a', NamedKey::Up},
    {'b', NamedKey::Down},
    {'c', NamedKey::Right},
    {'d', NamedKey::Left},
});

struct PlainCsiKey {
  char final;
  std::size_t count;  // the parameters the sequence has: none, or exactly `parameter`
  int parameter;
  NamedKey key;
  Modifiers added = NoModifiers;
};

// st with keypad mode off. No other key sends these; CSI 1;2P and the like stay F1.
constexpr auto StKeys = std::to_array<PlainCsiKey>({
    {'P', 0, 0, NamedKey::Delete},
    {'h', 1, 4, NamedKey::Insert},
    {'l', 1, 4, NamedKey::Insert, WithShift},
});

struct KeypadKey {
  char final;
  char32_t character;
};

// SS3 and a key of the numeric keypad in application mode: the character it types.
constexpr auto KeypadKeys = std::to_array<KeypadKey>({
    {'M', static_cast<char32_t>(ControlCode::Enter)},
    {'X', U'='},
    {'j', U'*'},
    {'k', U'+'},
    {'l', U','},
    {'m', U'-'},
    {'n', U'.'},
    {'o', U'/'},
    {'p', U'0'},
    {'q', U'1'},
    {'r', U'2'},
    {'s', U'3'},
    {'t', U'4'},
    {'u', U'5'},
    {'v', U'6'},
    {'w', U'7'},
    {'x', U'8'},
    {'y', U'9'},
});

// The Linux console's F1 to F5: CSI [ and a letter, its second final byte.
constexpr auto LinuxFunctionKeys = std::to_array<FinalKey>({
    {'A', NamedKey::F1},
    {'B', NamedKey::F2},
    {'C', NamedKey::F3},
    {'D', NamedKey::F4},
    {'E', NamedKey::F5},
});

// xterm's modifyOtherKeys reports a character key as CSI 27;modifier;character ~.
constexpr int ModifyOtherKeys = 27;

struct TailForm {
  char final;
  SequenceTail tail;
};

// CSI sequences without parameters that go on past their final byte.
constexpr auto TailForms = std::to_array<TailForm>({
    {'M', {.rawBytes = 3}},        // an X10 mouse report: button, column and row
    {'[', {.secondFinal = true}},  // the Linux console's F1 to F5
});

// xterm's modifier parameter is one more than the sum of these; higher bits (Caps
// Lock, Num Lock) add nothing a PC key can show.
constexpr int XtermShift = 1;
constexpr int XtermAlt = 2;
constexpr int XtermCtrl = 4;
constexpr int XtermMeta = 8;

Modifiers xtermModifiers(int parameter) {
  if (parameter <= 1) return NoModifiers;
  const int bits = parameter - 1;
  return {(bits & XtermShift) != 0, (bits & XtermCtrl) != 0, (bits & XtermAlt) != 0,
          (bits & XtermMeta) != 0};
}

char32_t characterOf(int parameter) { return static_cast<char32_t>(parameter); }

std::optional<KeyText> csiKey(const Sequence& s, Modifiers held) {
  const auto& p = s.parameters;
  if (s.final == 'Z') {  // Shift-Tab
    return characterKeyText(static_cast<char32_t>(ControlCode::Tab),
                            held | WithShift | xtermModifiers(p[1]));
  }
  if (s.final == 'u') {  // the CSI u form of kitty and tmux: character;modifier
    if (s.count == 0) return std::nullopt;
    return characterKeyText(characterOf(p[0]), held | xtermModifiers(p[1]));
  }
  if (s.final == '~') {
    if (p[0] == ModifyOtherKeys && s.count >= 3) {
      return characterKeyText(characterOf(p[2]), held | xtermModifiers(p[1]));
    }
    const TildeKey* tilde = findRow(TildeKeys, &TildeKey::number, p[0]);
    if (!tilde) return std::nullopt;
    return namedKeyText(tilde->key, held | tilde->added | xtermModifiers(p[1]));
  }
  if (const Ending* ending = findRow(RxvtEndings, &Ending::final, s.final)) {
    const TildeKey* tilde = s.count == 1 ? findRow(TildeKeys, &TildeKey::number, p[0]) : nullptr;
    if (!tilde) return std::nullopt;
    return namedKeyText(tilde->key, held | tilde->added | ending->added);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyText> keyOfSequence(const Sequence& s, Modifiers held) {
  if (s.secondFinal != 0) {
    const FinalKey* row = findRow(LinuxFunctionKeys, &FinalKey::final, s.secondFinal);
    if (!row) return std::nullopt;
    return namedKeyText(row->key, held);
  }
  if (s.privateMarker) return std::nullopt;  // mouse, focus and other reports
  const bool csi = s.intro == Intro::Csi;
  const auto& p = s.parameters;
  if (csi) {
    for (const PlainCsiKey& row : StKeys) {
      if (row.final == s.final && row.count == s.count && row.parameter == p[0]) {
        return namedKeyText(row.key, held | row.added);
      }
    }
  }
  if (const FinalKey* row = findRow(LetterKeys, &FinalKey::final, s.final)) {
    // Modified keys always say 1 first; other values are reports such as a cursor position.
    if (s.count >= 2 && p[0] != 1) return std::nullopt;
    return namedKeyText(row->key, held | xtermModifiers(s.count >= 2 ? p[1] : p[0]));
  }
  if (const FinalKey* row = findRow(RxvtArrows, &FinalKey::final, s.final)) {
    return namedKeyText(row->key, held | (csi ? WithShift : WithCtrl));
  }
  if (csi) return csiKey(s, held);
  if (const KeypadKey* row = findRow(KeypadKeys, &KeypadKey::final, s.final)) {
    return characterKeyText(row->character, held | xtermModifiers(s.count >= 2 ? p[1] : p[0]));
  }
  return std::nullopt;
}

SequenceTail tailAfter(const Sequence& s) {
  if (s.intro != Intro::Csi || s.count != 0) return {};
  const TailForm* form = findRow(TailForms, &TailForm::final, s.final);
  return form ? form->tail : SequenceTail{};
}

bool endsCsiSequence(std::string_view parameters, char byte) {
  return findRow(RxvtEndings, &Ending::final, byte) && !parameters.empty() &&
         parameters.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<KeyText> keyOfEscapedCharacter(char32_t c) {
  if (c == static_cast<char32_t>(ControlCode::Tab)) {  // the Linux console's Shift-Tab
    return extendedKey(ScanCode::ShiftTab);
  }
  return characterKeyText(c, WithAlt);
}

}  // namespace seiler
