// Commands 1, 2, 3, 24, 25, 26 and 29 of the dispatcher.
#pragma once
#include <optional>
#include <string>

#include "game/state/game.h"

namespace kel {

struct Utasitas;

// The battle codes' part of UtasitasLegalis (game/turn/commands.h), for a record whose
// corps, hex and side that check has accepted: why it cannot be carried out now.
//   1 attack: EselyAkadaly (a neighbouring hex with an enemy corps; a corps that is not
//     empty nor artillery alone, no impassable water between, a person's corps needs the
//     attack command).
//   2 bombard: an enemy fortress in the corps' hex. Not the bombard command byte: it asks for
//     15 movement points, ErodAgyuzas fires with fewer and the siege tests rely on that.
//   3 storm: from the enemy fortress' own hex, EselyAkadaly; a person's corps needs the
//     storm command.
//   24, 25, 29 (the chance queries) and 26 carry no condition of their own: a query may
//   answer that no attack is possible.
std::optional<std::string> CsataUtasitasLegalis(const KampanyAllapot& k, const Utasitas& u);
// Whether the dispatcher hands this code to CsataUtasitas.
bool CsataKod(int kod);
// Carries out a battle command that CsataUtasitasLegalis accepted; false when the
// code is not a battle command.
bool CsataUtasitas(Jatek& j, const Utasitas& u, bool sajatKor);

}  // namespace kel
