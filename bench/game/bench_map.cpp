// Movement cost over a whole filled map: every hex into each of its six neighbours.
#include <benchmark/benchmark.h>

#include "game/map/layers.h"
#include "game/map/move_cost.h"

namespace kel {
namespace {

std::unique_ptr<Jatek> TeleTerkep() {
  auto j = Jatek::Uj();
  KampanyAllapot& k = j->k;
  // The loops run one hex past every edge: hexes outside InsideMap get terrain 4 and no road or
  // river edges, while inner hexes get (x * 7 + y * 3) % 4, e.g. x = 2, y = 1 gives 17 % 4 = 1.
  for (int x = -1; x <= k.UtolsoOszlop + 1; ++x) {
    for (int y = -1; y <= k.UtolsoSor + 1; ++y) {
      bool hatar = !k.InsideMap({x, y});
      HexMezo& m = k.Terkep[x][y];
      m.Terep = hatar ? 4 : (x * 7 + y * 3) % 4;
      if (hatar) continue;
      for (int d = 0; d < 6; ++d) {
        // A road runs along edge d when (x + y + d) % 5 is 0, of kind 1 in even columns and 2 in
        // odd ones; rivers use (x * y + d) % 11 instead.
        m.UtEl[static_cast<std::size_t>(d)] = (x + y + d) % 5 == 0 ? 1 + (x % 2) : 0;
        m.FolyoEl[static_cast<std::size_t>(d)] = (x * y + d) % 11 == 0 ? 1 + (d % 3) : 0;
      }
    }
  }
  AlapKoltsegek(k);
  UpdateMovementCosts(k);
  // 120 corps a side spread over the map, and the cities.
  for (int s = 1; s <= 2; ++s) {
    for (int n = 1; n <= 120; ++n) {
      Hadtest& h = k.HT(s, n);
      // Positions wrap into columns 0..62 and rows 0..35; side 1's corps 1 lands on (18, 18).
      // Several corps can share a hex, which is why HadtestekSzama is incremented rather than set.
      h.X = (n * 13 + s * 5) % 63;
      h.Y = (n * 7 + s * 11) % 36;
      h.Gyalogsag = 800 * (n % 20);
      h.Lovassag = 300 * (n % 7);
      h.EzredSzam = 1 + n % 12;
      h.Osszutoero = 50 + n;
      h.Moral = n % 9 == 0 ? 0 : 60;
      h.Helyorseg = n % 17 == 0 ? 1 : 0;
      h.NincsMozgas0 = n % 2;
      h.NincsMozgas1 = n % 3 == 0;
      k.HexRef({h.X, h.Y}).HadtestekSzama++;
    }
    k.Oldal[s].HadtestSzam = 120;
  }
  for (int i = 1; i <= kVarosSzam; ++i) {
    Varos& v = k.Varosok[i];
    // Cities go in rows of 25 on odd columns, 11 rows apart: city 26 sits at (1, 14).
    v.X = (i - 1) % 25 * 2 + 1;
    v.Y = (i - 1) / 25 * 11 + 3;
    v.Tulajdonos = 1 + i % 3;
    v.Ferohely = i % 2 ? 1000 : 0;
    k.HexRef({v.X, v.Y}).HexVaros = i;
  }
  return j;
}

// Side 1 steps against side 2, moving corps `hadtest` (0: none).
long long MindenLepes(const KampanyAllapot& k, int hadtest) {
  long long osszeg = 0;
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      for (int d = 0; d < 6; ++d) {
        // Only direction 5 may step into enemy hexes and only even directions set MindenEllenseg,
        // so each hex exercises several context variants.
        const LepesKornyezet lk{.Oldal = 1, .Ellenseg = 2, .Hadtest = hadtest, .EllensegbeLephet = d == 5, .MindenEllenseg = d % 2 == 0};
        osszeg += MoveCost(k, lk, {x, y}, Neighbour({x, y}, d));
      }
    }
  }
  return osszeg;
}

void BM_MoveCostKijeloltNelkul(benchmark::State& st) {
  auto j = TeleTerkep();
  for (auto _ : st) benchmark::DoNotOptimize(MindenLepes(j->k, 0));
  // The item count is fixed at 63 x 36 hexes x 6 directions.
  st.SetItemsProcessed(st.iterations() * 63 * 36 * 6);
}
BENCHMARK(BM_MoveCostKijeloltNelkul);

void BM_MoveCostKijelolttel(benchmark::State& st) {
  auto j = TeleTerkep();
  // General 3 of side 1 gets Kepesseg 8 and takes command of corps 14, the corps MindenLepes then
  // moves.
  j->k.TB(1, 3).Kepesseg = 8;
  j->k.HT(1, 14).Tabornok = 3;
  for (auto _ : st) benchmark::DoNotOptimize(MindenLepes(j->k, 14));
  st.SetItemsProcessed(st.iterations() * 63 * 36 * 6);
}
BENCHMARK(BM_MoveCostKijelolttel);

}  // namespace
}  // namespace kel
