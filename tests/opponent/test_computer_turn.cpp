#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/opponent/opponent.h"
#include "game/opponent/plan.h"
#include "game/state/invariants.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"
#include "tests/turn/turn_fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::UresKampany;

// A campaign whose side 1 the computer plays; side 2 is a person who only ends turns.
std::unique_ptr<Jatek> Kampany() {
  auto j = teszt::KorKampany();
  j->k.Oldal[1].JatekosTipus = kGepiJatekos;
  return j;
}

// One computer turn and the person's turn end after it.
void Het(Jatek& j) {
  ASSERT_TRUE(GepiLep(j));
  ASSERT_EQ(j.k.SorosOldal, 2);
  EXPECT_FALSE(GepiLep(j));  // a person is to move
  UtasitasVegrehajt(j, {kKorVege, 0, 0, 2, 0, 0});
}

TEST(GepiKor, TheMemoryOfABattleFadesAfterSixComputerTurns) {
  auto j = Kampany();
  auto& k = j->k;
  const int c = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}});
  TesztHadtest(*j, 2, {50, 30}, {{1}});
  k.HT(1, c).GepiErtek[kGHarcolt] = 0;
  k.HT(1, c).GepiErtek[kGEredmeny] = -1;
  k.HT(1, c).GepiErtek[kGEllenEro] = 500;
  for (int het = 1; het <= 8; ++het) {
    Het(*j);
    const auto& g = k.HT(1, c).GepiErtek;
    EXPECT_EQ(g[kGHarcolt], het % 7) << het;
    EXPECT_EQ(g[kGEredmeny], het < 7 ? -1 : 0) << het;
    EXPECT_EQ(g[kGEllenEro], het < 7 ? 500 : 0) << het;
  }
}

TEST(GepiKor, EndsItsTurnWithTheEndOfTurnCommandAndKeepsTheStateConsistent) {
  auto j = Kampany();
  auto& k = j->k;
  TesztHadtest(*j, 1, {10, 10}, {{1}, {4}, {11}});
  TesztHadtest(*j, 2, {14, 12}, {{1}});
  std::vector<int> kodok;
  j->utasitasUtan = [&](int kod) {
    kodok.push_back(kod);
    auto hibak = Konzisztencia(k);
    ASSERT_TRUE(hibak.empty()) << hibak.front();
  };
  Het(*j);
  ASSERT_GE(kodok.size(), 2u);
  EXPECT_EQ(*(kodok.end() - 2), kKorVege);  // the computer's, then the person's
  EXPECT_EQ(k.KijeloltHadtest, 0);
}

// A small corps led by a fine general gives him up for a weaker free one of its nation, so
// that strong corps can have him; at the easiest difficulty generals stay where they are.
TEST(GepiKor, GeneralsChangeOnlyAboveTheEasiestDifficulty) {
  for (int nehezseg : {1, 2, 3}) {
    auto j = Kampany();
    auto& k = j->k;
    k.Nehezseg = nehezseg;
    const int c = TesztHadtest(*j, 1, {10, 10}, {{2, 5}});  // a few horsemen: strength far below 100
    TesztHadtest(*j, 2, {50, 30}, {{1}});
    ASSERT_LE(k.HT(1, c).Osszutoero, 99);
    Tabornok& vezer = k.TB(1, k.HT(1, c).Tabornok);
    vezer.Tamadas = vezer.Vedekezes = vezer.Kezdemenyezes = 6;
    const int regi = k.HT(1, c).Tabornok;
    std::vector<int> kodok;
    j->utasitasUtan = [&](int kod) { kodok.push_back(kod); };
    ASSERT_TRUE(GepiLep(*j));
    const bool csere = std::count(kodok.begin(), kodok.end(), kTabornokCsere) > 0;
    EXPECT_EQ(csere, nehezseg >= 2) << nehezseg;
    EXPECT_EQ(k.HT(1, c).Tabornok != regi, nehezseg >= 2) << nehezseg;
    if (nehezseg == 1) {
      for (int kod : {kUjHadtest, kAthelyezes, kAlakzat, kTabornokCsere}) {
        EXPECT_EQ(std::count(kodok.begin(), kodok.end(), kod), 0) << "command " << kod;
      }
    }
  }
}

