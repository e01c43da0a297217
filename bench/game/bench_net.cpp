// A network game's costs on this machine: a frame's round trip over TCP on localhost, a
// command's round trip between two sessions (sent, acknowledged, carried out and hashed on
// both; both ends in this one thread), and the whole-state hash that follows every command.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/multiplayer/net_session.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

// Opens a listener, connects to its Port() on localhost and pumps the client end until the
// listener accepts, then until the client reports itself connected, all in this one thread.
struct TcpPar {
  std::unique_ptr<TcpCsatorna> a, b;
  TcpPar() {
    TcpFigyelo f(0);
    a = TcpCsatorna::Csatlakozik("127.0.0.1", f.Port());
    std::vector<std::uint8_t> eldob;
    while (!b) {
      a->Pumpa(eldob);
      b = f.Elfogad();
    }
    while (!a->Kapcsolodva()) a->Pumpa(eldob);
  }
};

// One round trip: a writes a frame, b waits and pumps until at least a frame's worth of bytes has
// arrived, echoes them back, and a pumps until the same count returns.
void BM_KeretKorut(benchmark::State& st) {
  TcpPar p;
  JatekUzenet m;
  m.Altipus = kParancsUzenet;
  const std::vector<std::uint8_t> keret = Keret(m);
  std::vector<std::uint8_t> jott;
  for (auto _ : st) {
    p.a->Ir(keret);
    p.a->Pumpa(jott);
    // Anything a's own pump delivered is dropped, so only the bytes b receives are counted.
    jott.clear();
    while (jott.size() < keret.size()) {
      p.b->Var(10);
      p.b->Pumpa(jott);
    }
    p.b->Ir(jott);
    p.b->Pumpa(jott);
    jott.clear();
    while (jott.size() < keret.size()) {
      p.a->Var(10);
      p.a->Pumpa(jott);
    }
    jott.clear();
  }
}
BENCHMARK(BM_KeretKorut)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Jatek> UjJatek() {
  auto j = Jatek::Uj(FajlFeloldo(KEL_BENCH_DATA_ROOT, {}));
  NewCampaignBase(*j);
  return j;
}

void BM_ParancsKorut(benchmark::State& st) {
  TcpPar p;
  auto gj = UjJatek(), vj = UjJatek();
  RendszerOra ora;
  HalozatiBeallitas bg, bv;
  bg.gazda = true;
  HalozatiMenet g(*gj, std::move(p.a), ora, bg), v(*vj, std::move(p.b), ora, bv);
  // Advances both sessions until the condition holds, waiting on the host only while it is still
  // unmet.
  auto amig = [&](auto kesz) {
    while (!kesz()) {
      g.Frissit();
      v.Frissit();
      if (!kesz()) g.Var(1);
    }
  };
  amig([&] { return g.Allapot() == MenetAllapot::Lobbi && v.Allapot() == MenetAllapot::Lobbi; });
  KampanyBeallitas b;
  b.Tipus = kOsziHadjarat;
  g.UjKampany(b, 1);
  amig([&] { return v.Indithato(); });
  v.Inditas();
  g.KepernyoNyitva();
  v.KepernyoNyitva();
  amig([&] { return g.Lephet(); });
  int irany = 0;
  for (auto _ : st) {
    // The direction changes every iteration, so the wait below cannot be satisfied by the previous
    // command's result.
    irany = (irany + 1) % 6;
    UtasitasVegrehajt(*gj, {kFordulas, 0, 0, 1, 1, irany});
    // Done once the host may move again and the guest's copy of side 1's corps 1 faces the new
    // direction.
    amig([&] { return g.Lephet() && vj->k.HT(1, 1).Irany == irany; });
  }
  // Checked after timing ends, so a divergence marks the run as failed.
  if (g.Elteres() || v.Elteres()) st.SkipWithError("the two games parted");
}
BENCHMARK(BM_ParancsKorut)->Unit(benchmark::kMicrosecond);

void BM_AllapotHash(benchmark::State& st) {
  auto j = UjJatek();
  KampanyBeallitas b;
  b.Tipus = kTeljesHadjarat;
  StartCampaign(*j, 1, b);
  for (auto _ : st) benchmark::DoNotOptimize(AllapotHash(j->k, true));
}
BENCHMARK(BM_AllapotHash)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kel
