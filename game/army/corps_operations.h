// Corps operations that keep the regiment and corps tables dense.
#pragma once
#include "game/state/game.h"

namespace kel {

// Removes regiment r of a side: the last regiment takes its slot, every reference follows.
void EzredTorles(Jatek& j, int oldal, int ezred);
// Dissolves a corps: its general is freed, the last corps takes its slot and every
// reference to the moved corps (regiments, general, city garrison) is renumbered.
void HadtestFeloszlat(Jatek& j, int oldal, int hadtest);

}  // namespace kel
