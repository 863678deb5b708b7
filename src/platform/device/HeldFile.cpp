#include "platform/device/HeldFile.hpp"

namespace seiler {

namespace {

// As the kernel's own limit on a chain of links: a loop ends here.
constexpr int LongestLinkChain = 40;

}  // namespace

std::filesystem::path linkTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int hop = 0; hop < LongestLinkChain; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) return target;
    const std::filesystem::path named = std::filesystem::read_symlink(target, error);
    if (error) return target;
    target = named.is_absolute() ? named : target.parent_path() / named;
  }
  return target;
}

}  // namespace seiler
