#include "console/LineEditor.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/device/ProgramEnd.hpp"

namespace seiler {

namespace {

using enum ScanCode;

// Control characters that go into the line like printable ones.
constexpr auto LineControlCodes = std::to_array<ControlCode>(
    {ControlCode::CtrlA, ControlCode::CtrlD, ControlCode::CtrlO, ControlCode::CtrlP,
     ControlCode::CtrlQ, ControlCode::CtrlS, ControlCode::CtrlV, ControlCode::CtrlW,
     ControlCode::CtrlX, ControlCode::CtrlY, ControlCode::CtrlZ});

// Keys that have no role here and say so with the bell.
constexpr auto BellControlCodes = std::to_array<ControlCode>(
    {ControlCode::CtrlG, ControlCode::CtrlL, ControlCode::CtrlCaret, ControlCode::CtrlUnderscore});

// clang-format off
constexpr auto BellScanCodes = std::to_array<ScanCode>({
    // Up, Down and the page keys
    Up, Down, PageUp, PageDown,
    // Shift-Tab
    ShiftTab,
    // Ctrl with Home and the page keys, and Ctrl-PrintScreen
    CtrlHome, CtrlPageUp, CtrlPageDown, CtrlPrintScreen,
    // Shift, Ctrl and Alt with a function key
    ShiftF1, ShiftF2, ShiftF3, ShiftF4, ShiftF5, ShiftF6, ShiftF7, ShiftF8, ShiftF9, ShiftF10,
    ShiftF11, ShiftF12,
    CtrlF1, CtrlF2, CtrlF3, CtrlF4, CtrlF5, CtrlF6, CtrlF7, CtrlF8, CtrlF9, CtrlF10,
    CtrlF11, CtrlF12,
    AltF1, AltF2, AltF3, AltF4, AltF5, AltF6, AltF7, AltF8, AltF9, AltF10, AltF11, AltF12,
    // Alt with a letter
    AltQ, AltW, AltE, AltR, AltT, AltY, AltU, AltI, AltO, AltP,
    AltA, AltS, AltD, AltF, AltG, AltH, AltJ, AltK, AltL,
    AltZ, AltX, AltC, AltV, AltB, AltN, AltM,
    // Alt with a digit, minus or equals
    Alt1, Alt2, Alt3, Alt4, Alt5, Alt6, Alt7, Alt8, Alt9, Alt0, AltMinus, AltEquals,
});
// clang-format on

// Codes from the space on are characters of the line.
constexpr unsigned char FirstPrintable = ' ';

// Tab moves to the next multiple of this many characters from the start of the line.
constexpr std::size_t TabStop = 8;

constexpr std::string_view BreakText = "*Break*";

template <typename Code, std::size_t N>
bool contains(const std::array<Code, N>& codes, Code code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

ControlCode controlCodeOf(const KeyText& key) { return static_cast<ControlCode>(key[0]); }

bool isLineCharacter(const KeyText& key) {
  if (key.size() != 1) return false;
  return static_cast<unsigned char>(key[0]) >= FirstPrintable ||
         contains(LineControlCodes, controlCodeOf(key));
}

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool soundsBell(const KeyText& key) {
  if (key.size() == 1) return contains(BellControlCodes, controlCodeOf(key));
  return isExtendedKey(key) && contains(BellScanCodes, scanCodeOf(key));
}

// What an editing key does.
enum class Edit {
  Finish,
  Break,
  EraseBefore,
  EraseAt,
  EraseLine,
  EraseToEnd,
  Left,
  Right,
  Home,
  End,
  PreviousWord,
  NextWord,
  Tab,
  ToggleInsert,
  EndInsert,
};

// The editing keys by scan code and by control character; many have both.
std::optional<Edit> editOf(const KeyText& key) {
  if (isExtendedKey(key)) {
    switch (scanCodeOf(key)) {
      case Delete:
        return Edit::EraseAt;
      case CtrlEnd:
        return Edit::EraseToEnd;
      case Left:
        return Edit::Left;
      case Right:
        return Edit::Right;
      case Home:
        return Edit::Home;
      case End:
        return Edit::End;
      case CtrlLeft:
        return Edit::PreviousWord;
      case CtrlRight:
        return Edit::NextWord;
      case Insert:
        return Edit::ToggleInsert;
      default:  // F1 to F10 and every other key without a character
        return std::nullopt;
    }
  }
  if (key.size() != 1) return std::nullopt;
  switch (controlCodeOf(key)) {
    case ControlCode::Enter:
      return Edit::Finish;
    case ControlCode::CtrlC:
      return Edit::Break;
    case ControlCode::Backspace:
      return Edit::EraseBefore;
    case ControlCode::Esc:
    case ControlCode::CtrlU:
      return Edit::EraseLine;
    case ControlCode::CtrlE:
      return Edit::EraseToEnd;
    case ControlCode::CtrlRightBracket:
      return Edit::Left;
    case ControlCode::CtrlBackslash:
      return Edit::Right;
    case ControlCode::CtrlK:
      return Edit::Home;
    case ControlCode::CtrlN:
      return Edit::End;
    case ControlCode::CtrlB:
      return Edit::PreviousWord;
    case ControlCode::CtrlF:
      return Edit::NextWord;
    case ControlCode::Tab:
      return Edit::Tab;
    case ControlCode::CtrlR:
      return Edit::ToggleInsert;
    case ControlCode::CtrlJ:
      return Edit::EndInsert;
    default:
      return std::nullopt;
  }
}

constexpr long Columns = ScreenColumns;

}  // namespace

LineEditor::LineEditor(TextConsole& console)
    : console_(console), origin_((console.row() - 1) * Columns + (console.column() - 1)) {}

LineEditor::ScreenPosition LineEditor::visiblePosition(std::size_t index) {
  long cell = origin_ + static_cast<long>(index);
  while (cell / Columns + 1 > TextConsole::TextWindowRows) {
    console_.locate(TextConsole::TextWindowRows, 1);
    console_.newLine();  // on row 24 this scrolls the text window
    origin_ -= Columns;
    cell -= Columns;
  }
  return ScreenPosition{static_cast<int>(cell / Columns) + 1, static_cast<int>(cell % Columns) + 1};
}

void LineEditor::echoFrom(std::size_t index) {
  const std::size_t end = std::max(echoed_, line_.size());
  for (std::size_t i = index; i < end; ++i) {
    const ScreenPosition at = visiblePosition(i);
    if (at.row < 1) continue;  // scrolled off the top
    console_.locate(at.row, at.column);
    console_.write(std::string_view(i < line_.size() ? &line_[i] : " ", 1));
  }
  echoed_ = line_.size();
}

void LineEditor::placeCursor() {
  const ScreenPosition at = visiblePosition(position_);
  console_.locate(std::max(at.row, 1), at.column);
}

std::string LineEditor::readLine() {
  for (;;) {
    KeyText key;
    if (!pendingKey_.empty()) {
      key = std::move(pendingKey_);
      pendingKey_.clear();
    } else {
      placeCursor();
      console_.showCursor(insert_ ? CursorShape::HalfBlock : CursorShape::Underline);
      key = console_.waitKey();
      console_.hideCursor();
    }
    const Outcome outcome = handleKey(key);
    if (outcome == Outcome::Changed) echoFrom(changedFrom_);
    if (outcome == Outcome::Finished) {
      placeCursor();
      return line_;
    }
  }
}

void LineEditor::collectTypeAhead(std::string& characters) {
  while (characters.size() < TypeAheadGroup) {
    KeyText next = console_.pollKey();
    if (next.empty()) return;
    if (!isLineCharacter(next)) {
      pendingKey_ = std::move(next);
      return;
    }
    characters += next;
  }
}

LineEditor::Outcome LineEditor::typeCharacters(const std::string& characters) {
  const std::size_t length = insert_ ? line_.size() + characters.size()
                                     : std::max(line_.size(), position_ + characters.size());
  if (length > MaxLength) {
    console_.bell();
    return Outcome::Unchanged;
  }
  if (insert_) {
    line_.insert(position_, characters);
  } else {
    line_.replace(position_, std::min(characters.size(), line_.size() - position_), characters);
  }
  changedFrom_ = position_;
  position_ += characters.size();
  return Outcome::Changed;
}

LineEditor::Outcome LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) return Outcome::Unchanged;
  line_.erase(from, to - from);
  changedFrom_ = from;
  return Outcome::Changed;
}

