#include "game/turn/turn_hooks.h"

#include "game/battle/aftermath.h"
#include "game/battle/siege.h"

namespace kel {

void EmailUjRendelesFajl(Jatek&) {}
void EmailRendelesekMegnyit(Jatek&) {}

void Visszavonulas(Jatek& j, Hex hex, int oldal) { Hatralas(j, hex, oldal); }
void ErodAtvetel(Jatek& j, int a, int c, Hex hex) { ErodBevetel(j, a, c, hex); }

}  // namespace kel
