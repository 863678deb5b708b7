/*
 * Works out paths for saving a file: a random temporary name in its folder, and the file that a
 * chain of symbolic links leads to.
 */
#include "platform/device/HeldFile.hpp"

#include <array>
#include <charconv>
#include <random>
#include <string>

namespace seiler {

namespace {

// As the kernel's own limit on a chain of links: a loop ends here.
constexpr int LongestLinkChain = 40;

}  // namespace

std::filesystem::path nameBeside(const std::filesystem::path& file) {
  static std::random_device device;
  std::array<char, 16> digits{};
  // A 64-bit number has at most 16 hex digits, so the array holds it.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                 std::uniform_int_distribution<unsigned long long>{}(device), 16)
                       .ptr;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return folder / (".seiler-" + std::string(digits.data(), end) + ".tmp");
}

std::filesystem::path linkTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int hop = 0; hop < LongestLinkChain; ++hop) {
    std::error_code error;
    // A path that does not exist is no link either, so a dangling link gives the name it points
    // to.
    if (!std::filesystem::is_symlink(target, error)) return target;
    const std::filesystem::path named = std::filesystem::read_symlink(target, error);
    if (error) return target;
    // A relative link counts from its own folder: /a/x naming ../b/y becomes /a/../b/y.
    target = named.is_absolute() ? named : target.parent_path() / named;
  }
  return target;
}

}  // namespace seiler
