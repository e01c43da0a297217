// Weather tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

void IdojarasBetolt(Jatek& j, int n);  // Data\Idojaras<n>.dat
std::vector<std::uint8_t> IdojarasFajl(const KampanyAllapot& k);
std::string IdojarasFajlNev(int n);

}  // namespace kel
