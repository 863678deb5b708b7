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

// The controls with a count whose lengths are kept, by their final byte.
constexpr std::array<char, 4> CountedFinals = {'X', 'b', 'S', 'T'};

// A blank shows only its background, so its foreground may be whatever is current.
bool isBlank(std::uint8_t code) { return Cp437Glyphs[code] == U' '; }

bool sameBits(const Cell& a, const Cell& b) {
  static_assert(sizeof(Cell) == sizeof(std::uint32_t));
  std::uint32_t x;
  std::uint32_t y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// Sets every cell from `first` to `last` to `cell`: a row's worth at a time.
void fillCells(Cell* first, Cell* last, const Cell& cell) {
  std::array<Cell, ScreenColumns> row;
  row.fill(cell);
  while (last - first >= ScreenColumns) {
    std::memcpy(static_cast<void*>(first), row.data(), sizeof row);
    first += ScreenColumns;
  }
  std::copy(row.begin(), row.begin() + (last - first), first);
}

// Without colours, cells that differ only in colour look the same.
[[gnu::always_inline]] inline bool looksSame(const Cell& a, const Cell& b, ColourMode mode) {
  if (sameBits(a, b)) return true;
  if (Cp437Glyphs[a.code] != Cp437Glyphs[b.code] || a.blink != b.blink) return false;
  if (mode == ColourMode::None) return true;
  return a.background == b.background && (a.foreground == b.foreground || isBlank(a.code));
}

TerminalCapabilities xtermLike(ColourMode mode) {
  TerminalCapabilities terminal;
  terminal.colours = mode;
  return terminal;
}

}  // namespace

// Where drawing goes: pieces handed to a writer; or, when a plan is costed, its
// bytes kept whole, which need not go on once they reach a bound; or only their count.
class FrameRenderer::Output {
 public:
  enum class Keep { Count, Bytes };

  explicit Output(Keep keep = Keep::Count, std::size_t bound = SIZE_MAX)
      : keeps_(keep == Keep::Bytes), bound_(bound) {}
  explicit Output(const Write& write) : write_(&write), keeps_(true), bound_(SIZE_MAX) {}

  void reserve(std::size_t bytes) {
    if (keeps_) piece_.reserve(bytes);
  }
  void append(std::string_view bytes) {
    count_ += bytes.size();
    if (keeps_) piece_ += bytes;
  }
  void append(const char* bytes, std::size_t length) { append(std::string_view(bytes, length)); }
  void appendSpaces(std::size_t count) {
    count_ += count;
    if (keeps_) piece_.append(count, ' ');
  }
  // How many bytes may still go in the piece, with room left for one more step.
  std::size_t room() const {
    return write_ != nullptr ? PieceBytes - StepBytes - piece_.size() : PieceBytes - StepBytes;
  }
  // Whether `bytes` more go in the piece without handing it over on the way.
  bool fits(std::size_t bytes) const {
    return write_ == nullptr || piece_.size() + bytes + StepBytes < PieceBytes;
  }
  std::size_t count() const { return count_; }
  // Bytes counted that were not drawn: what is kept is no longer whole.
  void addCount(std::size_t bytes) {
    count_ += bytes;
    keeps_ = false;
  }
  bool reachedBound() const { return count_ >= bound_; }
  // The bytes kept of a costing, when it kept them all.
  std::optional<std::string> takeBytes() {
    if (!keeps_ || write_ != nullptr) return std::nullopt;
    return std::move(piece_);
  }
  // Hands the piece over when one more step of drawing might not fit in it.
  void makeRoom() {
    if (write_ != nullptr && piece_.size() + StepBytes >= PieceBytes) finish();
  }
  // Hands over what is left.
  void finish() {
    if (write_ != nullptr && !piece_.empty()) {
      (*write_)(piece_);
      piece_.clear();
    }
  }

 private:
  const Write* write_ = nullptr;
  bool keeps_;
  std::string piece_;
  std::size_t count_ = 0;
  std::size_t bound_;
};

// Draws on a terminal that shows its own copy of `shown`, into `out`: what it has
// drawn is what the terminal shows after those bytes.
class FrameRenderer::Pen {
 public:
  Pen(const FrameRenderer& renderer, const ShownTerminal& shown, const Placement& at, Output& out)
      : r_(renderer), s_(shown), at_(at), out_(out) {}

  ShownTerminal take() && { return std::move(s_); }

  void showNotice(const NoticeWords& words);
  void redrawAll(const Frame& frame);
  void redrawChanges(const Frame& frame);
  void drawPlan(const Frame& frame, const Plan& plan, Costings* costings = nullptr);
  void shiftRows(const RowShift& shift, int background);
  void placeCursor(const CursorState& cursor);

