// The message log of each side and the six ticker lines of the map screen.
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

void HirAdd(Jatek& j, int oldal, int privat, int extra, const std::string& szoveg, int szin);
void HirszalagFrissit(Jatek& j);
// The message window, shown only while the side to move is the one at this screen.
void UzenetSorosnak(Jatek& j, const std::string& szoveg);

}  // namespace kel
