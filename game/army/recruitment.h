// Recruitment in cities.
#pragma once
#include "game/state/game.h"

namespace kel {

// The city starts recruiting the type for the type's current recruitment time.
void ToborzasInditas(KampanyAllapot& k, int oldal, int tipus, int varos);

}  // namespace kel
