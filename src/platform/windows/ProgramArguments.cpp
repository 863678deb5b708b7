#include "platform/device/ProgramArguments.hpp"

#include "platform/windows/Win32Api.hpp"
// After <windows.h>, on whose types it builds.
#include <shellapi.h>

namespace seiler {

std::filesystem::path argumentPath(int argc, const char* const* argv, int index) {
  if (index >= argc) return {};
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::filesystem::path(argv[index]);
  // Both split the same command line by the same rules, so their places agree.
  std::filesystem::path path =
      index < count ? std::filesystem::path(wide[index]) : std::filesystem::path(argv[index]);
  LocalFree(wide);
  return path;
}

}  // namespace seiler
