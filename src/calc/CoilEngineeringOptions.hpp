#pragma once

#include <optional>
#include <vector>

#include "calc/CalcResult.hpp"
#include "calc/Options.hpp"
#include "design/CoilInductanceFormulas.hpp"

namespace seiler::calc {

// The options with which the coil commands go beyond the screens: the formula, the
// wire (by diameter or by gauge) and a frequency. Without any of them a coil command
// gives exactly what its screen shows.
extern const std::vector<OptionDefinition> CoilFormulaOptions;
extern const std::vector<OptionDefinition> CoilWireOptions;
extern const OptionDefinition CoilFrequencyOption;

// The wire in mm: over its insulation (the screens' w) and its copper.
struct WireDiameters {
  double overInsulation = 0;
  double bare = 0;
};

bool givesEngineeringOptions(const Options& options);

// Each throws CalcError naming the option and the rule it breaks.
CoilFormula readCoilFormula(const Options& options);
// From --wire and --bare, or --awg and --insulation; nothing when neither is given.
std::optional<WireDiameters> readWireDiameters(const Options& options);
// MHz, when given; it needs the wire.
std::optional<double> readCoilFrequency(const Options& options,
                                        const std::optional<WireDiameters>& wire);

// The inputs that the engineering options added, as stored.
void addWireInputs(CalcResult& result, const Options& options,
                   const std::optional<WireDiameters>& wire,
                   const std::optional<double>& frequency);

}  // namespace seiler::calc
