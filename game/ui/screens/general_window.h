// The general change window.
#pragma once
#include <vector>

#include "game/ui/screens/army_window.h"

namespace kel::ui {

// The generals that may take corps h of side s: free and available, of class 3 only when its
// general is of class 3 and of the other classes otherwise; in index order.
std::vector<int> CsereJeloltek(const KampanyAllapot& k, int oldal, int hadtest);

// The selected corps' general and the candidates; "Csere" or a double click issues command 10
// with the chosen row's general.
void TabornokCsereAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs);

}  // namespace kel::ui
