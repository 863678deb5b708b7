#pragma once

#include <string_view>

namespace seiler {

enum class ParseOutcome { Accepted, NotANumber, OutOfRange };

// `value` is meaningful only when the line was accepted.
struct ParsedNumber {
  ParseOutcome outcome;
  float value;
};

// Reads one typed line (code page 437 bytes) as a number the way the input
// prompt understands it: decimal with blanks ignored, or "&H"/"&O"/"&" whole
// numbers, each with an optional type character.
ParsedNumber parseNumber(std::string_view line);

}  // namespace seiler
