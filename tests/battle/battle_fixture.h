// Small battles built in memory.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/state/game.h"
#include "tests/support/fixture.h"

namespace kel::teszt {

// A corps ready to attack: formation 4 (or the one given), full movement points.
int CsataHadtest(Jatek& j, int oldal, Hex hex, const std::vector<EzredLeiras>& ezredek, int formacio = 4);
// Checks that every regiment value stays in its range; a readable line per fault.
std::vector<std::string> ErtekHibak(const KampanyAllapot& k);
// Gathers both sides of an attack as order 1 does before the battle screen opens.
int Elokeszit(Jatek& j, int s, int c, Hex p);

}  // namespace kel::teszt
