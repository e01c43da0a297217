// What a formation change costs a corps.
#pragma once
#include "game/core/campaign.h"

namespace kel {

// Movement points a change to formation f costs: 1, 8 or 16 by the corps' size, 1 for
// formation 6 and (as a choice of ours) for formation 7, which the menus never offer.
int AlakzatValtasKoltseg(const KampanyAllapot& k, int oldal, int hadtest, int formacio);

}  // namespace kel
