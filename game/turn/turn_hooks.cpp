#include "game/turn/turn_hooks.h"

#include "game/battle/aftermath.h"
#include "game/battle/siege.h"

namespace kel {

void GepiInicializalas(Jatek&, int) {}
void GepiKor(Jatek&, int) {}
void GepiVarosVeszely(Jatek&, int) {}
int GepiOstromHadtest(const KampanyAllapot&, int) { return 0; }
bool GepiOstromJelzo(const KampanyAllapot&, int) { return false; }
int GepiSzerep(const KampanyAllapot&, int, int) { return 0; }
void GepiVarosiHadtest(Hadtest&, Hex) {}
void GepiErositesKonyveles(Jatek&, int, int) {}
void GepiUjHadtest(Jatek&, int, int) {}

void EmailUjRendelesFajl(Jatek&) {}
void EmailRendelesekMegnyit(Jatek&) {}

void Visszavonulas(Jatek& j, Hex hex, int oldal) { Hatralas(j, hex, oldal); }
void ErodAtvetel(Jatek& j, int a, int c, Hex hex) { ErodBevetel(j, a, c, hex); }

}  // namespace kel
