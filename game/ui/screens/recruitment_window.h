// The recruitment window and the small city window that leads to it.
#pragma once
#include "game/ui/screens/army_window.h"

namespace kel::ui {

// The next city after `varos` in direction `irany` (+1 or -1, wrapping over 1..75) that raises
// troops for side s (its owner and its recruiting side are s); `varos` itself when it is the
// only one, 0 when there is none.
int ToborzoVaros(const KampanyAllapot& k, int oldal, int varos, int irany);

// The recruitment window of the viewing side for city `varos`, or, when that city does not
// raise troops for the side (or is 0), for the first one that does. Choosing a type issues
// command 21 for the shown city. With no such city it shows "Semmi" and its buttons are off.
void ToborzasAblak(Kornyezet& k, Jatek& j, int varos, const ParancsKuldo& parancs);
// The city window: the city's name, owner and garrison, and "Toboroz", which opens the
// recruitment window for the city while it raises troops for the side to move.
void VarosAblak(Kornyezet& k, Jatek& j, int varos, const ParancsKuldo& parancs);

}  // namespace kel::ui
