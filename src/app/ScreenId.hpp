#pragma once

namespace seiler {

// Every screen and flow step of the program. A screen runs, then names the next.
enum class ScreenId {
  TitleScreen,
  AnalysisMenu,
  DesignMenu,
  AnalysisDataEntry,
  checkAnalysisData,
  AnalysisDataModification,
  CapacitanceAnalysisMenu,
  IntervalEntry,
  SweepTableScreen,
  CapacitanceGraph,
  VaricapAnalysisMenu,
  VaricapTableEntry,
  VaricapFrequencyTable,
  VaricapGraph,
  CoilInductance,
  DesignDataEntry,
  checkDesignData,
  DesignDataModification,
  OscillatorDesign,
  CoilWinding,
  exitProgram,
};

}  // namespace seiler
