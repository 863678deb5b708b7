// Bytes written to the terminal for typical screen changes, beside the least that
// could do each change: the UTF-8 bytes of the changed cells plus one cursor move
// per run of changed cells. Goal: within 1.25 times that least.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Program.hpp"
#include "platform/FrameRenderer.hpp"
#include "support/LeastBytes.hpp"
#include "support/ScriptedDevice.hpp"
#include "support/ScriptedRun.hpp"

using namespace seiler;

int main() {
  // The frames the program shows for: title, "a", "6", and a key the title ignores.
  testing::ScriptedRun run;
  run.device.type({"a", "6", "1", "f"});
  run.runProgramUntilScriptEnds();
  const auto& frames = run.device.frames();
  const char* names[] = {"first frame of the title screen", "title to analysis menu",
                         "analysis menu back to title", "a key that changes nothing"};

  // xterm-256color has back colour erase; an 80x25 terminal has no surround to
  // erase, so it must cost the same bytes.
  for (const bool backColourErase : {false, true}) {
    for (ColourMode mode : {ColourMode::Standard16, ColourMode::TrueColour}) {
      std::printf("%s colours%s\n", mode == ColourMode::Standard16 ? "16" : "24-bit",
                  backColourErase ? ", back colour erase" : "");
      TerminalCapabilities terminal;
      terminal.colours = mode;
      terminal.backColourErase = backColourErase;
      FrameRenderer renderer(terminal);
      renderer.invalidate();
      for (std::size_t i = 0; i < 4 && i < frames.size(); ++i) {
        const std::size_t written = renderer.render(frames[i].frame, {25, 80}).size();
        const std::size_t least =
            testing::leastBytes(i == 0 ? nullptr : &frames[i - 1].frame, frames[i].frame);
        std::printf("  %-34s %6zu bytes, least %6zu, ratio %s\n", names[i], written, least,
                    least ? std::to_string(double(written) / double(least)).substr(0, 5).c_str()
                          : (written == 0 ? "0 (nothing to send)" : "inf"));
      }
    }
  }
}
