#include "platform/device/ProgramArguments.hpp"

namespace seiler {

std::filesystem::path argumentPath(int argc, const char* const* argv, int index) {
  return index < argc ? std::filesystem::path(argv[index]) : std::filesystem::path();
}

}  // namespace seiler
