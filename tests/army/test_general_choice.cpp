#include <gtest/gtest.h>

#include "game/army/general_choice.h"
#include "game/army/stacking.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::UresKampany;

// Side 1's pool: generals 1..n with the given class and values, all free.
void Tabornokok(KampanyAllapot& k, const std::vector<std::array<int, 4>>& t) {
  OldalAllapot& o = k.Oldal[1];
  o.TabornokSzam = static_cast<int>(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    o.Tabornokok[static_cast<int>(i) + 1] = {t[i][1], t[i][2], t[i][3], t[i][0], 1, 0, 1, 0, "V", "K"};
  }
}

TEST(TabornokGyenge, AFreeGeneralOfAnOtherNationComesFirstWhateverHisValues) {
  auto j = UresKampany();
  Tabornokok(j->k, {{2, 1, 1, 1}, {5, 9, 9, 9}});
  EXPECT_EQ(TabornokGyenge(*j, 1, 5), 2);
  j->k.TB(1, 2).Hadtest = 7;  // now busy: the group-2 generals are searched
  EXPECT_EQ(TabornokGyenge(*j, 1, 5), 1);
}

TEST(TabornokGyenge, StrongFreeGeneralsAreSparedWhileTheTableHasRoom) {
  for (int db : {120, 200}) {
    auto j = UresKampany();
    auto& k = j->k;
    std::vector<std::array<int, 4>> t(static_cast<std::size_t>(db), {1, 6, 6, 5});  // sum 17
    t[1] = {1, 9, 6, 5};  // sum 20
    Tabornokok(k, t);
    for (int i = 3; i <= db; ++i) k.TB(1, i).Hadtest = i;  // busy
    int g = TabornokGyenge(*j, 1, 1);
    if (db == 120) {
      EXPECT_EQ(g, 121);  // a fresh modest general
      EXPECT_EQ(k.Oldal[1].TabornokSzam, 121);
      EXPECT_LE(k.TB(1, g).Tamadas + k.TB(1, g).Vedekezes + k.TB(1, g).Kezdemenyezes, 9);
    } else {
      EXPECT_EQ(g, 1);  // the weaker of the two strong ones
      EXPECT_EQ(k.Oldal[1].TabornokSzam, 200);
    }
  }
}

TEST(TabornokVedo, NeverPicksAnAttacker) {
  auto j = UresKampany();
  Tabornokok(j->k, {{1, 6, 9, 9}, {1, 5, 3, 1}, {1, 2, 7, 1}, {1, 4, 7, 1}});
  EXPECT_EQ(TabornokVedo(*j, 1, 1), 3);  // defence 7, the first of two
  j->k.TB(1, 2).Hadtest = j->k.TB(1, 3).Hadtest = j->k.TB(1, 4).Hadtest = 9;
  EXPECT_EQ(TabornokVedo(*j, 1, 1), 5);  // only the attacker is free: a new one is made
}

TEST(TabornokEros, TheStrongestFreeGeneral) {
  auto j = UresKampany();
  Tabornokok(j->k, {{1, 3, 3, 3}, {1, 9, 8, 7}, {1, 9, 9, 6}, {3, 9, 9, 9}});
  EXPECT_EQ(TabornokEros(*j, 1, 1), 2);
  EXPECT_EQ(TabornokEros(*j, 1, 3), 4);
}

TEST(Tabornok, AFullTableGivesNoGeneral) {
  auto j = UresKampany();
  auto& k = j->k;
  std::vector<std::array<int, 4>> t(kMaxTabornok, {1, 7, 7, 7});
  Tabornokok(k, t);
  for (int i = 1; i <= kMaxTabornok; ++i) k.TB(1, i).Hadtest = 1;
  EXPECT_EQ(TabornokVedo(*j, 1, 1), 0);
  EXPECT_EQ(TabornokEros(*j, 1, 1), 0);
  EXPECT_EQ(ElerhetoTabornokSzam(k, 1), kMaxTabornok);
}

TEST(HexSorrendBeallit, PutsACorpsOnTopAndTheRestBelow) {
  auto j = UresKampany();
  auto& k = j->k;
  int a = teszt::TesztHadtest(*j, 1, {5, 5}, {{1}});
  int b = teszt::TesztHadtest(*j, 1, {5, 5}, {{4}});
  HexSorrendBeallit(*j, 1, a, {5, 5});
  EXPECT_EQ(k.HT(1, a).Sorrend, 1);
  EXPECT_EQ(HexFelsoHadtest(k, 1, {5, 5}, 1).Hadtest, a);
  HexSorrendBeallit(*j, 1, b, {5, 5});
  EXPECT_EQ(HexFelsoHadtest(k, 1, {5, 5}, 1).Hadtest, b);
  EXPECT_EQ(HexAlsoHadtest(k, 1, {5, 5}).Hadtest, a);
  for (int i = 0; i < 6000; ++i) HexSorrendBeallit(*j, 1, b, {5, 5});
  EXPECT_LT(k.HT(1, a).Sorrend, 10000);  // it can still come back on top
  HexSorrendBeallit(*j, 1, a, {5, 5});
  EXPECT_EQ(HexFelsoHadtest(k, 1, {5, 5}, 1).Hadtest, a);
}

// Both computers of a game stack alike: what the side to move knows decides, not which side
// this screen shows; a click still picks among what the screen's side knows.
TEST(HexSorrendBeallit, TheScreensSideDoesNotChangeTheStack) {
  for (int nezo : {1, 2}) {
    auto j = UresKampany();
    auto& k = j->k;
    k.Felderites = 1;
    k.SorosOldal = 1;
    k.NezoOldal = nezo;
    int a = teszt::TesztHadtest(*j, 1, {5, 5}, {{1}});
    int b = teszt::TesztHadtest(*j, 1, {5, 5}, {{4}});
    k.HT(1, a).Felderitettseg = k.HT(1, b).Felderitettseg = 0;
    HexSorrendBeallit(*j, 1, b, {5, 5});
    EXPECT_EQ(k.HT(1, b).Sorrend, 1) << "viewing side " << nezo;
    EXPECT_GT(k.HT(1, a).Sorrend, 1) << "viewing side " << nezo;
    EXPECT_EQ(HexFelsoHadtest(k, 1, {5, 5}, 1).Hadtest, b);
    EXPECT_EQ(HexFelsoHadtest(k, 1, {5, 5}, 2).Hadtest, 0);  // side 2 has found neither
  }
}

}  // namespace
}  // namespace kel
