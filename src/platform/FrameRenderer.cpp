#include "platform/FrameRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Cp437.hpp"
#include "platform/Utf8.hpp"

namespace seiler {
namespace {

constexpr std::array<Utf8Glyph, 256> makeGlyphs() {
  std::array<Utf8Glyph, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    glyphs[code] = encodeUtf8(Cp437Glyphs[code]);
  }
  return glyphs;
}

constexpr std::array<Utf8Glyph, 256> Utf8Glyphs = makeGlyphs();

// Room reserved before drawing, so that a screen is usually built in one allocation
// (a larger one only grows the string). Beyond one byte per terminal cell, each frame
// cell is allowed for the rest of a glyph of up to three UTF-8 bytes and its share
// of colour changes, which take about twice the room in 24-bit SGR; a changed cell
// needs its glyph as well and now and then a cursor move.
constexpr std::size_t RedrawBytesPerCell16 = 4;
constexpr std::size_t RedrawBytesPerCell24 = 8;
constexpr std::size_t ChangeBytesPerCell16 = 6;
constexpr std::size_t ChangeBytesPerCell24 = 12;
// The cursor, mode and clearing sequences around the cells.
constexpr std::size_t SequenceBytes = 256;

// A blank shows only its background, so its foreground may be whatever is current.
bool isBlank(std::uint8_t code) { return Cp437Glyphs[code] == U' '; }

bool looksSame(const Cell& a, const Cell& b) {
  return Cp437Glyphs[a.code] == Cp437Glyphs[b.code] && a.background == b.background &&
         a.blink == b.blink && (a.foreground == b.foreground || isBlank(a.code));
}

}  // namespace

FrameRenderer::FrameRenderer(ColourMode mode) : mode_(mode) {}

