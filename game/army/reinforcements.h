// Scheduled reinforcements: the data file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// Reads Data\Erosites<n>.dat into records 1..count; a missing file means none.
void ErositesFajlBetolt(Jatek& j, int n);
// What the loaded records hold that the game reads as it is but that looks unintended (a
// date off the calendar, a flag other than 0 or 1, a strength of 0 or above 100 percent).
std::vector<std::string> ErositesFigyelmeztetesek(const KampanyAllapot& k);
std::vector<std::uint8_t> ErositesFajl(const KampanyAllapot& k);
std::string ErositesFajlNev(int n);

}  // namespace kel
