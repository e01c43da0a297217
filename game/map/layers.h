// Map layers: terrain, roads, rivers and cities, and the weather's movement costs.
#pragma once
#include <cstdint>
#include <vector>

#include "game/state/game.h"

namespace kel {

void AlapKoltsegek(KampanyAllapot& k);      // base terrain costs 8, 10, 15, 15
void LoadTerrain(Jatek& j, int n);          // Data\Terep<n>.dat
void LoadRoads(Jatek& j, int n);            // Data\Ut<n>.dat
void LoadRivers(Jatek& j, int n);           // Data\Folyo<n>.dat
void LoadCities(Jatek& j, int n, int t);    // Data\Varos<n><t>.dat and Data\Varnev<n>.dat
void UpdateMovementCosts(KampanyAllapot& k);

// Writers for the data compiler; the readers take exactly these bytes.
struct UtVonal {
  int Fajta = 1;  // 1 road, 2 main road
  std::vector<Hex> Pontok;
};
struct FolyoSzakasz {
  Hex A, B;
  int Fajta = 1;
};
std::vector<std::uint8_t> TerepFajl(const KampanyAllapot& k);
std::vector<std::uint8_t> UtFajl(const std::vector<UtVonal>& vonalak);
std::vector<std::uint8_t> FolyoFajl(const std::vector<FolyoSzakasz>& szakaszok);
std::vector<std::uint8_t> VarosFajl(const KampanyAllapot& k);
std::vector<std::uint8_t> VarnevFajl(const KampanyAllapot& k);

}  // namespace kel
