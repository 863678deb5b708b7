#include "support/posix/PtyChild.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/device/Frame.hpp"
#include "platform/posix/ReadTerminalCapabilities.hpp"
#include "platform/terminal/TerminalOutput.hpp"

namespace seiler::testing {

namespace {

constexpr int PollStepMs = 5;  // how often a wait for the child's end looks

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// An exception that escapes `run` ends the child as it ends a program, with
// std::terminate, and never returns into the test that forked it.
int runToTheEnd(const std::function<int()>& run) noexcept { return run(); }

// A shell's part in running a job: a process group of its own in the foreground of
// the terminal, made before the job starts, so that the job never runs in the
// background; the job's pid goes to `reportFd`. Returns the job's end as a shell
// reports it, 128 + n for a signal.
int runAsJob(const std::function<int()>& run, int reportFd) {
  int go[2];
  if (::pipe(go) != 0) return 125;
  const pid_t job = ::fork();
  if (job == 0) {
    ::close(go[1]);
    char ready;
    if (::read(go[0], &ready, 1) != 1) ::_exit(125);
    ::close(go[0]);
    ::_exit(runToTheEnd(run));
  }
  ::setpgid(job, job);
  ::tcsetpgrp(STDIN_FILENO, job);
  ssize_t ignored = ::write(reportFd, &job, sizeof job);
  ignored = ::write(go[1], "", 1);
  (void)ignored;
  int status = 0;
  pid_t ended;
  do {
    ended = ::waitpid(job, &status, 0);
  } while (ended < 0 && errno == EINTR);
  if (ended != job) return 125;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The child's terminal as the program reads it from the terminfo database.
TerminalCapabilities childTerminal() {
  const char* term = std::getenv("TERM");
  const std::string saved = term ? term : "";
  ::setenv("TERM", PtyChild::ChildTerm, 1);
  TerminalCapabilities terminal = readTerminalCapabilities();
  if (term) {
    ::setenv("TERM", saved.c_str(), 1);
  } else {
    ::unsetenv("TERM");
  }
  return terminal;
}

}  // namespace

std::string PtyChild::startSequence() { return terminal_output::startSequence(childTerminal()); }

std::string PtyChild::endSequence() { return terminal_output::endSequence(childTerminal()); }

PtyChild::PtyChild() {
  if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0) {
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    resize(ScreenRows, ScreenColumns);
  }
}

PtyChild::~PtyChild() {
  if (pid_ > 0 && !waitForExit(0)) {
    if (jobPid_ > 0) ::kill(jobPid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void PtyChild::start(const std::function<int()>& run, Session session) {
  int report[2] = {-1, -1};
  if (session == Session::JobOfShell && ::pipe(report) != 0) return;
  pid_ = ::fork();
  if (pid_ > 0 && session == Session::JobOfShell) {
    ::close(report[1]);
    if (::read(report[0], &jobPid_, sizeof jobPid_) != sizeof jobPid_) jobPid_ = -1;
    ::close(report[0]);
  }
  if (pid_ != 0) return;
  ::setsid();
  if (session != Session::WithoutTerminal) ::ioctl(slave_, TIOCSCTTY, 0);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(slave_, fd);
  ::close(master_);
  ::close(slave_);
  ::setenv("TERM", ChildTerm, 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::unsetenv("NO_COLOR");
  ::unsetenv("COLORTERM");
  if (session == Session::JobOfShell) {
    ::close(report[0]);
    ::_exit(runAsJob(run, report[1]));
  }
  ::_exit(runToTheEnd(run));
}

bool PtyChild::isStopped() const {
  // The state is the first field after the command's name in parentheses.
  std::ifstream stat("/proc/" + std::to_string(pid()) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'T';
}

void PtyChild::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t written = ::write(master_, keys.data(), keys.size());
    if (written <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtyChild::paste(std::string_view keys, int timeoutMs) {
  const std::int64_t end = nowMs() + timeoutMs;
  while (!keys.empty()) {
    const ssize_t written = ::write(master_, keys.data(), keys.size());
    if (written > 0) {
      keys.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN) return false;
    const std::int64_t left = end - nowMs();
    if (left <= 0) return false;
    if (output_.size() > keptBytes_) output_.erase(0, output_.size() - keptBytes_);
    while (readSome()) {
    }
    pollfd terminal{master_, POLLIN | POLLOUT, 0};
    ::poll(&terminal, 1, static_cast<int>(std::min<std::int64_t>(left, PollStepMs)));
  }
  return true;
}

bool PtyChild::readSome() {
  char buffer[65536];  // what does not fit comes on the next round
  const ssize_t count = ::read(master_, buffer, sizeof buffer);
  if (count <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(count));
  bytesRead_ += static_cast<std::size_t>(count);
  return true;
}

bool PtyChild::readUntil(const std::function<bool(const std::string&)>& done, int timeoutMs) {
  const std::int64_t end = nowMs() + timeoutMs;
  for (;;) {
    if (done(output_)) return true;
    // Only once `done` has seen all of it: what it looks for may lie anywhere in a read.
    if (output_.size() > keptBytes_) output_.erase(0, output_.size() - keptBytes_);
    if (readSome()) continue;
    const std::int64_t left = end - nowMs();
    if (left <= 0) return false;
    // A step at a time: `done` may wait for more than output.
    pollfd in{master_, POLLIN, 0};
    ::poll(&in, 1, static_cast<int>(std::min<std::int64_t>(left, PollStepMs)));
  }
}

bool PtyChild::readUntilContains(std::string_view text, int timeoutMs) {
  return readUntil([text](const std::string& out) { return out.find(text) != std::string::npos; },
                   timeoutMs);
}

termios PtyChild::settings() const {
  termios now{};
  ::tcgetattr(slave_, &now);
  return now;
}

int PtyChild::fileStatusFlags() const { return ::fcntl(slave_, F_GETFL); }

std::optional<int> PtyChild::reap(rusage* usage) {
  int status = 0;
  rusage ignored{};
  if (::wait4(pid_, &status, WNOHANG, usage ? usage : &ignored) != pid_) return std::nullopt;
  pid_ = -1;
  return status;
}

std::optional<int> PtyChild::waitForExit(int timeoutMs, rusage* usage) {
  const std::int64_t end = nowMs() + timeoutMs;
  for (;;) {
    if (const auto status = reap(usage)) return status;
    if (nowMs() >= end) return std::nullopt;
    ::usleep(PollStepMs * 1000);
  }
}

std::optional<int> PtyChild::readUntilExit(int timeoutMs, rusage* usage) {
  std::optional<int> status;
  readUntil([&](const std::string&) { return (status = reap(usage)).has_value(); }, timeoutMs);
  return status;
}

void PtyChild::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyChild::hangUp() {
  ::close(master_);
  master_ = -1;
}

}  // namespace seiler::testing
