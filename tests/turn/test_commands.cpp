/*
 * Tests for turn commands in an empty test campaign. Each test builds the campaign with
 * UresKampany, places corps, towns or terrain, runs command records through UtasitasVegrehajt or
 * calls LepesKoltseg directly, then checks positions, regiment fields and whether
 * k.Undo.Lehetseges still allows an undo. A record is read here as kind, x, y, side, corps and
 * value. Undo tests take a RegimentSnapshot list before the command and compare it with the list
 * after kVisszavonas.
 */
#include <gtest/gtest.h>

#include "game/army/corps.h"
#include "game/army/movement.h"
#include "game/state/invariants.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::EzredLeiras;
using teszt::TesztHadtest;
using teszt::UresKampany;

// The four regiment fields that movement, formation and undo change.
struct RegimentSnapshot {
  int mozgas, heten, keszenlet, ellatmany;
  // The defaulted comparison lets EXPECT_EQ compare whole snapshot vectors, so one check covers
  // every field of every regiment.
  bool operator==(const RegimentSnapshot&) const = default;
};
// Walks EzredLista from 1 to EzredSzam inclusive, because the list is 1-based, and looks up each
// regiment on side s. Taken before and after a command, the two vectors line up regiment by
// regiment.
std::vector<RegimentSnapshot> Ezredek(const KampanyAllapot& k, int s, int h) {
  std::vector<RegimentSnapshot> v;
  const Hadtest& ht = k.HT(s, h);
  for (int i = 1; i <= ht.EzredSzam; ++i) {
    const Ezred& r = k.EZ(s, ht.EzredLista[i]);
    v.push_back({r.Mozgaspont, r.MozgasHeten, r.Keszenlet, r.Ellatmany});
  }
  return v;
}

TEST(Mozgas, WalksThePathChargesTheStepsAndUndoRestoresEverything) {
  auto j = UresKampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {5}});
  auto elotte = Ezredek(k, 1, h);
  int mp = k.HT(1, h).Mozgaspont;
  // The move below needs 24 points (three steps at 8), so a smaller purse would stop the corps
  // early and the later checks would fail.
  ASSERT_GE(mp, 24);
  UtasitasVegrehajt(*j, {kMozgas, 10, 13, 1, h, 0});
  EXPECT_EQ(k.HT(1, h).X, 10);
  EXPECT_EQ(k.HT(1, h).Y, 13);
  EXPECT_EQ(k.HexRef({10, 10}).HadtestekSzama, 0);
  EXPECT_EQ(k.HexRef({10, 13}).HadtestekSzama, 1);
  auto utana = Ezredek(k, 1, h);
  for (std::size_t i = 0; i < utana.size(); ++i) {
    // From (10,10) to (10,13) is three steps: 3 × 8 = 24 points charged and added to the weekly
    // total, and readiness falls by 3 × (8 div 7) = 3.
    EXPECT_EQ(utana[i].mozgas, elotte[i].mozgas - 24);
    EXPECT_EQ(utana[i].heten, elotte[i].heten + 24);
    EXPECT_EQ(utana[i].keszenlet, elotte[i].keszenlet - 3);  // 8 div 7 = 1 a step
  }
  EXPECT_TRUE(k.Undo.Lehetseges);
  // Undo restores the corps' hex counts and all regiment fields, and uses up the undo.
  UtasitasVegrehajt(*j, {kVisszavonas, 0, 0, 1, h, 0});
  EXPECT_EQ(k.HT(1, h).Y, 10);
  EXPECT_EQ(k.HexRef({10, 10}).HadtestekSzama, 1);
  EXPECT_EQ(k.HexRef({10, 13}).HadtestekSzama, 0);
  EXPECT_EQ(Ezredek(k, 1, h), elotte);
  EXPECT_FALSE(k.Undo.Lehetseges);
}

TEST(Mozgas, MuddyGroundCostsOneMoreAndAnEmptyPurseFiveMoreReadiness) {
  auto j = UresKampany(3);  // mountains cost 15, on muddy ground 18 -> 18 div 7 + 1 = 3
  auto& k = j->k;
  k.Talaj = 2;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int r = k.HT(1, h).EzredLista[1];
  k.EZ(1, r).Mozgaspont = 10;
  int keszenlet = k.EZ(1, r).Keszenlet;
  // The regiment holds only 10 points, fewer than the step costs, so its points stop at 0 rather
  // than going negative.
  LepesKoltseg(*j, 1, h, 14);
  // 3 for the step itself, plus 5 more because its movement points ran out.
  EXPECT_EQ(k.EZ(1, r).Keszenlet, keszenlet - 3 - 5);
  EXPECT_EQ(k.EZ(1, r).Mozgaspont, 0);
}

