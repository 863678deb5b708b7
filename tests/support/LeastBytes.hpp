#pragma once

#include <cstddef>

#include "platform/device/Frame.hpp"

namespace seiler::testing {

// The floor for the bytes of a screen change, against which the renderer is measured:
// the UTF-8 bytes of every changed cell plus one cursor move per run of changed cells
// in a row. `before` is null for a first frame, where every cell counts as changed.
std::size_t leastBytes(const Frame* before, const Frame& after);

}  // namespace seiler::testing
