#pragma once

#include "platform/windows/Win32Api.hpp"

namespace seiler {

// What gives a Windows console back as it was: one armed record of the user's own
// screen buffer, the input and output modes and the cursor, prepared before the
// program changes anything. The normal way out, the control handler's thread and
// the crash handlers all restore from it.
namespace console_restore {

// From now on restoreNow() makes `userBuffer` the active buffer again and sets the
// modes and the cursor it was given.
void arm(HANDLE input, HANDLE userBuffer, DWORD inputMode, DWORD outputMode,
         const CONSOLE_CURSOR_INFO& cursor);

// Gives the console back once, if armed, and disarms; safe from any thread.
void restoreNow();

// An unhandled exception and an abort give the console back, then take their own
// course. False when a handler cannot be installed.
bool installCrashHandlers();

}  // namespace console_restore
}  // namespace seiler
