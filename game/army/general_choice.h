// Picking a general for a new or leaderless corps, and the player's general change.
#pragma once
#include "game/state/game.h"

namespace kel {

// Each rule returns a free general, generating one when none fits; 0 only when the
// general table is full (the caller then creates no corps).
int TabornokOsztalyban(const KampanyAllapot& k, int oldal, int osztaly);
int TabornokGyenge(Jatek& j, int oldal, int osztaly);
int TabornokVedo(Jatek& j, int oldal, int osztaly);
int TabornokEros(Jatek& j, int oldal, int osztaly);
int ElerhetoTabornokSzam(const KampanyAllapot& k, int oldal);
// Whether a general may take a corps: available and commanding none.
bool TabornokSzabad(const Tabornok& t);
void TabornokCsere(Jatek& j, int oldal, int hadtest, int uj);

}  // namespace kel
