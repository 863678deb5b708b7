#include "data/FieldQuestions.hpp"

#include "console/NumberInput.hpp"

namespace seiler {

void askFieldQuestions(TextConsole& console, CircuitParameters& circuit,
                       std::span<const FieldQuestion> questions, bool emptyRowBetween) {
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (emptyRowBetween && i > 0) console.print("", PrintEnding::NewLine);
    circuit.*questions[i].field = readNumber(console, questions[i].prompt);
  }
}

}  // namespace seiler
