// Commands 1, 2, 3, 24, 25, 26 and 29 of the dispatcher.
#pragma once
#include <optional>
#include <string>

#include "game/state/game.h"

namespace kel {

struct Utasitas;

// Why a battle command cannot be carried out on this campaign; nullopt when it can.
std::optional<std::string> CsataUtasitasEllenoriz(const KampanyAllapot& k, const Utasitas& u);
// Whether the dispatcher hands this code to CsataUtasitas.
bool CsataKod(int kod);
// Carries out a battle command whose indices the dispatcher has checked; false when the
// code is not a battle command.
bool CsataUtasitas(Jatek& j, const Utasitas& u, bool sajatKor);

}  // namespace kel
