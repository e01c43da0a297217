// Supply: what the cities of a side give to a hex, what its corps need, the weekly resupply.
#pragma once
#include "game/map/path_search.h"
#include "game/state/game.h"

namespace kel {

inline constexpr int kEllatasiHatotav = 50;

// The supply the cities of side lk.Oldal give to hex h along paths searched in context lk.
// Supply paths carry no corps and never enter the enemy: lk.Hadtest 0, lk.EllensegbeLephet false.
int HexSupply(const KampanyAllapot& k, const LepesKornyezet& lk, Hex h, bool byExhaustion, KeresesiTerulet& t);
int HexDemand(const KampanyAllapot& k, int oldal, Hex h);
// What city varos of side lk.Oldal gives to hex h along a path searched in context lk.
int CitySupplyAt(const KampanyAllapot& k, const LepesKornyezet& lk, Hex h, int varos, KeresesiTerulet& t);
int CityCoverage(const KampanyAllapot& k, const LepesKornyezet& lk, int varos, KeresesiTerulet& t);
int RegimentNeed(const KampanyAllapot& k, int oldal, int ezred);
// Both sides' corps draw on their cities; the selection and the side to move stay as they are.
void Resupply(Jatek& j);

}  // namespace kel
