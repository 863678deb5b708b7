#pragma once

#include <span>
#include <vector>

#include "calc/CalcResult.hpp"
#include "calc/Options.hpp"
#include "data/CircuitFields.hpp"
#include "data/DataChecks.hpp"

namespace seiler::calc {

// One option for each circuit value, named by its screen label, and --circuit FILE,
// a circuit file that gives every value it holds. Each value is required unless a
// circuit file is given.
std::vector<OptionDefinition> circuitOptions(std::span<const CircuitField> fields);

// The circuit as the phase's data check leaves it: every value read as the prompts
// read it, each option given overriding the circuit file's value, the set checked by
// `rules`, and a CS of 0 made NoSeriesCapacitor. A value the file does not hold is 0,
// as in the screens' record. A circuit file that cannot be read, and a set that the
// screens answer with "DATOS INCORRECTOS", throw CalcError naming the rule.
CircuitParameters readCircuit(const Options& options, std::span<const CircuitField> fields,
                              std::span<const DataRule> rules);

// The values as stored, for the inputs of a result.
std::vector<Quantity> circuitInputs(const CircuitParameters& circuit,
                                    std::span<const CircuitField> fields);

}  // namespace seiler::calc
