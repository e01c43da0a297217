// The computer opponent's orders for a side that a person plays by e-mail: planned on a copy
// of the game, where the computer may act as it does for its own sides, and then given on the
// real game through the dispatcher like a person's, so that they are recorded and replayed.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/command.h"
#include "game/state/game.h"

namespace kel {

// The commands the computer opponent gives for the side to move in its turn, without the
// turn end. The game itself does not change.
std::vector<Utasitas> GepiTerv(const Jatek& j);

struct TervEredmeny {
  int vegrehajtott = 0;
  int elutasitott = 0;  // refused here: the rules for a person's corps differ from the computer's
};
// Gives the commands on the game in order, skipping those the rules refuse now; the turn end
// is not given. `jelent`, when given, hears of each command before it is given, with the
// reason when it is refused.
TervEredmeny TervVegrehajt(Jatek& j, const std::vector<Utasitas>& terv,
                           const std::function<void(const Utasitas&, const std::optional<std::string>&)>& jelent = {});

}  // namespace kel
