#include <gtest/gtest.h>

#include <random>

#include "game/state/invariants.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

// Two independent campaigns built alike, each with corps of both sides close together.
std::unique_ptr<Jatek> Kampany() {
  auto j = teszt::UresKampany(1);
  j->k.Felderites = 1;
  for (int i = 0; i < 6; ++i) {
    teszt::TesztHadtest(*j, 1, {10 + i, 10 + (i % 3)}, {{1}, {4}, {11}, {7, 60}});
    teszt::TesztHadtest(*j, 2, {12 + i, 14 + (i % 2)}, {{1}, {3}, {5}, {13}});
  }
  teszt::TesztVaros(*j, 1, {12, 14}, 2, 2, 400);
  teszt::TesztVaros(*j, 2, {16, 12}, 1, 1, 100);
  return j;
}

// A command a player could give: random but always naming existing corps and regiments.
Utasitas Veletlenszeru(const KampanyAllapot& k, std::mt19937& g) {
  const int s = k.SorosOldal;
  auto r = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  const int h = r(1, k.Oldal[s].HadtestSzam);
  const Hadtest& ht = k.HT(s, h);
  const int ezred = ht.EzredSzam > 0 ? ht.EzredLista[r(1, ht.EzredSzam)] : 1;
  switch (r(0, 7)) {
    case 0:
    case 1:
    case 2:
      return {kMozgas, std::clamp(ht.X + r(-3, 3), 0, 62), std::clamp(ht.Y + r(-3, 3), 0, 35), s, h, 0};
    case 3:
      return {kAlakzat, 0, 0, s, h, r(1, 6)};
    case 4:
      return {kTaktika, 0, 0, s, h, r(1, 3)};
    case 5:
      return {kKetteosztas, 0, 0, s, h, ezred};
    case 6:
      return {kAthelyezes, 0, 0, s, r(1, k.Oldal[s].HadtestSzam), ezred};
    default:
      return {kVisszavonas, 0, 0, s, h, 0};
  }
}

TEST(Determinizmus, ReplayedCommandsGiveTheSameCampaignAfterEveryCommand) {
  auto a = Kampany();
  auto b = Kampany();
  a->k.VeletlenMutato = b->k.VeletlenMutato = 777;
  std::mt19937 g(20261213);
  int vegrehajtott = 0;
  for (int i = 0; i < 300; ++i) {
    if (i % 60 == 59) {
      // Hand the move to the other side by hand: the turn end has its own tests.
      for (auto* j : {a.get(), b.get()}) {
        j->k.SorosOldal = MasOldal(j->k.SorosOldal);
        j->k.MasikOldal = MasOldal(j->k.MasikOldal);
      }
    }
    Utasitas u = Veletlenszeru(a->k, g);
    if (UtasitasLegalis(a->k, u)) continue;
    ASSERT_FALSE(UtasitasLegalis(b->k, u));
    UtasitasVegrehajt(*a, u);
    UtasitasVegrehajt(*b, u);
    ++vegrehajtott;
    auto hibak = Konzisztencia(a->k);
    ASSERT_TRUE(hibak.empty()) << "after command " << u.Kod << ": " << hibak.front();
    ASSERT_EQ(AllapotHash(a->k, false), AllapotHash(b->k, false)) << "after command " << i << " code " << u.Kod;
    ASSERT_EQ(a->k.VeletlenMutato, b->k.VeletlenMutato);
  }
  EXPECT_GT(vegrehajtott, 200);
  // The walks drew random numbers: the replay had something to agree on.
  EXPECT_NE(a->k.VeletlenMutato, 777);
}

}  // namespace
}  // namespace kel