// A corps alone in its city chases a weak enemy corps out of it only when no other enemy
// corps could walk in behind it.
TEST(GepiKor, ACorpsHoldingItsCityAloneChasesAWeakCorpsOnlyWhenNoOtherCouldWalkIn) {
  for (bool masik : {false, true}) {
    auto j = Kampany();
    auto& k = j->k;
    const Hex varos{20, 15};
    teszt::TesztVaros(*j, 1, varos, 1, 1, 500);
    const int c = TesztHadtest(*j, 1, varos, std::vector<teszt::EzredLeiras>(8, {1}));
    k.HT(2, TesztHadtest(*j, 2, {20, 13}, {{1}})).Felderitettseg = 1;
    if (masik) k.HT(2, TesztHadtest(*j, 2, {20, 19}, {{1}})).Felderitettseg = 1;
    Het(*j);
    const Hadtest& h = k.HT(1, c);
    EXPECT_EQ((Hex{h.X, h.Y} == varos), masik) << masik;
    EXPECT_EQ(k.Varosok[1].Tulajdonos, 1);
  }
}

// At the middle and the hardest difficulty a small corps walks into an enemy town that
// nobody holds or stands beside rather than join the strong corps of its side; it keeps
// off a town held by a corps stronger than itself.
TEST(GepiKor, ASmallCorpsTakesAnUnheldEnemyTownNearItBeforeJoiningAnArmy) {
  for (int nehezseg : {2, 3}) {
    for (bool orizett : {false, true}) {
      auto j = Kampany();
      auto& k = j->k;
      k.Nehezseg = nehezseg;
      teszt::TesztVaros(*j, 1, {16, 10}, 2, 1, 300);
      teszt::TesztVaros(*j, 2, {5, 5}, 1, 1, 300);
      teszt::TesztVaros(*j, 3, {6, 10}, 2, 1, 300);  // the strong corps' own quarry
      TesztHadtest(*j, 1, {10, 10}, std::vector<teszt::EzredLeiras>(10, {1}));
      const int kicsi = TesztHadtest(*j, 1, {12, 10}, {{1, 20}});
      TesztHadtest(*j, 2, {50, 30}, std::vector<teszt::EzredLeiras>(10, {1}));
      if (orizett) k.HT(2, TesztHadtest(*j, 2, {16, 10}, {{1}})).Felderitettseg = 1;
      Het(*j);
      const bool foglal = k.Varosok[1].Tulajdonos == 1 ||
                          (kicsi <= k.Oldal[1].HadtestSzam && k.HT(1, kicsi).GepiErtek[kGCelVaros] == 1);
      EXPECT_EQ(foglal, !orizett) << "difficulty " << nehezseg << ", held " << orizett;
    }
  }
}

TEST(GepiKor, ACorpsFarStrongerThanTheEnemysLargestSplitsOnce) {
  auto j = Kampany();
  auto& k = j->k;
  const int c = TesztHadtest(*j, 1, {10, 10}, std::vector<teszt::EzredLeiras>(10, {1}));
  TesztHadtest(*j, 1, {12, 10}, std::vector<teszt::EzredLeiras>(10, {1}));
  TesztHadtest(*j, 2, {50, 30}, {{1}});
  ASSERT_EQ(k.Oldal[1].HadtestSzam, 2);
  std::vector<int> kodok;
  j->utasitasUtan = [&](int kod) { kodok.push_back(kod); };
  ASSERT_TRUE(GepiLep(*j));
  // At most one new corps a turn, made by the new-corps command and filled by transfers.
  EXPECT_EQ(std::count(kodok.begin(), kodok.end(), kUjHadtest), 1);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 3);
  EXPECT_GT(std::count(kodok.begin(), kodok.end(), kAthelyezes), 0);
  EXPECT_LT(k.HT(1, c).EzredSzam, 10);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