 private:
  void clearTerminal(int background);
  void drawSurround();
  void eraseSurround();
  void eraseBelow(int row, int background);
  void drawRow(const Frame& frame, int row);
  int eraseRun(const Frame& frame, int row, int column);
  int writeRun(const Frame& frame, int row, int column);
  void approach(const Frame& frame, int row, int column);
  bool gapIsCheaper(const Frame& frame, int row, int from, int to) const;
  void hideCursor();
  void moveTo(int row, int column);
  void setAttributes(const TextAttributes& wanted);
  void setBackground(int background);
  void putCell(const Frame& frame, int row, int column);
  void writeCell(const Cell& cell);
  void writeBlanks(int count);
  void advanceCursor(int count);
  Cell& shownAt(int row, int column) { return s_.cells[(row - 1) * ScreenColumns + (column - 1)]; }
  bool changedAt(const Frame& frame, int row, int column) const {
    const int index = (row - 1) * ScreenColumns + (column - 1);
    return !looksSame(frame.cells[index], s_.cells[index], r_.mode_);
  }

  const FrameRenderer& r_;
  ShownTerminal s_;
  const Placement& at_;
  Output& out_;
};

// The plans costed so far for one frame, each with where it stood and what it had
// cost at the start of each row from its erase on. Below an erase every cell of the
// frame's part is an erased one, whatever came before it, so two plans that erase in
// the same background and come to a row's start at the same place with the same
// attributes write the same bytes from there on: the second need not draw the rest.
class FrameRenderer::Costings {
 public:
  void begin(const Plan& plan) { current_ = {plan.eraseFrom, plan.eraseBackground, {}, 0, 0}; }

  // The bytes that the plan being costed takes from the start of `row` on, where it
  // has written `bytes` and the terminal shows `shown`, when a plan costed before
  // tells them; the start is kept for the plans to come.
  std::optional<std::size_t> rest(int row, const ShownTerminal& shown, std::size_t bytes) {
    if (current_.eraseFrom == 0 || row < current_.eraseFrom) return std::nullopt;
    current_.starts[row] = {shown.cursor, shown.attributes, bytes};
    current_.lastRow = row;
    for (std::size_t i = 0; i < count_; ++i) {
      const Costed& done = done_[i];
      if (done.eraseBackground != current_.eraseBackground || row < done.eraseFrom ||
          row > done.lastRow) {
        continue;
      }
      const RowStart& start = done.starts[row];
      if (start.cursor == shown.cursor && start.attributes == shown.attributes) {
        return done.total - start.bytes;
      }
    }
    return std::nullopt;
  }

  // The plan being costed took `total` bytes in all.
  void finish(std::size_t total) {
    if (current_.eraseFrom == 0 || count_ == done_.size()) return;
    current_.total = total;
    done_[count_++] = current_;
  }

 private:
  struct RowStart {
    CursorPlace cursor;
    TextAttributes attributes;
    std::size_t bytes = 0;
  };
  struct Costed {
    int eraseFrom = 0;
    int eraseBackground = -1;
    std::array<RowStart, ScreenRows + 1> starts{};  // by row, from eraseFrom to lastRow
    int lastRow = 0;
    std::size_t total = 0;
  };

  Costed current_;
  std::array<Costed, ErasesTried> done_{};
  std::size_t count_ = 0;
};

namespace {

// Forgets what the terminal shows, all but its attributes, which every clear sets.
void forget(ShownTerminal& shown, bool cursorHidden) {
  shown.drawn = false;
  shown.noticeSize.reset();
  shown.cursorVisible.reset();
  if (cursorHidden) shown.cursorVisible = false;
  shown.cursorShape.reset();
  shown.cursor = {};
}

}  // namespace

FrameRenderer::FrameRenderer(const TerminalCapabilities& terminal)
    : terminal_(terminal),
      mode_(terminal.colours),
      glyphs_(terminal.charset, terminal.lineDrawingOn.empty() ? "" : terminal.lineDrawingMap),
      moveForms_{terminal.movesToColumn, terminal.movesToRow},
      erasesInBackground_(terminal.backColourErase || terminal.colours == ColourMode::None) {
  for (int code = 0; code < 256; ++code) {
    const bool foregroundShows = terminal.colours != ColourMode::None && !isBlank(code);
    codeKeys_[code] = {static_cast<std::uint64_t>(Cp437Glyphs[code]) << 24,
                       foregroundShows ? 0xFFu : 0u};
  }
  for (std::size_t kind = 0; kind < CountedFinals.size(); ++kind) {
    for (int count = 1; count <= ScreenColumns; ++count) {
      countedLengths_[kind][count] = static_cast<std::uint8_t>(
          terminal_output::countedControl(count, CountedFinals[kind]).size());
    }
  }
}

FrameRenderer::FrameRenderer(ColourMode mode) : FrameRenderer(xtermLike(mode)) {}

void FrameRenderer::invalidate(CursorAfterStart cursor) {
  forget(shown_, cursor == CursorAfterStart::Hidden);
}

std::string_view FrameRenderer::characterSetReset() const {
  return glyphs_.usesLineDrawing() ? terminal_output::lineDrawingSwitch(terminal_, false) : "";
}

