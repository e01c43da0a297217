// Cost of a step from one hex into a neighbour for the side to move.
#pragma once
#include "game/state/game.h"

namespace kel {

inline constexpr int kJarhatatlan = 255;
int MoveCost(Jatek& j, Hex honnan, Hex hova, bool anyEnemy, bool mayEnterEnemy);

}  // namespace kel
