#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace seiler {

// Every control the program sends a terminal, each in one row: xterm's form, which
// every terminal the program runs on reads, written as terminfo writes it, and the
// terminfo capability whose string in an entry says whether that terminal takes the
// same. %pN%d is where a number goes; terminfo's arithmetic on it (%i, %{1}%-) is for
// terminfo's callers, since the program passes each number as it is written. %pN%c
// is a character the program has written itself, just before.
enum class Control {
  AlternateScreenOn,
  AlternateScreenOff,
  AutowrapOff,
  AutowrapOn,
  CursorHide,
  CursorShow,
  CursorStyle,  // DECSCUSR
  KeypadOn,
  KeypadOff,
  Bell,
  CarriageReturn,
  Backspace,
  LineFeed,
  ReverseIndex,
  CursorHome,
  CursorTo,  // CUP
  CursorUp,
  CursorDown,
  CursorForward,
  CursorBackward,
  CursorToColumn,  // CHA
  CursorToRow,     // VPA
  ClearScreen,
  EraseAbove,
  EraseBelow,
  EraseLineStart,
  EraseLineEnd,
  EraseCharacters,  // ECH
  RepeatCharacter,  // REP
  ScrollUp,         // SU
  ScrollDown,       // SD
  ScrollRegion,     // DECSTBM
  ScrollRegionReset,
  GraphicRendition,  // SGR
};

// How the numbers are written: all of them, or with trailing 1s left out, since
// xterm takes 1 for a number not given.
enum class Defaults { Written, LeftOut };

// How terminfo's string compares with the form: it is the form, or it begins with it
// and adds what the program does without (xterm's smcup also saves the title).
enum class TerminfoMatch { Exact, Prefix };

inline constexpr std::size_t MaxControlNumbers = 2;

// A form split at its numbers: the bytes before the first, between them, and after
// the last.
struct ControlParts {
  std::array<std::string_view, MaxControlNumbers + 1> literals{};
  std::size_t numbers = 0;
};

struct ControlRow {
  Control control;
  std::string_view terminfoName;  // empty where terminfo has no capability in this form
  std::string_view xtermForm;
  Defaults defaults = Defaults::Written;
  TerminfoMatch match = TerminfoMatch::Exact;
  ControlParts parts{};
};

namespace control_table {

// Splits a form; a form beyond what the table needs fails to compile.
consteval ControlParts partsOf(std::string_view form) {
  ControlParts parts;
  std::size_t literalStart = 0;
  std::size_t at = 0;
  while (at < form.size()) {
    if (form[at] != '%') {
      ++at;
      continue;
    }
    const std::string_view literal = form.substr(literalStart, at - literalStart);
    // A group of terminfo operations up to the one that prints: %d a number, %c a
    // character.
    for (;;) {
      if (at + 1 >= form.size() || form[at] != '%') throw "unfinished terminfo operation";
      const char operation = form[at + 1];
      at += 2;
      if (operation == 'p') {
        ++at;  // the parameter's digit
      } else if (operation == '{') {
        at = form.find('}', at) + 1;
      } else if (operation == 'd') {
        if (parts.numbers == MaxControlNumbers) throw "too many numbers";
        parts.literals[parts.numbers++] = literal;
        break;
      } else if (operation == 'c') {
        if (!literal.empty() || parts.numbers != 0) throw "a character only comes first";
        break;
      } else if (operation != 'i' && operation != '-') {
        throw "a terminfo operation the table has no use for";
      }
    }
    literalStart = at;
  }
  parts.literals[parts.numbers] = form.substr(literalStart);
  return parts;
}

consteval ControlRow row(Control control, std::string_view terminfoName, std::string_view xtermForm,
                         Defaults defaults = Defaults::Written,
                         TerminfoMatch match = TerminfoMatch::Exact) {
  return {control, terminfoName, xtermForm, defaults, match, partsOf(xtermForm)};
}

}  // namespace control_table

