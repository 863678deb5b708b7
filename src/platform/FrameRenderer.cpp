#include "platform/FrameRenderer.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/Cp437.hpp"
#include "platform/Utf8.hpp"

namespace seiler {
namespace {

constexpr int MinimumRows = ScreenRows - 1;
constexpr int MinimumColumns = ScreenColumns;

constexpr std::array<Utf8Glyph, 256> makeGlyphs() {
  std::array<Utf8Glyph, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    glyphs[code] = encodeUtf8(cp437Glyphs[code]);
  }
  return glyphs;
}

constexpr std::array<Utf8Glyph, 256> utf8Glyphs = makeGlyphs();

// The PC puts blue in bit 0 and red in bit 2; SGR has them the other way round.
constexpr std::array<int, 8> sgrColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<std::uint32_t, 16> pcPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A blank shows only its background, so its foreground may be whatever is current.
bool isBlank(std::uint8_t code) { return cp437Glyphs[code] == U' '; }

bool looksSame(const Cell& a, const Cell& b) {
  return cp437Glyphs[a.code] == cp437Glyphs[b.code] && a.background == b.background &&
         a.blink == b.blink && (a.foreground == b.foreground || isBlank(a.code));
}

char* formatNumber(char* at, int value) { return std::to_chars(at, at + 12, value).ptr; }

char* formatCup(char* at, int row, int column) {
  *at++ = '\x1b';
  *at++ = '[';
  at = formatNumber(at, row);
  *at++ = ';';
  at = formatNumber(at, column);
  *at++ = 'H';
  return at;
}

int cupLength(int row, int column) {
  char buffer[32];
  return static_cast<int>(formatCup(buffer, row, column) - buffer);
}

void appendUtf8Prefix(std::string& out, const std::string& text, int characters) {
  for (char c : text) {
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (startsCharacter && characters-- == 0) {
      break;
    }
    out += c;
  }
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
  if (size.rows < MinimumRows || size.columns < MinimumColumns) {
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
  // The accents as bytes, so that no source or execution charset can change them.
  std::string notice =
      "Ampl\xC3\xAD"
      "e la terminal a 80x24 como m\xC3\xAD"
      "nimo (ahora ";
  notice += std::to_string(size.columns) + "x" + std::to_string(size.rows) + ").";
  out += "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H";
  appendUtf8Prefix(out, notice, std::max(size.columns, 0));
  invalidate();
  noticeSize_ = size;
  cursorVisible_ = false;
  attributes_ = {};
}

void FrameRenderer::redrawAll(std::string& out, const Frame& frame, const Layout& layout) {
  out.reserve(static_cast<std::size_t>(size_.rows) * size_.columns +
              (mode_ == ColourMode::TrueColour ? 8 : 4) * ScreenRows * ScreenColumns + 256);
  // Whatever the terminal showed is gone: a resize or another program may have
  // moved the cursor or left any attributes behind.
  out += "\x1b[?25l\x1b[0m\x1b[2J";
  cursorVisible_ = false;
  attributes_ = {};
  cursorRow_ = 0;
  cursorColumn_ = 0;
  shownBorder_ = borderColour(frame.border);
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

void FrameRenderer::redrawChanges(std::string& out, const Frame& frame, const Layout& layout) {
  const bool hasSurround = size_.rows > layout.rows || size_.columns > ScreenColumns;
  const bool borderChanged = hasSurround && borderColour(frame.border) != shownBorder_;
  int changed = 0;
  const int visibleCells = layout.rows * ScreenColumns;
  for (int i = 0; i < visibleCells; ++i) {
    changed += looksSame(frame.cells[i], shown_[i]) ? 0 : 1;
  }
  if (changed == 0 && !borderChanged) {
    return;
  }
  out.reserve(static_cast<std::size_t>(changed) * (mode_ == ColourMode::TrueColour ? 12 : 6) +
              (borderChanged ? static_cast<std::size_t>(size_.rows) * size_.columns : 0) + 256);
  if (cursorVisible_ != false) {
    out += "\x1b[?25l";
    cursorVisible_ = false;
  }
  if (borderChanged) {
    shownBorder_ = borderColour(frame.border);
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
  char buffer[64];
  const Attributes target = attributesFor(frame.at(row, to), attributes_);
  const int move = cupLength(layout.top + row, layout.left + to) +
                   static_cast<int>(formatSgr(buffer, attributes_, target));
  int fill = 0;
  Attributes current = attributes_;
  for (int column = from; column < to; ++column) {
    const Cell& cell = frame.at(row, column);
    const Attributes wanted = attributesFor(cell, current);
    fill += static_cast<int>(formatSgr(buffer, current, wanted)) + utf8Glyphs[cell.code].length;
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
      out += "\x1b[?25l";
      cursorVisible_ = false;
    }
    return;
  }
  moveTo(out, layout.top + cursor.row, layout.left + cursor.column);
  if (cursorShape_ != cursor.shape) {
    out += cursor.shape == CursorShape::Underline ? "\x1b[3 q" : "\x1b[1 q";
    cursorShape_ = cursor.shape;
  }
  if (cursorVisible_ != true) {
    out += "\x1b[?25h";
    cursorVisible_ = true;
  }
}

void FrameRenderer::moveTo(std::string& out, int row, int column) {
  if (cursorRow_ == row && cursorColumn_ == column) {
    return;
  }
  char buffer[32];
  out.append(buffer, formatCup(buffer, row, column));
  cursorRow_ = row;
  cursorColumn_ = column;
}

void FrameRenderer::setAttributes(std::string& out, const Attributes& wanted) {
  char buffer[64];
  out.append(buffer, formatSgr(buffer, attributes_, wanted));
  attributes_ = wanted;
}

void FrameRenderer::writeCell(std::string& out, const Cell& cell) {
  setAttributes(out, attributesFor(cell, attributes_));
  const Utf8Glyph& glyph = utf8Glyphs[cell.code];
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

FrameRenderer::Attributes FrameRenderer::attributesFor(const Cell& cell,
                                                       const Attributes& current) const {
  return {isBlank(cell.code) ? current.foreground : cell.foreground & 15, cell.background & 7,
          cell.blink};
}

// Only the attributes that differ, in one SGR; nothing at all when none does.
std::size_t FrameRenderer::formatSgr(char* buffer, const Attributes& from,
                                     const Attributes& to) const {
  char* at = buffer;
  *at++ = '\x1b';
  *at++ = '[';
  const char* const start = at;
  auto separate = [&] {
    if (at != start) {
      *at++ = ';';
    }
  };
  auto rgb = [&](int selector, int colour) {
    const std::uint32_t value = pcPalette[colour];
    at = formatNumber(at, selector);
    *at++ = ';';
    *at++ = '2';
    for (int shift : {16, 8, 0}) {
      *at++ = ';';
      at = formatNumber(at, static_cast<int>((value >> shift) & 0xFF));
    }
  };
  if (from.blink != to.blink) {
    separate();
    at = formatNumber(at, to.blink ? 5 : 25);
  }
  if (from.foreground != to.foreground) {
    separate();
    if (mode_ == ColourMode::TrueColour) {
      rgb(38, to.foreground);
    } else {
      at = formatNumber(at, (to.foreground < 8 ? 30 : 90) + sgrColour[to.foreground & 7]);
    }
  }
  if (from.background != to.background) {
    separate();
    if (mode_ == ColourMode::TrueColour) {
      rgb(48, to.background);
    } else {
      at = formatNumber(at, 40 + sgrColour[to.background & 7]);
    }
  }
  if (at == start) {
    return 0;
  }
  *at++ = 'm';
  return static_cast<std::size_t>(at - buffer);
}

int FrameRenderer::borderColour(int border) const {
  return mode_ == ColourMode::TrueColour ? border & 15 : border & 7;
}

}  // namespace seiler
