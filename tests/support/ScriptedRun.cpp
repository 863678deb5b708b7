/*
 * Runs the program on the scripted device and turns its ways out into a bool; `status` stays
 * untouched when the script ends first.
 */
#include "support/ScriptedRun.hpp"

#include "app/Program.hpp"
#include "platform/device/ProgramEnd.hpp"

namespace seiler::testing {

bool ScriptedRun::runProgramUntilScriptEnds(int* status) {
  try {
    const int exitStatus = runProgram(session);
    if (status) *status = exitStatus;
    return true;
  } catch (const ProgramEnd& end) {
    if (status) *status = end.status;
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

}  // namespace seiler::testing
