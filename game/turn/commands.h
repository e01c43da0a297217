// Every change of a turn is a command record carried out by one dispatcher, so that the
// same records can be recorded for e-mail play, sent to a network peer and replayed.
#pragma once
#include <optional>
#include <string>

#include "game/core/command.h"
#include "game/state/game.h"

namespace kel {

// Checks every index of a command that came from outside; a readable reason when it is bad.
std::optional<std::string> UtasitasEllenoriz(const KampanyAllapot& k, const Utasitas& u);
void UtasitasVegrehajt(Jatek& j, Utasitas u);
void Visszavon(Jatek& j);
// Selects the corps shown on top at the hex: the acting side's first, else the other's.
void HexKijeloles(Jatek& j, int oldal, Hex hex);

}  // namespace kel
