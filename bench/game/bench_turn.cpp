// One turn end into a new week on a campaign of full size: the hand-over, the weekly
// upkeep and weather, the turn events and the next side's preparation.
#include <benchmark/benchmark.h>

#include "game/turn/turn_cycle.h"
#include "game/turn/events.h"
#include "tests/support/fixture.h"

namespace {

using namespace kel;

// 75 cities shared by the sides, 60 corps of 10 regiments each per side.
std::unique_ptr<Jatek> NagyKampany() {
  auto j = teszt::UresKampany(1);
  KampanyAllapot& k = j->k;
  k.HadjaratTipus = 1;
  k.KezdoDatum = {1848, 9, 1};
  k.VegDatum = {1850, 6, 1};
  k.Felderites = 1;
  for (int m = 1; m <= 12; ++m) {
    IdojarasHonap& h = k.IdojarasTabla[m];
    h.EgTabla[1] = 40;
    h.EgTabla[2] = 30;
    h.EgTabla[3] = 20;
    h.EgTabla[4] = 10;
    h.HoTabla[1] = m <= 2 || m == 12 ? 50 : 5;
    h.HoTabla[2] = 40;
    h.HoTabla[3] = 100 - 40 - h.HoTabla[1];
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    const int s = v <= 37 ? 1 : 2;
    teszt::TesztVaros(*j, v, {(v * 7) % 60 + 1, (v * 11) % 34 + 1}, s, v % 5 == 0 ? 2 : 1, 100, 150);
    k.Varosok[v].VidekOsztaly = s;
  }
  for (int s = 1; s <= 2; ++s) {
    k.Oldal[s].TabornokSzam = k.Oldal[s].KezdoTabornokSzam = 120;
    for (int t = 11; t <= 120; ++t) {
      k.TB(s, t) = k.TB(s, 1 + t % 10);
      k.TB(s, t).Hadtest = 0;
    }
    for (int h = 0; h < 60; ++h) {
      std::vector<teszt::EzredLeiras> e;
      for (int r = 0; r < 10; ++r) e.push_back({1 + (h + r) % 12, 60 + (r * 7) % 40, s});
      teszt::TesztHadtest(*j, s, {(h * 13) % 60 + 1, (h * 5 + s * 17) % 34 + 1}, e);
    }
  }
  ForgatokonyvBeallit(k);
  NepfelkelesSzamol(k);
  k.SorosOldal = 2;
  k.MasikOldal = 1;
  return j;
}

void BM_KorVegeUjHet(benchmark::State& state) {
  auto alap = NagyKampany();
  auto j = Jatek::Uj();
  for (auto _ : state) {
    state.PauseTiming();
    j->k = alap->k;
    state.ResumeTiming();
    KorVege(*j);
    benchmark::DoNotOptimize(j->k.Most);
  }
}
BENCHMARK(BM_KorVegeUjHet)->Unit(benchmark::kMillisecond);

}  // namespace
