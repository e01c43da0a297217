// The order in which the corps of one side are stacked in a hex; 1 is shown on top.
#pragma once
#include "game/state/game.h"

namespace kel {

struct HexHadtest {
  int Oldal = 0;
  int Hadtest = 0;
  int Sorrend = 10000;
};

// The corps on top of the side's stack among those side `kinek` knows (corps 0, order 10000
// when none): a click asks for the screen's side, the rules for the side to move.
HexHadtest HexFelsoHadtest(const KampanyAllapot& k, int oldal, Hex hex, int kinek);
// The bottom of the stack: the largest order, the first found on a tie.
HexHadtest HexAlsoHadtest(const KampanyAllapot& k, int oldal, Hex hex);
// Puts a corps (or, with 0, the current top) on top of the side's stack in the hex.
void HexSorrendBeallit(Jatek& j, int oldal, int hadtest, Hex hex);
// After a corps left the top: the next non-garrison corps of the stack comes up.
void SorrendFrissit(Jatek& j, int oldal, int hadtest);

}  // namespace kel