TEST(Mozgas, AComputerSideAtDifficultyThreeGainsAReadinessPointPastTheClamp) {
  struct Eset {
    int jatekos, nehezseg, keszenlet, koltseg, vart;
  };
  // Each case gives side type, difficulty, starting readiness, step cost and expected readiness,
  // so the bonus is tested on both sides of the clamp at 100.
  const Eset esetek[] = {
      {kGepiJatekos, 3, 100, 6, 101},   // 6 div 7 = 0 spent, the point is not clamped
      {kGepiJatekos, 3, 101, 6, 101},   // the step clamps to 100 first, then adds one
      {kGepiJatekos, 3, 100, 14, 99},   // 2 spent, one back
      {kGepiJatekos, 2, 100, 6, 100},   // no bonus below difficulty 3
      {kEmberJatekos, 3, 100, 6, 100},  // nor for a person
  };
  for (const Eset& e : esetek) {
    auto j = UresKampany();
    auto& k = j->k;
    k.Oldal[1].JatekosTipus = e.jatekos;
    k.Nehezseg = e.nehezseg;
    int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}});
    for (int i = 1; i <= 2; ++i) k.EZ(1, k.HT(1, h).EzredLista[i]).Keszenlet = e.keszenlet;
    LepesKoltseg(*j, 1, h, e.koltseg);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(k.EZ(1, k.HT(1, h).EzredLista[i]).Keszenlet, e.vart) << e.jatekos << e.nehezseg;
    // The corps' readiness must match its regiments' readiness after the step.
    EXPECT_EQ(k.HT(1, h).Keszenlet, e.vart);
    const auto hibak = Konzisztencia(k);
    // hibak.front() is streamed only when the expectation fails, that is, only when the list is
    // not empty.
    EXPECT_TRUE(hibak.empty()) << hibak.front();
  }
}

TEST(Mozgas, StopsNextToAnEnemyCorpsItWasSentOnto) {
  auto j = UresKampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  // An enemy corps stands on the target hex, so the move ends one hex short at (10,12).
  TesztHadtest(*j, 2, {10, 13}, {{1}});
  UtasitasVegrehajt(*j, {kMozgas, 10, 13, 1, h, 0});
  EXPECT_EQ(k.HT(1, h).X, 10);
  EXPECT_EQ(k.HT(1, h).Y, 12);
}

TEST(Mozgas, StopsAfterTheStepThatFirstSawAnEnemyAndUndoIsThenImpossible) {
  auto j = UresKampany();
  auto& k = j->k;
  k.Felderites = 1;
  // A corridor down column 10 with an unseen enemy beside it at (11,12).
  for (int y = 9; y <= 16; ++y) {
    // Terrain 4 on columns 9 and 11 fences in column 10, with a gap at (11,12) where the hidden
    // enemy stands.
    k.Terkep[9][y].Terep = 4;
    if (y != 12) k.Terkep[11][y].Terep = 4;
  }
  int h = TesztHadtest(*j, 1, {10, 10}, {{2}});
  int e = TesztHadtest(*j, 2, {11, 12}, {{1}});
  k.HT(2, e).Felderitettseg = 0;
  UtasitasVegrehajt(*j, {kMozgas, 10, 13, 1, h, 0});
  // Stepping onto (10,12) reveals the enemy, the corps stops there, and undo is refused because
  // the move has uncovered a hidden corps.
  EXPECT_GE(k.HT(2, e).Felderitettseg, 1);
  EXPECT_EQ(k.HT(1, h).Y, 12);
  EXPECT_FALSE(k.Undo.Lehetseges);
}

