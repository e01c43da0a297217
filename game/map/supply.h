// Supply: what the cities of a side give to a hex, what its corps need, the weekly resupply.
#pragma once
#include "game/state/game.h"

namespace kel {

inline constexpr int kEllatasiHatotav = 50;

int HexSupply(Jatek& j, Hex h, int oldal, bool anyEnemy, bool byExhaustion);
int HexDemand(const KampanyAllapot& k, int oldal, Hex h);
int CitySupplyAt(Jatek& j, Hex h, int varos);
int CityCoverage(Jatek& j, int oldal, int varos);
int RegimentNeed(const KampanyAllapot& k, int oldal, int ezred);
void Resupply(Jatek& j);

}  // namespace kel
