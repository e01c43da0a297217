// Building a campaign's base state from the data files, and the campaign-wide constants.
#pragma once
#include "game/state/game.h"

namespace kel {

// Clears the campaign before it is built or loaded; terrain and the loaded data tables stay.
void ResetKampany(KampanyAllapot& k);
// The base state of every campaign start and every load: reset, then the data files of
// map set n in their fixed order. A missing or damaged file throws FajlHiba.
void NewCampaignBase(Jatek& j, int n = 1);
// First and last date and the battle points of the campaign type.
void KampanyAllandok(KampanyAllapot& k);
// The Transylvanian campaign's absent generals and withheld reinforcements.
void ErdelyiSzabalyok(Jatek& j);

}  // namespace kel
