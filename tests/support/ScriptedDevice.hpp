#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/TextConsole.hpp"
#include "platform/device/ConsoleDevice.hpp"

namespace seiler {

// Thrown by waitKey when the script has no key left, to end a scripted run.
struct ScriptEnded {};

// A stand-in for the terminal in tests. Keys come from a script with arrival
// times on a virtual clock that only pauses and key waits move, so no test sleeps.
// Every frame shown and every bell is recorded.
class ScriptedDevice : public ConsoleDevice {
 public:
  using Millis = std::int64_t;

  struct ShownFrame {
    Frame frame;
    Millis time;
    // The counted console's writes by then: the same count as the frame before means
    // that nothing was drawn between them, not even the same screen again.
    std::uint64_t writes;
  };

  // Keys typed at the current virtual time, in order.
  void type(std::initializer_list<KeyText> keys);
  // Each character of `text` typed as a key at the current virtual time.
  void typeText(std::string_view text);
  // A line typed and ended with Enter, as the answer to a question.
  void typeLine(std::string_view line);
  // Each line typed and ended with Enter, as answers to a run of questions.
  void typeLines(std::initializer_list<std::string_view> lines);
  void typeLines(std::span<const std::string> lines);
  // A key that arrives at virtual time `time`, for instance during a pause.
  void typeAt(Millis time, KeyText key);
  // Keys made on demand once the script is used up, for long generated runs.
  // The source returns nullopt when it has no more.
  void setKeySource(std::function<std::optional<KeyText>()> source);
  // The console whose writes each frame shown records (ScriptedRun's); without one
  // they count as none.
  void countWritesOf(const TextConsole& console) { counted_ = &console; }
  // Long runs keep only the count and the last frame.
  void keepFrames(bool keep) { keepFrames_ = keep; }

  const std::vector<ShownFrame>& frames() const { return frames_; }
  const Frame& lastFrame() const { return last_; }
  std::size_t frameCount() const { return frameCount_; }
  const std::vector<Millis>& bells() const { return bells_; }
  Millis now() const { return now_; }

  void show(const Frame& frame) override;
  KeyText pollKey() override;
  KeyText waitKey() override;
  void pause(int milliseconds) override;
  void bell() override;

 private:
  struct ScriptedKey {
    Millis arrival;
    KeyText key;
  };

  std::deque<ScriptedKey> keys_;  // ordered by arrival
  std::function<std::optional<KeyText>()> source_;
  const TextConsole* counted_ = nullptr;
  std::vector<ShownFrame> frames_;
  Frame last_{};
  std::size_t frameCount_ = 0;
  bool keepFrames_ = true;
  std::vector<Millis> bells_;
  Millis now_ = 0;
};

}  // namespace seiler
