#include "data/ValueLines.hpp"

#include "console/NumberFormat.hpp"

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

}  // namespace seiler
