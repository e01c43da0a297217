/*
 * Stack queries over the campaign state: the city of a hex, whether and which corps of a side
 * stand in it, and their summed fire strength. HexTuzero builds on HexHadtestLista, so it shares
 * that list's reconnaissance filter and its cap of 100 corps.
 */
#include "game/map/hex_corps.h"

#include <algorithm>

namespace kel {

bool HexTablaban(Hex hex) {
  using Oszlop = Tabla<HexMezo, -1, 99>;
  // Both coordinates are tested against the column table's range -1..99, not against the
  // campaign's map size.
  return Oszlop::Benne(hex.x) && Oszlop::Benne(hex.y);
}

int HexVarosa(const KampanyAllapot& k, Hex hex) {
  if (!HexTablaban(hex)) return 0;
  const int v = k.HexRef(hex).HexVaros;
  return Tabla<Varos, 1, kVarosSzam>::Benne(v) ? v : 0;
}

bool HadtestAHexben(const KampanyAllapot& k, int oldal, Hex hex, int kiveve) {
  const auto& o = k.Oldal[oldal];
  for (int i = 1; i <= o.HadtestSzam; ++i) {
    if (i != kiveve && o.Hadtestek[i].X == hex.x && o.Hadtestek[i].Y == hex.y) return true;
  }
  return false;
}

std::vector<int> HexHadtestLista(const KampanyAllapot& k, int oldal, Hex hex, bool osszes) {
  std::vector<int> lista;
  if (!HexTablaban(hex) || k.HexRef(hex).HadtestekSzama == 0) return lista;
  const bool szur = !osszes && k.Felderites != 0;
  const auto& o = k.Oldal[oldal];
  for (int i = 1; i <= o.HadtestSzam && lista.size() < 100; ++i) {
    const Hadtest& h = o.Hadtestek[i];
    if (h.X != hex.x || h.Y != hex.y) continue;
    if (szur && h.Felderitettseg < 1) continue;
    lista.push_back(i);
  }
  return lista;
}

int HexTuzero(const KampanyAllapot& k, int oldal, Hex hex, bool osszes) {
  int ero = 0;
  for (int i : HexHadtestLista(k, oldal, hex, osszes)) {
    const Hadtest& h = k.HT(oldal, i);
    int v = h.EzredSzam > 0 ? h.Osszutoero : 0;
    // A garrison counts a quarter, rounded down, and each corps adds at least 1: a garrison of
    // strength 3, or a corps without regiments, still adds 1.
    if (h.Helyorseg == 1) v /= 4;
    ero += std::max(v, 1);
  }
  return ero;
}

}  // namespace kel
