#pragma once

#include <string>
#include <string_view>

namespace seiler {

// The first line of `text` that is not of a circuit file's plain form, with the rule it
// breaks; line 0 when every line keeps it. The form is KEY = number lines (a bare key
// of letters, digits, '_' and '-'; a number as TOML writes one), comments of any text
// and blank lines.
struct CircuitFileLineFault {
  int line = 0;
  std::string rule;
};

CircuitFileLineFault firstLineOutsideTheForm(std::string_view text);

}  // namespace seiler
