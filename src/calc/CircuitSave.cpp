#include "calc/CircuitSave.hpp"

#include <filesystem>
#include <string>

#include "calc/CalcError.hpp"
#include "calc/ShownValue.hpp"
#include "data/CircuitFile.hpp"
#include "platform/device/HeldFile.hpp"

namespace seiler::calc {

void saveCircuitFile(std::string_view fileName, const CircuitParameters& circuit) {
  const std::string named = "--" + std::string(SaveOption.name) + ": " + quotedValue(fileName);
  const FileHolding holding = holdFile(std::filesystem::path(fileName), LargestCircuitFile);
  using Outcome = FileHolding::Outcome;
  switch (holding.outcome) {
    case Outcome::HeldByAnother:
      throw CalcError{named + " is open in another seiler"};
    case Outcome::Folder:
      throw CalcError{named + ": a folder, not a circuit file"};
    case Outcome::NotRegularFile:
      throw CalcError{named + ": not a file that a save could replace"};
    case Outcome::CannotBeRead:
      throw CalcError{named + ": cannot be read: " + holding.error.message()};
    case Outcome::Held:
      if (const CircuitFileReading reading = readCircuitFileText(holding.content);
          !reading.circuit) {
        const std::string line = reading.line > 0 ? ":" + std::to_string(reading.line) : "";
        throw CalcError{named + line + ": " + reading.fault + "; it is left as it is"};
      }
      break;
    case Outcome::Missing:
      break;
  }
  if (const std::error_code error = holding.file->replace(circuitFileText(circuit))) {
    throw CalcError{named + ": not saved: " + error.message(), FailureStatus};
  }
}

}  // namespace seiler::calc
