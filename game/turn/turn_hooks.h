// Where the turn rules meet other subsystems: the computer opponent (game/opponent), the
// e-mail order file and the battle's retreat and fortress capture. The e-mail hooks do
// nothing until play by e-mail exists.
#pragma once
#include "game/state/game.h"

namespace kel {

// The opponent's start for a side it plays (a new or loaded campaign).
void GepiInicializalas(Jatek& j, int oldal);
// Plays a whole turn of the side; ends with its own end-of-turn command. The turn cycle
// does not call it from inside an end of turn: GepiLep starts it once that returns, so
// computer-against-computer games do not nest turns.
void GepiKor(Jatek& j, int oldal);
// Fills the threat values (GepiVeszely) of the side's cities.
void GepiVarosVeszely(Jatek& j, int oldal);
// The side's designated siege corps (0 when none) and its siege flag.
int GepiOstromHadtest(const KampanyAllapot& k, int oldal);
bool GepiOstromJelzo(const KampanyAllapot& k, int oldal);
// A corps' role in the opponent's plan (0 when none).
int GepiSzerep(const KampanyAllapot& k, int oldal, int hadtest);
// A corps formed in a city: the city's hex becomes its objective, with the roles 2 and 4.
void GepiVarosiHadtest(Hadtest& h, Hex varosHex);
// Bookkeeping of a reinforcement arriving while the other side moves.
void GepiErositesKonyveles(Jatek& j, int oldal, int erosites);
// A new corps of the side is registered; with an objective it turns towards it.
void GepiUjHadtest(Jatek& j, int oldal, int hadtest);

// E-mail game: a new order file for the turn that begins.
void EmailUjRendelesFajl(Jatek& j);
// E-mail game: the opponent's order file opened for replay after a load.
void EmailRendelesekMegnyit(Jatek& j);

// Every non-garrison corps of the side in the hex retreats one hex.
void Visszavonulas(Jatek& j, Hex hex, int oldal);
// Corps c of side a takes the fortress in the hex.
void ErodAtvetel(Jatek& j, int a, int c, Hex hex);

}  // namespace kel
