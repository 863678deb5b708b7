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

std::vector<Frame> journeyScreens() {
  const std::vector<std::string>& keys = journeyKeys();
  std::vector<Frame> screens;
  for (std::size_t typed = 0; typed < keys.size(); ++typed) {
    ScriptedRun run;
    for (std::size_t i = 0; i < typed; ++i) run.device.typeText(keys[i]);
    run.runProgramUntilScriptEnds();
    screens.push_back(run.device.lastFrame());
  }
  return screens;
}

}  // namespace seiler::testing
