/*
 * Runs the console on a POSIX terminal: sets raw mode, writes rendered frames and queues the keys
 * typed. Input and signals both pass through serviceTerminal, which polls the terminal together
 * with a pipe that the signal handlers write to; signals are acted on first, then the bytes read
 * go through the decoder to the queue. pollKey, waitKey and pause each call it with their own
 * timeout, so a resize or a suspension is noticed only inside those calls. The settings that
 * open() saved go back on destruction and before a stop.
 */
#include "platform/TerminalDevice.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/ProgramEnd.hpp"
#include "platform/TerminalRestore.hpp"

namespace seiler {

namespace {

// A key flood (a huge paste) must not eat memory; what passes this is dropped.
constexpr std::size_t keyQueueLimit = 65536;

// Signal handlers only write the signal's number here; the main loop acts on it.
int signalPipe[2] = {-1, -1};

// errno is put back because the interrupted code may be about to test it. The pipe does not block,
// so a full one loses the number instead of hanging the handler.
void recordSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  ssize_t ignored = ::write(signalPipe[1], &number, 1);
  (void)ignored;
  errno = savedErrno;
}

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

void installSignalHandlers() {
  // The pipe is made once, though the handlers are set again after a suspension; if it cannot be
  // made, the signals keep the actions they had.
  if (signalPipe[0] < 0) {
    if (::pipe(signalPipe) != 0) return;
    for (int fd : signalPipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction action {};
  action.sa_handler = recordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : endingSignals) ::sigaction(signal, &action, nullptr);
  for (int signal : {SIGWINCH, SIGCONT, SIGTSTP}) ::sigaction(signal, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  terminal_restore::installCrashHandlers();
}

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ColourMode colourModeFromEnvironment() {
  const char* colorTerm = std::getenv("COLORTERM");
  if (colorTerm &&
      (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
    return ColourMode::TrueColour;
  }
  return ColourMode::Standard16;
}

// The terminal has gone away: nothing more can be shown or read.
[[noreturn]] void terminalLost() { throw ProgramEnd{1, {}}; }

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open(int inputFd, int outputFd,
                                                     std::string& error) {
  termios saved{};
  if (!::isatty(inputFd) || !::isatty(outputFd) || ::tcgetattr(inputFd, &saved) != 0) {
    error = "seiler: standard input and output must be a terminal";
    return nullptr;
  }
  return std::unique_ptr<TerminalDevice>(
      new TerminalDevice(inputFd, outputFd, saved, colourModeFromEnvironment()));
}

TerminalDevice::TerminalDevice(int inputFd, int outputFd, const termios& saved, ColourMode colours)
    : inputFd_(inputFd), outputFd_(outputFd), saved_(saved), renderer_(colours) {
  // The record must be ready before raw mode changes anything that a crash would have to undo.
  terminal_restore::arm(outputFd_, saved_);
  installSignalHandlers();
  enterRawMode();
  size_ = querySize();
}

TerminalDevice::~TerminalDevice() { restore(); }

void TerminalDevice::enterRawMode() {
  termios raw = saved_;
  // No signals, flow control or special characters from keys: Ctrl-C, Ctrl-S,
  // Ctrl-Q, Ctrl-V, Ctrl-O and Ctrl-Z are keys like any other. No CR/LF mapping.
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  // A read returns as soon as one byte is there, with no timer between bytes; telling Esc from a
  // sequence is left to the decoder.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(inputFd_, TCSAFLUSH, &raw);
  writeAll("\x1b[?1049h\x1b[?7l\x1b[?25l");
  renderer_.invalidate();
}

void TerminalDevice::restore() {
  if (!active_) return;
  active_ = false;
  terminal_restore::disarm();
  // A plain write rather than writeAll, which throws when the terminal is lost: the destructor
  // runs this and must not throw.
  ssize_t ignored =
      ::write(outputFd_, terminal_restore::sequence, sizeof terminal_restore::sequence - 1);
  (void)ignored;
  ::tcsetattr(inputFd_, TCSADRAIN, &saved_);
}

void TerminalDevice::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(outputFd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      // A non-blocking output is full: wait up to a second for room, then try the rest again.
      pollfd out{outputFd_, POLLOUT, 0};
      ::poll(&out, 1, 1000);
    } else {
      terminalLost();
    }
  }
}

TerminalSize TerminalDevice::querySize() const {
  winsize ws{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) {
    return TerminalSize{ScreenRows, ScreenColumns};
  }
  return TerminalSize{ws.ws_row, ws.ws_col};
}

bool TerminalDevice::terminalTooSmall() const {
  // 24 by 80 is accepted although a frame has 25 rows; 23 by 80 or 24 by 79 is not.
  return size_.rows < ScreenRows - 1 || size_.columns < ScreenColumns;
}

void TerminalDevice::redraw() {
  renderer_.invalidate();
  if (haveFrame_) writeAll(renderer_.render(lastFrame_, size_));
}

void TerminalDevice::show(const Frame& frame) {
  lastFrame_ = frame;
  haveFrame_ = true;
  writeAll(renderer_.render(frame, size_));
}

void TerminalDevice::bell() { writeAll("\a"); }

void TerminalDevice::handleSignals() {
  unsigned char numbers[64];
  ssize_t count;
  while ((count = ::read(signalPipe[0], numbers, sizeof numbers)) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      const int signal = numbers[i];
      if (signal == SIGWINCH) {
        size_ = querySize();
        redraw();
      } else if (signal == SIGTSTP) {
        // Stopped from outside: give the terminal back while stopped.
        restore();
        ::signal(SIGTSTP, SIG_DFL);
        ::raise(SIGTSTP);
      } else if (signal == SIGCONT) {
        // active_ is clear here when the SIGTSTP branch gave the terminal back and reset that
        // signal's handler. A SIGSTOP leaves it set, but the shell may have changed the modes
        // meanwhile, so raw mode is set again in both cases.
        if (!active_) {
          active_ = true;
          terminal_restore::arm(outputFd_, saved_);
          installSignalHandlers();
        }
        enterRawMode();
        size_ = querySize();
        redraw();
      } else {
        // The shell's convention for an end by signal: SIGTERM, 15, gives 143.
        throw ProgramEnd{128 + signal, {}};
      }
    }
  }
}

void TerminalDevice::readInput() {
  char buffer[4096];
  const ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
  if (count > 0) {
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), nowMs());
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    terminalLost();
  }
}

