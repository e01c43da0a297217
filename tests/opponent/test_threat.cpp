/*
 * Tests VarosVeszely, the threat that enemy corps pose to a hex. The expected value is the enemy's
 * strength, weighted by formation and by a quarter more when adjacent, as a percentage of the
 * defender's strength (raised by entrenchment), rounded and capped at 300. Alap builds the usual
 * scene of one defending corps and one scouted enemy corps, and each test checks the value against
 * that formula. Other cases cover an empty hex, lone guns, enemies that go unseen, enemies that
 * are too weak or too far, and HadtestVeszely copying the result into the corps' words.
 */
#include <gtest/gtest.h>

#include "game/army/corps.h"
#include "game/core/hex.h"
#include "game/opponent/opponent.h"
#include "game/core/numbers.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::UresKampany;

const Hex kVaros{20, 15};

// The side's own strength as the threat weighs it.
long long Ero(const Hadtest& h) { return static_cast<long long>(h.Osszutoero) * h.Moral / 100; }

// Holds the game together with the corps indices that TesztHadtest returned for side 1 and side 2.
struct Helyzet {
  std::unique_ptr<Jatek> j;
  int sajat = 0;
  int ellen = 0;
};

// Side 1 holds the hex with infantry; side 2 stands `tav` hexes to the north, found by scouts.
Helyzet Alap(int ellenEzredek, int tav = 1, int formacio = 4) {
  Helyzet h;
  h.j = UresKampany();
  h.sajat = TesztHadtest(*h.j, 1, kVaros, {{1}});
  Hex p = kVaros;
  // Direction 0 is the one VarosVeszely later reports as irany, so each step moves the enemy one
  // hex further out along it.
  for (int i = 0; i < tav; ++i) p = Neighbour(p, 0);
  std::vector<teszt::EzredLeiras> e(static_cast<std::size_t>(ellenEzredek), {1});
  h.ellen = TesztHadtest(*h.j, 2, p, e);
  Hadtest& m = h.j->k.HT(2, h.ellen);
  // Marking the corps as scouted makes it count at every difficulty; the unseen case below clears
  // this.
  m.Felderitettseg = 1;
  m.Formacio = formacio;
  return h;
}

TEST(VarosVeszely, AnAdjacentKnownEnemyThreatensByItsStrengthAgainstOurs) {
  Helyzet h = Alap(3);
  const auto& k = h.j->k;
  const Veszely v = VarosVeszely(*h.j, 1, kVaros);
  // Integer arithmetic: an adjacent enemy of strength 900 weighs 900 * 5 / 4 = 1125.
  const long long t = Ero(k.HT(2, h.ellen)) * 5 / 4;  // adjacent
  // The ratio is a percentage capped at 300; 1125 against our 900 gives 125.
  EXPECT_EQ(v.ertek, Kerekit(std::min(300.0, t * 100.0 / Ero(k.HT(1, h.sajat)))));
  EXPECT_EQ(v.hadtest, h.ellen);
  EXPECT_EQ(v.irany, 0);
  EXPECT_EQ(v.iranyok, 1);
}

// Formation weights of an enemy two hexes off (not adjacent: no bonus of a quarter).
class FormacioSuly : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FormacioSuly, WeighsTheEnemyByItsFormation) {
  const auto [formacio, oszto] = GetParam();
  Helyzet h = Alap(4, 2, formacio);
  const auto& k = h.j->k;
  const long long nyers = Ero(k.HT(2, h.ellen));
  long long t = nyers;
  // oszto encodes the expected weight: 1 keeps the full strength, 2 halves it, 3 takes two thirds
  // and 6 takes a third.
  if (oszto == 2) t = nyers / 2;
  if (oszto == 3) t = nyers * 2 / 3;
  if (oszto == 6) t = nyers / 3;
  const Veszely v = VarosVeszely(*h.j, 1, kVaros);
  EXPECT_EQ(v.ertek, Kerekit(std::min(300.0, t * 100.0 / Ero(k.HT(1, h.sajat))))) << formacio;
}

// Formation 1 halves the enemy, 2 and 4 keep it whole, 3 takes two thirds, and 6 and 7 take a
// third.
INSTANTIATE_TEST_SUITE_P(Esetek, FormacioSuly,
                         ::testing::Values(std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 3}, std::pair{4, 1},
                                           std::pair{6, 6}, std::pair{7, 6}));

