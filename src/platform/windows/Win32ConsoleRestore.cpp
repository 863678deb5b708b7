/*
 * Keeps the user's console state in one record behind an atomic flag. arm() fills the record
 * before it sets the flag, and whichever caller clears the flag first does the restoring; the
 * crash handlers pass through the same gate.
 */
#include "platform/windows/Win32ConsoleRestore.hpp"

#include <atomic>
#include <csignal>

namespace seiler::console_restore {
namespace {

struct Record {
  HANDLE input = nullptr;
  HANDLE userBuffer = nullptr;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
};

Record record;
std::atomic<bool> armed{false};

LONG WINAPI restoreOnUnhandledException(EXCEPTION_POINTERS*) {
  restoreNow();
  return EXCEPTION_CONTINUE_SEARCH;
}

void restoreOnAbort(int signal) {
  restoreNow();
  // With the default action back in place, the second raise ends the process instead of entering
  // this handler again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void arm(HANDLE input, HANDLE userBuffer, DWORD inputMode, DWORD outputMode,
         const CONSOLE_CURSOR_INFO& cursor) {
  record = Record{input, userBuffer, inputMode, outputMode, cursor};
  armed.store(true);
}

void restoreNow() {
  if (!armed.exchange(false)) return;
  SetConsoleActiveScreenBuffer(record.userBuffer);
  SetConsoleMode(record.input, record.inputMode);
  SetConsoleMode(record.userBuffer, record.outputMode);
  SetConsoleCursorInfo(record.userBuffer, &record.cursor);
}

bool installCrashHandlers() {
  SetUnhandledExceptionFilter(restoreOnUnhandledException);
  return std::signal(SIGABRT, restoreOnAbort) != SIG_ERR;
}

}  // namespace seiler::console_restore
