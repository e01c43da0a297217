/*
 * Reads and writes a corps' computer-opponent words in GepiErtek for rules outside the opponent.
 */
#include "game/core/opponent_words.h"

namespace kel {

int GepiOstromHadtest(const KampanyAllapot& k, int oldal) {
  // The first corps with the siege mission is returned, and 0 means none.
  for (int c = 1; c <= k.Oldal[oldal].HadtestSzam; ++c) {
    if (k.HT(oldal, c).GepiErtek[kGAllapot] == kMisszioOstrom) return c;
  }
  return 0;
}

bool GepiOstromJelzo(const KampanyAllapot& k, int oldal) {
  // Walls already down need no more siege guns.
  const int c = GepiOstromHadtest(k, oldal);
  const int v = c > 0 ? k.HT(oldal, c).GepiErtek[kGCelVaros] : 0;
  // A target city outside 1..kVarosSzam, including the 0 used when there is no siege corps, gives
  // false.
  return v >= 1 && v <= kVarosSzam && k.Varosok[v].Fal < 2;
}

int GepiMisszio(const KampanyAllapot& k, int oldal, int hadtest) {
  if (hadtest < 1 || hadtest > k.Oldal[oldal].HadtestSzam) return 0;
  return k.HT(oldal, hadtest).GepiErtek[kGAllapot];
}

void GepiVarosiHadtest(Hadtest& h, Hex varosHex) {
  h.GepiErtek[kGCelX] = varosHex.x;
  h.GepiErtek[kGCelY] = varosHex.y;
  h.GepiErtek[kGAllapot] = kMisszioVedelem;
  h.GepiErtek[kGSzerep] = kSzerepRendes;
}

}  // namespace kel
