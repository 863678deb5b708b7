#include "app/RunOnCircuitFile.hpp"

#include "app/CircuitFileKeeper.hpp"

namespace seiler {

CircuitFileRunEnd runOnCircuitFile(ProgramConsole& console, int (*program)(Session&),
                                   const std::filesystem::path& path, std::string_view name,
                                   ScreenLanguage language) {
  CircuitFileKeeper::Opening opening = CircuitFileKeeper::open(path, name);
  if (!opening.keeper) return {opening.status, std::move(opening.refusal)};
  CircuitFileRunEnd end{runOnConsole(console, program, opening.keeper.get(), language), {}};
  end.message = opening.keeper->finish();
  if (!end.message.empty() && end.status == 0) end.status = UnsavedStatus;
  return end;
}

}  // namespace seiler
