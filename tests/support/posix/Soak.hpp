#pragma once

#include <cstdint>
#include <string>

namespace seiler::testing {

struct SoakResult {
  long keys = 0;
  long programRuns = 0;  // the program ended (F or Ctrl-C) and started afresh this often
  long framesChecked = 0;
  std::string firstFault;      // empty when every frame was 80x25 with row 25 blank
  std::size_t heapGrowth = 0;  // bytes in use at the end beyond those after warming up
};

// Random keys, printable, editing and extended ones in random mixes, typed into the
// whole program from the title screen on, and into a fresh program after each end.
SoakResult soak(long keys, std::uint32_t seed);

}  // namespace seiler::testing
