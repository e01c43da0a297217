// Scheduled reinforcements: the load with its date shift, and their arrival.
#pragma once
#include "game/state/game.h"

namespace kel {

// Reads the reinforcement file; a fresh campaign's dates are shifted by -4..4 weeks, and
// the generals of reinforcements still to come are made unavailable until then.
void ErositesBetolt(Jatek& j);
// The part after the file is read.
void ErositesDatumEltolas(Jatek& j);
// Every reinforcement whose date has come arrives (not in the tutorial).
void ErositesErkezes(Jatek& j);

}  // namespace kel
