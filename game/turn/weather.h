// Weather tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

void IdojarasBetolt(Jatek& j, int n);  // Data\Idojaras<n>.dat
// What the loaded tables hold that the game reads as it is but that looks unintended
// (chances that do not add up to 100, a flood flag above 1), one line each.
std::vector<std::string> IdojarasFigyelmeztetesek(const KampanyAllapot& k);
std::vector<std::uint8_t> IdojarasFajl(const KampanyAllapot& k);
std::string IdojarasFajlNev(int n);

}  // namespace kel
