// Data files of the armies: regiment types, named generals, general names, name pools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

void EzredAlapBetolt(Jatek& j, int n);   // Data\EzredAlap<n>.dat
void TabornokBetolt(Jatek& j, int n);    // Data\Hadvez<n>.dat then Data\Tab_nevek<n>.dat
void NevKeszletBetolt(Jatek& j);         // Data\knev<g>.dat, Data\vnev<g>.dat

// Writers produce the exact bytes the readers take (used by the data compiler).
std::vector<std::uint8_t> EzredAlapFajl(const KampanyAllapot& k);
struct HadvezBejegyzes {
  int Oldal = 0, Index = 0, Tamadas = 0, Vedekezes = 0, Kezdemenyezes = 0, Nemzetiseg = 0, Kepesseg = 0;
};
std::vector<std::uint8_t> HadvezFajl(const std::vector<HadvezBejegyzes>& elso, const std::vector<HadvezBejegyzes>& masodik);
// Data\Tab_nevek<n>.dat: family and given name of generals 1..TabornokSzam of each side.
std::vector<std::uint8_t> TabNevekFajl(const KampanyAllapot& k);
// Data\knev<g>.dat (given names, kereszt true) or Data\vnev<g>.dat (family names): 25 lines.
std::vector<std::uint8_t> NevKeszletFajl(const KampanyAllapot& k, int csoport, bool kereszt);

}  // namespace kel
