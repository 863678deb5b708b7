#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace seiler::testing {

// A child process on a pseudo-terminal of 25 rows and 80 columns, as a terminal
// emulator runs a program: the test holds the emulator's side, types on it and reads
// what the child writes. The test keeps the child's side open too, so that it can
// read the settings and file status flags the child leaves on it.
class PtyChild {
 public:
  // The terminal that the child is told it has (TERM).
  static constexpr const char* ChildTerm = "xterm-256color";

  // The bytes with which the program takes that terminal over and gives it back.
  static std::string startSequence();
  static std::string endSequence();

  enum class Session {
    // The child leads a session with the terminal as its controlling one, as under
    // tmux, ssh, script or xterm -e: its process group is orphaned, and a hang-up
    // sends it SIGHUP.
    Leader,
    // The child is a job of a shell with job control: the shell leads the session,
    // and the child's process group, of its own and in the foreground, is not
    // orphaned, so a stop is real.
    JobOfShell,
    // The child has no controlling terminal at all: no signal ever comes from it.
    WithoutTerminal,
  };

  PtyChild();
  // Kills the child if it still runs.
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // Runs `run` in the child with the terminal as its standard input, output and error,
  // TERM and the locale as an xterm in UTF-8 sets them; its result is the child's exit
  // status (under a shell, the shell's, which passes on the job's).
  void start(const std::function<int()>& run, Session session = Session::Leader);

  // The child that runs `run`, to send signals to.
  pid_t pid() const { return jobPid_ > 0 ? jobPid_ : pid_; }
  // Whether the child is stopped now.
  bool isStopped() const;

  // Typed on the terminal; before start(), it waits as keys typed ahead.
  void type(std::string_view keys);
  // Types all of `keys`, reading what the child writes meanwhile, as a terminal takes in
  // a paste: a child that draws while it reads would otherwise block on a full terminal.
  // Whether all went in within `timeoutMs`.
  bool paste(std::string_view keys, int timeoutMs);

  // Reads what the child writes until `done` holds for what is kept of it, for at most
  // `timeoutMs`; whether it came to hold. `done` is asked after each read.
  bool readUntil(const std::function<bool(const std::string&)>& done, int timeoutMs);
  bool readUntilContains(std::string_view text, int timeoutMs);
  // What was read, or after keepOnlyLast its last `bytes` and the last read.
  const std::string& output() const { return output_; }
  // From now on only the last `bytes` read are kept: for a child that writes more than
  // a test should hold.
  void keepOnlyLast(std::size_t bytes) { keptBytes_ = bytes; }
  // How many bytes the child has written in all, those no longer kept too.
  std::size_t bytesRead() const { return bytesRead_; }

  termios settings() const;
  int fileStatusFlags() const;

  // The child's wait status once it has ended, waiting at most `timeoutMs`, and what it
  // used in `usage` when given. waitForExit reads nothing meanwhile, readUntilExit
  // reads on, as a terminal does.
  std::optional<int> waitForExit(int timeoutMs, rusage* usage = nullptr);
  std::optional<int> readUntilExit(int timeoutMs, rusage* usage = nullptr);

  // A new size, which the kernel tells the child's process group with SIGWINCH.
  void resize(int rows, int columns);

  // The emulator goes away: the terminal hangs up.
  void hangUp();

 private:
  // The wait status if the child has ended, without waiting.
  std::optional<int> reap(rusage* usage);
  // Adds one read of what the child wrote to output_; false when nothing was there.
  bool readSome();

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;     // the child this process waits for
  pid_t jobPid_ = -1;  // under a shell, the shell's job
  std::string output_;
  std::size_t keptBytes_ = std::string::npos;
  std::size_t bytesRead_ = 0;
};

}  // namespace seiler::testing
