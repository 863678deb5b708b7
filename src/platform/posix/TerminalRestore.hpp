#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace seiler {

// What gives a terminal back as it was: one armed record of the descriptors, the
// saved settings and the end string, prepared before the program changes anything.
// The normal way out and the crash signal handlers both restore from it, so a crash
// handler needs no allocation.
namespace terminal_restore {

// Room for the end string, with space for a terminal's longer forms of it.
inline constexpr std::size_t EndCapacity = 256;

// From now on restoreNow() writes `end` (at most EndCapacity bytes) to `outputFd`, puts
// back the file status flags `outputFd` has now (O_NONBLOCK is shared with the shell)
// and sets `saved` again on `inputFd`, whose settings the program changes.
void arm(int inputFd, int outputFd, const termios& saved, std::string_view end);

// Gives the terminal back once, if armed, and disarms; safe inside a signal handler.
// It never waits long: the end string gives up on a terminal that takes nothing, and
// the settings are set at once, without waiting for the output to drain.
void restoreNow();

// Forgets the record without touching the terminal.
void disarm();

// Whether restoreNow() would give the terminal back.
bool isArmed();

// Installs handlers that restore the terminal, then let the signal take its default
// course, for every signal whose default action ends the process (crashes, SIGUSR1,
// SIGALRM, the real-time signals, ...) but SIGKILL, SIGPIPE and the four the program
// ends on cleanly (SIGTERM, SIGHUP, SIGINT, SIGQUIT). False, with errno set, when one
// cannot be installed.
bool installEndingSignalHandlers();

}  // namespace terminal_restore
}  // namespace seiler
