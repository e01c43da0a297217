// The weekly weather draw and what the weather does to movement.
#pragma once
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

}  // namespace kel
