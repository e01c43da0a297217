// What a decided field battle or storm does to the campaign.
#pragma once
#include "game/state/game.h"

namespace kel {

void CsataUtan(Jatek& j, int a, int c);
void Hatralas(Jatek& j, Hex p, int s);
// Orders a record's regiment list by regiment index, highest first.
void EzredListaCsokkeno(Hadtest& r);
// Experience gain chance added per battle for a regiment of this experience.
int TapasztalatiNovekmeny(int tapasztalat);
// A beaten defender's regiment surrenders when this reaches a draw of 1..90 plus 10.
int MegadasPont(const KampanyAllapot& k, const Ezred& e, const Hadtest& W, const Hadtest& L);
// The guns of ZsakmanyAgyu become batteries of the corps the general leads (or of a new corps
// beside it when that one is nearly full).
void UtegekKepzese(Jatek& j, int gyoztes, int tabornok);

}  // namespace kel
