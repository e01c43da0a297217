// The game's only random source: a table of 10000 integers walked with a cursor and a step.
#pragma once
#include "game/core/campaign.h"

namespace kel {

// 1..n; n below 1 counts as 1.
int Veletlen(KampanyAllapot& k, int n);
// A new campaign seeds from the platform; a network campaign then sets both to 1.
void VeletlenVetes(KampanyAllapot& k);

}  // namespace kel
