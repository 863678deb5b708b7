#pragma once

#include <memory>
#include <string>

#include "platform/device/ConsoleDevice.hpp"
#include "platform/device/FramePacer.hpp"
#include "platform/windows/ConsoleCanvas.hpp"
#include "platform/windows/ConsoleKeyQueue.hpp"
#include "platform/windows/Win32Api.hpp"

namespace seiler {

// The console on Windows: a screen buffer of the program's own, active while it runs
// and kept the size of the window, with the PC palette; keys read as console input
// events with processed input off. Every way out gives the user's console back.
class Win32ConsoleDevice : public ConsoleDevice {
 public:
  // Takes over the console of the standard handles. When they are no console, or it
  // cannot be taken over: nullptr, with `error` set to one line saying why, and the
  // console left as it was.
  static std::unique_ptr<Win32ConsoleDevice> open(std::string& error);
  ~Win32ConsoleDevice() override;

  Win32ConsoleDevice(const Win32ConsoleDevice&) = delete;
  Win32ConsoleDevice& operator=(const Win32ConsoleDevice&) = delete;

  void show(const Frame& frame) override;
  KeyText pollKey() override;
  KeyText waitKey() override;
  void pause(int milliseconds) override;
  void bell() override;

 private:
  Win32ConsoleDevice(HANDLE input, HANDLE buffer);

  // Reads what the console has for the program and what the control handler
  // recorded, waiting at most `timeoutMs` (INFINITE for as long as it takes).
  void service(DWORD timeoutMs);
  void readInput();
  void takeControlEvents();
  // True when the buffer has taken a new size of the window.
  bool fitBufferToWindow();
  // Redraws at a new size that no input event has reported yet.
  void followWindowSize();
  void draw();
  // Sends the frame that the pacer held back while keys were waiting, if any.
  void sendHeldFrame();
  bool keyReady() const;
  bool keysWaiting() const;

  HANDLE input_;
  HANDLE buffer_;
  ScreenSize size_{ScreenColumns, ScreenRows};
  ConsoleCanvas canvas_;
  ConsoleCursor cursor_{};
  bool cursorKnown_ = false;
  ConsoleKeyQueue keys_;
  FramePacer pacer_;
  Frame lastFrame_{};
  bool haveFrame_ = false;
};

}  // namespace seiler
