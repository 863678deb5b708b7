#pragma once

#include <span>
#include <vector>

#include "calc/CalcResult.hpp"
#include "calc/Options.hpp"
#include "data/CircuitFields.hpp"
#include "data/DataChecks.hpp"

namespace seiler::calc {

// One required option for each circuit value, named by its screen label.
std::vector<OptionDefinition> circuitOptions(std::span<const CircuitField> fields);

// The circuit as the phase's data check leaves it: every value read as the prompts
// read it, the set checked by `rules`, and a CS of 0 made NoSeriesCapacitor. A set
// that the screens answer with "DATOS INCORRECTOS" throws CalcError naming the rule
// and the values it compared.
CircuitParameters readCircuit(const Options& options, std::span<const CircuitField> fields,
                              std::span<const DataRule> rules);

// The values as stored, for the inputs of a result.
std::vector<Quantity> circuitInputs(const CircuitParameters& circuit,
                                    std::span<const CircuitField> fields);

}  // namespace seiler::calc
