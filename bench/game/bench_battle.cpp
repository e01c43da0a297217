// The largest field battle (100 regiments a side) and a bombardment, the log lines aside.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/army/corps.h"
#include "game/battle/resolution.h"
#include "game/battle/setup.h"
#include "game/battle/siege.h"
#include "tests/support/fixture.h"

namespace {

using namespace kel;

// The attacker's hex; in the two field-battle benchmarks the defender stands on its neighbour in
// direction 1.
constexpr Hex kTamado{20, 20};

// Builds side s's corps with one regiment per entry of tipusok, sets its formation and garrison
// flag, then recomputes it with HadtestFrissit so its totals reflect those settings before any
// battle reads them; returns the corps number.
int Hadtest100(Jatek& j, int s, Hex hex, int formacio, int helyorseg, const std::vector<int>& tipusok) {
  std::vector<teszt::EzredLeiras> ezredek;
  for (int t : tipusok) ezredek.push_back({t, 100, s});
  const int b = teszt::TesztHadtest(j, s, hex, ezredek);
  j.k.HT(s, b).Formacio = formacio;
  j.k.HT(s, b).Helyorseg = helyorseg;
  HadtestFrissit(j, s, b);
  return b;
}

std::unique_ptr<Jatek> Kampany() { return teszt::UresKampany(0); }

std::vector<int> Vegyes() {
  std::vector<int> v;
  const int minta[10] = {1, 1, 10, 5, 4, 3, 9, 11, 15, 2};
  // Repeats the ten-entry pattern ten times, so type 1 appears 20 times and each other listed type
  // 10 times.
  for (int i = 0; i < 100; ++i) v.push_back(minta[i % 10]);
  return v;
}

void BM_LegnagyobbCsata(benchmark::State& st) {
  auto j = Kampany();
  const Hex cel = Neighbour(kTamado, 1);
  const int a = Hadtest100(*j, 1, kTamado, 4, 0, Vegyes());
  Hadtest100(*j, 2, cel, 3, 0, Vegyes());
  // The whole campaign state after setup is copied once; each iteration restores it with timing
  // paused, so every battle starts from the same armies.
  const auto mentes = std::make_unique<KampanyAllapot>(j->k);
  for (auto _ : st) {
    st.PauseTiming();
    j->k = *mentes;
    st.ResumeTiming();
    auto& cs = j->k.Csata;
    CsataTorles(*j);
    cs.TamadoOldal = 1;
    cs.VedoOldal = 2;
    // The defender is gathered before the attacker, both into the battle record after CsataTorles.
    VedoGyujtes(*j, 2, cel, cs.VedoSereg);
    TamadoGyujtes(*j, 1, a, cel, cs.TamadoSereg);
    benchmark::DoNotOptimize(CsataFo(*j, 1, a, cel));
  }
  // These counters come from the last iteration's battle only.
  st.counters["rounds"] = j->k.Csata.CsataKor;
  st.counters["hits"] = j->k.Csata.Osszecsapasok;
}
BENCHMARK(BM_LegnagyobbCsata)->Unit(benchmark::kMicrosecond);

void BM_GyozelmiEsely(benchmark::State& st) {
  auto j = Kampany();
  const Hex cel = Neighbour(kTamado, 1);
  const int a = Hadtest100(*j, 1, kTamado, 4, 0, Vegyes());
  Hadtest100(*j, 2, cel, 3, 0, Vegyes());
  for (auto _ : st) benchmark::DoNotOptimize(CsataEselyTeszt(*j, 1, a, cel, false, false));
}
BENCHMARK(BM_GyozelmiEsely)->Unit(benchmark::kMicrosecond);

void BM_Agyuzas(benchmark::State& st) {
  auto j = Kampany();
  KampanyAllapot& k = j->k;
  Varos& v = k.Varosok[1];
  v.VarosNev = "Erod";
  v.X = kTamado.x;
  v.Y = kTamado.y;
  v.Tulajdonos = 2;
  v.VarosTipus = kVarosTipusErod;
  v.Fal = v.FalMax = 10;
  k.HexRef(kTamado).HexVaros = 1;
  // A siege on one hex: 40 attacking regiments of type 13 and a garrisoned defending corps of 30
  // regiments of type 14 share the fortress hex.
  const int a = Hadtest100(*j, 1, kTamado, 5, 0, std::vector<int>(40, 13));
  Hadtest100(*j, 2, kTamado, 3, 1, std::vector<int>(30, 14));
  const auto mentes = std::make_unique<KampanyAllapot>(k);
  for (auto _ : st) {
    st.PauseTiming();
    j->k = *mentes;
    st.ResumeTiming();
    ErodAgyuzas(*j, 1, a, kTamado);
  }
}
BENCHMARK(BM_Agyuzas)->Unit(benchmark::kMicrosecond);

}  // namespace
