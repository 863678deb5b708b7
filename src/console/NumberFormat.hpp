#pragma once

#include <string>

namespace seiler {

// The display text of a number: the sign character ("-" or a blank), then at
// most seven significant digits in fixed or exponential form, 2 to 13
// characters. Infinities show as " Inf" or "-Inf", a NaN as " NaN".
std::string formatNumber(float value);

// What a screen prints for a number: its text and the blank that follows it.
std::string numberItem(float value);

}  // namespace seiler
