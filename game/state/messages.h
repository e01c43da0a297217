// The message log of each side and the six ticker lines of the map screen.
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

void HirAdd(Jatek& j, int oldal, int privat, int extra, const std::string& szoveg, int szin);
void HirszalagFrissit(Jatek& j);

}  // namespace kel
