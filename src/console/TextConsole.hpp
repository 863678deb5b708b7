#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Catalogue.hpp"
#include "console/PrintEnding.hpp"
#include "platform/device/ConsoleDevice.hpp"
#include "platform/device/Frame.hpp"
#include "platform/device/KeyCodes.hpp"

namespace seiler {

// The 80x25 text console every screen draws on. Rows 1 to 24 form the text
// window that scrolls; row 25 is written only by clear(), with blanks.
// Nothing reaches the device until the program waits (waitKey or pause).
class TextConsole {
 public:
  static constexpr int TextWindowRows = 24;
  static constexpr int ZoneWidth = 14;

  // Without a catalogue the screens speak their own Spanish; with one, every text
  // they print, the too-small notice's words included, goes through it.
  explicit TextConsole(ConsoleDevice& device, const Catalogue* catalogue = nullptr);

  void selectTextMode();
  // Foreground 0 to 31 (16 and up blink), background 0 to 15 (only the low three
  // bits reach a cell); a left-out border keeps the border colour.
  void setColour(int foreground, int background, std::optional<int> border = std::nullopt);
  void clear();
  void locate(int row, int column);
  // A screen text, in the console's language.
  void print(std::string_view text, PrintEnding ending);
  void printTab(int column);
  void newLine();
  // Characters at the print cursor as they are, wrapping at column 80, without the
  // fit rule.
  void write(std::string_view text);
  // A screen text in the console's language, for a caller that writes it its own way.
  std::string_view text(std::string_view spanish) const;

  void showCursor(CursorShape shape);
  void hideCursor();
  void bell();

  KeyText pollKey();
  KeyText waitKey();
  void pause(int units);

  int row() const { return row_; }
  int column() const { return column_; }  // 1 to 81
  const Frame& frame() const { return frame_; }
  // How many times the screen has been drawn on (a character, a scroll, a clear, the
  // border), so that a redraw of the same screen can be told from none at all.
  std::uint64_t writes() const { return writes_; }

 private:
  void writeCharacter(std::uint8_t code);
  void scrollTextWindow();
  Cell blankCell() const;
  void present();

  ConsoleDevice& device_;
  const Catalogue* catalogue_;
  Frame frame_{};
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  std::uint64_t writes_ = 0;
};

}  // namespace seiler
