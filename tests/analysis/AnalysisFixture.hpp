#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/ScreenFlow.hpp"
#include "support/ExampleCircuit.hpp"
#include "support/ScreenText.hpp"
#include "support/ScriptedRun.hpp"

namespace seiler::testing {

// Keys that the analysis screens never obey.
inline const std::vector<KeyText> strayKeys = {
    "0", "5", "x", "\r", "\x1b", extendedKey(ScanCode::Up), extendedKey(ScanCode::F1),
};

// Where a screen goes with or without circuit data and a varicap table; the screen
// runs as the driver runs it.
struct RouteCase {
  const char* name;
  ScreenId screen;
  bool circuitPresent;
  bool tablePresent;
  ScreenId next;
};

// A scripted console on the light grey on blue of the program, holding the example
// circuit.
class AnalysisScreenTest : public ::testing::Test {
 protected:
  AnalysisScreenTest() { run.session.circuit = exampleCircuit(); }

  void type(std::initializer_list<KeyText> keys) { run.device.type(keys); }
  void typeStray() {
    for (const KeyText& key : strayKeys) run.device.type({key});
  }
  // Each answer followed by Enter.
  void answer(std::initializer_list<std::string_view> lines) { run.device.typeLines(lines); }

  std::vector<std::string> shown(std::size_t frame) const {
    return screenText(run.device.frames().at(frame).frame);
  }
  std::vector<std::string> lastShown() const { return screenText(run.device.lastFrame()); }
  // The console as the screen left it, also what it drew after its last wait.
  std::vector<std::string> current() const { return screenText(run.console.frame()); }
  // Runs the screen as the driver does and returns the one the flow table names next.
  ScreenId runAsTheDriver(ScreenId id) { return nextScreen(id, runScreen(id, run.session)); }

  ScriptedRun run;
  CircuitParameters& circuit = run.session.circuit;
};

}  // namespace seiler::testing
