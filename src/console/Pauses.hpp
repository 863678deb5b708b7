#pragma once

namespace seiler {

// The pause lengths the screens use, in the units of TextConsole::pause.

// After the key that leaves a finished drawing, so that the drawing does not vanish
// the instant the key is down.
inline constexpr int LeavingPause = 100;
// After a refused count or coil value, before the question comes again.
inline constexpr int RefusalPause = 200;
// After the last answer of the analysis data entry, before the values are checked.
inline constexpr int EntryEndPause = 300;
// How long "DATOS INCORRECTOS" stands after a data check has refused the values.
inline constexpr int NoticePause = 1500;

}  // namespace seiler