TEST(VarosVeszely, AnUnseenEnemyCountsOnlyAtTheHardestDifficulty) {
  for (int nehezseg : {2, 3}) {
    Helyzet h = Alap(3);
    h.j->k.Nehezseg = nehezseg;
    h.j->k.HT(2, h.ellen).Felderitettseg = 0;
    const Veszely v = VarosVeszely(*h.j, 1, kVaros);
    // At difficulty 2 an unscouted enemy leaves both the corps and the value at zero; only
    // difficulty 3 sees it.
    EXPECT_EQ(v.hadtest != 0, nehezseg == 3) << nehezseg;
    EXPECT_EQ(v.ertek > 0, nehezseg == 3) << nehezseg;
  }
}

TEST(VarosVeszely, EntrenchmentRaisesOurStrengthByAFifthALevel) {
  Helyzet h = Alap(3);
  auto& k = h.j->k;
  k.HexRef(kVaros).Sanc = 2;
  const long long t = Ero(k.HT(2, h.ellen)) * 5 / 4;
  // Two levels of entrenchment give a factor of 1.4, and the raised strength is rounded before it
  // becomes the divisor.
  const long long r = Kerekit(1.4 * static_cast<double>(Ero(k.HT(1, h.sajat))));
  EXPECT_EQ(VarosVeszely(*h.j, 1, kVaros).ertek, Kerekit(std::min(300.0, t * 100.0 / r)));
}

TEST(VarosVeszely, AnEmptyHexIsThreatenedToTheCapAndLoneArtilleryGives400) {
  {
    auto j = UresKampany();
    const int e = TesztHadtest(*j, 2, Neighbour(kVaros, 1), {{1}});
    j->k.HT(2, e).Felderitettseg = 1;
    const Veszely v = VarosVeszely(*j, 1, kVaros);
    // With no defender the ratio has nothing to divide by, so it goes straight to the cap; irany
    // is 1 because the enemy stands in direction 1.
    EXPECT_EQ(v.ertek, 300);
    EXPECT_EQ(v.irany, 1);
  }
  {
    auto j = UresKampany();
    TesztHadtest(*j, 1, kVaros, {{11}});  // guns only
    const int e = TesztHadtest(*j, 2, Neighbour(kVaros, 1), {{1}, {1}});
    j->k.HT(2, e).Felderitettseg = 1;
    // A hex held only by guns reports 400, above the 300 cap that applies otherwise.
    EXPECT_EQ(VarosVeszely(*j, 1, kVaros).ertek, 400);
  }
}

TEST(VarosVeszely, AWeakOrDistantEnemyIsNoThreat) {
  {
    Helyzet h = Alap(1);
    // Five times our strength ignores a corps a fifth of it or less.
    for (int i = 0; i < 8; ++i) TesztHadtest(*h.j, 1, kVaros, {{1}, {1}});
    const Veszely v = VarosVeszely(*h.j, 1, kVaros);
    EXPECT_EQ(v.ertek, 0);
    EXPECT_EQ(v.hadtest, 0);
    EXPECT_EQ(v.iranyok, 0);
  }
  {
    auto j = UresKampany();
    TesztHadtest(*j, 1, kVaros, {{1}});
    // Twenty hexes east lies beyond the estimate limit, so no corps is named.
    const int e = TesztHadtest(*j, 2, {kVaros.x + 20, kVaros.y}, {{1}, {1}, {1}});  // beyond the estimate limit
    j->k.HT(2, e).Felderitettseg = 1;
    EXPECT_EQ(VarosVeszely(*j, 1, kVaros).hadtest, 0);
  }
}

TEST(HadtestVeszely, StoresTheThreatInTheCorpsWords) {
  Helyzet h = Alap(3);
  HadtestVeszely(*h.j, 1, h.sajat);
  const auto& g = h.j->k.HT(1, h.sajat).GepiErtek;
  const Veszely v = VarosVeszely(*h.j, 1, kVaros);
  // HadtestVeszely stores the same result that VarosVeszely gives for the corps' own hex.
  EXPECT_EQ(g[kGVeszely], v.ertek);
  EXPECT_EQ(g[kGVeszelyHadtest], h.ellen);
  EXPECT_EQ(g[kGVeszelyIrany], 0);
  EXPECT_EQ(g[kGVeszelyIranyok], 1);
}

}  // namespace
}  // namespace kel