TEST(Mozgas, TakesAnUndefendedEnemyTown) {
  auto j = UresKampany();
  auto& k = j->k;
  teszt::TesztVaros(*j, 7, {10, 12}, 2, 2, 400);
  k.Varosok[7].ToborzasTipus = 3;
  k.Varosok[7].ToborzasIdo = 2;
  // Side 1 moves up by 2 and side 2 moves down by 2, as the checks below expect.
  k.Oldal[1].Lelkesedes = 30;  // room 70: the change is certain
  k.Oldal[2].Lelkesedes = 100;
  k.Oldal[2].LelkesedesAlso = 30;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int pont1 = k.Oldal[1].VarosPont, pont2 = k.Oldal[2].VarosPont;
  UtasitasVegrehajt(*j, {kMozgas, 10, 13, 1, h, 0});
  const Varos& v = k.Varosok[7];
  EXPECT_EQ(v.Tulajdonos, 1);
  // Taking the town sets Kimerules to 4 and clears its recruiting.
  EXPECT_EQ(v.Kimerules, 4);
  EXPECT_EQ(v.ToborzasTipus, 0);
  // The town's value of 400 moves from the loser's VarosPont to the taker's.
  EXPECT_EQ(k.Oldal[1].VarosPont, pont1 + 400);
  EXPECT_EQ(k.Oldal[2].VarosPont, pont2 - 400);
  EXPECT_EQ(k.Oldal[1].Lelkesedes, 32);
  EXPECT_EQ(k.Oldal[2].Lelkesedes, 98);
  EXPECT_FALSE(k.Undo.Lehetseges);
}

TEST(Mozgas, TownsWithGarrisonRoomOrNoValueAreNotTaken) {
  for (int eset = 0; eset < 2; ++eset) {
    auto j = UresKampany();
    // Case 0 gives the town no value; case 1 gives it value 200 and, below, garrison room. Either
    // way the town stays with side 2.
    teszt::TesztVaros(*j, 7, {10, 12}, 2, 1, eset == 0 ? 0 : 200);
    if (eset == 1) j->k.Varosok[7].Ferohely = 5000;
    int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
    UtasitasVegrehajt(*j, {kMozgas, 10, 13, 1, h, 0});
    EXPECT_EQ(j->k.Varosok[7].Tulajdonos, 2);
  }
}

TEST(Mozgas, EntrenchmentsOfKindOneFallAndOfKindTwoChangeHands) {
  auto j = UresKampany();
  auto& k = j->k;
  k.HexRef({10, 11}).Sanc = 1;
  k.HexRef({10, 11}).SancOldal = 2;
  k.HexRef({10, 12}).Sanc = 2;
  k.HexRef({10, 12}).SancOldal = 2;
  int h = TesztHadtest(*j, 1, {10, 10}, {{11}, {1}});  // on foot: mobility kind 0
  UtasitasVegrehajt(*j, {kMozgas, 10, 12, 1, h, 0});
  EXPECT_EQ(k.HexRef({10, 11}).Sanc, 0);
  // The kind 1 entrenchment on the way is removed, and the kind 2 entrenchment on the target
  // passes to side 1.
  EXPECT_EQ(k.HexRef({10, 12}).SancOldal, 1);
  // Without a regiment of mobility kind 0 nothing is taken.
  auto j2 = UresKampany();
  j2->k.HexRef({10, 11}).Sanc = 1;
  j2->k.HexRef({10, 11}).SancOldal = 2;
  int h2 = TesztHadtest(*j2, 1, {10, 10}, {{4}, {12}});  // horsemen and horse guns
  UtasitasVegrehajt(*j2, {kMozgas, 10, 12, 1, h2, 0});
  EXPECT_EQ(j2->k.HexRef({10, 11}).Sanc, 1);
}

TEST(Alakzat, CostsBySizeAndUndoRestores) {
  auto j = UresKampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {1}});  // 6000 men: size 2
  ASSERT_EQ(k.HT(1, h).Meret, 2);
  auto elotte = Ezredek(k, 1, h);
  UtasitasVegrehajt(*j, {kAlakzat, 0, 0, 1, h, 4});
  EXPECT_EQ(k.HT(1, h).Formacio, 4);
  // Changing formation costs 8 points at size 2, and the result is never above MaxMozgaspont.
  EXPECT_EQ(Ezredek(k, 1, h)[0].mozgas, std::min(elotte[0].mozgas - 8, k.EZ(1, k.HT(1, h).EzredLista[1]).MaxMozgaspont));
  UtasitasVegrehajt(*j, {kVisszavonas, 0, 0, 0, 0, 0});
  // Undo puts back formation 3 and the movement points spent.
  EXPECT_EQ(k.HT(1, h).Formacio, 3);
  EXPECT_EQ(Ezredek(k, 1, h)[0].mozgas, elotte[0].mozgas);
}

