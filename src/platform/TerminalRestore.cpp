#include "platform/TerminalRestore.hpp"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace seiler::terminal_restore {

namespace {

volatile sig_atomic_t armed = 0;
int terminalFd = -1;
termios savedTermios{};

void onCrash(int signal) {
  restoreNow();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void arm(int fd, const termios& saved) {
  terminalFd = fd;
  savedTermios = saved;
  armed = 1;
}

void disarm() { armed = 0; }

void restoreNow() {
  if (!armed) return;
  armed = 0;
  ssize_t ignored = ::write(terminalFd, sequence, sizeof sequence - 1);
  (void)ignored;
  ::tcsetattr(terminalFd, TCSADRAIN, &savedTermios);
}

void installCrashHandlers() {
  struct sigaction action {};
  action.sa_handler = onCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace seiler::terminal_restore
