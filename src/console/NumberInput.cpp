#include "console/NumberInput.hpp"

#include "console/LineEditor.hpp"
#include "console/NumberParser.hpp"

namespace seiler {

float readNumber(TextConsole& console, std::string_view prompt) {
  for (;;) {
    console.write(console.text(prompt));
    console.write("? ");
    const std::string line = readLine(console);
    console.newLine();  // from the row of the edit position
    const ParsedNumber parsed = parseNumber(line);
    if (parsed.outcome == ParseOutcome::Accepted) return parsed.value;
    // One empty row before the notice, two when the number is out of range.
    console.newLine();
    if (parsed.outcome == ParseOutcome::OutOfRange) console.newLine();
    console.write(console.text("Redo from start"));
    console.newLine();
  }
}

}  // namespace seiler
