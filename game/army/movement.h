// Corps moves, captures on entry, and scouting between neighbouring corps.
#pragma once
#include "game/state/game.h"

namespace kel {

// Walks the selected corps of side s along the cheapest path to the target.
void HadtestMozgat(Jatek& j, int oldal, Hex cel);
// Moves a corps into an adjacent hex; cost 0 computes the step's cost.
void HadtestLepes(Jatek& j, int oldal, int hadtest, int koltseg, bool foglalasNelkul, Hex hova);
void LepesKoltseg(Jatek& j, int oldal, int hadtest, int koltseg);
void SancElfoglalas(Jatek& j, int oldal, Hex hex);
void VarosElfoglalas(Jatek& j, int oldal, int osztaly, int tabornok, Hex hex);
void Felderites(Jatek& j, int oldal, int hadtest);
void FelderitesKiserlet(Jatek& j, int oldal, int felderito, int cel);
// Whether a corps of the side that is not a fortress garrison stands in the hex.
bool TaboriHadtestAll(const KampanyAllapot& k, int oldal, Hex hex);

}  // namespace kel
