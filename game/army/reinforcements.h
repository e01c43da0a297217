// Scheduled reinforcements: the data file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// Reads Data\Erosites<n>.dat into records 1..count; a missing file means none.
void ErositesFajlBetolt(Jatek& j, int n);
std::vector<std::uint8_t> ErositesFajl(const KampanyAllapot& k);
std::string ErositesFajlNev(int n);

}  // namespace kel
