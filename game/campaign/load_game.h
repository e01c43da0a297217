// Loading a saved game: its items read into a base state, then everything the save does not
// hold rebuilt by the rules of every layer (generals, regiments, corps, the map's costs,
// reinforcements, the computer opponent, the turn bookkeeping).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// Reads a save into a base state built by the caller; rebuilds the derived state. A damaged
// file leaves the state as it was.
void LoadGame(Jatek& j, const std::string& nev);
void LoadGameAdat(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev);
// The same without comparing the checksum: lets a fuzzer reach the checks behind it.
void LoadGameAdatOsszegNelkul(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev);

}  // namespace kel
