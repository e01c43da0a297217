// Campaign-wide data files: the random table, the text tables, the chronicle, the tutorial.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/game.h"

namespace kel {

void CoreBetolt(Jatek& j);                    // Data\core.dat
void SzovegekBetolt(Jatek& j);                // Data\alapszoveg<S>.dat, Data\palyaszoveg<S><N>.dat
void KronikaBetolt(Jatek& j);                 // data\hetikron.txt
void TutorialBetolt(Jatek& j);                // Data\tutorial2.txt
void ShowNextTutorialGroup(Jatek& j);

// File names of the data files above, with the state's set numbers.
std::string AlapszovegNev(const KampanyAllapot& k);
std::string PalyaszovegNev(const KampanyAllapot& k);

std::vector<std::uint8_t> CoreFajl(const KampanyAllapot& k);
// Text tables are written from the state's tables with the fixed layout's filler lines.
std::vector<std::uint8_t> AlapszovegFajl(const KampanyAllapot& k);
std::vector<std::uint8_t> PalyaszovegFajl(const KampanyAllapot& k);
// One chronicle line per entry: the key as eight digits, then the text; a key that does
// not fit in eight digits throws std::invalid_argument.
std::vector<std::uint8_t> KronikaFajl(const std::vector<KronikaBejegyzes>& bejegyzesek);
std::vector<std::uint8_t> TutorialFajl(const std::vector<std::string>& sorok);

// A decimal integer written in a text file (surrounding blanks allowed, optional sign);
// nothing when the text is not a number in also..felso.
std::optional<int> SzamSzovegbol(std::string_view s, long long also, long long felso);

}  // namespace kel
