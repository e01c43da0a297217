// Fortresses: bombardment, capture after a storm, and the map screen's pause.
#pragma once
#include <vector>

#include "game/state/game.h"

namespace kel {

// Whether the hex holds a fortress of the side's enemy.
bool EllensegesErod(const KampanyAllapot& k, int s, Hex p);
void ErodAgyuzas(Jatek& j, int a, int c, Hex p);
void ErodBevetel(Jatek& j, int a, int c, Hex p);
// Asks the screen for a pause of n units (the map screen refreshes (n div 3) x 7 times).
void Szunet(Jatek& j, int n);
int FalOszto(int falMax);
// Chance in percent that a bombardment of this damage lowers the wall.
int FalTalalatEsely(int sebzes, int falMax);
// The batteries captured fortress guns make: eight guns each, the last one partial.
std::vector<int> ErodUtegSzazalekok(int n);

}  // namespace kel
