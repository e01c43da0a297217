// The start-of-turn report: the date, the week's weather with the thermometer and the weather
// animations, and the list of the turn's events with the icon of their side.
#pragma once
#include <string>
#include <vector>

#include "game/state/game.h"
#include "game/ui/screens/shell.h"

namespace kel::ui {

// What KorelejeAblak returns.
inline constexpr int kKorelejeKilepes = 0;  // the program is quitting
inline constexpr int kKorelejeBezarva = 1;  // closed with its button or Escape

// Shows the report modally over the current screen. `esemenyek` are the lines as the rules
// sent them to the screen, shown in the language of the display; each gets its side's icon
// from the week's stored events (side 1's for lines of both sides and for lines not stored). `attekintes`: the
// review opened by "Kör eseményei". Escape closes it except in a network game. Missing
// pictures are logged and drawn as plain boxes.
// `kozos`: the report a network game's week opens on both computers, which closes only once
// both players have closed it.
int KorelejeAblak(Kornyezet& k, Jatek& j, const std::vector<Mondat>& esemenyek, bool attekintes, bool kozos = false);

// The icon of each line: 0 (side 1, both sides, or not stored) or 1 (side 2). Lines are matched
// in order against the stored events, which the review may have skipped some of.
std::vector<int> EsemenyIkonok(const std::vector<Mondat>& sorok, const std::vector<KorEsemeny>& tarolt);

}  // namespace kel::ui
