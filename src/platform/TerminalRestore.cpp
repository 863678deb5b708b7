/*
 * Keeps a ready copy of what puts the terminal back, for use from a crash handler. arm() fills the
 * record, restoreNow() uses it once and disarm() withdraws it; the armed flag is what normal code
 * and the handler share to agree on whether the record may be read.
 */
#include "platform/TerminalRestore.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

namespace seiler::terminal_restore {

namespace {

struct ArmedRecord {
  int inputFd = -1;
  int outputFd = -1;
  termios saved{};
  std::array<char, EndCapacity> end{};
  std::size_t endLength = 0;
};

// The handlers read the record only while `armed` is set, and it is set only once
// the record is complete.
volatile sig_atomic_t armed = 0;
ArmedRecord record;

void writeEnd() {
  const char* at = record.end.data();
  std::size_t left = record.endLength;
  while (left > 0) {
    const ssize_t written = ::write(record.outputFd, at, left);
    if (written > 0) {
      at += written;
      left -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal takes no more: the settings are still worth setting
    }
  }
}

// The raised signal stays blocked until this handler returns, then takes its default action.
void onCrash(int signal) {
  restoreNow();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void arm(int inputFd, int outputFd, const termios& saved, std::string_view end) {
  // Cleared first and fenced off, so a signal that lands while the record is half written finds
  // nothing to restore.
  armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  record.inputFd = inputFd;
  record.outputFd = outputFd;
  record.saved = saved;
  // Bytes beyond EndCapacity are cut off.
  record.endLength = std::min(end.size(), EndCapacity);
  std::copy_n(end.data(), record.endLength, record.end.data());
  std::atomic_signal_fence(std::memory_order_seq_cst);
  armed = 1;
}

void disarm() { armed = 0; }

bool isArmed() { return armed != 0; }

void restoreNow() {
  if (!armed) return;
  // Cleared before the work, so a crash during it does not start it again.
  armed = 0;
  const int savedErrno = errno;
  writeEnd();
  ::tcsetattr(record.inputFd, TCSADRAIN, &record.saved);
  errno = savedErrno;
}

bool installCrashHandlers() {
  struct sigaction action {};
  action.sa_handler = onCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    if (::sigaction(signal, &action, nullptr) != 0) return false;
  }
  return true;
}

}  // namespace seiler::terminal_restore