TEST(GepiKor, APersonsTurnEndRecruitsFromTheThreatValuesOnlyTheComputersTurnWrites) {
  // A person's city beside a known enemy at difficulty 1, where the threat would also draw:
  // the turn end's recruitment reads the stored value and leaves the opponent alone, so the
  // game plays as it would without any computer opponent.
  auto jatek = [](GepiEllenfel* gepi) {
    auto j = teszt::KorKampany();
    KampanyAllapot& k = j->k;
    k.Nehezseg = 1;
    if (gepi) j->gepi = gepi;
    teszt::TesztVaros(*j, 4, {20, 15}, 1);
    TesztHadtest(*j, 1, {20, 15}, {{1}});
    TesztHadtest(*j, 2, {20, 14}, {{1}, {1}, {1}, {1}});
    k.Varosok[4].GepiVeszely = 7;
    UtasitasVegrehajt(*j, {kKorVege, 0, 0, 1, 0, 0});
    return j;
  };
  auto gepies = jatek(&SzamitogepEllenfel());
  auto nelkule = jatek(nullptr);
  EXPECT_EQ(gepies->k.Varosok[4].GepiVeszely, 7);
  EXPECT_NE(gepies->k.Varosok[4].ToborzasTipus, 0);
  EXPECT_EQ(AllapotHash(gepies->k, false), AllapotHash(nelkule->k, false));
}

// A fortress just taken: its new garrison holds batteries only; the capturing corps hands
// over infantry, smallest regiments first, within the room, and keeps at least half its own.
TEST(GepiErodElfoglalva, TheCapturingCorpsFillsTheNewGarrisonWithinItsRoom) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex erod{20, 15};
  teszt::TesztVaros(*j, 5, erod, 1, kVarosTipusErod, 500);
  k.Varosok[5].Ferohely = 4000;
  const int c = TesztHadtest(*j, 1, erod, {{1}, {1}, {1}, {7}, {7}, {4}});  // 3 x 2000, 2 x 1500, horse
  const int g = TesztHadtest(*j, 1, erod, {{14}, {14}});
  k.HT(1, g).Helyorseg = 1;
  HadtestFrissit(*j, 1, g);
  ASSERT_EQ(k.Varosok[5].HelyorsegHadtest, g);
  const int gyalogElotte = k.HT(1, c).Gyalogsag;
  GepiErodElfoglalva(*j, 5, 1, c);
  const Hadtest& gar = k.HT(1, g);
  EXPECT_GT(gar.Gyalogsag, 0);
  EXPECT_LE(gar.Gyalogsag + gar.Lovassag, 4000);
  EXPECT_EQ(gar.Gyalogsag + k.HT(1, c).Gyalogsag, gyalogElotte);
  EXPECT_GE(k.HT(1, c).Gyalogsag * 2, gyalogElotte - 4000);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(GepiErodElfoglalva, AnAllMountedOrSmallCorpsHandsNothingOver) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex erod{20, 15};
  teszt::TesztVaros(*j, 5, erod, 1, kVarosTipusErod, 500);
  k.Varosok[5].Ferohely = 4000;
  const int c = TesztHadtest(*j, 1, erod, {{1}, {1}});  // 4000 men: fewer than twice the room
  const int g = TesztHadtest(*j, 1, erod, {{14}});
  k.HT(1, g).Helyorseg = 1;
  HadtestFrissit(*j, 1, g);
  GepiErodElfoglalva(*j, 5, 1, c);
  EXPECT_EQ(k.HT(1, g).Gyalogsag, 0);
  EXPECT_EQ(k.HT(1, c).EzredSzam, 2);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// A chase is worth its turns only when the corps can walk up to the weak corps and still
// attack it: one a step ahead is left alone and the corps keeps to its own plan.
TEST(CelKiosztas, ACorpsChasesAWeakCorpsOnlyWhenItCanAttackItThisTurn) {
  for (int tav : {2, 4}) {
    auto j = Kampany();
    auto& k = j->k;
    k.Nehezseg = 3;
    const Hex hely{20, 15};
    const int c = TesztHadtest(*j, 1, hely, std::vector<teszt::EzredLeiras>(8, {1}));
    const Hex q{20, 15 - tav};
    k.HT(2, TesztHadtest(*j, 2, q, {{1}})).Felderitettseg = 1;
    HadtestFrissit(*j, 1, c);
    CelKiosztas(*j, HelyzetFelmeres(*j, 1));
    EXPECT_EQ(k.HT(1, c).GepiErtek[kGSzerep] == kSzerepUldozo, tav == 2) << tav;
  }
}

}  // namespace
}  // namespace kel
