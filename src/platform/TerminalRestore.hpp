#pragma once

#include <termios.h>

namespace seiler {

// What puts a terminal back as it was, prepared before the program changes
// anything so that a crash signal handler can use it without allocating.
namespace terminal_restore {

// The bytes that leave the alternate screen with colours, cursor and autowrap reset.
// The screen is cleared first for terminals without an alternate screen (the Linux
// console), where the program's last frame would otherwise stay under the shell.
inline constexpr char sequence[] =
    "\x1b[0m\x1b[H\x1b[2J\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

void arm(int fd, const termios& saved);
void disarm();

// Writes the sequence and the saved termios; safe inside a signal handler.
void restoreNow();

// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that restore the
// terminal, then let the signal take its default course.
void installCrashHandlers();

}  // namespace terminal_restore
}  // namespace seiler
