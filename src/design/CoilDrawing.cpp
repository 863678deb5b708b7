#include "design/CoilDrawing.hpp"

#include <string>

#include "console/Cp437Text.hpp"
#include "console/NumberInput.hpp"
#include "console/Pauses.hpp"

namespace seiler {

void printCoilDrawing(TextConsole& console) {
  console.print("        N=NUMERO DE ESPIRAS", PrintEnding::NewLine);
  console.print("        ooooooooooooooooo  ", PrintEnding::Stay);
  console.print("↑"_cp437, PrintEnding::NewLine);
  console.print("        │││││││││││││││││  │"_cp437, PrintEnding::NewLine);
  console.print("        │││││││││││││││││  │  Diámetro medio cms."_cp437, PrintEnding::NewLine);
  console.print("        │││││││││││││││││  │"_cp437, PrintEnding::NewLine);
  console.print("        ooooooooooooooooo  ", PrintEnding::Stay);
  console.print("↓"_cp437, PrintEnding::NewLine);
  console.print("        ◄───────────────►"_cp437, PrintEnding::NewLine);
  console.print("          Longitud cms.", PrintEnding::NewLine);
}

float readPositive(TextConsole& console, int row, std::string_view prompt) {
  constexpr int PromptColumn = 10;
  for (;;) {
    console.locate(row, PromptColumn);
    const float value = readNumber(console, prompt);
    if (value > 0) return value;
    console.pause(RefusalPause);
    console.locate(row, PromptColumn);
    console.write(std::string(ScreenColumns - PromptColumn + 1, ' '));
  }
}

}  // namespace seiler
