// Which corps and cities stand in a hex: the stack queries every layer from the step cost up reads.
#pragma once
#include <vector>

#include "game/core/campaign.h"

namespace kel {

// The side's corps in a hex, in table order, at most 100. With osszes false and
// reconnaissance on, only the corps the other side has found.
std::vector<int> HexHadtestLista(const KampanyAllapot& k, int oldal, Hex hex, bool osszes);
int HexTuzero(const KampanyAllapot& k, int oldal, Hex hex, bool osszes);

// Whether a hex lies inside the map table (its border ring included).
bool HexTablaban(Hex hex);
// The city standing in a hex (1..75), 0 when none or when the hex lies off the map table.
int HexVarosa(const KampanyAllapot& k, Hex hex);
// Whether a corps of the side other than `kiveve` stands in the hex (regardless of reconnaissance).
bool HadtestAHexben(const KampanyAllapot& k, int oldal, Hex hex, int kiveve = 0);

}  // namespace kel
