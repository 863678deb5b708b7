#include "platform/web/PageDevice.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/device/Placement.hpp"
#include "platform/terminal/TerminalOutput.hpp"

namespace seiler {

namespace {

// The emulator is made exactly the screen's size, so the frame fills it, and the
// page shows the border around it.
constexpr Placement EmulatorPlacement{ScreenSize{ScreenColumns, ScreenRows}};
static_assert(!EmulatorPlacement.hasBorder());

// The most bytes one read takes from the page; each is at most one key.
constexpr std::size_t ReadBytes = 4096;

}  // namespace

TerminalCapabilities PageDevice::emulator() {
  TerminalCapabilities emulator;
  emulator.name = "xterm.js";
  emulator.colours = ColourMode::TrueColour;
  emulator.hasAlternateScreen = true;
  return emulator;
}

PageDevice::PageDevice(PageLink& page)
    : page_(page), emulator_(emulator()), renderer_(emulator_), decoder_(Charset::Utf8) {}

void PageDevice::start() {
  page_.write(terminal_output::startSequence(emulator_));
  renderer_.invalidate();
}

void PageDevice::finish(std::string_view lastWords) {
  std::string bytes = terminal_output::endSequence(emulator_);
  // Nothing turns a line feed into a new line on the emulator, as a terminal's
  // output processing does for a program in its normal mode.
  for (const char c : lastWords) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  page_.write(bytes);
}

void PageDevice::show(const Frame& frame) {
  // What the page already has counts as waiting too: a paste comes a read at a time.
  if (keys_.empty()) receive(0);
  const bool keysWaiting = !keys_.empty();
  if (!pacer_.sendNow(frame, keysWaiting, page_.now())) return;
  draw(frame);
  // With keys waiting the program goes on at once: without a turn now and then the
  // browser would neither take input nor paint until the last key, and the emulator's
  // unparsed output would grow without bound.
  if (keysWaiting) page_.yieldToBrowser();
}

void PageDevice::draw(const Frame& frame) {
  const int border = Placement::borderColour(frame);
  if (border != border_) {
    border_ = border;
    page_.showBorder(border);
  }
  const std::string bytes = renderer_.render(frame, EmulatorPlacement.size());
  if (!bytes.empty()) page_.write(bytes);
}

void PageDevice::sendHeldFrame() {
  if (const auto held = pacer_.takeHeld()) draw(*held);
}

void PageDevice::bell() { page_.write(terminal_output::Bell); }

void PageDevice::receive(int timeoutMs) {
  // With the queue full nothing more is taken: the rest of a paste waits in the page,
  // and the call still waits its time.
  const std::size_t capacity = keys_.hasRoomFor(ReadBytes) ? ReadBytes : 0;
  const std::string bytes = page_.read(capacity, timeoutMs);
  if (!bytes.empty()) decoder_.feed(bytes, page_.now());
  while (auto key = decoder_.next(page_.now())) {
    keys_.push(std::move(*key));
  }
}

KeyText PageDevice::pollKey() {
  if (keys_.empty()) receive(0);
  return keys_.empty() ? KeyText{} : keys_.take();
}

KeyText PageDevice::waitKey() {
  while (keys_.empty()) {
    sendHeldFrame();
    // Until the page sends something, or a held-back Esc has waited long enough to
    // count as a key of its own.
    int timeout = -1;
    if (const auto deadline = decoder_.deadline()) {
      timeout = static_cast<int>(std::max<std::int64_t>(0, *deadline - page_.now()));
    }
    receive(timeout);
  }
  return keys_.take();
}

void PageDevice::pause(int milliseconds) {
  sendHeldFrame();  // a pause shows its screen, whatever keys wait
  const std::int64_t end = page_.now() + milliseconds;
  for (std::int64_t now = page_.now(); now < end; now = page_.now()) {
    receive(static_cast<int>(end - now));
  }
}

}  // namespace seiler
