#pragma once

#include <optional>

#include "platform/windows/Win32Api.hpp"

namespace seiler {

// The console control handler. It runs on a thread of its own, so it only records
// what happened and wakes the program's thread, which acts on it at its next wait:
// the break key goes into the key queue, an end unwinds the run from there.
namespace console_control {

// False when the handler or its event cannot be had.
bool install();

// Set whenever the handler has recorded something.
HANDLE wakeEvent();

// The break keys pressed since the last call.
int takeBreaks();

// The exit status of an end the system asked for: the window closed, logoff, shutdown.
std::optional<int> requestedEnd();

}  // namespace console_control
}  // namespace seiler
