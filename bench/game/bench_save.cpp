// Saving and loading a full-size campaign: 250 corps and 800 regiments on each side.
#include <benchmark/benchmark.h>

#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "tests/state/save_fixture.h"

namespace {

using namespace kel;

// Holds two scratch folders, a base game whose state is written into the data folder before a
// second game is built, that second game filled with the full armies, and its saved bytes.
struct Teljes {
  proba::Mappa adat{"bench_save_adat"};
  proba::Mappa user{"bench_save_user"};
  std::unique_ptr<Jatek> jatek;
  std::unique_ptr<Jatek> alap;
  std::vector<std::uint8_t> mentes;

  Teljes() {
    alap = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::AdatGyokerIr(alap->k, adat.Ut());
    jatek = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::TeljesHadsereg(*jatek);
    mentes = MentesAdat(jatek->k);
  }
};

// The function-local static builds this costly setup once and shares it among the three
// benchmarks.
Teljes& Kozos() {
  static Teljes t;
  return t;
}

void BM_Mentes(benchmark::State& st) {
  Teljes& t = Kozos();
  for (auto _ : st) benchmark::DoNotOptimize(MentesAdat(t.jatek->k));
  // Throughput uses the size of the save taken during setup.
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * t.mentes.size()));
}
BENCHMARK(BM_Mentes)->Unit(benchmark::kMillisecond);

void BM_Betoltes(benchmark::State& st) {
  Teljes& t = Kozos();
  // Each iteration loads the same bytes into the base game.
  for (auto _ : st) LoadGameAdat(*t.alap, t.mentes, "save\\bench.sav");
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * t.mentes.size()));
}
BENCHMARK(BM_Betoltes)->Unit(benchmark::kMillisecond);

void BM_MentesEsBetoltes(benchmark::State& st) {
  Teljes& t = Kozos();
  // Both the saving and the loading are timed here.
  for (auto _ : st) LoadGameAdat(*t.alap, MentesAdat(t.jatek->k), "save\\bench.sav");
}
BENCHMARK(BM_MentesEsBetoltes)->Unit(benchmark::kMillisecond);

}  // namespace
