#include "app/Screens.hpp"
#include "console/Cp437Text.hpp"
#include "console/ScreenKeys.hpp"

namespace seiler {

TitleChoice TitleScreen(TextConsole& console) {
  struct Placed {
    int row;
    int column;
    std::string_view text;
  };
  static constexpr Placed Texts[] = {
      {2, 20, "╔═════════════════════════════════╗"_cp437},
      {3, 20, "║                                 ║"_cp437},
      {4, 20, "║          Q U A R N E L          ║"_cp437},
      {5, 20, "║        Oscilador  Seiler        ║"_cp437},
      {6, 20, "╚═════════════════════════════════╝"_cp437},
      {7, 22, "                  - Agosto 1991"_cp437},
      {12, 31, "OPCIONES:"_cp437},
      {14, 22, "A - Fase de Análisis  "_cp437},
      {16, 22, "D - Fase Diseño "_cp437},
      {18, 22, "F - Fin del Programa"_cp437},
  };

  console.clear();
  for (const auto& placed : Texts) {
    console.locate(placed.row, placed.column);
    console.print(placed.text, PrintEnding::NewLine);
  }
  using enum TitleChoice;
  static constexpr KeyChoice<TitleChoice> Options[] = {
      {"A", AnalysisPhase}, {"a", AnalysisPhase}, {"D", DesignPhase},
      {"d", DesignPhase},   {"F", EndOfProgram},  {"f", EndOfProgram},
  };
  return chooseKey(console, Options);
}

}  // namespace seiler
