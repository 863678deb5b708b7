#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/CircuitParameters.hpp"

namespace seiler {

// The one version of the circuit file's form that this program reads and writes.
inline constexpr int CircuitFileFormat = 1;

// The whole text of a circuit file (TOML) holding `circuit`: a `format` line, then for
// each value the record holds a `KEY = value` line with its unit. A value the record
// has none for (zero) is left out; "no series capacitor" is written as CS = 0, as it
// is typed. Each value reads back to the same single-precision number, bit for bit.
std::string circuitFileText(const CircuitParameters& circuit);

// What a circuit file's text gave: the record as it stands in the file (CS = 0 is
// still 0, as typed), or the line and the rule that the text broke.
struct CircuitFileReading {
  std::optional<CircuitParameters> circuit;
  int line = 0;       // of the fault, 1 for the first; 0 for the text as a whole
  std::string fault;  // printable, one line; empty when the circuit was read
};

CircuitFileReading readCircuitFileText(std::string_view text);

// A circuit file is a few hundred bytes; one past this is no circuit file, and is
// refused before more of it is read.
inline constexpr std::size_t LargestCircuitFile = 64 * 1024;

// The circuit file at `path`, read as readCircuitFileText reads its text. A path that
// names a folder, cannot be read or holds more than LargestCircuitFile is refused in
// the same way, at line 0.
CircuitFileReading readCircuitFile(const std::filesystem::path& path);

}  // namespace seiler