void FrameRenderer::invalidate() {
  drawn_ = false;
  noticeSize_.reset();
  cursorVisible_.reset();
  cursorShape_.reset();
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

std::string FrameRenderer::render(const Frame& frame, TerminalSize size) {
  std::string out;
  if (terminal_output::isTooSmall(size)) {
    showNotice(out, size);
    return out;
  }
  const Layout layout{size.rows >= ScreenRows ? (size.rows - ScreenRows) / 2 : 0,
                      (size.columns - ScreenColumns) / 2, std::min(size.rows, ScreenRows)};
  if (!drawn_ || size != size_) {
    size_ = size;
    redrawAll(out, frame, layout);
  } else {
    redrawChanges(out, frame, layout);
  }
  placeCursor(out, frame.cursor, layout);
  return out;
}

void FrameRenderer::showNotice(std::string& out, TerminalSize size) {
  if (noticeSize_ == size) {
    return;
  }
  clearTerminal(out);
  moveTo(out, 1, 1);
  out += terminal_output::tooSmallNotice(size);
  invalidate();
  noticeSize_ = size;
  cursorVisible_ = false;
}

void FrameRenderer::redrawAll(std::string& out, const Frame& frame, const Layout& layout) {
  const std::size_t perCell =
      mode_ == ColourMode::TrueColour ? RedrawBytesPerCell24 : RedrawBytesPerCell16;
  out.reserve(static_cast<std::size_t>(size_.rows) * size_.columns +
              perCell * ScreenRows * ScreenColumns + SequenceBytes);
  clearTerminal(out);
  shownBorder_ = terminal_output::borderColour(mode_, frame.border);
  const int right = size_.columns - layout.left - ScreenColumns;
  for (int terminalRow = 1; terminalRow <= size_.rows; ++terminalRow) {
    moveTo(out, terminalRow, 1);
    const int row = terminalRow - layout.top;
    if (row < 1 || row > layout.rows) {
      writeBlanks(out, size_.columns);
      continue;
    }
    writeBlanks(out, layout.left);
    for (int column = 1; column <= ScreenColumns; ++column) {
      writeCell(out, frame.at(row, column));
    }
    writeBlanks(out, right);
  }
  shown_ = frame.cells;
  drawn_ = true;
  noticeSize_.reset();
}

// Whatever the terminal showed is gone: a resize or another program may have moved
// the cursor or left any attributes behind.
void FrameRenderer::clearTerminal(std::string& out) {
  out += terminal_output::CursorHide;
  out += terminal_output::SgrReset;
  out += terminal_output::ClearScreen;
  cursorVisible_ = false;
  attributes_ = {};
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

void FrameRenderer::redrawChanges(std::string& out, const Frame& frame, const Layout& layout) {
  const bool hasSurround = size_.rows > layout.rows || size_.columns > ScreenColumns;
  const bool borderChanged =
      hasSurround && terminal_output::borderColour(mode_, frame.border) != shownBorder_;
  int changed = 0;
  const int visibleCells = layout.rows * ScreenColumns;
  for (int i = 0; i < visibleCells; ++i) {
    changed += looksSame(frame.cells[i], shown_[i]) ? 0 : 1;
  }
  if (changed == 0 && !borderChanged) {
    return;
  }
  const std::size_t perCell =
      mode_ == ColourMode::TrueColour ? ChangeBytesPerCell24 : ChangeBytesPerCell16;
  out.reserve(static_cast<std::size_t>(changed) * perCell +
              (borderChanged ? static_cast<std::size_t>(size_.rows) * size_.columns : 0) +
              SequenceBytes);
  if (cursorVisible_ != false) {
    out += terminal_output::CursorHide;
    cursorVisible_ = false;
  }
  if (borderChanged) {
    shownBorder_ = terminal_output::borderColour(mode_, frame.border);
    drawSurround(out, layout);
  }
  for (int row = 1; row <= layout.rows; ++row) {
    redrawRow(out, frame, layout, row);
  }
}

void FrameRenderer::redrawRow(std::string& out, const Frame& frame, const Layout& layout, int row) {
  const int terminalRow = layout.top + row;
  for (int column = 1; column <= ScreenColumns; ++column) {
    const int index = (row - 1) * ScreenColumns + (column - 1);
    const Cell& cell = frame.cells[index];
    if (looksSame(cell, shown_[index])) {
      continue;
    }
    const int terminalColumn = layout.left + column;
    if (cursorRow_ != terminalRow || cursorColumn_ != terminalColumn) {
      const int cursorAt = cursorColumn_ - layout.left;  // frame column of the cursor
      if (cursorRow_ == terminalRow && cursorAt >= 1 && cursorAt < column &&
          gapIsCheaper(frame, layout, row, cursorAt, column)) {
        for (int gap = cursorAt; gap < column; ++gap) {
          writeCell(out, frame.at(row, gap));
        }
      } else {
        moveTo(out, terminalRow, terminalColumn);
      }
    }
    writeCell(out, cell);
    shown_[index] = cell;
  }
}

// Rewriting the unchanged cells between two changes can be shorter than a CUP.
bool FrameRenderer::gapIsCheaper(const Frame& frame, const Layout& layout, int row, int from,
                                 int to) const {
  char buffer[terminal_output::SgrCapacity];
  const TextAttributes target = attributesFor(frame.at(row, to), attributes_);
  const int move = terminal_output::cursorMoveLength(layout.top + row, layout.left + to) +
                   static_cast<int>(formatSgr(buffer, attributes_, target));
  int fill = 0;
  TextAttributes current = attributes_;
  for (int column = from; column < to; ++column) {
    const Cell& cell = frame.at(row, column);
    const TextAttributes wanted = attributesFor(cell, current);
    fill += static_cast<int>(formatSgr(buffer, current, wanted)) + Utf8Glyphs[cell.code].length;
    if (fill >= move) {
      return false;
    }
    current = wanted;
  }
  return fill + static_cast<int>(
                    formatSgr(buffer, current, attributesFor(frame.at(row, to), current))) <
         move;
}

void FrameRenderer::drawSurround(std::string& out, const Layout& layout) {
  const int right = size_.columns - layout.left - ScreenColumns;
  for (int terminalRow = 1; terminalRow <= size_.rows; ++terminalRow) {
    const int row = terminalRow - layout.top;
    if (row < 1 || row > layout.rows) {
      moveTo(out, terminalRow, 1);
      writeBlanks(out, size_.columns);
      continue;
    }
    if (layout.left > 0) {
      moveTo(out, terminalRow, 1);
      writeBlanks(out, layout.left);
    }
    if (right > 0) {
      moveTo(out, terminalRow, layout.left + ScreenColumns + 1);
      writeBlanks(out, right);
    }
  }
}

void FrameRenderer::placeCursor(std::string& out, const CursorState& cursor, const Layout& layout) {
  // On a 24-row terminal the cursor has nowhere to go on row 25.
  const bool shown = cursor.visible && cursor.row >= 1 && cursor.row <= layout.rows &&
                     cursor.column >= 1 && cursor.column <= ScreenColumns;
  if (!shown) {
    if (cursorVisible_ != false) {
      out += terminal_output::CursorHide;
      cursorVisible_ = false;
    }
    return;
  }
  moveTo(out, layout.top + cursor.row, layout.left + cursor.column);
  if (cursorShape_ != cursor.shape) {
    out += terminal_output::cursorShape(cursor.shape);
    cursorShape_ = cursor.shape;
  }
  if (cursorVisible_ != true) {
    out += terminal_output::CursorShow;
    cursorVisible_ = true;
  }
}

void FrameRenderer::moveTo(std::string& out, int row, int column) {
  if (cursorRow_ == row && cursorColumn_ == column) {
    return;
  }
  char buffer[terminal_output::CursorMoveCapacity];
  out.append(buffer, terminal_output::formatCursorMove(buffer, row, column));
  cursorRow_ = row;
  cursorColumn_ = column;
}

void FrameRenderer::setAttributes(std::string& out, const TextAttributes& wanted) {
  char buffer[terminal_output::SgrCapacity];
  out.append(buffer, formatSgr(buffer, attributes_, wanted));
  attributes_ = wanted;
}

void FrameRenderer::writeCell(std::string& out, const Cell& cell) {
  setAttributes(out, attributesFor(cell, attributes_));
  const Utf8Glyph& glyph = Utf8Glyphs[cell.code];
  out.append(glyph.bytes.data(), glyph.length);
  advanceCursor(1);
}

void FrameRenderer::writeBlanks(std::string& out, int count) {
  if (count <= 0) {
    return;
  }
  setAttributes(out, {attributes_.foreground, shownBorder_, attributes_.blink});
  out.append(count, ' ');
  advanceCursor(count);
}

// With autowrap off, terminals disagree on where the cursor ends after the last
// column, so from there on it is unknown.
void FrameRenderer::advanceCursor(int count) {
  cursorColumn_ += count;
  if (cursorColumn_ > size_.columns) {
    cursorRow_ = 0;
    cursorColumn_ = 0;
  }
}

TextAttributes FrameRenderer::attributesFor(const Cell& cell, const TextAttributes& current) const {
  return {isBlank(cell.code) ? current.foreground : cell.foreground & 15, cell.background & 7,
          cell.blink};
}

std::size_t FrameRenderer::formatSgr(char* buffer, const TextAttributes& from,
                                     const TextAttributes& to) const {
  return terminal_output::formatSgr(buffer, mode_, from, to);
}

}  // namespace seiler
