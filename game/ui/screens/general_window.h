// The general change window and the biography window.
#pragma once
#include <vector>

#include "game/army/generals.h"
#include "game/ui/screens/army_window.h"

namespace kel::ui {

// The generals that may take corps h of side s: free and available, of class 3 only when its
// general is of class 3 and of the other classes otherwise; in index order.
std::vector<int> CsereJeloltek(const KampanyAllapot& k, int oldal, int hadtest);

// The selected corps' general and the candidates; "Csere" or a double click issues command 10
// with the chosen row's general.
void TabornokCsereAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs);

// Whether a click on the portrait of the general of corps h opens his biography (EletrajzFajl):
// not while the other computer of a network game moves, only with the portrait shown and the
// biography file present.
bool EletrajzNyithato(const Jatek& j, int oldal, int hadtest, bool portreLathato);
// The general's name, values and ability, "Nem hiteles kép!" over a substitute portrait, and
// the text of his biography, each line through the catalogue; Escape or its button closes it.
void EletrajzAblak(Kornyezet& k, Jatek& j, int oldal, int tabornok);

}  // namespace kel::ui
