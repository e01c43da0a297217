// A small campaign built in memory, and a data root written from it with the game's writers.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel::proba {

// A fresh temporary folder, removed when the object goes.
class Mappa {
 public:
  explicit Mappa(const std::string& nev);
  ~Mappa();
  Mappa(const Mappa&) = delete;
  Mappa& operator=(const Mappa&) = delete;
  const std::filesystem::path& Ut() const { return ut_; }

 private:
  std::filesystem::path ut_;
};

// Base data a campaign needs: regiment types, classes, formations, random table, name pools,
// the named generals and 75 cities on their own hexes of an open plain.
void AlapAdatok(KampanyAllapot& k);
// Every data file of the base state, written with the readers' own writers.
void AdatGyokerIr(const KampanyAllapot& k, const std::filesystem::path& gyoker);
// A game with the base data (as a freshly built campaign holds it) over the given folders.
std::unique_ptr<Jatek> AlapJatek(const std::filesystem::path& adat, const std::filesystem::path& felhasznalo);
// A corps of the given regiment types at a hex, recomputed; returns its number.
int HadtestAllit(Jatek& j, int oldal, Hex hely, int tabornok, const std::vector<int>& tipusok, bool helyorseg = false);
// Several corps per side, a garrison, generated generals, packed values: the state the tests save.
void Hadsereg(Jatek& j);
// The full-size armies: 250 corps and 800 regiments on each side.
void TeljesHadsereg(Jatek& j);
// The city standing at a hex of the fixture's grid.
Hex VarosHexe(int v);

// The save's integers, for finding and changing single values.
std::vector<std::int32_t> Egeszek(const std::vector<std::uint8_t>& adat);
std::vector<std::uint8_t> Bajtok(const std::vector<std::int32_t>& egeszek);

}  // namespace kel::proba
