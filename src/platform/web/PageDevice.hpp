#pragma once

#include <string_view>

#include "platform/device/ConsoleDevice.hpp"
#include "platform/device/FramePacer.hpp"
#include "platform/device/KeyQueue.hpp"
#include "platform/terminal/FrameRenderer.hpp"
#include "platform/terminal/KeyDecoder.hpp"
#include "platform/terminal/TerminalCapabilities.hpp"
#include "platform/web/PageLink.hpp"

namespace seiler {

// The console on a terminal emulator in a web page, sized to the screen: frames go
// out in 24-bit colour as the changes since the last one, and what the emulator
// sends is decoded as an xterm's keys. Every wait is one call to the page, which
// comes back on a key or when the time is up. Under a paste the program never waits,
// so the frames that the next key replaces are held back, and each frame that does go
// out meanwhile hands the browser its turn.
class PageDevice : public ConsoleDevice {
 public:
  explicit PageDevice(PageLink& page);

  // The emulator as the renderer and the start and end strings see it: xterm's own
  // sequences in 24-bit colour, with an alternate screen; blanks are written rather
  // than erased and no REP is sent, as for an unknown xterm-like terminal.
  static TerminalCapabilities emulator();

  PageDevice(const PageDevice&) = delete;
  PageDevice& operator=(const PageDevice&) = delete;

  void show(const Frame& frame) override;
  KeyText pollKey() override;
  KeyText waitKey() override;
  void pause(int milliseconds) override;
  void bell() override;

  // Takes the emulator over as a terminal program does: the alternate screen,
  // autowrap off, the cursor hidden, keypad transmit mode.
  void start();
  // Gives it back (the normal screen, colours and cursor as they were) and shows
  // `lastWords` there, the program's last line if it has one.
  void finish(std::string_view lastWords);

 private:
  // Takes what the page has typed, as much as the key queue has room for, waiting at
  // most `timeoutMs` for it.
  void receive(int timeoutMs);
  void draw(const Frame& frame);
  // Draws the frame that the pacer held back while keys were waiting, if any.
  void sendHeldFrame();

  PageLink& page_;
  TerminalCapabilities emulator_;
  FrameRenderer renderer_;
  KeyDecoder decoder_;
  KeyQueue keys_;
  FramePacer pacer_;
  int border_ = -1;  // the page's colour around the screen, -1 until set
};

}  // namespace seiler
