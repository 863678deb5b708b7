#include "support/ScriptedRun.hpp"

#include "app/Program.hpp"

namespace seiler::testing {

bool ScriptedRun::runProgramUntilScriptEnds(int* status) {
  try {
    const int exitStatus = runProgram(session);
    if (status) *status = exitStatus;
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

}  // namespace seiler::testing
