#include "platform/terminal/FrameRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/device/Cp437.hpp"
#include "platform/device/Utf8.hpp"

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
// move, an SGR with a line-drawing switch and a glyph and its repeat, an erase, or a
// scroll (an SGR, the region, a move, the scroll and the region's reset).
constexpr std::size_t StepBytes =
    2 * ShortestMoveCapacity + terminal_output::SgrCapacity + sizeof(Glyph::bytes);
static_assert(StepBytes < FrameRenderer::PieceBytes);
// The longest SGR, blink and two 24-bit colours, and the longest switch fit beside.
static_assert(38 + MaxLineDrawingSwitch <= terminal_output::SgrCapacity);

// The row shifts and the erases to the screen's end tried for each frame; the best
// of them is nearly always the first.
constexpr std::size_t ShiftsTried = 4;
constexpr std::size_t ErasesTried = 4;
// Changes of at most this many cells are drawn cell by cell, with no plan tried.
constexpr int FewChanges = 16;
// More line feeds or reverse indexes than this are never shorter than SU or SD.
constexpr int MostSingleScrolls = 4;

// What the terminal shows where a frame's cells are unknown: no cell looks the same.
constexpr std::uint8_t UnknownBackground = 0xFF;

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

std::size_t countedLength(int count, char final) {
  return terminal_output::countedControl(count, final).size();
}

}  // namespace

FrameRenderer::FrameRenderer(const TerminalCapabilities& terminal)
    : terminal_(terminal),
      mode_(terminal.colours),
      glyphs_(terminal.charset, terminal.lineDrawingOn.empty() ? "" : terminal.lineDrawingMap),
      moveForms_{terminal.movesToColumn, terminal.movesToRow},
      erasesInBackground_(terminal.backColourErase || terminal.colours == ColourMode::None) {}

FrameRenderer::FrameRenderer(ColourMode mode) : FrameRenderer(xtermLike(mode)) {}

void FrameRenderer::invalidate(CursorAfterStart cursor) {
  drawn_ = false;
  noticeSize_.reset();
  cursorVisible_.reset();
  if (cursor == CursorAfterStart::Hidden) cursorVisible_ = false;
  cursorShape_.reset();
  cursor_ = {};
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
  drawn_ = true;
  noticeSize_.reset();
  if (erasesInBackground_) {
    // The clear paints the surround, or else the frame's commonest background, which
    // its blanks then need not be written in.
    const int background =
        hasSurround(size_, layout.rows) ? shownBorder_ : commonBackground(frame, layout);
    clearTerminal(out, background);
    shown_.fill(erasedCell(background));
    drawPlan(out, frame, layout, Plan{});
    return;
  }
  clearTerminal(out, -1);
  shown_.fill(erasedCell(-1));
  const int right = size_.columns - layout.left - ScreenColumns;
  for (int terminalRow = 1; terminalRow <= size_.rows; ++terminalRow) {
    const int row = terminalRow - layout.top;
    moveTo(out, terminalRow, 1);
    if (row < 1 || row > layout.rows) {
      writeBlanks(out, size_.columns);
      continue;
    }
    writeBlanks(out, layout.left);
    drawRow(out, frame, layout, row);
    writeBlanks(out, right);
  }
}

// Whatever the terminal showed is gone: a resize or another program may have moved
// the cursor, left any attributes, scroll region or character set behind, or taken
// the place of the line-drawing set. With back colour erase the clear paints
// `background`.
void FrameRenderer::clearTerminal(std::string& out, int background) {
  hideCursor(out);
  out += terminal_output::SgrReset;
  if (terminal_.setsScrollRegion) out += terminal_output::ScrollRegionReset;
  if (glyphs_.usesLineDrawing()) out += terminal_.lineDrawingSetup;
  out += characterSetReset();
  attributes_ = {};
  setAttributes(out, {-1, background, false, false});
  out += terminal_output::ClearScreen;
  cursor_ = {};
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
  if (borderChanged) {
    hideCursor(out);
    shownBorder_ = terminal_output::borderColour(mode_, frame.border);
    if (terminal_.backColourErase) {
      eraseSurround(out, layout);
    } else {
      drawSurround(out, layout);
    }
  }
  std::size_t bytes = 0;
  const Plan plan = cheapestPlan(frame, layout, changed, bytes);
  if (bytes > ShownCursorBytes) hideCursor(out);
  drawPlan(out, frame, layout, plan);
}

