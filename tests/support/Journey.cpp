#include "support/Journey.hpp"

#include "support/ScriptedRun.hpp"

namespace seiler::testing {

const std::vector<std::string>& journeyKeys() {
  static const std::vector<std::string> keys = {
      "a",   "1",   "2.2\r", "100\r", "1000\r", "1000\r", "100\r", "10\r", "5\r",
      "2\r", "0\r", "10\r",  "100\r", "2",      "1",      "40\r",  " ",    " ",
      " ",   "3",   " ",     "4",     "6",      "d",      "5",     "f"};
  return keys;
}

std::vector<Frame> journeyFrames() {
  ScriptedRun run;
  for (const std::string& key : journeyKeys()) run.device.typeText(key);
  run.runProgramUntilScriptEnds();
  std::vector<Frame> frames;
  for (const auto& shown : run.device.frames()) frames.push_back(shown.frame);
  return frames;
}

}  // namespace seiler::testing
