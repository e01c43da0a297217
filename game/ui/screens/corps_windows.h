// The corps windows over the map screen: a new corps, the regiment transfer, the details of a
// corps and the list of all corps. Every change they make is a command.
#pragma once
#include <functional>

#include "game/ui/screens/army_window.h"

namespace kel::ui {

// The new corps at the selected corps' hex: a free general chosen (command 6), then regiments of
// the other corps there moved in (command 7). Closing dissolves the new corps (command 17) only
// when it holds no regiment, and selects again the corps selected before (command 22).
void UjHadtestAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs);
// Regiments of the side's other corps in the hex moved into the selected corps (command 7).
void AthelyezesAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs);
// A corps' general and regiments; merging (command 13) and splitting (command 16) while it is
// a corps of the side to move.
void HadtestReszletekAblak(Kornyezet& k, Jatek& j, int oldal, int hadtest, const ParancsKuldo& parancs);
// Every corps of the viewing side; "Kiválaszt" selects one (command 22) and `kozepre` centres
// the map on it.
void HadtestListaAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs, const std::function<void(Hex)>& kozepre);

}  // namespace kel::ui
