// The message log of each side, the six ticker lines of the map screen and the lines of
// the start-of-turn report.
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

void HirAdd(Jatek& j, int oldal, int privat, int extra, const Mondat& sor, int szin);
void HirszalagFrissit(Jatek& j);
// The message window, shown only while the side to move is the one at this screen.
void UzenetSorosnak(Jatek& j, const Mondat& sor);
// Adds a line to the open start-of-turn report (side 3 counts as 2).
void EsemenyAdd(Jatek& j, int oldal, int privat, const Mondat& sor);

}  // namespace kel