void LineEditor::breakProgram() {
  position_ = line_.size();
  const std::string_view shown = console_.text(BreakText);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ScreenPosition at = visiblePosition(line_.size() + i);
    console_.locate(at.row, at.column);
    console_.write(shown.substr(i, 1));
  }
  throw ProgramEnd{0, std::string(shown) + "\n"};
}

LineEditor::Outcome LineEditor::handleKey(const KeyText& key) {
  if (isLineCharacter(key)) {
    std::string characters = key;
    collectTypeAhead(characters);
    return typeCharacters(characters);
  }
  if (soundsBell(key)) {
    console_.bell();
    return Outcome::Unchanged;
  }
  const std::optional<Edit> edit = editOf(key);
  if (!edit) return Outcome::Unchanged;
  switch (*edit) {
    case Edit::Finish:
      insert_ = false;
      return Outcome::Finished;
    case Edit::Break:
      breakProgram();
    case Edit::EraseBefore:
      if (position_ > 0) {
        --position_;
        return erase(position_, position_ + 1);
      }
      return erase(0, std::min<std::size_t>(1, line_.size()));
    case Edit::EraseAt:
      return erase(position_, std::min(position_ + 1, line_.size()));
    case Edit::EraseLine:
      insert_ = false;
      position_ = 0;
      return erase(0, line_.size());
    case Edit::EraseToEnd:
      insert_ = false;
      return erase(position_, line_.size());
    case Edit::Left:
      insert_ = false;
      if (position_ > 0) --position_;
      return Outcome::Unchanged;
    case Edit::Right:
      insert_ = false;
      if (position_ < line_.size()) {
        ++position_;
        return Outcome::Unchanged;
      }
      return typeCharacters(" ");
    case Edit::Home:
      insert_ = false;
      position_ = 0;
      return Outcome::Unchanged;
    case Edit::End:
      insert_ = false;
      position_ = line_.size();
      return Outcome::Unchanged;
    case Edit::PreviousWord:  // the start of the previous word
      insert_ = false;
      while (position_ > 0 && !isWordCharacter(line_[position_ - 1])) --position_;
      while (position_ > 0 && isWordCharacter(line_[position_ - 1])) --position_;
      return Outcome::Unchanged;
    case Edit::NextWord:  // the start of the next word, or the end
      insert_ = false;
      while (position_ < line_.size() && isWordCharacter(line_[position_])) ++position_;
      while (position_ < line_.size() && !isWordCharacter(line_[position_])) ++position_;
      return Outcome::Unchanged;
    case Edit::Tab:
      return typeCharacters(std::string(TabStop - position_ % TabStop, ' '));
    case Edit::ToggleInsert:
      insert_ = !insert_;
      return Outcome::Unchanged;
    case Edit::EndInsert:
      insert_ = false;
      return Outcome::Unchanged;
  }
  return Outcome::Unchanged;
}

std::string readLine(TextConsole& console) { return LineEditor(console).readLine(); }

}  // namespace seiler
