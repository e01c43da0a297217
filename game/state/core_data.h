// Campaign-wide data files: the random table, the text tables, the chronicle, the tutorial.
#pragma once
#include <cstdint>
#include <vector>

#include "game/state/game.h"

namespace kel {

void CoreBetolt(Jatek& j);                    // Data\core.dat
void SzovegekBetolt(Jatek& j);                // Data\alapszoveg<S>.dat, Data\palyaszoveg<S><N>.dat
void KronikaBetolt(Jatek& j);                 // data\hetikron.txt
void TutorialBetolt(Jatek& j);                // Data\tutorial2.txt
void ShowNextTutorialGroup(Jatek& j);

std::vector<std::uint8_t> CoreFajl(const KampanyAllapot& k);
// Text tables are written from the state's tables with the fixed layout's filler lines.
std::vector<std::uint8_t> AlapszovegFajl(const KampanyAllapot& k);
std::vector<std::uint8_t> PalyaszovegFajl(const KampanyAllapot& k);

}  // namespace kel