// Each way worth trying is drawn in a dry run and measured; the shortest wins. A
// change of a few cells is drawn as it is: neither a scroll nor an erase of whole
// rows can gain much there.
FrameRenderer::Plan FrameRenderer::cheapestPlan(const Frame& frame, const Layout& layout,
                                                int changed, std::size_t& bytes) {
  Plan best;
  bytes = planBytes(frame, layout, best);
  if (changed <= FewChanges) return best;
  const bool sidesScroll = size_.columns > ScreenColumns;
  // Rows scroll across the terminal's width: beside a centred frame the sides then
  // need the border colour in the new rows, which only an erase in it gives.
  if (terminal_.setsScrollRegion && (!sidesScroll || erasesInBackground_)) {
    std::array<std::uint64_t, ScreenRows> next{};
    std::array<std::uint64_t, ScreenRows> shown{};
    for (int row = 1; row <= layout.rows; ++row) {
      next[row - 1] = rowKey(frame.cells.data() + (row - 1) * ScreenColumns);
      shown[row - 1] = rowKey(shown_.data() + (row - 1) * ScreenColumns);
    }
    // A key that matches by chance costs bytes, never a wrong screen: the rows are
    // drawn against what the shift leaves, cell by cell.
    const auto same = [&](int newRow, int oldRow) { return next[newRow - 1] == shown[oldRow - 1]; };
    const auto worth = [&](int row) {
      if (same(row, row)) return false;
      for (int column = 1; column <= ScreenColumns; ++column) {
        if (!erasable(frame.at(row, column))) return true;
      }
      return false;
    };
    for (const RowShift& shift : findRowShifts(layout.rows, same, worth, ShiftsTried)) {
      Plan plan;
      plan.shift = shift;
      // The new rows come in the background of the first of them, or in the border
      // colour where the sides scroll too.
      const int newRow = shift.distance > 0 ? shift.bottom - shift.distance + 1 : shift.top;
      plan.shiftBackground = sidesScroll ? shownBorder_ : backgroundOf(frame.at(newRow, 1));
      const std::size_t planned = planBytes(frame, layout, plan);
      if (planned < bytes) {
        best = plan;
        bytes = planned;
      }
    }
  }
  if (!erasesInBackground_ || !terminal_.erasesDisplay) return best;
  const Plan shifted = best;
  for (const int row : eraseRowsWorthTrying(frame, layout, shifted)) {
    Plan plan = shifted;
    plan.eraseFrom = row;
    plan.eraseBackground = backgroundOf(frame.at(row, 1));
    const std::size_t planned = planBytes(frame, layout, plan);
    if (planned < bytes) {
      best = plan;
      bytes = planned;
    }
  }
  return best;
}

// The rows from which an erase to the screen's end may pay: the most cells it makes
// right (changed blanks in its background) against those it spoils (right already,
// and not such a blank), best first.
std::vector<int> FrameRenderer::eraseRowsWorthTrying(const Frame& frame, const Layout& layout,
                                                     const Plan& shifted) {
  const DrawState saved{shown_, attributes_, cursor_};
  if (shifted.shift) {
    std::string scratch;
    const Write* const write = write_;
    write_ = nullptr;
    shiftRows(scratch, layout, *shifted.shift, shifted.shiftBackground);
    write_ = write;
  }
  struct Candidate {
    int row;
    int gain;
  };
  // What an erase in each background gains in each row, counted when first needed.
  std::array<std::optional<std::array<int, ScreenRows>>, 9> rowGains;
  const auto gainsIn = [&](int background) -> const std::array<int, ScreenRows>& {
    std::optional<std::array<int, ScreenRows>>& gains = rowGains[background + 1];
    if (!gains) {
      gains.emplace();
      for (int i = 0; i < layout.rows * ScreenColumns; ++i) {
        const Cell& cell = frame.cells[i];
        const bool madeByErase = erasable(cell) && backgroundOf(cell) == background;
        const bool right = looksSame(cell, shown_[i], mode_);
        (*gains)[i / ScreenColumns] += madeByErase && !right ? 1 : (!madeByErase && right ? -1 : 0);
      }
    }
    return *gains;
  };
  std::vector<Candidate> candidates;
  for (int row = 1; row <= layout.rows; ++row) {
    const Cell& first = frame.at(row, 1);
    const int background = backgroundOf(first);
    // The erase reaches the surround to the right and below, and the left of the rows
    // below: it must come out in the border colour.
    if (!erasable(first) || (hasSurround(size_, layout.rows) && background != shownBorder_)) {
      continue;
    }
    const std::array<int, ScreenRows>& gains = gainsIn(background);
    int gain = 0;
    for (int below = row; below <= layout.rows; ++below) gain += gains[below - 1];
    if (gain > 0) candidates.push_back({row, gain});
  }
  shown_ = saved.shown;
  attributes_ = saved.attributes;
  cursor_ = saved.cursor;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.gain > b.gain; });
  std::vector<int> rows;
  for (std::size_t i = 0; i < candidates.size() && i < ErasesTried; ++i) {
    rows.push_back(candidates[i].row);
  }
  return rows;
}

