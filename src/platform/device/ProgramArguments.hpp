#pragma once

#include <filesystem>

namespace seiler {

// Argument `index` of main's argv as a path. On Windows the narrow argv holds only what
// the code page can spell, so the path is taken from the wide command line instead, and
// a file with any name, dropped on the program, opens. Defined by each system's folder.
std::filesystem::path argumentPath(int argc, const char* const* argv, int index);

}  // namespace seiler
