// Console calls and cells written by the Windows device for typical screen changes:
// the frames of a short run replayed through ConsoleCanvas, with the cursor calls the
// device makes beside them. Goal: one write per frame that changed, none for one that
// did not, and a cursor call only where the cursor moved or changed.
#include <cstdio>

#include "platform/windows/ConsoleCanvas.hpp"
#include "support/ScriptedDevice.hpp"
#include "support/ScriptedRun.hpp"

using namespace seiler;

int main() {
  // Title, "a" to the analysis menu, "1" to the data entry, "2" typed, Backspace, and
  // Ctrl-C to end; a second apart, so that each change is shown before the next key.
  testing::ScriptedRun run;
  ScriptedDevice::Millis at = 0;
  for (const char* key : {"a", "1", "2", "\b", "\x03"}) run.device.typeAt(at += 1000, key);
  run.runProgramUntilScriptEnds();
  const char* names[] = {"first frame of the title screen", "title to analysis menu",
                         "menu to data entry", "a digit typed", "the digit erased"};
  const auto& frames = run.device.frames();

  ConsoleCanvas canvas;
  ConsoleCursor cursor{};
  for (std::size_t i = 0; i < 5 && i < frames.size(); ++i) {
    const auto write = canvas.update(frames[i].frame, ScreenSize{80, 25});
    const ConsoleCursor now = ConsoleCanvas::cursorFor(frames[i].frame, ScreenSize{80, 25});
    const int position = now.visible && (i == 0 || now != cursor) ? 1 : 0;
    const int info = i == 0 || now.visible != cursor.visible || now.percent != cursor.percent;
    cursor = now;
    std::printf("  %-32s %d write of %4zu cells (%2dx%-2d), %d cursor calls\n", names[i],
                write ? 1 : 0, write ? write->cells.size() : 0, write ? write->area.width() : 0,
                write ? write->area.height() : 0, position + info);
  }
}