std::size_t FrameRenderer::planBytes(const Frame& frame, const Layout& layout, const Plan& plan) {
  const DrawState saved{shown_, attributes_, cursor_};
  const Write* const write = write_;
  write_ = nullptr;
  std::string bytes;
  drawPlan(bytes, frame, layout, plan);
  write_ = write;
  shown_ = saved.shown;
  attributes_ = saved.attributes;
  cursor_ = saved.cursor;
  return bytes.size();
}

void FrameRenderer::drawPlan(std::string& out, const Frame& frame, const Layout& layout,
                             const Plan& plan) {
  if (plan.shift) shiftRows(out, layout, *plan.shift, plan.shiftBackground);
  for (int row = 1; row <= layout.rows; ++row) {
    if (row == plan.eraseFrom) eraseBelow(out, layout, row, plan.eraseBackground);
    drawRow(out, frame, layout, row);
  }
}

void FrameRenderer::shiftRows(std::string& out, const Layout& layout, const RowShift& shift,
                              int background) {
  makeRoom(out);
  if (erasesInBackground_) setBackground(out, background);
  out += terminal_output::scrollRegion(layout.top + shift.top, layout.top + shift.bottom);
  cursor_ = {};
  const bool up = shift.distance > 0;
  const int distance = up ? shift.distance : -shift.distance;
  moveTo(out, layout.top + (up ? shift.bottom : shift.top), layout.left + 1);
  if (terminal_.scrollsByCount && distance > MostSingleScrolls) {
    out += terminal_output::countedControl(distance, up ? 'S' : 'T');
  } else {
    for (int i = 0; i < distance; ++i) {
      out += up ? terminal_output::LineFeed : terminal_output::ReverseIndex;
    }
  }
  // The whole screen again, by number: some emulators (pyte) take a reset without
  // them for one that keeps the old bottom row.
  out += terminal_output::scrollRegion(1, size_.rows);
  cursor_ = {};
  const auto rowAt = [this](int row) { return shown_.begin() + (row - 1) * ScreenColumns; };
  const Cell blank = erasesInBackground_ ? erasedCell(background) : erasedCell(-1);
  if (up) {
    std::copy(rowAt(shift.top + distance), rowAt(shift.bottom + 1), rowAt(shift.top));
    std::fill(rowAt(shift.bottom - distance + 1), rowAt(shift.bottom + 1), blank);
  } else {
    std::copy_backward(rowAt(shift.top), rowAt(shift.bottom - distance + 1),
                       rowAt(shift.bottom + 1));
    std::fill(rowAt(shift.top), rowAt(shift.top + distance), blank);
  }
}

void FrameRenderer::eraseBelow(std::string& out, const Layout& layout, int row, int background) {
  makeRoom(out);
  moveTo(out, layout.top + row, layout.left + 1);
  setBackground(out, background);
  out += terminal_output::EraseBelow;
  std::fill(shown_.begin() + (row - 1) * ScreenColumns, shown_.end(), erasedCell(background));
}

void FrameRenderer::drawRow(std::string& out, const Frame& frame, const Layout& layout, int row) {
  for (int column = 1; column <= ScreenColumns;) {
    const int index = (row - 1) * ScreenColumns + (column - 1);
    const Cell& cell = frame.cells[index];
    if (looksSame(cell, shown_[index], mode_)) {
      ++column;
    } else if (erasable(cell)) {
      column = eraseRun(out, frame, layout, row, column);
    } else {
      approach(out, frame, layout, row, column);
      column = writeRun(out, frame, row, column);
    }
  }
}

