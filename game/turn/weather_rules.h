// The weekly weather draw and what the weather does to movement.
#pragma once
#include "game/state/game.h"

namespace kel {

// Redraws of the sky allowed before the draw gives up (bad tables must not hang the game).
inline constexpr int kEgMaxHuzas = 1000;

// huzas 1: draw a new week's weather, then set the movement costs; 0: costs only.
void IdojarasSorsol(Jatek& j, int huzas);

// Whether the month's sky table always lets the redraw loop end, whatever the temperature.
bool EgTablaJo(const IdojarasHonap& m);

}  // namespace kel
