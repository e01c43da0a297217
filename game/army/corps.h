// Corps: recomputation from the regiments, supply pooling and needs, stack queries.
#pragma once
#include <array>
#include <vector>

#include "game/state/game.h"

namespace kel {

void HadtestFrissit(Jatek& j, int oldal, int hadtest);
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
// The side's corps in a hex, in table order, at most 100. With osszes false and
// reconnaissance on, only the corps the other side has found.
std::vector<int> HexHadtestLista(const KampanyAllapot& k, int oldal, Hex hex, bool osszes);
int HexTuzero(const KampanyAllapot& k, int oldal, Hex hex, bool osszes);

// Whether a hex lies inside the map table (its border ring included).
bool HexTablaban(Hex hex);
// The city standing in a hex (1..75), 0 when none or when the hex lies off the map table.
int HexVarosa(const KampanyAllapot& k, Hex hex);
// Whether a corps of the side other than `kiveve` stands in the hex (regardless of reconnaissance).
bool HadtestAHexben(const KampanyAllapot& k, int oldal, Hex hex, int kiveve = 0);
// The general of a corps, or nullptr when it names none.
const Tabornok* HadtestVezere(const KampanyAllapot& k, int oldal, const Hadtest& h);

}  // namespace kel
