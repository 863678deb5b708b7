#include "data/DataChecks.hpp"

namespace seiler {

bool isAnalysisDataValid(const CircuitParameters& c) {
  const bool firstGroupFails =
      c.L <= 0 || c.C < 0 || c.C2 <= 0 || c.C3 <= 0 || c.C4 <= 0 || c.MINCV <= 0 || c.CS < 0;
  const bool secondGroupFails =
      c.MAXCV <= c.MINCV || c.CDS < 0 || c.CGS < 0 || c.CP < 0 || (c.CP == 0 && c.CGS == 0);
  return !firstGroupFails && !secondGroupFails;
}

}  // namespace seiler
