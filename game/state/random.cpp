/*
 * Draws numbers by stepping a cursor through the saved table, wrapping past its end, so a draw
 * sequence follows from cursor and step alone.
 */
#include "game/state/random.h"

#include <random>

namespace kel {

int Veletlen(KampanyAllapot& k, int n) {
  if (n < 1) n = 1;
  k.VeletlenMutato += k.VeletlenLepes;
  if (k.VeletlenMutato > kVeletlenMeret) k.VeletlenMutato -= kVeletlenMeret;
  return k.VeletlenTabla[k.VeletlenMutato] % n + 1;
}

void VeletlenVetes(KampanyAllapot& k) {
  std::random_device rd;
  k.VeletlenMutato = static_cast<int>(rd() % 10000) + 1;
  k.VeletlenLepes = static_cast<int>(rd() % 15) + 1;
}

}  // namespace kel