std::string FrameRenderer::render(const Frame& frame, ScreenSize size) {
  std::string bytes;
  render(frame, size, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void FrameRenderer::render(const Frame& frame, ScreenSize size, const Write& write) {
  Output out(write);
  shown_ = draw(shown_, frame, size, out);
  out.finish();
}

std::size_t FrameRenderer::bytesFor(const Frame& frame, ScreenSize size) const {
  Output counted;
  draw(shown_, frame, size, counted);
  return counted.count();
}

ShownTerminal FrameRenderer::shownAfter(const Frame& frame, ScreenSize size) const {
  Output counted;
  return draw(shown_, frame, size, counted);
}

ShownTerminal FrameRenderer::draw(const ShownTerminal& from, const Frame& frame, ScreenSize size,
                                  Output& out) const {
  const Placement at(size);
  Pen pen(*this, from, at, out);
  if (at.tooSmall()) {
    pen.showNotice(frame.notice);
    return std::move(pen).take();
  }
  if (!from.drawn || size != from.size) {
    pen.redrawAll(frame);
  } else {
    pen.redrawChanges(frame);
  }
  pen.placeCursor(frame.cursor);
  return std::move(pen).take();
}

void FrameRenderer::Pen::showNotice(const NoticeWords& words) {
  if (s_.noticeSize == at_.size()) {
    return;
  }
  s_.border = -1;  // the notice stands on the default colours
  clearTerminal(-1);
  moveTo(1, 1);
  // The notice's letters all have a code page 437 code, so the glyph set shows them.
  const std::string notice = at_.notice(words);
  for (std::string_view rest = notice; !rest.empty();) {
    const Utf8Character character = decodeUtf8(rest);
    out_.append(r_.glyphs_[cp437CodeOfGlyph(character.value).value_or('?')].view());
    rest.remove_prefix(std::max<std::size_t>(character.length, 1));
  }
  forget(s_, false);
  s_.noticeSize = at_.size();
  s_.cursorVisible = false;
}

void FrameRenderer::Pen::redrawAll(const Frame& frame) {
  s_.size = at_.size();
  const ScreenSize size = s_.size;
  const std::size_t perCell =
      r_.mode_ == ColourMode::TrueColour ? RedrawBytesPerCell24 : RedrawBytesPerCell16;
  const std::size_t surround =
      r_.terminal_.backColourErase ? 0 : static_cast<std::size_t>(size.rows) * size.columns;
  out_.reserve(
      std::min(surround + perCell * ScreenRows * ScreenColumns + SequenceBytes, PieceBytes));
  s_.border = terminal_output::borderColour(r_.mode_, Placement::borderColour(frame));
  s_.drawn = true;
  s_.noticeSize.reset();
  if (r_.erasesInBackground_) {
    // The clear paints the border, or else the frame's commonest background, which
    // its blanks then need not be written in.
    const int background = at_.hasBorder() ? s_.border : r_.commonBackground(frame, at_);
    clearTerminal(background);
    fillCells(s_.cells.begin(), s_.cells.end(), r_.erasedCell(background));
    drawPlan(frame, Plan{});
    return;
  }
  clearTerminal(-1);
  fillCells(s_.cells.begin(), s_.cells.end(), r_.erasedCell(-1));
  for (int terminalRow = 1; terminalRow <= size.rows; ++terminalRow) {
    const int row = terminalRow - at_.top();
    moveTo(terminalRow, 1);
    if (row < 1 || row > at_.rows()) {
      writeBlanks(size.columns);
      continue;
    }
    writeBlanks(at_.left());
    drawRow(frame, row);
    writeBlanks(at_.right());
  }
}

// Whatever the terminal showed is gone: a resize or another program may have moved
// the cursor, left any attributes, scroll region or character set behind, or taken
// the place of the line-drawing set. With back colour erase the clear paints
// `background`.
void FrameRenderer::Pen::clearTerminal(int background) {
  hideCursor();
  out_.append(terminal_output::SgrReset);
  if (r_.terminal_.setsScrollRegion) out_.append(terminal_output::ScrollRegionReset);
  if (r_.glyphs_.usesLineDrawing()) out_.append(r_.terminal_.lineDrawingSetup);
  out_.append(r_.characterSetReset());
  s_.attributes = {};
  setAttributes({-1, background, false, false});
  out_.append(terminal_output::ClearScreen);
  s_.cursor = {};
}

void FrameRenderer::Pen::redrawChanges(const Frame& frame) {
  const int border = terminal_output::borderColour(r_.mode_, Placement::borderColour(frame));
  const bool borderChanged = at_.hasBorder() && border != s_.border;
  const Changes changes = r_.changesFrom(s_, frame, at_);
  const int changed = changes.cells;
  if (changed == 0 && !borderChanged) {
    return;
  }
  const std::size_t perCell =
      r_.mode_ == ColourMode::TrueColour ? ChangeBytesPerCell24 : ChangeBytesPerCell16;
  const bool writesSurround = borderChanged && !r_.terminal_.backColourErase;
  out_.reserve(
      std::min(static_cast<std::size_t>(changed) * perCell +
                   (writesSurround ? static_cast<std::size_t>(s_.size.rows) * s_.size.columns : 0) +
                   SequenceBytes,
               PieceBytes));
  if (borderChanged) {
    hideCursor();
    s_.border = border;
    if (r_.terminal_.backColourErase) {
      eraseSurround();
    } else {
      drawSurround();
    }
  }
  Choice choice = r_.cheapestPlan(s_, frame, at_, changes);
  if (choice.bytes > ShownCursorBytes) hideCursor();
  // The costing that drew the plan whole, on a copy of what the terminal shows now
  // but for the cursor's visibility, which no plan changes, is the drawing itself.
  if (choice.drawn && out_.fits(choice.drawn->bytes.size())) {
    const std::optional<bool> cursorVisible = s_.cursorVisible;
    s_ = std::move(choice.drawn->shown);
    s_.cursorVisible = cursorVisible;
    out_.append(choice.drawn->bytes);
    return;
  }
  drawPlan(frame, choice.plan);
}

// Each way worth trying is costed on a copy of what the terminal shows; the
// shortest wins, and a costing stops once it is no shorter than the best so far. A
// change of a few cells is drawn as it is: neither a scroll nor an erase of whole
// rows can gain much there.
FrameRenderer::Choice FrameRenderer::cheapestPlan(const ShownTerminal& from, const Frame& frame,
                                                  const Placement& at,
                                                  const Changes& changes) const {
  Costings costings;
  Choice best;
  best.bytes = planBytes(from, frame, at, best.plan, SIZE_MAX, costings, best.drawn);
  if (changes.cells <= FewChanges) return best;
  // A plan costed now, the best so far if it is shorter.
  std::optional<Drawn> drawn;
  const auto consider = [&](const Plan& plan) {
    const std::size_t planned = planBytes(from, frame, at, plan, best.bytes, costings, drawn);
    if (planned < best.bytes) {
      best.plan = plan;
      best.bytes = planned;
      best.drawn = std::move(drawn);
    }
  };
  const bool sidesScroll = at.size().columns > ScreenColumns;
  // Rows scroll across the terminal's width: beside a centred frame the sides then
  // need the border colour in the new rows, which only an erase in it gives.
  if (terminal_.setsScrollRegion && (!sidesScroll || erasesInBackground_)) {
    std::array<std::uint64_t, ScreenRows> next{};
    std::array<std::uint64_t, ScreenRows> shown{};
    std::array<bool, ScreenRows> worthMoving{};
    for (int row = 1; row <= at.rows(); ++row) {
      next[row - 1] = rowKey(frame.cells.data() + (row - 1) * ScreenColumns);
      shown[row - 1] = rowKey(from.cells.data() + (row - 1) * ScreenColumns);
    }
    for (int row = 1; row <= at.rows(); ++row) {
      // A row is worth having moved when it changed and is no plain blank row, which
      // an erase makes as cheaply.
      if (next[row - 1] == shown[row - 1]) continue;
      for (int column = 1; column <= ScreenColumns && !worthMoving[row - 1]; ++column) {
        worthMoving[row - 1] = !erasable(frame.at(row, column));
      }
    }
    // A key that matches by chance costs bytes, never a wrong screen: the rows are
    // drawn against what the shift leaves, cell by cell.
    const auto same = [&](int newRow, int oldRow) { return next[newRow - 1] == shown[oldRow - 1]; };
    const auto worth = [&](int row) { return worthMoving[row - 1]; };
    // A shift is found only where a row worth moving shows what another row shows now.
    bool anyMoves = false;
    for (int row = 1; row <= at.rows() && !anyMoves; ++row) {
      for (int old = 1; old <= at.rows() && worthMoving[row - 1] && !anyMoves; ++old) {
        anyMoves = old != row && same(row, old);
      }
    }
    const std::vector<RowShift> shifts =
        anyMoves ? findRowShifts(at.rows(), same, worth, ShiftsTried) : std::vector<RowShift>{};
    for (const RowShift& shift : shifts) {
      Plan plan;
      plan.shift = shift;
      // The new rows come in the background of the first of them, or in the border
      // colour where the sides scroll too.
      const int newRow = shift.distance > 0 ? shift.bottom - shift.distance + 1 : shift.top;
      plan.shiftBackground = sidesScroll ? from.border : backgroundOf(frame.at(newRow, 1));
      consider(plan);
    }
  }
  if (!erasesInBackground_ || !terminal_.erasesDisplay) return best;
  const Plan shifted = best.plan;
  for (const int row : eraseRowsWorthTrying(from, frame, at, shifted, changes)) {
    Plan plan = shifted;
    plan.eraseFrom = row;
    plan.eraseBackground = backgroundOf(frame.at(row, 1));
    consider(plan);
  }
  return best;
}

FrameRenderer::Changes FrameRenderer::changesFrom(const ShownTerminal& shown, const Frame& frame,
                                                  const Placement& at) const {
  Changes changes;
  std::array<bool, ScreenRows> alike{};
  for (int row = 1; row <= at.rows(); ++row) {
    const std::size_t first = static_cast<std::size_t>(row - 1) * ScreenColumns;
    alike[row - 1] =
        std::memcmp(&frame.cells[first], &shown.cells[first], sizeof(Cell) * ScreenColumns) == 0;
    if (alike[row - 1]) continue;
    for (std::size_t i = first; i < first + ScreenColumns; ++i) {
      changes.cells += looksSame(frame.cells[i], shown.cells[i], mode_) ? 0 : 1;
    }
  }
  // The erasable blanks matter only where erases are tried.
  if (changes.cells <= FewChanges || !erasesInBackground_ || !terminal_.erasesDisplay) {
    return changes;
  }
  for (int row = 1; row <= at.rows(); ++row) {
    if (!alike[row - 1]) changes.rows[row - 1] = countRow(shown, frame, row);
  }
  return changes;
}

FrameRenderer::RowCount FrameRenderer::countRow(const ShownTerminal& shown, const Frame& frame,
                                                int row) const {
  RowCount count;
  count.counted = true;
  const Cell* next = &frame.cells[(row - 1) * ScreenColumns];
  const Cell* now = &shown.cells[(row - 1) * ScreenColumns];
  const bool alike = std::memcmp(next, now, sizeof(Cell) * ScreenColumns) == 0;
  for (int column = 0; column < ScreenColumns; ++column) {
    const Cell& cell = next[column];
    const bool right = alike || looksSame(cell, now[column], mode_);
    count.right += right ? 1 : 0;
    if (erasable(cell)) {
      const std::size_t background = static_cast<std::size_t>(backgroundOf(cell) + 1);
      ++(right ? count.erasableRight : count.erasableWrong)[background];
    }
  }
  return count;
}

// The rows from which an erase to the screen's end may pay: the most cells it makes
// right (changed blanks in its background) against those it spoils (right already,
// and not such a blank), best first.
std::vector<int> FrameRenderer::eraseRowsWorthTrying(const ShownTerminal& from, const Frame& frame,
                                                     const Placement& at, const Plan& shifted,
                                                     const Changes& changes) const {
  // What the terminal shows once the plan's rows have moved, and how the frame
  // stands against it.
  std::optional<ShownTerminal> afterShift;
  if (shifted.shift) {
    Output counted;
    Pen pen(*this, from, at, counted);
    pen.shiftRows(*shifted.shift, shifted.shiftBackground);
    afterShift = std::move(pen).take();
  }
  const ShownTerminal& shown = afterShift ? *afterShift : from;
  std::array<RowCount, ScreenRows> counts = changes.rows;
  for (int row = 1; row <= at.rows(); ++row) {
    if (afterShift || !counts[row - 1].counted) counts[row - 1] = countRow(shown, frame, row);
  }
  struct Candidate {
    int row;
    int gain;
  };
  // What an erase in a background gains in a row: the cells it makes right less
  // those it spoils, which are all those right already but the erasable blanks in
  // its background.
  const auto gainIn = [&](int row, int background) {
    const RowCount& count = counts[row - 1];
    const std::size_t index = static_cast<std::size_t>(background + 1);
    return count.erasableWrong[index] - (count.right - count.erasableRight[index]);
  };
  std::vector<Candidate> candidates;
  for (int row = 1; row <= at.rows(); ++row) {
    const Cell& first = frame.at(row, 1);
    const int background = backgroundOf(first);
    // The erase reaches the border to the right and below, and the left of the rows
    // below: it must come out in the border colour.
    if (!erasable(first) || (at.hasBorder() && background != shown.border)) {
      continue;
    }
    int gain = 0;
    for (int below = row; below <= at.rows(); ++below) gain += gainIn(below, background);
    if (gain > 0) candidates.push_back({row, gain});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.gain > b.gain; });
  std::vector<int> rows;
  for (std::size_t i = 0; i < candidates.size() && i < ErasesTried; ++i) {
    rows.push_back(candidates[i].row);
  }
  return rows;
}

std::size_t FrameRenderer::planBytes(const ShownTerminal& from, const Frame& frame,
                                     const Placement& at, const Plan& plan, std::size_t bound,
                                     Costings& costings, std::optional<Drawn>& drawn) const {
  Output kept(Output::Keep::Bytes, bound);
  costings.begin(plan);
  Pen pen(*this, from, at, kept);
  pen.drawPlan(frame, plan, &costings);
  drawn.reset();
  if (!kept.reachedBound()) {
    if (std::optional<std::string> bytes = kept.takeBytes()) {
      drawn = Drawn{std::move(*bytes), std::move(pen).take()};
    }
  }
  return kept.count();
}

// In a costing (with `costings`) it stops early once the output has reached its
// bound, or once a plan costed before tells the bytes of the rest.
void FrameRenderer::Pen::drawPlan(const Frame& frame, const Plan& plan, Costings* costings) {
  if (plan.shift) shiftRows(*plan.shift, plan.shiftBackground);
  for (int row = 1; row <= at_.rows(); ++row) {
    if (row == plan.eraseFrom) eraseBelow(row, plan.eraseBackground);
    if (costings != nullptr) {
      if (const std::optional<std::size_t> rest = costings->rest(row, s_, out_.count())) {
        out_.addCount(*rest);
        costings->finish(out_.count());
        return;
      }
    }
    drawRow(frame, row);
    if (out_.reachedBound()) return;
  }
  if (costings != nullptr) costings->finish(out_.count());
}

void FrameRenderer::Pen::shiftRows(const RowShift& shift, int background) {
  out_.makeRoom();
  if (r_.erasesInBackground_) setBackground(background);
  out_.append(terminal_output::scrollRegion(at_.top() + shift.top, at_.top() + shift.bottom));
  s_.cursor = {};
  const bool up = shift.distance > 0;
  const int distance = up ? shift.distance : -shift.distance;
  moveTo(at_.top() + (up ? shift.bottom : shift.top), at_.left() + 1);
  if (r_.terminal_.scrollsByCount && distance > MostSingleScrolls) {
    out_.append(terminal_output::countedControl(distance, up ? 'S' : 'T'));
  } else {
    for (int i = 0; i < distance; ++i) {
      out_.append(up ? terminal_output::LineFeed : terminal_output::ReverseIndex);
    }
  }
  // The whole screen again, by number: some emulators (pyte) take a reset without
  // them for one that keeps the old bottom row.
  out_.append(terminal_output::scrollRegion(1, s_.size.rows));
  s_.cursor = {};
  const auto rowAt = [this](int row) { return s_.cells.data() + (row - 1) * ScreenColumns; };
  const Cell blank = r_.erasesInBackground_ ? r_.erasedCell(background) : r_.erasedCell(-1);
  if (up) {
    std::copy(rowAt(shift.top + distance), rowAt(shift.bottom + 1), rowAt(shift.top));
    fillCells(rowAt(shift.bottom - distance + 1), rowAt(shift.bottom + 1), blank);
  } else {
    std::copy_backward(rowAt(shift.top), rowAt(shift.bottom - distance + 1),
                       rowAt(shift.bottom + 1));
    fillCells(rowAt(shift.top), rowAt(shift.top + distance), blank);
  }
}

void FrameRenderer::Pen::eraseBelow(int row, int background) {
  out_.makeRoom();
  moveTo(at_.top() + row, at_.left() + 1);
  setBackground(background);
  out_.append(terminal_output::EraseBelow);
  fillCells(&shownAt(row, 1), s_.cells.data() + s_.cells.size(), r_.erasedCell(background));
}

void FrameRenderer::Pen::drawRow(const Frame& frame, int row) {
  const Cell* next = &frame.cells[(row - 1) * ScreenColumns];
  if (std::memcmp(next, &shownAt(row, 1), sizeof(Cell) * ScreenColumns) == 0) return;
  for (int column = 1; column <= ScreenColumns;) {
    const Cell& cell = next[column - 1];
    if (looksSame(cell, shownAt(row, column), r_.mode_)) {
      ++column;
    } else if (r_.erasable(cell)) {
      column = eraseRun(frame, row, column);
    } else {
      approach(frame, row, column);
      column = writeRun(frame, row, column);
    }
  }
}

// Blanks from `column` on in one background: written, erased by ECH, or erased to
// the end of the row by EL, whichever is shortest with the move to the next change.
// Returns the column after the last one done.
int FrameRenderer::Pen::eraseRun(const Frame& frame, int row, int column) {
  const int background = r_.backgroundOf(frame.at(row, column));
  int end = column;
  int last = column;
  while (end < ScreenColumns && r_.erasable(frame.at(row, end + 1)) &&
         r_.backgroundOf(frame.at(row, end + 1)) == background) {
    ++end;
    if (changedAt(frame, row, end)) last = end;
  }
  int next = 0;
  for (int at = end + 1; at <= ScreenColumns && next == 0; ++at) {
    if (changedAt(frame, row, at)) next = at;
  }
  const ScreenCell start = at_.cellOf(row, column);
  const auto onwards = [&](int from) {
    return next == 0
               ? 0
               : r_.moveLength({start.row, at_.left() + from}, {start.row, at_.left() + next});
  };
  const std::size_t count = static_cast<std::size_t>(last - column + 1);
  const std::size_t written = count + (last + 1 == next ? 0 : onwards(last + 1));
  const std::size_t byCharacters = r_.terminal_.erasesCharacters
                                       ? r_.countedLength(last - column + 1, 'X') + onwards(column)
                                       : written + 1;
  const bool sideAllowsLineErase = at_.right() == 0 || background == s_.border;
  const std::size_t byLine = r_.terminal_.erasesLines && end == ScreenColumns && sideAllowsLineErase
                                 ? terminal_output::EraseLineEnd.size()
                                 : written + 1;
  approach(frame, row, column);
  if (written <= byCharacters && written <= byLine) {
    for (int at = column; at <= last; ++at) putCell(frame, row, at);
    return last + 1;
  }
  out_.makeRoom();
  setBackground(background);
  const bool wholeLine = byLine < byCharacters;
  if (wholeLine) {
    out_.append(terminal_output::EraseLineEnd);
  } else {
    out_.append(terminal_output::countedControl(last - column + 1, 'X'));
  }
  const int erasedTo = wholeLine ? ScreenColumns : last;
  fillCells(&shownAt(row, column), &shownAt(row, erasedTo) + 1, r_.erasedCell(background));
  return erasedTo + 1;
}

// The cell at `column` and, where the terminal repeats characters, the same cells
// after it up to the last that changed, by REP where that is shorter. Returns the
// column after the last one written. Only a glyph of one byte is repeated: terminals
// that name themselves xterm-256color without being xterm (older VTE, Konsole) have
// repeated a multi-byte character wrongly or not at all, as curses libraries know.
int FrameRenderer::Pen::writeRun(const Frame& frame, int row, int column) {
  const Cell& cell = frame.at(row, column);
  putCell(frame, row, column);
  const Glyph& glyph = r_.glyphs_[cell.code];
  if (!r_.terminal_.repeatsCharacters || glyph.lineDrawing || glyph.length > 1) return column + 1;
  int last = column;
  for (int at = column + 1; at <= ScreenColumns; ++at) {
    const Cell& next = frame.at(row, at);
    if (next.code != cell.code || r_.attributesFor(next, s_.attributes) != s_.attributes) break;
    if (changedAt(frame, row, at)) last = at;
  }
  const int repeats = last - column;
  if (repeats == 0 ||
      r_.countedLength(repeats, 'b') >= static_cast<std::size_t>(repeats) * glyph.length) {
    return column + 1;
  }
  out_.append(terminal_output::countedControl(repeats, 'b'));
  std::copy(&frame.at(row, column + 1), &frame.at(row, last) + 1, &shownAt(row, column + 1));
  advanceCursor(repeats);
  return last + 1;
}

// Brings the cursor to `column` of frame row `row`: by the shortest move, or by
// writing again the unchanged cells before it on the cursor's row where that is
// shorter still.
void FrameRenderer::Pen::approach(const Frame& frame, int row, int column) {
  const ScreenCell target = at_.cellOf(row, column);
  if (s_.cursor == CursorPlace{target.row, target.column}) return;
  const int cursorAt = s_.cursor.column - at_.left();  // frame column of the cursor
  if (s_.cursor.row == target.row && cursorAt >= 1 && cursorAt < column &&
      gapIsCheaper(frame, row, cursorAt, column)) {
    for (int gap = cursorAt; gap < column; ++gap) putCell(frame, row, gap);
  } else {
    moveTo(target.row, target.column);
  }
}

// Rewriting the unchanged cells between two changes can be shorter than a move.
bool FrameRenderer::Pen::gapIsCheaper(const Frame& frame, int row, int from, int to) const {
  char buffer[terminal_output::SgrCapacity];
  const TextAttributes target = r_.attributesFor(frame.at(row, to), s_.attributes);
  const ScreenCell end = at_.cellOf(row, to);
  const int move = static_cast<int>(r_.moveLength(s_.cursor, {end.row, end.column})) +
                   static_cast<int>(r_.formatSgr(buffer, s_.attributes, target));
  int fill = 0;
  TextAttributes current = s_.attributes;
  for (int column = from; column < to; ++column) {
    const Cell& cell = frame.at(row, column);
    const TextAttributes wanted = r_.attributesFor(cell, current);
    fill += static_cast<int>(r_.formatSgr(buffer, current, wanted)) + r_.glyphs_[cell.code].length;
    if (fill >= move) {
      return false;
    }
    current = wanted;
  }
  return fill + static_cast<int>(
                    r_.formatSgr(buffer, current, r_.attributesFor(frame.at(row, to), current))) <
         move;
}

void FrameRenderer::Pen::drawSurround() {
  const ScreenSize size = s_.size;
  for (int terminalRow = 1; terminalRow <= size.rows; ++terminalRow) {
    const int row = terminalRow - at_.top();
    if (row < 1 || row > at_.rows()) {
      moveTo(terminalRow, 1);
      writeBlanks(size.columns);
      continue;
    }
    if (at_.left() > 0) {
      moveTo(terminalRow, 1);
      writeBlanks(at_.left());
    }
    if (at_.right() > 0) {
      moveTo(terminalRow, at_.left() + ScreenColumns + 1);
      writeBlanks(at_.right());
    }
  }
}

// Erases in the border colour: the rows above the frame, the rows below it, and the
// two sides of each of its rows, whatever the terminal's size.
void FrameRenderer::Pen::eraseSurround() {
  setBackground(s_.border);
  if (at_.top() > 0) {
    moveTo(at_.top(), s_.size.columns);
    out_.append(terminal_output::EraseAbove);
  }
  const int below = at_.top() + at_.rows() + 1;
  if (at_.below() > 0) {
    moveTo(below, 1);
    out_.append(terminal_output::EraseBelow);
  }
  for (int terminalRow = at_.top() + 1; terminalRow < below; ++terminalRow) {
    out_.makeRoom();
    if (at_.left() > 0) {
      moveTo(terminalRow, at_.left());
      out_.append(terminal_output::EraseLineStart);
    }
    if (at_.right() > 0) {
      moveTo(terminalRow, at_.left() + ScreenColumns + 1);
      out_.append(terminal_output::EraseLineEnd);
    }
  }
}

void FrameRenderer::Pen::placeCursor(const CursorState& cursor) {
  out_.makeRoom();
  // Between frames the terminal's own character set is in force, as a program run
  // after this one or a crash expects it.
  if (s_.attributes.lineDrawing) {
    setAttributes({s_.attributes.foreground, s_.attributes.background, s_.attributes.blink, false});
  }
  const std::optional<ScreenCell> cell = at_.cursorCell(cursor);
  if (!cell) {
    hideCursor();
    return;
  }
  moveTo(cell->row, cell->column);
  if (s_.cursorShape != cursor.shape) {
    out_.append(terminal_output::cursorShape(cursor.shape));
    s_.cursorShape = cursor.shape;
  }
  if (s_.cursorVisible != true) {
    out_.append(terminal_output::CursorShow);
    s_.cursorVisible = true;
  }
}

void FrameRenderer::Pen::hideCursor() {
  if (s_.cursorVisible != false) {
    out_.append(terminal_output::CursorHide);
    s_.cursorVisible = false;
  }
}

void FrameRenderer::Pen::moveTo(int row, int column) {
  char buffer[ShortestMoveCapacity];
  out_.append(buffer, formatShortestMove(buffer, s_.cursor, {row, column}, r_.moveForms_));
  s_.cursor = {row, column};
}

void FrameRenderer::Pen::setAttributes(const TextAttributes& wanted) {
  if (wanted == s_.attributes) return;
  char buffer[terminal_output::SgrCapacity];
  out_.append(buffer, r_.formatSgr(buffer, s_.attributes, wanted));
  s_.attributes = wanted;
}

void FrameRenderer::Pen::setBackground(int background) {
  setAttributes(
      {s_.attributes.foreground, background, s_.attributes.blink, s_.attributes.lineDrawing});
}

void FrameRenderer::Pen::putCell(const Frame& frame, int row, int column) {
  const Cell& cell = frame.at(row, column);
  writeCell(cell);
  shownAt(row, column) = cell;
}

void FrameRenderer::Pen::writeCell(const Cell& cell) {
  out_.makeRoom();
  setAttributes(r_.attributesFor(cell, s_.attributes));
  out_.append(r_.glyphs_[cell.code].view());
  advanceCursor(1);
}

void FrameRenderer::Pen::writeBlanks(int count) {
  if (count <= 0) {
    return;
  }
  out_.makeRoom();
  setAttributes({s_.attributes.foreground, s_.border, s_.attributes.blink, false});
  while (count > 0) {
    out_.makeRoom();
    // Room is left for the step after the blanks.
    const int piece = std::min(count, static_cast<int>(out_.room()));
    out_.appendSpaces(static_cast<std::size_t>(piece));
    advanceCursor(piece);
    count -= piece;
  }
}

// With autowrap off, terminals disagree on where the cursor ends after the last
// column, so from there on it is unknown.
void FrameRenderer::Pen::advanceCursor(int count) {
  s_.cursor.column += count;
  if (s_.cursor.column > s_.size.columns) {
    s_.cursor = {};
  }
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

// Equal for rows that look the same, and all but never for others: FNV-1a over the
// cells in four lanes, every fourth column in each, which a processor runs side by
// side.
std::uint64_t FrameRenderer::rowKey(const Cell* row) const {
  constexpr std::uint64_t Basis = 14695981039346656037u;
  constexpr std::uint64_t Prime = 1099511628211u;
  static_assert(ScreenColumns % 4 == 0);
  const std::uint64_t backgroundMask = mode_ != ColourMode::None ? 0xFF : 0;
  const auto valueOf = [&](const Cell& cell) {
    const CodeKey& code = codeKeys_[cell.code];
    return code.glyph | std::uint64_t{cell.foreground & code.foregroundMask} << 16 |
           (cell.background & backgroundMask) << 8 | (cell.blink ? 1u : 0u);
  };
  std::uint64_t a = Basis;
  std::uint64_t b = Basis;
  std::uint64_t c = Basis;
  std::uint64_t d = Basis;
  for (const Cell* cell = row; cell != row + ScreenColumns; cell += 4) {
    a = (a ^ valueOf(cell[0])) * Prime;
    b = (b ^ valueOf(cell[1])) * Prime;
    c = (c ^ valueOf(cell[2])) * Prime;
    d = (d ^ valueOf(cell[3])) * Prime;
  }
  std::uint64_t key = Basis;
  for (const std::uint64_t lane : {a, b, c, d}) key = (key ^ lane) * Prime;
  return key;
}

// The background of most of the frame's blanks that an erase can make.
int FrameRenderer::commonBackground(const Frame& frame, const Placement& at) const {
  std::array<int, 8> counts{};
  for (int i = 0; i < at.rows() * ScreenColumns; ++i) {
    const Cell& cell = frame.cells[i];
    if (erasable(cell)) ++counts[cell.background & 7];
  }
  if (mode_ == ColourMode::None) return -1;
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

std::size_t FrameRenderer::moveLength(CursorPlace from, CursorPlace to) const {
  return shortestMoveLength(from, to, moveForms_);
}

std::size_t FrameRenderer::countedLength(int count, char final) const {
  for (std::size_t kind = 0; kind < CountedFinals.size(); ++kind) {
    if (CountedFinals[kind] == final && count >= 1 && count <= ScreenColumns) {
      return countedLengths_[kind][count];
    }
  }
  return terminal_output::countedControl(count, final).size();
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
  if (from == to) return 0;
  std::size_t length = terminal_output::formatSgr(buffer, mode_, from, to);
  if (from.lineDrawing != to.lineDrawing) {
    const std::string_view change = terminal_output::lineDrawingSwitch(terminal_, to.lineDrawing);
    std::memcpy(buffer + length, change.data(), change.size());
    length += change.size();
  }
  return length;
}

}  // namespace seiler
