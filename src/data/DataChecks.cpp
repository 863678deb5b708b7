#include "data/DataChecks.hpp"

namespace seiler {

bool isAnalysisDataValid(const CircuitParameters& c) {
  const bool firstGroupFails =
      c.L <= 0 || c.C < 0 || c.C2 <= 0 || c.C3 <= 0 || c.C4 <= 0 || c.MINCV <= 0 || c.CS < 0;
  const bool secondGroupFails =
      c.MAXCV <= c.MINCV || c.CDS < 0 || c.CGS < 0 || c.CP < 0 || (c.CP == 0 && c.CGS == 0);
  return !firstGroupFails && !secondGroupFails;
}

bool isDesignDataValid(const CircuitParameters& c) {
  const bool firstGroupFails =
      c.C2 <= 0 || c.C3 <= 0 || c.C4 <= 0 || c.CP < 0 || c.CS < 0 || c.CGS < 0 || c.CDS < 0;
  const bool secondGroupFails = c.MINCV <= 0 || c.MAXCV <= c.MINCV || (c.CGS == 0 && c.CP == 0) ||
                                c.FMIN <= 0 || c.FMAX <= c.FMIN;
  return !firstGroupFails && !secondGroupFails;
}

}  // namespace seiler
