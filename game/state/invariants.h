// Consistency of the campaign state: dense tables and matching cross references.
#pragma once
#include <string>
#include <vector>

#include "game/core/campaign.h"

namespace kel {

// Every broken rule as a readable line; empty when the state is consistent.
std::vector<std::string> Konzisztencia(const KampanyAllapot& k);

}  // namespace kel
