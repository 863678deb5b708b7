#include "console/LineEditor.hpp"

#include <algorithm>

#include "platform/ProgramEnd.hpp"

namespace seiler {

namespace {

// Control characters that go into the line like printable ones:
// Ctrl-A, Ctrl-D, Ctrl-O, Ctrl-P, Ctrl-Q, Ctrl-S and Ctrl-V to Ctrl-Z.
bool isLineCharacter(const KeyText& key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  switch (code) {
    case 1:
    case 4:
    case 15:
    case 16:
    case 17:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return true;
    default:
      return code >= 32;
  }
}

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Keys that have no role here and say so with the bell.
bool soundsBell(const KeyText& key) {
  if (key.size() == 1) {
    const auto code = static_cast<unsigned char>(key[0]);
    return code == 7 || code == 12 || code == 30 || code == 31;  // Ctrl-G, L, ^, _
  }
  if (!isExtendedKey(key)) return false;
  const int scan = scanCodeOf(key);
  return scan == 72 || scan == 80 || scan == 73 || scan == 81  // Up, Down, PgUp, PgDn
         || scan == 15                                         // Shift-Tab
         || scan == 119 || scan == 132 || scan == 118          // Ctrl-Home, Ctrl-PgUp/PgDn
         || scan == 114                                        // Ctrl-PrintScreen
         || (scan >= 84 && scan <= 113)                        // Shift, Ctrl, Alt with F1-F10
         || (scan >= 135 && scan <= 140)                       // ... and with F11, F12
         || (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
         (scan >= 44 && scan <= 50)        // Alt with a letter
         || (scan >= 120 && scan <= 131);  // Alt with a digit, minus or equals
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
  for (std::size_t i = 0; i < 7; ++i) {
    const ScreenPosition at = visiblePosition(line_.size() + i);
    console_.locate(at.row, at.column);
    console_.write(std::string_view("*Break*" + i, 1));
  }
  throw ProgramEnd{0, "*Break*\n"};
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
  // The editing keys, by their control character or scan code.
  const bool extended = isExtendedKey(key);
  const int code = extended ? 256 + scanCodeOf(key) : static_cast<unsigned char>(key[0]);
  constexpr int Ext = 256;
  switch (code) {
    case 13:  // Enter
      insert_ = false;
      return Outcome::Finished;
    case 3:  // Ctrl-C
      breakProgram();
    case 8:  // Backspace
      if (position_ > 0) {
        --position_;
        return erase(position_, position_ + 1);
      }
      return erase(0, std::min<std::size_t>(1, line_.size()));
    case Ext + 83:  // Del
      return erase(position_, std::min(position_ + 1, line_.size()));
    case 27:  // Esc
    case 21:  // Ctrl-U
      insert_ = false;
      position_ = 0;
      return erase(0, line_.size());
    case Ext + 117:  // Ctrl-End
    case 5:          // Ctrl-E
      insert_ = false;
      return erase(position_, line_.size());
    case Ext + 75:  // Left
    case 29:        // Ctrl-]
      insert_ = false;
      if (position_ > 0) --position_;
      return Outcome::Unchanged;
    case Ext + 77:  // Right
    case 28:        // Ctrl-backslash
      insert_ = false;
      if (position_ < line_.size()) {
        ++position_;
        return Outcome::Unchanged;
      }
      return typeCharacters(" ");
    case Ext + 71:  // Home
    case 11:        // Ctrl-K
      insert_ = false;
      position_ = 0;
      return Outcome::Unchanged;
    case Ext + 79:  // End
    case 14:        // Ctrl-N
      insert_ = false;
      position_ = line_.size();
      return Outcome::Unchanged;
    case Ext + 115:  // Ctrl-Left: the start of the previous word
    case 2:          // Ctrl-B
      insert_ = false;
      while (position_ > 0 && !isWordCharacter(line_[position_ - 1])) --position_;
      while (position_ > 0 && isWordCharacter(line_[position_ - 1])) --position_;
      return Outcome::Unchanged;
    case Ext + 116:  // Ctrl-Right: the start of the next word, or the end
    case 6:          // Ctrl-F
      insert_ = false;
      while (position_ < line_.size() && isWordCharacter(line_[position_])) ++position_;
      while (position_ < line_.size() && !isWordCharacter(line_[position_])) ++position_;
      return Outcome::Unchanged;
    case 9:  // Tab: stops every 8 characters from the start of the line
      return typeCharacters(std::string(8 - position_ % 8, ' '));
    case Ext + 82:  // Ins
    case 18:        // Ctrl-R
      insert_ = !insert_;
      return Outcome::Unchanged;
    case 10:  // Ctrl-J
      insert_ = false;
      return Outcome::Unchanged;
    default:  // F1 to F10 and every other key without a character
      return Outcome::Unchanged;
  }
}

std::string readLine(TextConsole& console) { return LineEditor(console).readLine(); }

}  // namespace seiler
