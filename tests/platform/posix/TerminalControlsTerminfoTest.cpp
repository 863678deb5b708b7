// The controls table's forms are xterm's own: xterm's terminfo entries say the same
// for every capability a row names, and expand the same with the numbers put in.

#include <gtest/gtest.h>
#include <term.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/TerminalControls.hpp"

namespace seiler {
namespace {

// setupterm's report that the entry was found.
constexpr int EntryFound = 1;

struct Entry {
  const char* name;
  bool required;  // installed wherever the program builds
};

constexpr Entry XtermEntries[] = {{"xterm", true}, {"xterm-256color", false}};

// The entry's string for `name`, or nullptr when it has none.
const char* terminfoString(std::string_view name) {
  const char* value = tigetstr(std::string(name).c_str());
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// Runs `check` with each xterm entry in force.
template <typename Check>
void forEachXtermEntry(Check check) {
  for (const Entry& entry : XtermEntries) {
    int status = 0;
    setupterm(entry.name, -1, &status);
    if (status != EntryFound) {
      EXPECT_FALSE(entry.required) << entry.name << " is not in the terminfo database";
      continue;
    }
    SCOPED_TRACE(entry.name);
    check();
    del_curterm(cur_term);
  }
}

TEST(TerminalControlsTerminfo, XtermEntriesHaveEveryFormTheTableNames) {
  forEachXtermEntry([] {
    for (const ControlRow& row : ControlTable) {
      if (row.terminfoName.empty()) continue;
      const char* value = terminfoString(row.terminfoName);
      ASSERT_NE(value, nullptr) << row.terminfoName;
      const std::string_view entry(value);
      if (row.match == TerminfoMatch::Exact) {
        EXPECT_EQ(entry, row.xtermForm) << row.terminfoName;
      } else {
        EXPECT_TRUE(entry.starts_with(row.xtermForm)) << row.terminfoName << ": " << entry;
      }
    }
  });
}

// A control with numbers as the program writes it, and the arguments terminfo's
// callers give for the same bytes: from 0 where the form has %i, the character to
// repeat and the count with it for rep.
struct ExpansionCase {
  Control control;
  ControlNumbers numbers;  // as many as the form has, then 0
  std::array<int, MaxControlNumbers> terminfoArguments;
  std::string before;  // what terminfo's expansion has that the program writes itself
};

TEST(TerminalControlsTerminfo, FormsWithNumbersExpandAsTerminfoExpandsThem) {
  // No count is 1, which the program leaves out where terminfo writes it.
  const std::vector<ExpansionCase> cases = {
      {Control::CursorTo, {5, 7}, {4, 6}, ""},
      {Control::CursorTo, {120, 300}, {119, 299}, ""},
      {Control::CursorUp, {3}, {3}, ""},
      {Control::CursorDown, {12}, {12}, ""},
      {Control::CursorForward, {70}, {70}, ""},
      {Control::CursorBackward, {2}, {2}, ""},
      {Control::CursorToColumn, {9}, {8}, ""},
      {Control::CursorToRow, {25}, {24}, ""},
      {Control::EraseCharacters, {40}, {40}, ""},
      {Control::RepeatCharacter, {5}, {'x', 6}, "x"},
      {Control::ScrollUp, {4}, {4}, ""},
      {Control::ScrollDown, {2}, {2}, ""},
      {Control::ScrollRegion, {3, 20}, {2, 19}, ""},
      {Control::CursorStyle, {3}, {3}, ""},
      // The region the whole screen, its first number 1: written, unlike a count.
      {Control::ScrollRegion, {1, 1}, {0, 0}, ""},
  };
  forEachXtermEntry([&] {
    for (const ExpansionCase& test : cases) {
      const ControlRow& row = controlRow(test.control);
      const char* form = terminfoString(row.terminfoName);
      ASSERT_NE(form, nullptr) << row.terminfoName;
      const std::string expanded =
          tiparm(form, test.terminfoArguments[0], test.terminfoArguments[1]);
      char bytes[ControlCapacity];
      const std::string written(bytes, writeControl(bytes, test.control, test.numbers));
      EXPECT_EQ(test.before + written, expanded) << row.terminfoName;
    }
  });
}

}  // namespace
}  // namespace seiler
