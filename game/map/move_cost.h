// Cost of a step from one hex into a neighbour for the side to move.
#pragma once
#include "game/state/game.h"

namespace kel {

inline constexpr int kJarhatatlan = 255;
// The selected corps when it belongs to the side to move, else nullptr.
const Hadtest* MozgoHadtest(const KampanyAllapot& k);
// 255 or more means the step is impossible.
int MoveCost(Jatek& j, Hex honnan, Hex hova, bool anyEnemy, bool mayEnterEnemy);

}  // namespace kel
