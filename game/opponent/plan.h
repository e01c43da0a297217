// The opponent's planning inside its turn: targets, regrouping, generals, marches.
#pragma once
#include <vector>

#include "game/opponent/opponent.h"

namespace kel {

// Values of the side's situation, computed at the start of its turn.
struct GepiHelyzet {
  int oldal = 1;
  Tabla<long long, 1, 2> ero{};        // strength of each side's corps
  Tabla<int, 1, 2> legnagyobb{};       // the largest corps strength (HexTuzero of its hex)
};

void CelBeallit(KampanyAllapot& k, Hadtest& h, int varos, int misszio);
void CelTorles(Hadtest& h);
// The corps a general leads now (0 when none): corps are renumbered as others dissolve.
int VezerHadtest(const KampanyAllapot& k, int s, int tabornok);
// The generals of the side's corps, for passes that survive renumbering.
std::vector<int> HadtestVezerek(const KampanyAllapot& k, int s);
// Strength as the opponent sees it: strength weighted by morale.
long long Harcero(const Hadtest& h);
bool EllensegSzomszedos(const KampanyAllapot& k, int s, Hex p);
// Whether a known enemy field corps stands within an estimate of tav from p.
bool EllensegKozelben(const KampanyAllapot& k, int s, Hex p, int tav);

// Whether corps c may leave the own city it stands in: another own corps holds it, or no
// known enemy field corps but those in hex `kiveve` can reach it in its next march.
bool VarosElhagyhato(const KampanyAllapot& k, int s, int c, Hex kiveve);

GepiHelyzet HelyzetFelmeres(Jatek& j, int s);
void CelKiosztas(Jatek& j, const GepiHelyzet& g);
void Ujracsoportositas(Jatek& j, const GepiHelyzet& g);
void Ketteosztasok(Jatek& j, const GepiHelyzet& g);
void TabornokCserek(Jatek& j, int s);
// Marches a corps towards its target, attacking on the way and acting there.
void Menetel(Jatek& j, int s, int hadtest);
// Moves infantry of corps c into garrison g within `hely` men of room.
void GyalogsagAtadasHelyorsegbe(Jatek& j, int s, int c, int g, int hely);
// A corps without a target looks for one.
void CelKereses(Jatek& j, int s, int hadtest);

}  // namespace kel
