// The computer opponent's pace: every computer turn of the full campaign played by the
// computer on both sides, timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/opponent/opponent.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"

namespace kel {
namespace {

void BM_ComputerTurnsOfTheFullCampaign(benchmark::State& state) {
  std::vector<double> ms;
  double egesz = 0;
  for (auto _ : state) {
    // Building and starting a fresh campaign is excluded from the timing.
    state.PauseTiming();
    auto j = Jatek::Uj(FajlFeloldo(KEL_BENCH_DATA_ROOT, ""));
    NewCampaignBase(*j);
    // The random pointer is derived from state.iterations() and falls in 1..9000.
    j->k.VeletlenMutato = 1 + static_cast<int>(state.iterations() * 977 % 9000);
    j->k.VeletlenLepes = 3;
    KampanyBeallitas b;
    b.Tipus = 5;
    b.Jatekos1 = b.Jatekos2 = 2;
    // Difficulty comes from the benchmark argument, 1 to 3.
    b.Nehezseg = static_cast<int>(state.range(0));
    StartCampaign(*j, 1, b);
    state.ResumeTiming();
    const auto kezdet = std::chrono::steady_clock::now();
    for (;;) {
      const auto t0 = std::chrono::steady_clock::now();
      // Each turn for which GepiLep returns true is timed on its own; the first false ends the
      // campaign.
      if (!GepiLep(*j)) break;
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    egesz += std::chrono::duration<double>(std::chrono::steady_clock::now() - kezdet).count();
  }
  // Turn times of all iterations are sorted together; with 200 turns the p95 entry is index 190
  // and the median index 100.
  std::sort(ms.begin(), ms.end());
  state.counters["turns"] = static_cast<double>(ms.size()) / static_cast<double>(state.iterations());
  state.counters["median_turn_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_turn_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  state.counters["worst_turn_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["campaign_s"] = egesz / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputerTurnsOfTheFullCampaign)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kel
