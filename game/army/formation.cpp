/*
 * Prices a formation change in movement points: (size−1)·8, so size 3 costs 16; formation 6 and
 * above pay a hundredth, at least 1.
 */
#include "game/army/formation.h"

#include <algorithm>

namespace kel {

int AlakzatValtasKoltseg(const KampanyAllapot& k, int oldal, int hadtest, int formacio) {
  int m = k.HT(oldal, hadtest).Meret;
  int alap = (m - 1) * 20 * 40 / 100;
  int koltseg = formacio >= 6 ? alap / 100 : alap;
  return std::max(1, koltseg);
}

}  // namespace kel
