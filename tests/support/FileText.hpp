#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace seiler::testing {

// The whole content of the file at `path`, byte for byte; empty when there is none.
inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace seiler::testing