void TerminalDevice::decodeKeys() {
  while (auto key = decoder_.next(nowMs())) {
    if (keys_.size() < keyQueueLimit) keys_.push_back(std::move(*key));
  }
}

void TerminalDevice::serviceTerminal(int timeoutMs) {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeoutMs);
  if (ready < 0) {
    // An interrupted poll is no loss: the signal's number waits in the pipe for the next one.
    if (errno != EINTR) terminalLost();
    return;
  }
  if (fds[1].revents & POLLIN) handleSignals();
  // Readable input is taken before a hang-up counts, so bytes sent ahead of it are still read.
  if (fds[0].revents & POLLIN) {
    readInput();
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    terminalLost();
  }
  // Runs after a poll that timed out too, which is how a lone Esc becomes a key.
  decodeKeys();
}

KeyText TerminalDevice::pollKey() {
  serviceTerminal(0);
  // While the terminal is too small, keys stay queued instead of acting on a screen that does not
  // fit.
  if (keys_.empty() || terminalTooSmall()) return {};
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

KeyText TerminalDevice::waitKey() {
  for (;;) {
    if (!keys_.empty() && !terminalTooSmall()) {
      KeyText key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    // Sleep until the terminal sends something, a signal arrives, or a held-back
    // Esc has waited long enough to count as a key of its own.
    int timeout = -1;
    if (auto deadline = decoder_.deadline()) {
      // An Esc read at 1000 has its deadline at 1050, so at 1020 the sleep is 30 ms. A deadline
      // already past gives 0, since a negative timeout would wait without end.
      timeout = static_cast<int>(std::max<std::int64_t>(0, *deadline - nowMs()));
    }
    serviceTerminal(timeout);
  }
}

void TerminalDevice::pause(int milliseconds) {
  const std::int64_t end = nowMs() + milliseconds;
  // Input or a signal ends the poll early, so the rest is worked out again: with end at 1100, a
  // wake at 1040 leaves 60 ms.
  for (std::int64_t now = nowMs(); now < end; now = nowMs()) {
    serviceTerminal(static_cast<int>(end - now));
  }
}

}  // namespace seiler
