#include "platform/FrameRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Cp437.hpp"
#include "platform/Utf8.hpp"

namespace seiler {
namespace {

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
// The most one step of drawing adds between two looks at the piece's room: a cursor
// move, an SGR with a line-drawing switch and a glyph, or an erase.
constexpr std::size_t StepBytes =
    terminal_output::CursorMoveCapacity + terminal_output::SgrCapacity + sizeof(Glyph::bytes);
static_assert(StepBytes < FrameRenderer::PieceBytes);
// The longest SGR, blink and two 24-bit colours, and the longest switch fit beside.
static_assert(38 + MaxLineDrawingSwitch <= terminal_output::SgrCapacity);

// A blank shows only its background, so its foreground may be whatever is current.
bool isBlank(std::uint8_t code) { return Cp437Glyphs[code] == U' '; }

// Without colours, cells that differ only in colour look the same.
bool looksSame(const Cell& a, const Cell& b, ColourMode mode) {
  if (Cp437Glyphs[a.code] != Cp437Glyphs[b.code] || a.blink != b.blink) return false;
  if (mode == ColourMode::None) return true;
  return a.background == b.background && (a.foreground == b.foreground || isBlank(a.code));
}

bool hasSurround(TerminalSize size, int frameRows) {
  return size.rows > frameRows || size.columns > ScreenColumns;
}

TerminalCapabilities xtermLike(ColourMode mode) {
  TerminalCapabilities terminal;
  terminal.colours = mode;
  return terminal;
}

}  // namespace

FrameRenderer::FrameRenderer(const TerminalCapabilities& terminal)
    : terminal_(terminal),
      mode_(terminal.colours),
      glyphs_(terminal.charset, terminal.lineDrawingOn.empty() ? "" : terminal.lineDrawingMap) {}

FrameRenderer::FrameRenderer(ColourMode mode) : FrameRenderer(xtermLike(mode)) {}

void FrameRenderer::invalidate() {
  drawn_ = false;
  noticeSize_.reset();
  cursorVisible_.reset();
  cursorShape_.reset();
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

std::string_view FrameRenderer::characterSetReset() const {
  return glyphs_.usesLineDrawing() ? terminal_output::lineDrawingSwitch(terminal_, false) : "";
}

std::string FrameRenderer::render(const Frame& frame, TerminalSize size) {
  std::string bytes;
  render(frame, size, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void FrameRenderer::render(const Frame& frame, TerminalSize size, const Write& write) {
  std::string out;
  write_ = &write;
  if (terminal_output::isTooSmall(size)) {
    showNotice(out, size);
    if (!out.empty()) write(out);
    write_ = nullptr;
    return;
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
  if (!out.empty()) write(out);
  write_ = nullptr;
}

void FrameRenderer::showNotice(std::string& out, TerminalSize size) {
  if (noticeSize_ == size) {
    return;
  }
  shownBorder_ = -1;  // the notice stands on the default colours
  clearTerminal(out, -1);
  moveTo(out, 1, 1);
  // The notice's letters all have a code page 437 code, so the glyph set shows them.
  const std::string notice = terminal_output::tooSmallNotice(size);
  for (std::string_view rest = notice; !rest.empty();) {
    const Utf8Character character = decodeUtf8(rest);
    out += glyphs_[cp437CodeOfGlyph(character.value).value_or('?')].view();
    rest.remove_prefix(std::max<std::size_t>(character.length, 1));
  }
  invalidate();
  noticeSize_ = size;
  cursorVisible_ = false;
}

void FrameRenderer::redrawAll(std::string& out, const Frame& frame, const Layout& layout) {
  const std::size_t perCell =
      mode_ == ColourMode::TrueColour ? RedrawBytesPerCell24 : RedrawBytesPerCell16;
  const std::size_t surround =
      terminal_.backColourErase ? 0 : static_cast<std::size_t>(size_.rows) * size_.columns;
  out.reserve(
      std::min(surround + perCell * ScreenRows * ScreenColumns + SequenceBytes, PieceBytes));
  shownBorder_ = terminal_output::borderColour(mode_, frame.border);
  const bool erasesSurround = terminal_.backColourErase && hasSurround(size_, layout.rows);
  clearTerminal(out, erasesSurround ? shownBorder_ : -1);
  const int right = size_.columns - layout.left - ScreenColumns;
  for (int terminalRow = 1; terminalRow <= size_.rows; ++terminalRow) {
    const int row = terminalRow - layout.top;
    if (terminal_.backColourErase) {
      // The clear has painted the surround already.
      if (row < 1 || row > layout.rows) continue;
      moveTo(out, terminalRow, layout.left + 1);
      for (int column = 1; column <= ScreenColumns; ++column) {
        writeCell(out, frame.at(row, column));
      }
      continue;
    }
    moveTo(out, terminalRow, 1);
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
// the cursor, left any attributes or character set behind, or taken the place of the
// line-drawing set. With back colour erase the clear paints `background`.
void FrameRenderer::clearTerminal(std::string& out, int background) {
  out += terminal_output::CursorHide;
  out += terminal_output::SgrReset;
  if (glyphs_.usesLineDrawing()) out += terminal_.lineDrawingSetup;
  out += characterSetReset();
  attributes_ = {};
  setAttributes(out, {-1, background, false, false});
  out += terminal_output::ClearScreen;
  cursorVisible_ = false;
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

void FrameRenderer::redrawChanges(std::string& out, const Frame& frame, const Layout& layout) {
  const bool borderChanged = hasSurround(size_, layout.rows) &&
                             terminal_output::borderColour(mode_, frame.border) != shownBorder_;
  int changed = 0;
  const int visibleCells = layout.rows * ScreenColumns;
  for (int i = 0; i < visibleCells; ++i) {
    changed += looksSame(frame.cells[i], shown_[i], mode_) ? 0 : 1;
  }
  if (changed == 0 && !borderChanged) {
    return;
  }
  const std::size_t perCell =
      mode_ == ColourMode::TrueColour ? ChangeBytesPerCell24 : ChangeBytesPerCell16;
  const bool writesSurround = borderChanged && !terminal_.backColourErase;
  out.reserve(
      std::min(static_cast<std::size_t>(changed) * perCell +
                   (writesSurround ? static_cast<std::size_t>(size_.rows) * size_.columns : 0) +
                   SequenceBytes,
               PieceBytes));
  if (cursorVisible_ != false) {
    out += terminal_output::CursorHide;
    cursorVisible_ = false;
  }
  if (borderChanged) {
    shownBorder_ = terminal_output::borderColour(mode_, frame.border);
    if (terminal_.backColourErase) {
      eraseSurround(out, layout);
    } else {
      drawSurround(out, layout);
    }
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
    if (looksSame(cell, shown_[index], mode_)) {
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
    fill += static_cast<int>(formatSgr(buffer, current, wanted)) + glyphs_[cell.code].length;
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

// Erases in the border colour: the rows above the frame, the rows below it, and the
// two sides of each of its rows, whatever the terminal's size.
void FrameRenderer::eraseSurround(std::string& out, const Layout& layout) {
  setAttributes(out, {attributes_.foreground, shownBorder_, attributes_.blink, false});
  if (layout.top > 0) {
    moveTo(out, layout.top, size_.columns);
    out += terminal_output::EraseAbove;
  }
  const int below = layout.top + layout.rows + 1;
  if (below <= size_.rows) {
    moveTo(out, below, 1);
    out += terminal_output::EraseBelow;
  }
  const bool right = size_.columns > layout.left + ScreenColumns;
  for (int terminalRow = layout.top + 1; terminalRow < below; ++terminalRow) {
    makeRoom(out);
    if (layout.left > 0) {
      moveTo(out, terminalRow, layout.left);
      out += terminal_output::EraseLineStart;
    }
    if (right) {
      moveTo(out, terminalRow, layout.left + ScreenColumns + 1);
      out += terminal_output::EraseLineEnd;
    }
  }
}

void FrameRenderer::placeCursor(std::string& out, const CursorState& cursor, const Layout& layout) {
  makeRoom(out);
  // Between frames the terminal's own character set is in force, as a program run
  // after this one or a crash expects it.
  if (attributes_.lineDrawing) {
    setAttributes(out, {attributes_.foreground, attributes_.background, attributes_.blink, false});
  }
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
  makeRoom(out);
  setAttributes(out, attributesFor(cell, attributes_));
  out += glyphs_[cell.code].view();
  advanceCursor(1);
}

void FrameRenderer::writeBlanks(std::string& out, int count) {
  if (count <= 0) {
    return;
  }
  makeRoom(out);
  setAttributes(out, {attributes_.foreground, shownBorder_, attributes_.blink, false});
  while (count > 0) {
    makeRoom(out);
    // Room is left for the step after the blanks.
    const int piece = std::min(count, static_cast<int>(PieceBytes - StepBytes - out.size()));
    out.append(static_cast<std::size_t>(piece), ' ');
    advanceCursor(piece);
    count -= piece;
  }
}

void FrameRenderer::makeRoom(std::string& out) {
  if (out.size() + StepBytes >= PieceBytes) {
    (*write_)(out);
    out.clear();
  }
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
  if (mode_ == ColourMode::None) {
    return {-1, -1, cell.blink, glyphs_[cell.code].lineDrawing};
  }
  return {isBlank(cell.code) ? current.foreground : cell.foreground & 15, cell.background & 7,
          cell.blink, glyphs_[cell.code].lineDrawing};
}

std::size_t FrameRenderer::formatSgr(char* buffer, const TextAttributes& from,
                                     const TextAttributes& to) const {
  std::size_t length = terminal_output::formatSgr(buffer, mode_, from, to);
  if (from.lineDrawing != to.lineDrawing) {
    const std::string_view change = terminal_output::lineDrawingSwitch(terminal_, to.lineDrawing);
    std::memcpy(buffer + length, change.data(), change.size());
    length += change.size();
  }
  return length;
}

}  // namespace seiler
