#pragma once

#include <cstddef>
#include <string>

#include "console/TextConsole.hpp"

namespace seiler {

// The line editor of numeric input: one line of up to 255 characters, echoed from
// the print cursor on, across rows and scrolling with the text window.
class LineEditor {
 public:
  static constexpr std::size_t MaxLength = 255;
  // Keys typed faster than they are echoed are taken in groups of at most this many.
  static constexpr std::size_t TypeAheadGroup = 16;

  explicit LineEditor(TextConsole& console);

  // Edits until Enter and returns the line. The print cursor is left at the edit
  // position, so a new line goes to the row below it. Ctrl-C ends the program.
  std::string readLine();

 private:
  struct ScreenPosition {
    int row;
    int column;
  };

  // What a key did to the line, so that the echo can be brought up to date.
  enum class Outcome { Unchanged, Changed, Finished };

  Outcome handleKey(const KeyText& key);
  Outcome typeCharacters(const std::string& characters);
  Outcome erase(std::size_t from, std::size_t to);
  void collectTypeAhead(std::string& characters);
  [[noreturn]] void breakProgram();

  // The cell of line index `index`, scrolling the text window first when it would
  // fall below row 24.
  ScreenPosition visiblePosition(std::size_t index);
  void echoFrom(std::size_t index);
  void placeCursor();

  TextConsole& console_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  std::size_t echoed_ = 0;  // cells of the echo that hold characters
  std::size_t changedFrom_ = 0;
  long origin_;         // cell of the line's first character, counted from row 1 column 1
  KeyText pendingKey_;  // an editing key that ended a type-ahead group
};

// readLine on `console`: see LineEditor::readLine.
std::string readLine(TextConsole& console);

}  // namespace seiler