// Blanks from `column` on in one background: written, erased by ECH, or erased to
// the end of the row by EL, whichever is shortest with the move to the next change.
// Returns the column after the last one done.
int FrameRenderer::eraseRun(std::string& out, const Frame& frame, const Layout& layout, int row,
                            int column) {
  const int background = backgroundOf(frame.at(row, column));
  const auto changedAt = [&](int at) {
    return !looksSame(frame.at(row, at), shown_[(row - 1) * ScreenColumns + at - 1], mode_);
  };
  int end = column;
  int last = column;
  while (end < ScreenColumns && erasable(frame.at(row, end + 1)) &&
         backgroundOf(frame.at(row, end + 1)) == background) {
    ++end;
    if (changedAt(end)) last = end;
  }
  int next = 0;
  for (int at = end + 1; at <= ScreenColumns && next == 0; ++at) {
    if (changedAt(at)) next = at;
  }
  const int terminalRow = layout.top + row;
  const auto onwards = [&](int from) {
    return next == 0
               ? 0
               : moveLength({terminalRow, layout.left + from}, {terminalRow, layout.left + next});
  };
  const std::size_t count = static_cast<std::size_t>(last - column + 1);
  const std::size_t written = count + (last + 1 == next ? 0 : onwards(last + 1));
  const std::size_t byCharacters = terminal_.erasesCharacters
                                       ? countedLength(last - column + 1, 'X') + onwards(column)
                                       : written + 1;
  const bool sideAllowsLineErase =
      size_.columns == layout.left + ScreenColumns || background == shownBorder_;
  const std::size_t byLine = terminal_.erasesLines && end == ScreenColumns && sideAllowsLineErase
                                 ? terminal_output::EraseLineEnd.size()
                                 : written + 1;
  approach(out, frame, layout, row, column);
  if (written <= byCharacters && written <= byLine) {
    for (int at = column; at <= last; ++at) putCell(out, frame, row, at);
    return last + 1;
  }
  makeRoom(out);
  setBackground(out, background);
  const bool wholeLine = byLine < byCharacters;
  out += wholeLine ? std::string(terminal_output::EraseLineEnd)
                   : terminal_output::countedControl(last - column + 1, 'X');
  const int erasedTo = wholeLine ? ScreenColumns : last;
  std::fill(shown_.begin() + (row - 1) * ScreenColumns + column - 1,
            shown_.begin() + (row - 1) * ScreenColumns + erasedTo, erasedCell(background));
  return erasedTo + 1;
}

// The cell at `column` and, where the terminal repeats characters, the same cells
// after it up to the last that changed, by REP where that is shorter. Returns the
// column after the last one written. Only a glyph of one byte is repeated: terminals
// that name themselves xterm-256color without being xterm (older VTE, Konsole) have
// repeated a multi-byte character wrongly or not at all, as curses libraries know.
int FrameRenderer::writeRun(std::string& out, const Frame& frame, int row, int column) {
  const Cell& cell = frame.at(row, column);
  putCell(out, frame, row, column);
  const Glyph& glyph = glyphs_[cell.code];
  if (!terminal_.repeatsCharacters || glyph.lineDrawing || glyph.length > 1) return column + 1;
  int last = column;
  for (int at = column + 1; at <= ScreenColumns; ++at) {
    const Cell& next = frame.at(row, at);
    if (next.code != cell.code || attributesFor(next, attributes_) != attributes_) break;
    if (!looksSame(next, shown_[(row - 1) * ScreenColumns + at - 1], mode_)) last = at;
  }
  const int repeats = last - column;
  if (repeats == 0 ||
      countedLength(repeats, 'b') >= static_cast<std::size_t>(repeats) * glyph.length) {
    return column + 1;
  }
  out += terminal_output::countedControl(repeats, 'b');
  std::copy(frame.cells.begin() + (row - 1) * ScreenColumns + column,
            frame.cells.begin() + (row - 1) * ScreenColumns + last,
            shown_.begin() + (row - 1) * ScreenColumns + column);
  advanceCursor(repeats);
  return last + 1;
}

// Brings the cursor to `column` of frame row `row`: by the shortest move, or by
// writing again the unchanged cells before it on the cursor's row where that is
// shorter still.
void FrameRenderer::approach(std::string& out, const Frame& frame, const Layout& layout, int row,
                             int column) {
  const int terminalRow = layout.top + row;
  const int terminalColumn = layout.left + column;
  if (cursor_ == CursorPlace{terminalRow, terminalColumn}) return;
  const int cursorAt = cursor_.column - layout.left;  // frame column of the cursor
  if (cursor_.row == terminalRow && cursorAt >= 1 && cursorAt < column &&
      gapIsCheaper(frame, layout, row, cursorAt, column)) {
    for (int gap = cursorAt; gap < column; ++gap) putCell(out, frame, row, gap);
  } else {
    moveTo(out, terminalRow, terminalColumn);
  }
}