TEST(Alakzat, SameFormationCostsNothingButEnablesUndo) {
  auto j = UresKampany();
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  auto elotte = Ezredek(j->k, 1, h);
  // Formation 3 is the corps' current formation, so no points are spent, yet the command still
  // opens an undo.
  UtasitasVegrehajt(*j, {kAlakzat, 0, 0, 1, h, 3});
  EXPECT_EQ(Ezredek(j->k, 1, h), elotte);
  EXPECT_TRUE(j->k.Undo.Lehetseges);
  UtasitasVegrehajt(*j, {kTaktika, 0, 0, 1, h, 1});
  EXPECT_FALSE(j->k.Undo.Lehetseges);  // any other command ends the chance to undo
}

TEST(UtasitasLegalis, RejectsRecordsThatDoNotFitTheCampaign) {
  auto j = UresKampany();
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  struct Eset {
    Utasitas u;
    bool jo;
  } esetek[] = {
      {{kMozgas, 10, 12, 1, h, 0}, true},
      {{0, 0, 0, 1, h, 0}, false},
      {{31, 0, 0, 1, h, 0}, false},
      {{kMozgas, 10, 12, 1, h + 1, 0}, false},
      {{kMozgas, 10, 12, 3, h, 0}, false},
      {{kMozgas, 63, 12, 1, h, 0}, false},
      {{kMozgas, -1, 12, 1, h, 0}, false},
      {{kAlakzat, 0, 0, 1, h, 8}, false},
      {{kFordulas, 0, 0, 1, h, 6}, false},
      {{kAthelyezes, 0, 0, 1, h, 801}, false},
      {{kTabornokCsere, 0, 0, 1, h, 2}, true},
      {{kTabornokCsere, 0, 0, 1, h, 1}, false},  // commands corps h already
      {{kToborzas, 0, 0, 1, 16, 3}, false},
      {{kKorVege, 0, 0, 0, 0, 0}, true},
  };
  for (const auto& e : esetek) {
    // A legal record gives an empty optional; a filled one means rejection, so jo must equal
    // !has_value().
    EXPECT_EQ(!UtasitasLegalis(j->k, e.u).has_value(), e.jo) << e.u.Kod << " " << e.u.Hadtest << " " << e.u.Ertek;
  }
}

TEST(UtasitasVegrehajt, CommandsNotBuiltYetAreRefusedLoudly) {
  auto j = UresKampany();
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  // An attack command throws UtasitasHiba, while code 19 runs without throwing.
  EXPECT_THROW(UtasitasVegrehajt(*j, {kTamadas, 10, 11, 1, h, 0}), UtasitasHiba);
  EXPECT_NO_THROW(UtasitasVegrehajt(*j, {19, 0, 0, 0, 0, 0}));
}

// Keeps every record the game sends for an email game so the test can inspect it.
struct Naplo : UtasitasCsatorna {
  std::vector<Utasitas> utasitasok;
  void Kuld(const Utasitas& u) override { utasitasok.push_back(u); }
};

TEST(UtasitasVegrehajt, EmailGamesRecordAClickAsTheSelectionItMade) {
  auto j = UresKampany();
  j->k.EmailJatek = 1;
  Naplo naplo;
  j->emailNaplo = &naplo;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  // A click at (10,10) with corps 0 is recorded as the kKijeloles it produced, naming corps h
  // found on that hex.
  UtasitasVegrehajt(*j, {kKattintas, 10, 10, 1, 0, 0});
  ASSERT_EQ(naplo.utasitasok.size(), 1u);
  EXPECT_EQ(naplo.utasitasok[0], (Utasitas{kKijeloles, 10, 10, 1, h, 0}));
  EXPECT_EQ(j->k.KijeloltHadtest, h);
}

TEST(TabornokCsere, CostsFiveMoraleAndReadinessAndFreesTheOldGeneral) {
  auto j = UresKampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int regi = k.HT(1, h).Tabornok;
  int r = k.HT(1, h).EzredLista[1];
  int moral = k.EZ(1, r).Moral, kesz = k.EZ(1, r).Keszenlet;
  // Value 5 is the new general's index on side 1.
  UtasitasVegrehajt(*j, {kTabornokCsere, 0, 0, 1, h, 5});
  EXPECT_EQ(k.HT(1, h).Tabornok, 5);
  EXPECT_EQ(k.TB(1, 5).Hadtest, h);
  // The old general is left with no corps.
  EXPECT_EQ(k.TB(1, regi).Hadtest, 0);
  EXPECT_EQ(k.EZ(1, r).Moral, moral - 5);
  EXPECT_EQ(k.EZ(1, r).Keszenlet, kesz - 5);
}

}  // namespace
}  // namespace kel
