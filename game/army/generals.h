// Generals: generated generals and substitute portraits.
#pragma once
#include "game/state/game.h"

namespace kel {

// Creates a generated general of the class's group; returns its index, 0 when the table is full.
int UjTabornok(Jatek& j, int oldal, int osztaly, bool ertesit);
int HelyettesPortre(const KampanyAllapot& k, int index, int csoport);
// "Family Given (ability)" for side 1, "Given Family (ability)" for side 2.
std::string TabornokNev(const KampanyAllapot& k, int oldal, int tabornok);

}  // namespace kel
