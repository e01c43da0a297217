// Recruitment in cities.
#pragma once
#include "game/state/game.h"

namespace kel {

// More corps than this and a side gets no new regiment in a city.
inline constexpr int kToborzasHadtestHatar = 240;

// Whether city v raises troops for side s: the side holds it and it recruits for that side.
bool VarosToborozhat(const KampanyAllapot& k, int oldal, int varos);
// Whether side s may raise regiment type t: a type of both sides or of s, whose recruitment
// takes under 90 weeks, never the fortress battery.
bool ToborozhatoTipus(const KampanyAllapot& k, int oldal, int tipus);
// The city starts recruiting the type for the type's current recruitment time.
void ToborzasInditas(KampanyAllapot& k, int oldal, int tipus, int varos);
// Every idle city recruiting for the side is given the best-scoring type.
void AutomatikusToborzas(Jatek& j, int oldal);
// Creates a regiment in a city and attaches it to a corps there, or to a new corps.
// Returns the regiment's index, 0 when none was created.
int UjEzredVarosban(Jatek& j, int oldal, int varos, int tipus, int szazalek, int osztaly);
// The strength of a regiment completed in a city of the owner.
int ToborzottSzazalek(const KampanyAllapot& k, int tulajdonos, int tipus);

}  // namespace kel
