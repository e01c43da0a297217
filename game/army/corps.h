// Corps: recomputation from the regiments, supply pooling and needs, stack queries.
#pragma once
#include <array>
#include <vector>

#include "game/map/hex_corps.h"
#include "game/state/game.h"

namespace kel {

void HadtestFrissit(Jatek& j, int oldal, int hadtest);
// The same recomputation of a combined battle record (Sorszam 0), whose regiments stay in
// their own corps: its list is ordered, their supply pooled, its totals and name computed.
void HadtestFrissit(Jatek& j, int oldal, Hadtest& sereg);
// Cavalry plus infantry of side `oldal`'s garrison of a city; 0 when it has none.
int HelyorsegEmberei(const KampanyAllapot& k, int oldal, const Varos& v);
// The averages of a corps or battle record from its regiment sums (which must be non-empty),
// its main class group (1..3) from the regiments per group, and its size.
void HadtestAtlagok(Hadtest& h, int moral, int keszenlet, int ellatmany, const std::array<int, 4>& csoportDb);
// Adds a regiment's men or guns to the strength totals of a corps or battle record.
void EzredLetszamHozzaad(Hadtest& h, const Ezred& e);
void EllatmanyElosztas(Jatek& j, int oldal, int hadtest);
double FedezettsegiAranySzamit(const KampanyAllapot& k, const Hadtest& h);
int EzredEllatmanyIgeny(const KampanyAllapot& k, int oldal, int ezred);
int HadtestEllatmanyIgeny(const KampanyAllapot& k, int oldal, int hadtest);
void EzredListaRendez(KampanyAllapot& k, int oldal, int hadtest);
// Whether side s may give corps h the command of byte `bajt` (ParancsBajt): a side a person
// plays here follows the bytes its screen greys the controls by; the computer decides by
// its own tests.
bool ParancsElerheto(const KampanyAllapot& k, int oldal, const Hadtest& h, int bajt);
// The general of a corps, or nullptr when it names none.
const Tabornok* HadtestVezere(const KampanyAllapot& k, int oldal, const Hadtest& h);
// The corps' name as a sentence of the display: the general's family name with the size
// word, or the city's garrison. Its name field keeps the saved form.
Mondat HadtestNevMondat(const KampanyAllapot& k, int oldal, const Hadtest& h);

}  // namespace kel
