#include "data/ValueLines.hpp"

#include "console/NumberFormat.hpp"
#include "console/NumberInput.hpp"

namespace seiler {

void printValueLine(TextConsole& console, const ValueLine& line, const CircuitParameters& circuit) {
  console.print(line.label, PrintEnding::NextZone);
  console.print(numberItem(circuit.*line.field), PrintEnding::Stay);
  console.print(line.unit, PrintEnding::NextZone);
  console.print(line.tag, PrintEnding::NewLine);
}

const ValueLine* findValueLine(std::span<const ValueLine> lines, const KeyText& key) {
  if (key.size() != 1) return nullptr;  // extended keys never match
  const char c = key[0] >= 'a' && key[0] <= 'z' ? static_cast<char>(key[0] - 'a' + 'A') : key[0];
  for (const ValueLine& line : lines) {
    if (line.key == c) return &line;
  }
  return nullptr;
}

void modifyValues(TextConsole& console, CircuitParameters& circuit,
                  std::span<const ValueLine> lines,
                  void (*draw)(TextConsole&, const CircuitParameters&)) {
  draw(console, circuit);
  for (;;) {
    const KeyText key = console.waitKey();
    if (key == "*") return;
    if (const ValueLine* line = findValueLine(lines, key)) {
      // Stored at once; the rules apply only when the whole set is checked.
      circuit.*line->field = readNumber(console, line->prompt);
      draw(console, circuit);
    }
  }
}

}  // namespace seiler