// Rewriting the unchanged cells between two changes can be shorter than a move.
bool FrameRenderer::gapIsCheaper(const Frame& frame, const Layout& layout, int row, int from,
                                 int to) const {
  char buffer[terminal_output::SgrCapacity];
  const TextAttributes target = attributesFor(frame.at(row, to), attributes_);
  const int move = static_cast<int>(moveLength(cursor_, {layout.top + row, layout.left + to})) +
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

// An erase gives a blank in the current background and no blink.
bool FrameRenderer::erasable(const Cell& cell) const {
  return erasesInBackground_ && isBlank(cell.code) && !cell.blink;
}

int FrameRenderer::backgroundOf(const Cell& cell) const {
  return mode_ == ColourMode::None ? -1 : cell.background & 7;
}

// What an erase in `background` leaves in a frame cell. A background no frame cell
// has (the default one, a bright border in 24-bit colour) looks like none of them.
Cell FrameRenderer::erasedCell(int background) const {
  if (mode_ == ColourMode::None) return {' ', 7, 0, false};
  if (background < 0 || background > 7) return {' ', 7, UnknownBackground, false};
  return {' ', 7, static_cast<std::uint8_t>(background), false};
}

// Equal for rows that look the same, and all but never for others.
std::uint64_t FrameRenderer::rowKey(const Cell* row) const {
  std::uint64_t key = 14695981039346656037u;  // FNV-1a
  for (int column = 0; column < ScreenColumns; ++column) {
    const Cell& cell = row[column];
    const bool colours = mode_ != ColourMode::None;
    const std::uint64_t value = static_cast<std::uint64_t>(Cp437Glyphs[cell.code]) << 24 |
                                (colours && !isBlank(cell.code) ? cell.foreground : 0u) << 16 |
                                (colours ? cell.background : 0u) << 8 | (cell.blink ? 1u : 0u);
    key = (key ^ value) * 1099511628211u;
  }
  return key;
}

// The background of most of the frame's blanks that an erase can make.
int FrameRenderer::commonBackground(const Frame& frame, const Layout& layout) const {
  std::array<int, 8> counts{};
  for (int i = 0; i < layout.rows * ScreenColumns; ++i) {
    const Cell& cell = frame.cells[i];
    if (erasable(cell)) ++counts[cell.background & 7];
  }
  if (mode_ == ColourMode::None) return -1;
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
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
  setBackground(out, shownBorder_);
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
    hideCursor(out);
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

void FrameRenderer::hideCursor(std::string& out) {
  if (cursorVisible_ != false) {
    out += terminal_output::CursorHide;
    cursorVisible_ = false;
  }
}

void FrameRenderer::moveTo(std::string& out, int row, int column) {
  char buffer[ShortestMoveCapacity];
  out.append(buffer, formatShortestMove(buffer, cursor_, {row, column}, moveForms_));
  cursor_ = {row, column};
}

std::size_t FrameRenderer::moveLength(CursorPlace from, CursorPlace to) const {
  return shortestMoveLength(from, to, moveForms_);
}

void FrameRenderer::setAttributes(std::string& out, const TextAttributes& wanted) {
  char buffer[terminal_output::SgrCapacity];
  out.append(buffer, formatSgr(buffer, attributes_, wanted));
  attributes_ = wanted;
}

void FrameRenderer::setBackground(std::string& out, int background) {
  setAttributes(out,
                {attributes_.foreground, background, attributes_.blink, attributes_.lineDrawing});
}

void FrameRenderer::putCell(std::string& out, const Frame& frame, int row, int column) {
  const int index = (row - 1) * ScreenColumns + (column - 1);
  writeCell(out, frame.cells[index]);
  shown_[index] = frame.cells[index];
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
  if (write_ != nullptr && out.size() + StepBytes >= PieceBytes) {
    (*write_)(out);
    out.clear();
  }
}

// With autowrap off, terminals disagree on where the cursor ends after the last
// column, so from there on it is unknown.
void FrameRenderer::advanceCursor(int count) {
  cursor_.column += count;
  if (cursor_.column > size_.columns) {
    cursor_ = {};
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
