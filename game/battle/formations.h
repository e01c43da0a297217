// Battle formations and the computer opponent's morale bonuses.
#pragma once
#include <cstdint>
#include <vector>

#include "game/state/game.h"

namespace kel {

void FormacioBetolt(Jatek& j, int n);  // Data\Formacio<n>.dat
void AiBonuszBetolt(Jatek& j);         // data\ai_bonusz.dat
std::vector<std::uint8_t> FormacioFajl(const KampanyAllapot& k);

}  // namespace kel
