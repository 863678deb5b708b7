#pragma once

#include "app/Session.hpp"
#include "console/TextConsole.hpp"
#include "support/ScriptedDevice.hpp"

namespace seiler::testing {

// A console on the scripted device in the program's colours, light grey on blue, with
// the session the screens run in; in Spanish, or through `catalogue`.
struct ScriptedRun {
  explicit ScriptedRun(const Catalogue* catalogue = nullptr) : console(device, catalogue) {
    device.countWritesOf(console);
    console.setColour(7, 9);
  }

  ScriptedDevice device;
  TextConsole console;
  Session session{console};

  // The program from its start until the script runs out of keys; true when the
  // program ended by itself first (with status `status`).
  bool runProgramUntilScriptEnds(int* status = nullptr);
};

}  // namespace seiler::testing
