// Path search and supply on a full-size map with mixed terrain, cities and corps.
#include <benchmark/benchmark.h>

#include "game/map/layers.h"
#include "game/map/path_search.h"
#include "game/map/supply.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

// Terrain in bands and patches, a road grid, 75 cities and 100 corps a side.
std::unique_ptr<Jatek> Teljes() {
  auto j = teszt::UresKampany();
  KampanyAllapot& k = j->k;
  for (int x = 0; x <= 62; ++x) {
    // Terrain is ((x * 7 + y * 13) % 11) % 4; x = 1, y = 1 gives 20 % 11 = 9, then 1.
    for (int y = 0; y <= 35; ++y) k.Terkep[x][y].Terep = ((x * 7 + y * 13) % 11) % 4;
  }
  // Every sixth column gets a road joining each hex to the one below, marked on edge 3 of the
  // upper hex and edge 0 of the lower; y stops at 34 so y + 1 stays within row 35.
  for (int x = 0; x <= 62; x += 6) {
    for (int y = 0; y < 35; ++y) {
      k.Terkep[x][y].UtEl[3] = 1;
      k.Terkep[x][y + 1].UtEl[0] = 1;
    }
  }
  for (int i = 1; i <= kVarosSzam; ++i) {
    Hex h{(i * 17) % 63, (i * 7) % 36};
    // A hex that already holds a city is left alone, so colliding positions place fewer than
    // kVarosSzam cities.
    if (k.HexRef(h).HexVaros) continue;
    teszt::TesztVaros(*j, i, h, i % 2 + 1, 1, 100, 150);
  }
  for (int s = 1; s <= 2; ++s) {
    k.Oldal[s].TabornokSzam = 200;
    // Generals 11..200 of each side get the same record except for t in its seventh field.
    for (int t = 11; t <= 200; ++t) k.TB(s, t) = {1, 1, 1, s, 1, 0, t, 0, "V", "K"};
    for (int c = 0; c < 100; ++c) {
      Hex h{(c * 5 + s * 3) % 63, (c * 3 + s) % 36};
      // Each of the 100 corps holds four regiments, of types 1, 4, 11 and 7.
      teszt::TesztHadtest(*j, s, h, {{1}, {4}, {11}, {7}});
    }
  }
  return j;
}

void BM_FindPath(benchmark::State& st) {
  auto j = Teljes();
  int limit = static_cast<int>(st.range(0));
  Hex a{20, 10};
  // The target grows with the step limit: up to 50 it is (23, 13), up to 150 (30, 20), beyond that
  // (55, 30).
  Hex b = limit <= 50 ? Hex{23, 13} : (limit <= 150 ? Hex{30, 20} : Hex{55, 30});
  const LepesKornyezet lk{.Oldal = 1, .Ellenseg = 2};
  // One search area serves every iteration, unlike the supply benchmark below.
  KeresesiTerulet t(j->kepernyo);
  for (auto _ : st) benchmark::DoNotOptimize(FindPath(j->k, lk, a, b, limit, t));
}
BENCHMARK(BM_FindPath)->Arg(50)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HexSupply(benchmark::State& st) {
  auto j = Teljes();
  const LepesKornyezet lk{.Oldal = 1, .Ellenseg = 2, .MindenEllenseg = true};
  for (auto _ : st) {
    KeresesiTerulet t(j->kepernyo);  // as a single supply query takes its own
    benchmark::DoNotOptimize(HexSupply(j->k, lk, {30, 18}, true, t));
  }
}
BENCHMARK(BM_HexSupply)->Unit(benchmark::kMicrosecond);

void BM_Resupply(benchmark::State& st) {
  auto j = Teljes();
  for (auto _ : st) Resupply(*j);
}
BENCHMARK(BM_Resupply)->Unit(benchmark::kMillisecond);

#ifdef KEL_BENCH_DATA_ROOT
// The full campaign of the shipped data, as a player starts it.
std::unique_ptr<Jatek> TeljesKampany() {
  auto j = Jatek::Uj(FajlFeloldo(KEL_BENCH_DATA_ROOT, ""));
  NewCampaignBase(*j);
  KampanyBeallitas b;
  b.Tipus = 5;
  StartCampaign(*j, 1, b);
  return j;
}

void BM_ResupplyFullCampaign(benchmark::State& st) {
  auto j = TeljesKampany();
  for (auto _ : st) Resupply(*j);
  st.counters["corps"] = j->k.Oldal[1].HadtestSzam + j->k.Oldal[2].HadtestSzam;
}
BENCHMARK(BM_ResupplyFullCampaign)->Unit(benchmark::kMillisecond);

void BM_TurnEndFullCampaign(benchmark::State& st) {
  auto j = TeljesKampany();
  for (auto _ : st) {
    st.PauseTiming();
    // A fresh game receives a copy of the state and the file resolver with timing paused, so each
    // iteration ends turns from the same position.
    auto masolat = std::make_unique<Jatek>();
    masolat->k = j->k;
    masolat->fajlok = j->fajlok;
    st.ResumeTiming();
    UtasitasVegrehajt(*masolat, {kKorVege, 0, 0, masolat->k.SorosOldal, 0, 0});  // side 1 ends: side 2 prepares
    UtasitasVegrehajt(*masolat, {kKorVege, 0, 0, masolat->k.SorosOldal, 0, 0});  // a new week
  }
}
BENCHMARK(BM_TurnEndFullCampaign)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace kel
