// The weekly weather draw and what the weather does to movement.
#pragma once
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// Redraws of the sky allowed before the draw gives up (bad tables must not hang the game).
inline constexpr int kEgMaxHuzas = 1000;

// huzas 1: draw a new week's weather, then set the movement costs; 0: costs only.
void IdojarasSorsol(Jatek& j, int huzas);

// The sky is redrawn until it fits the week's temperature. 0 when that always ends; else the
// temperature the month's chances can give (1 frost, 2 a mild week) that no sky they can give
// fits, so that its redraw would never end.
int EgTablaElakad(const IdojarasHonap& m);

// A week's weather states that no draw could give, one line each (none when they fit): a
// campaign must start in weather the rules could have made, or its first weeks follow from
// an impossible week. Frost has no rain, ice (3) or frozen (4) rivers and snow or frost
// ground (3, 4); a mild week has no snow, no frozen river or Danube and no such ground.
std::vector<std::string> IdojarasAllapotHibak(int homerseklet, int idojaras, int talaj, int folyok, int duna);

}  // namespace kel
