// National zeal and the penalty of a nation whose home city falls.
#pragma once
#include "game/state/game.h"

namespace kel {

// Tries to change a side's zeal by n: the nearer the bound, the less likely.
void LelkesedesValtozas(Jatek& j, int oldal, int n);
void NemzetisegBuntetes(Jatek& j, int osztaly);

}  // namespace kel
