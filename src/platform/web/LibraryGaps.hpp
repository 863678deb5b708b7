#pragma once

// What the web build's C++ library (the libc++ 13 that comes with Debian's emscripten)
// lacks of the C++20 the program is written in: std::bit_cast, the few range
// algorithms the program calls, and from_chars for double. The web build includes
// this header before every file; elsewhere only its tests include it.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

namespace seiler::library_gaps {

// std::from_chars for a double in the general format, from the C library's strtod
// (correctly rounded in glibc and musl alike). As from_chars does, a value too large
// or so small that it would be zero is out of range and leaves `value` as it was.
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  const std::string text(first, last);  // strtod needs the end marked
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0]))) {
    return {first, std::errc::invalid_argument};
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0)) {
    return {stop, std::errc::result_out_of_range};
  }
  value = parsed;
  return {stop, std::errc{}};
}

}  // namespace seiler::library_gaps

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

// Declared where the library's own names live, so that std::ranges stays one namespace.
_LIBCPP_BEGIN_NAMESPACE_STD

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return seiler::library_gaps::fromChars(first, last, value);
}

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace ranges {

struct library_gaps_identity {
  template <class T>
  constexpr T&& operator()(T&& t) const noexcept {
    return std::forward<T>(t);
  }
};

template <class Range, class Out>
constexpr void copy(Range&& range, Out out) {
  for (auto&& element : range) *out++ = element;
}

template <class Range, class Predicate, class Projection = library_gaps_identity>
constexpr auto find_if(Range&& range, Predicate predicate, Projection projection = {}) {
  auto at = std::begin(range);
  for (; at != std::end(range); ++at) {
    if (std::invoke(predicate, std::invoke(projection, *at))) break;
  }
  return at;
}

template <class Range, class Value, class Projection = library_gaps_identity>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
  return ranges::find_if(
      range, [&](const auto& projected) { return projected == value; }, projection);
}

}  // namespace ranges

_LIBCPP_END_NAMESPACE_STD

#endif
