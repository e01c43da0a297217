// Map layers: terrain, roads, rivers and cities, and the weather's movement costs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

void AlapKoltsegek(KampanyAllapot& k);      // base terrain costs 8, 10, 15, 15
void LoadTerrain(Jatek& j, int n);          // Data\Terep<n>.dat
void LoadRoads(Jatek& j, int n);            // Data\Ut<n>.dat
void LoadRivers(Jatek& j, int n);           // Data\Folyo<n>.dat
void LoadCities(Jatek& j, int n, int t);    // Data\Varos<n><t>.dat and Data\Varnev<n>.dat
void UpdateMovementCosts(KampanyAllapot& k);

// The same loaders over bytes already read; `fajl` names the file in errors. A damaged
// file throws FajlHiba and leaves the state as it was.
void TerepAdatbol(KampanyAllapot& k, const std::vector<std::uint8_t>& adat, const std::string& fajl);
void UtAdatbol(KampanyAllapot& k, const std::vector<std::uint8_t>& adat, const std::string& fajl);
void FolyoAdatbol(KampanyAllapot& k, const std::vector<std::uint8_t>& adat, const std::string& fajl);
void VarosAdatbol(KampanyAllapot& k, std::vector<std::uint8_t> adat, const std::string& fajl,
                  const std::vector<std::uint8_t>& nevAdat, const std::string& nevfajl);

// Game names of the layer files.
std::string TerepFajlNev(int n);
std::string UtFajlNev(int n);
std::string FolyoFajlNev(int n);
std::string VarosFajlNev(int n, int t);
std::string VarnevFajlNev(int n);

// Cities 28, 42 and 46 always yield this much to both sides.
inline constexpr int kFixEllatmany = 300;

// Why a city record cannot stand in the city file; empty when it can.
std::string VarosHiba(const KampanyAllapot& k, const Varos& v);

// Writers for the data compiler; the readers take exactly these bytes. Input the readers
// would reject (terrain above 4, points off the map or not adjacent, bad kinds, cities
// out of range or sharing a hex) throws std::invalid_argument.
struct UtVonal {
  int Fajta = 1;  // 1 road, 2 main road
  std::vector<Hex> Pontok;
};
struct FolyoSzakasz {
  Hex A, B;
  int Fajta = 1;  // 1 river, 2 Danube, 3 impassable water
};
std::vector<std::uint8_t> TerepFajl(const KampanyAllapot& k);
std::vector<std::uint8_t> UtFajl(const std::vector<UtVonal>& vonalak);
std::vector<std::uint8_t> FolyoFajl(const std::vector<FolyoSzakasz>& szakaszok);
std::vector<std::uint8_t> VarosFajl(const KampanyAllapot& k);
std::vector<std::uint8_t> VarnevFajl(const KampanyAllapot& k);

}  // namespace kel
