// Saved games: the whole persistent state as one integer file with a checksum.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// The bytes SaveGame writes (items 1-15); the e-mail order file is appended by its owner.
std::vector<std::uint8_t> MentesAdat(const KampanyAllapot& k);
// Writes atomically to a game name ("save\\korvege.sav") in the user folder, or to a path.
void SaveGame(Jatek& j, const std::string& nev);
void SaveGameUtvonal(Jatek& j, const std::filesystem::path& utvonal);
// Reads a save into a base state built by the caller; rebuilds the derived state.
void LoadGame(Jatek& j, const std::string& nev);
void LoadGameAdat(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev);
// The same without comparing the checksum: lets a fuzzer reach the checks behind it.
void LoadGameAdatOsszegNelkul(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev);

}  // namespace kel
