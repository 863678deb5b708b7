#include "app/Screens.hpp"
#include "console/Cp437Text.hpp"
#include "console/ScreenKeys.hpp"

namespace seiler {

ScreenId AnalysisMenu(TextConsole& console) {
  console.clear();
  console.print(" ", PrintEnding::Stay);
  console.printTab(10);
  console.print("FASE DE ANALISIS"_cp437, PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  console.printTab(13);
  console.print("OPCIONES :"_cp437, PrintEnding::NewLine);
  console.printTab(13);
  console.print("         "_cp437, PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  static constexpr std::string_view Lines[] = {
      "1  ENTRADA DE DATOS"_cp437,
      "2  ANALISIS POR CAPACIDAD VARIABLE"_cp437,
      "3  ANALISIS POR TENSION DE VARICAP"_cp437,
      "4  ANALISIS DE BOBINAS"_cp437,
      "5  MODIFICACION DE DATOS"_cp437,
      "6  VUELTA A LA PRESENTACION PROGRAMA"_cp437,
  };
  for (std::size_t i = 0; i < std::size(Lines); ++i) {
    if (i > 0) console.print("", PrintEnding::NewLine);
    console.print(Lines[i], PrintEnding::NewLine);
  }

  static constexpr KeyChoice<ScreenId> Options[] = {
      {"1", ScreenId::AnalysisDataEntry},        {"2", ScreenId::CapacitanceAnalysisMenu},
      {"3", ScreenId::VaricapAnalysisMenu},      {"4", ScreenId::CoilInductance},
      {"5", ScreenId::AnalysisDataModification}, {"6", ScreenId::TitleScreen},
  };
  return chooseKey(console, Options);
}

ScreenId DesignMenu(TextConsole& console) {
  console.clear();
  console.print("", PrintEnding::NewLine);
  console.printTab(10);
  console.print("FASE DE CALCULO"_cp437, PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  console.print("", PrintEnding::Stay);
  console.print("OPCIONES :"_cp437, PrintEnding::NewLine);
  static constexpr std::string_view Lines[] = {
      "1 ENTRADA DE DATOS"_cp437,
      "2 CALCULO DE OSCILADOR"_cp437,
      "3 CALCULO DE BOBINAS"_cp437,
      "4 MODIFICACION DE DATOS"_cp437,
      "5 VUELTA A LA PRESENTACION PROGRAMA"_cp437,
  };
  for (std::string_view line : Lines) {
    console.print("", PrintEnding::NewLine);
    console.print(line, PrintEnding::NewLine);
  }

  static constexpr KeyChoice<ScreenId> Options[] = {
      {"1", ScreenId::DesignDataEntry}, {"2", ScreenId::OscillatorDesign},
      {"3", ScreenId::CoilWinding},     {"4", ScreenId::DesignDataModification},
      {"5", ScreenId::TitleScreen},
  };
  return chooseKey(console, Options);
}

}  // namespace seiler
