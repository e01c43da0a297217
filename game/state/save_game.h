// Saved games: the whole persistent state as one integer file with a checksum.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/core/table.h"
#include "game/state/game.h"

namespace kel {

// Added to the map-set number in the header of an e-mail game's save.
inline constexpr int kEmailPalyaEltolas = 100;

// The bytes SaveGame writes (items 1-15); the e-mail order file is appended by its owner.
std::vector<std::uint8_t> MentesAdat(const KampanyAllapot& k);
// Writes atomically to a game name ("save\\korvege.sav") in the user folder, or to a path.
void SaveGame(Jatek& j, const std::string& nev);
void SaveGameUtvonal(Jatek& j, const std::filesystem::path& utvonal);
// What a save holds beyond the state it writes into: the counts the rebuild needs and the
// e-mail order file.
struct Beolvasott {
  Tabla<int, 1, 2> TabornokSzam{};
  Tabla<int, 1, kMaxErosites> Megerkezett{};
  std::vector<std::int32_t> Maradek;  // the e-mail order file
};

// Reads a save's items into a base state built by the caller and checks their cross
// references; the derived state is rebuilt above (game/campaign/load_game.h). Once the
// header has named the campaign, `varosok` loads its cities, whose changing fields the save
// then overwrites. Throws the file error on damage, leaving the state partly read.
Beolvasott MentesOlvas(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev, bool osszeggel,
                       const std::function<void(Jatek&)>& varosok);
// The saved values of every regiment and corps of each side, in the order of the save's
// record tables, with the counts they were taken at.
struct MentettRekordok {
  Tabla<std::vector<std::int32_t>, 1, 2> ertekek;
  Tabla<int, 1, 2> ezredSzam{}, hadtestSzam{};
};
MentettRekordok MentettRekordokat(const KampanyAllapot& k);
// Puts them back: the rebuild after a load recomputes the records from each other (supply
// shared out, derived values refreshed), and a loaded game must go on from exactly what was
// saved. A side whose tables the rebuild changed (a corps dissolved) keeps the rebuilt values.
void MentettErtekekVissza(KampanyAllapot& k, const MentettRekordok& m);

}  // namespace kel
