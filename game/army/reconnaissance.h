// What each side knows of the other's corps.
#pragma once
#include "game/state/game.h"

namespace kel {

// Refreshes the other side's estimate of a corps' cavalry, infantry and guns.
void BecslesFrissites(Jatek& j, int oldal, int hadtest);

}  // namespace kel
