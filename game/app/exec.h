// Carrying out command records from a file on a saved game.
#pragma once
#include <istream>
#include <ostream>

#include "game/state/game.h"

namespace kel {

struct ExecEredmeny {
  int vegrehajtott = 0;
  int kihagyott = 0;
};

// One JSON object per line: Kod, X, Y, Oldal, Hadtest, Ertek; a line may also name the
// selected corps (KijeloltOldal, KijeloltHadtest). Bad lines are reported and skipped
// without touching the campaign; blank lines and lines starting with # are ignored.
ExecEredmeny ParancsokVegrehajtasa(Jatek& j, std::istream& be, std::ostream& ki, std::ostream& hiba);

}  // namespace kel
