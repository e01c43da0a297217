// Small campaigns built in memory for the rule tests.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/state/game.h"

namespace kel::teszt {

// A 63 x 36 map of one terrain class with the border ring, 15 regiment types, the seven
// formations, names and ten free generals per side; side 1 to move, no corps.
std::unique_ptr<Jatek> UresKampany(int terep = 0);

struct EzredLeiras {
  int tipus = 1;
  int szazalek = 100;
  int nemzetiseg = 1;
};
// A corps of side s at the hex with a free general; returns its number.
int TesztHadtest(Jatek& j, int oldal, Hex hex, const std::vector<EzredLeiras>& ezredek);
// A city record at the hex (number i), owned by the side.
void TesztVaros(Jatek& j, int i, Hex hex, int tulajdonos, int tipus = 1, int ertek = 100, int ellatmany = 100);

}  // namespace kel::teszt
