// The data compiler: turns the content sources under data/ into the game's data files.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/army/army_files.h"
#include "game/map/layers.h"
#include "game/state/game.h"
#include "tools/datac/source.h"

namespace kel::datac {

// A polyline of a river source in map units: x = column, y = row of the even-column grid.
struct FolyoVonal {
  std::string Nev;
  int Fajta = 1;
  std::vector<std::pair<double, double>> Pontok;
};

// One campaign's city changes and its garrisons, known before the city file is written.
struct VarosValtozas {
  int Tulajdonos = 0;  // 0 keeps the city file's owner
  int Fal = -1;        // -1 keeps the full wall
};

// Everything read from the sources; `j.k` holds the tables the game's writers take.
struct Tartalom {
  std::unique_ptr<Jatek> j = Jatek::Uj();
  std::vector<FolyoVonal> folyoVonalak;
  std::vector<FolyoSzakasz> folyok;
  std::vector<UtVonal> utak;
  std::vector<HadvezBejegyzes> hadvez1, hadvez2;
  std::vector<KronikaBejegyzes> kronika;
  std::vector<std::string> tutorial;
  std::map<std::string, int> varosSzam;  // city name -> number
};

// Map sources.
void TerepOlvas(const Forras& f, KampanyAllapot& k);
std::vector<FolyoVonal> FolyoVonalakOlvas(const Forras& f);
// The hex sides the polylines cross, each once, the larger kind where lines meet.
std::vector<FolyoSzakasz> FolyoOldalak(const std::vector<FolyoVonal>& vonalak);
void VarosokOlvas(const Forras& f, KampanyAllapot& k, std::map<std::string, int>& nevek);
std::vector<UtVonal> UtakOlvas(const Forras& f, const std::map<std::string, int>& nevek, const KampanyAllapot& k);
// A point written as a city name or as column,row.
Hex HelyOlvas(const Forras& f, const ForrasSor& s, const std::string& szo, const std::map<std::string, int>& nevek,
              const KampanyAllapot& k);
// The straight line of neighbouring hexes from a to b, both included.
std::vector<Hex> HexVonal(Hex a, Hex b);
// Checks what the file formats cannot: cities on land, roads over water, connected roads.
// Returns the problems found, empty when none.
std::vector<std::string> TerkepHibak(const KampanyAllapot& k, const std::vector<FolyoSzakasz>& folyok,
                                     const std::vector<UtVonal>& utak);

// Army sources.
void EzredTipusokOlvas(const Forras& f, KampanyAllapot& k);
void TabornokokOlvas(const Forras& f, Tartalom& t);
void NevKeszletOlvas(const Forras& f, KampanyAllapot& k);

// Weather, formations, computer bonus, texts.
void IdojarasOlvas(const Forras& f, KampanyAllapot& k);
void FormaciokOlvas(const Forras& f, KampanyAllapot& k);
void AiBonuszOlvas(const Forras& f, KampanyAllapot& k);
void SzovegtablakOlvas(const Forras& f, KampanyAllapot& k);
std::vector<KronikaBejegyzes> KronikaOlvas(const Forras& f);
std::vector<std::string> TutorialOlvas(const Forras& f);
// The generals' biographies: a line "general <side> <index>", then the lines of his text. Every
// named general of k needs exactly one; the key is {side, index}.
std::map<std::pair<int, int>, std::vector<std::string>> EletrajzokOlvas(const Forras& f, const KampanyAllapot& k);
// The random table of Data\core.dat: 10000 values 0..32767 from a fixed generator.
void VeletlenTablaKeszit(KampanyAllapot& k);

// Reinforcements and campaigns.
void ErositesekOlvas(const Forras& f, Tartalom& t);

// Writes the data root from the sources folder; throws ForrasHiba or FajlHiba.
void Fordit(const std::filesystem::path& forras, const std::filesystem::path& cel);

}  // namespace kel::datac
