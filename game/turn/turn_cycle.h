// The turn cycle: ending a side's turn, the calendar, the start-of-turn report and the
// preparation of the next side's turn.
#pragma once
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// The end of SorosOldal's turn (command 30).
void KorVege(Jatek& j);
// The two turn-end save names for the current date ("save\\1848_9_1.sav", "save\\korvege.sav").
std::vector<std::string> KorVegeMentesNevek(const KampanyAllapot& k);
void NaptarLeptetes(Jatek& j);
void KorElokeszites(Jatek& j);
// Opens the start-of-turn report: runs the week's turn events into it, then closes it.
void KorelejeMutat(Jatek& j);
// The report in review mode: the stored lines the viewing side may see (also sent to the screen).
std::vector<KorEsemeny> KorEsemenyekMutat(Jatek& j);
// The turn bookkeeping of a campaign just built or loaded: the scripted events and their
// cursor, the levy counts and tuning values, a fresh report state. betoltve: a saved game.
void KorKonyveles(Jatek& j, bool betoltve);

inline constexpr const char* kMagyarKorUzenet = "A magyar seregek parancsára várnak. A hazáért és a szabadságért elôre!!";
inline constexpr const char* kOsztrakKorUzenet = "Az osztrák seregek parancsára várnak. A Császárért elöre!";

}  // namespace kel
