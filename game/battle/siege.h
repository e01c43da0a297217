// Fortresses: bombardment and the map screen's pause. The fortress queries and the capture
// (after a won storm, or of a fortress nobody holds) come with it from the army layer, where
// a march can take a fortress too.
#pragma once
#include "game/army/fortress.h"
#include "game/state/game.h"

namespace kel {

void ErodAgyuzas(Jatek& j, int a, int c, Hex p);
// Asks the screen for a pause of n units (the map screen refreshes (n div 3) x 7 times).
void Szunet(Jatek& j, int n);
int FalOszto(int falMax);
// Chance in percent that a bombardment of this damage lowers the wall.
int FalTalalatEsely(int sebzes, int falMax);

}  // namespace kel
