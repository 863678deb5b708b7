#include "platform/windows/Win32ControlHandler.hpp"

#include <atomic>

#include "platform/windows/ConsoleControlEvent.hpp"
#include "platform/windows/Win32ConsoleRestore.hpp"

namespace seiler::console_control {
namespace {

// How long the handler gives the program's thread to end by itself after the window
// closed; the system ends the process five seconds after the event.
constexpr DWORD EndWaitMs = 3000;
constexpr int NoEnd = -1;

HANDLE wake = nullptr;
std::atomic<int> breaks{0};
std::atomic<int> endStatus{NoEnd};

BOOL WINAPI handleControlEvent(DWORD event) {
  const auto response = controlEventResponse(event);
  if (!response) return FALSE;
  if (response->breakKey) {
    breaks.fetch_add(1);
    SetEvent(wake);
    return TRUE;
  }
  endStatus.store(response->exitStatus);
  SetEvent(wake);
  // The program's thread ends the process when it has unwound; one busy in a long
  // calculation is ended here, once the console is back.
  Sleep(EndWaitMs);
  console_restore::restoreNow();
  ExitProcess(static_cast<UINT>(response->exitStatus));
}

}  // namespace

bool install() {
  if (!wake) wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return wake && SetConsoleCtrlHandler(handleControlEvent, TRUE);
}

HANDLE wakeEvent() { return wake; }

int takeBreaks() { return breaks.exchange(0); }

std::optional<int> requestedEnd() {
  const int status = endStatus.load();
  if (status == NoEnd) return std::nullopt;
  return status;
}

}  // namespace seiler::console_control
