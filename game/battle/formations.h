// Battle formations and the computer opponent's morale bonuses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

void FormacioBetolt(Jatek& j, int n);  // Data\Formacio<n>.dat
void AiBonuszBetolt(Jatek& j);         // data\ai_bonusz.dat
std::vector<std::uint8_t> FormacioFajl(const KampanyAllapot& k);
// The bonus file: five lines, the two bonuses on lines 3 and 5.
std::vector<std::uint8_t> AiBonuszFajl(const KampanyAllapot& k);
std::string FormacioFajlNev(int n);
inline constexpr const char* kAiBonuszNev = "data\\ai_bonusz.dat";

}  // namespace kel
