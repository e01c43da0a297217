// The persistent state of a campaign as JSON, under the names the rules use.
#pragma once
#include <nlohmann/json.hpp>

#include "game/core/campaign.h"

namespace kel {

nlohmann::ordered_json AllapotJson(const KampanyAllapot& k);

}  // namespace kel