// In the order of Control.
inline constexpr auto ControlTable = [] {
  using enum Control;
  using enum Defaults;
  using control_table::row;
  const auto table = std::to_array<ControlRow>({
      row(AlternateScreenOn, "smcup", "\x1b[?1049h", Written, TerminfoMatch::Prefix),
      row(AlternateScreenOff, "rmcup", "\x1b[?1049l", Written, TerminfoMatch::Prefix),
      row(AutowrapOff, "rmam", "\x1b[?7l"),
      row(AutowrapOn, "smam", "\x1b[?7h"),
      row(CursorHide, "civis", "\x1b[?25l"),
      // terminfo's cnorm also stops the cursor blinking, which the shape says.
      row(CursorShow, "", "\x1b[?25h"),
      row(CursorStyle, "Ss", "\x1b[%p1%d q"),
      row(KeypadOn, "smkx", "\x1b[?1h\x1b="),
      row(KeypadOff, "rmkx", "\x1b[?1l\x1b>"),
      row(Bell, "bel", "\a"),
      row(CarriageReturn, "cr", "\r"),
      row(Backspace, "cub1", "\b"),
      row(LineFeed, "ind", "\n"),
      row(ReverseIndex, "ri", "\x1bM"),
      row(CursorHome, "home", "\x1b[H"),
      row(CursorTo, "cup", "\x1b[%i%p1%d;%p2%dH", LeftOut),
      row(CursorUp, "cuu", "\x1b[%p1%dA", LeftOut),
      row(CursorDown, "cud", "\x1b[%p1%dB", LeftOut),
      row(CursorForward, "cuf", "\x1b[%p1%dC", LeftOut),
      row(CursorBackward, "cub", "\x1b[%p1%dD", LeftOut),
      row(CursorToColumn, "hpa", "\x1b[%i%p1%dG", LeftOut),
      row(CursorToRow, "vpa", "\x1b[%i%p1%dd", LeftOut),
      row(ClearScreen, "", "\x1b[2J"),
      row(EraseAbove, "", "\x1b[1J"),
      row(EraseBelow, "ed", "\x1b[J"),
      row(EraseLineStart, "el1", "\x1b[1K"),
      row(EraseLineEnd, "el", "\x1b[K"),
      row(EraseCharacters, "ech", "\x1b[%p1%dX", LeftOut),
      row(RepeatCharacter, "rep", "%p1%c\x1b[%p2%{1}%-%db", LeftOut),
      row(ScrollUp, "indn", "\x1b[%p1%dS", LeftOut),
      row(ScrollDown, "rin", "\x1b[%p1%dT", LeftOut),
      row(ScrollRegion, "csr", "\x1b[%i%p1%d;%p2%dr"),
      row(ScrollRegionReset, "", "\x1b[r"),
      // terminfo's sgr and setaf speak of attributes, not of SGR's numbers.
      row(GraphicRendition, "", "\x1b[%p1%dm"),
  });
  for (std::size_t at = 0; at < table.size(); ++at) {
    if (table[at].control != static_cast<Control>(at)) throw "the table is out of order";
  }
  return table;
}();

constexpr const ControlRow& controlRow(Control control) {
  return ControlTable[static_cast<std::size_t>(control)];
}

// The bytes of a control that takes no numbers.
consteval std::string_view controlBytes(Control control) {
  const ControlRow& row = controlRow(control);
  if (row.parts.numbers != 0) throw "this control takes numbers";
  return row.xtermForm;
}

using ControlNumbers = std::array<int, MaxControlNumbers>;

// Room for any control with its numbers: CUP with two ints is the longest.
inline constexpr std::size_t ControlCapacity = 32;

// Writes `control` with `numbers` (as many as its form has, the rest 0) at `at`;
// returns where its bytes end. The control is a template argument so that its bytes
// are constants where it is written: cursor moves are weighed many times a frame.
template <Control control>
constexpr char* writeControl(char* at, ControlNumbers numbers = {}) {
  constexpr ControlParts parts = controlRow(control).parts;
  const auto writeLiteral = [&](std::string_view literal) {
    for (char c : literal) *at++ = c;
  };
  const auto writeNumber = [&](int value) {
    char digits[10];  // the most an unsigned int has
    std::size_t count = 0;
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *at++ = '-';
    while (count != 0) *at++ = digits[--count];
  };
  std::size_t written = parts.numbers;
  if constexpr (controlRow(control).defaults == Defaults::LeftOut) {
    while (written != 0 && numbers[written - 1] == 1) --written;
  }
  writeLiteral(parts.literals[0]);
  for (std::size_t index = 0; index < written; ++index) {
    if (index != 0) writeLiteral(parts.literals[index]);
    writeNumber(numbers[index]);
  }
  if constexpr (parts.numbers != 0) writeLiteral(parts.literals[parts.numbers]);
  return at;
}

namespace control_table {

using Writer = char* (*)(char*, ControlNumbers);

template <std::size_t... index>
constexpr std::array<Writer, sizeof...(index)> writersOf(std::index_sequence<index...>) {
  return {&writeControl<static_cast<Control>(index)>...};
}

// Control's writers, in its order.
inline constexpr auto Writers = writersOf(std::make_index_sequence<ControlTable.size()>{});

}  // namespace control_table

// The same for a control chosen as the program runs.
constexpr char* writeControl(char* at, Control control, ControlNumbers numbers) {
  return control_table::Writers[static_cast<std::size_t>(control)](at, numbers);
}

// The bytes of a control, held by value.
struct ControlBytes {
  std::array<char, ControlCapacity> bytes{};
  std::size_t length = 0;

  constexpr std::string_view view() const { return {bytes.data(), length}; }
};

// A control whose numbers are known when the program is built, in static storage.
template <Control control, int... numbers>
inline constexpr ControlBytes FixedControl = [] {
  ControlBytes fixed;
  const char* end = writeControl<control>(fixed.bytes.data(), {numbers...});
  fixed.length = static_cast<std::size_t>(end - fixed.bytes.data());
  return fixed;
}();

}  // namespace seiler
