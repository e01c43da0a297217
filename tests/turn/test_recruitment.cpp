/*
 * Tests recruitment and reinforcement arrival on the campaign from teszt::NyitottJelentes. The
 * recruitment tests place cities and corps with the test helpers and call UjEzredVarosban,
 * ToborzottSzazalek, AutomatikusToborzas, ToborzasBefejezes or the recruitment command. They then
 * check which corps got the regiment and what the city holds. The reinforcement tests fill
 * k.Erositesek with records from Erosites1, set ErositesSzam, and run ErositesErkezes,
 * ErositesDatumEltolas or ErositesBetolt. They check the new corps, their generals, the events in
 * k.Kor.Esemenyek and Konzisztencia.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/recruitment.h"
#include "game/army/regiment.h"
#include "game/army/reinforcement_arrival.h"
#include "game/army/reinforcements.h"
#include "game/state/files.h"
#include "game/state/invariants.h"
#include "game/turn/commands.h"
#include "game/turn/events.h"
#include "tests/support/fixture.h"
#include "tests/turn/turn_fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::TesztVaros;
using teszt::UresKampany;

std::unique_ptr<Jatek> Kampany() { return teszt::NyitottJelentes(); }

// Sorted regiment types of corps h of side s, read through the 1-based EzredLista, so tests
// compare contents and not order.
std::vector<int> Tipusok(const KampanyAllapot& k, int s, int h) {
  std::vector<int> v;
  for (int i = 1; i <= k.HT(s, h).EzredSzam; ++i) v.push_back(k.EZ(s, k.HT(s, h).EzredLista[i]).Tipus);
  std::sort(v.begin(), v.end());  // the list is kept in its own order
  return v;
}

// Types 1 and 4 follow the side's Lelkesedes, while type 11 stays at 100. The expected values fit
// 50 plus half the zeal rounded down: 40 gives 70, and 75 gives 87.
TEST(Toborzas, StrengthOfARecruitFollowsZealArtilleryIsAlwaysFull) {
  auto j = Kampany();
  j->k.Oldal[1].Lelkesedes = 40;
  EXPECT_EQ(ToborzottSzazalek(j->k, 1, 1), 70);
  EXPECT_EQ(ToborzottSzazalek(j->k, 1, 4), 70);
  EXPECT_EQ(ToborzottSzazalek(j->k, 1, 11), 100);
  j->k.Oldal[1].Lelkesedes = 75;
  EXPECT_EQ(ToborzottSzazalek(j->k, 1, 1), 87);
}

// Corps a holds type 1, b type 4, and c types 4 and 9, all in the city hex. The hussar recruit
// goes to c, the last holder, not to b, and type 1 joins a. Type 5, held by nobody, goes to the
// first corps, a. That gives a 1,1,5 and c 4,4,9, with no new corps.
TEST(Toborzas, ARecruitJoinsTheCorpsThatAlreadyHasItsType) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 1);
  int a = TesztHadtest(*j, 1, {8, 8}, {{1}});
  int b = TesztHadtest(*j, 1, {8, 8}, {{4}});
  int c = TesztHadtest(*j, 1, {8, 8}, {{4}, {9}});
  // Arguments as used across these tests: side, city, regiment type, percent strength,
  // nationality.
  UjEzredVarosban(*j, 1, 4, 4, 80, 1);  // the last corps holding hussars
  UjEzredVarosban(*j, 1, 4, 1, 80, 1);
  UjEzredVarosban(*j, 1, 4, 5, 80, 1);  // nobody has the type: the first corps
  EXPECT_EQ(Tipusok(k, 1, a), (std::vector<int>{1, 1, 5}));
  EXPECT_EQ(Tipusok(k, 1, b), (std::vector<int>{4}));
  EXPECT_EQ(Tipusok(k, 1, c), (std::vector<int>{4, 4, 9}));
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 3);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// Side 2 has no corps in its city, so the recruit forms corps 1 there. Its general's Hadtest
// points back at that corps.
TEST(Toborzas, WithoutACorpsInTheCityANewCorpsIsFormed) {
  auto j = Kampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  TesztVaros(*j, 4, {8, 8}, 2);
  k.Oldal[2].Lelkesedes = 50;
  int r = UjEzredVarosban(*j, 2, 4, 1, 75, 2);
  ASSERT_GT(r, 0);
  ASSERT_EQ(k.Oldal[2].HadtestSzam, 1);
  const Hadtest& h = k.HT(2, 1);
  EXPECT_EQ(h.X, 8);
  EXPECT_EQ(h.Y, 8);
  EXPECT_EQ(h.Taktika, 2);
  EXPECT_EQ(h.Irany, 2);
  EXPECT_GT(h.Tabornok, 0);
  EXPECT_EQ(k.TB(2, h.Tabornok).Hadtest, 1);
  const Ezred& e = k.EZ(2, r);
  EXPECT_EQ(e.Hadtest, 1);
  EXPECT_EQ(e.Szazalek, 75);
  EXPECT_EQ(e.Nemzetiseg, 2);
  // Experience lands within 9 below and 10 above the side's zeal of 50.
  EXPECT_GE(e.Tapasztalat, 50 - 9);
  EXPECT_LE(e.Tapasztalat, 50 + 10);
  EXPECT_EQ(k.Kor.Esemenyek.size(), 1u);
  EXPECT_EQ(k.Kor.Esemenyek[0].Szoveg, "Város4 toborzás: " + EzredNev(k, 2, r) + " készen áll");
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// A kTipusNepfelkeles regiment adds 5000 to NepfelkelesSzam. A regiment of nationality
// kNemzetisegFelkelo writes no event, yet both count in EzredSzamlalo.
TEST(Toborzas, ALevyCountsFiveThousandAndInsurgentsAreNotAnnounced) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 1);
  UjEzredVarosban(*j, 1, 4, kTipusNepfelkeles, 80, 1);
  EXPECT_EQ(k.Oldal[1].NepfelkelesSzam, 5000);
  UjEzredVarosban(*j, 1, 4, 1, 80, kNemzetisegFelkelo);
  EXPECT_TRUE(k.Kor.Esemenyek.empty());
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 2);
}

// With more corps than kToborzasHadtestHatar, the call returns 0 and creates no regiment.
// VeletlenMutato is unchanged, so no random number is drawn before the refusal.
TEST(Toborzas, ASideWithTooManyCorpsGetsNoRegiment) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 1);
  k.Oldal[1].HadtestSzam = kToborzasHadtestHatar + 1;
  const int mutato = k.VeletlenMutato;
  EXPECT_EQ(UjEzredVarosban(*j, 1, 4, 1, 80, 1), 0);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 0);
  EXPECT_EQ(k.VeletlenMutato, mutato);
}

// The command carries regiment type 9 in the corps slot and city 4 in the value slot. The city
// starts that type with the type's ToborzasIdo of 6.
TEST(Toborzas, CommandTwentyOneStartsARecruitment) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 1);
  k.EzredTipusok[9].ToborzasIdo = 6;
  UtasitasVegrehajt(*j, {kToborzas, 0, 0, 1, 9, 4});
  EXPECT_EQ(k.Varosok[4].ToborzasTipus, 9);
  EXPECT_EQ(k.Varosok[4].ToborzasIdo, 6);
}

// Side 2 may raise every type except 3 (ToborzoOldal 0) and 7 and 9 (side 1). Type 9 takes 90 and
// is never chosen, so cities 1 to 18 must get 3 or 7 with that type's time. City 19 is already
// recruiting and keeps its job. City 20 recruits for side 2 and city 21 belongs to side 2, so
// neither is given a type.
TEST(Toborzas, AutomaticRecruitmentPicksOnlyTypesTheSideMayRaise) {
  auto j = Kampany();
  auto& k = j->k;
  for (int t = 1; t <= 15; ++t) k.EzredTipusok[t].ToborzoOldal = 2;
  k.EzredTipusok[3].ToborzoOldal = 0;
  k.EzredTipusok[7].ToborzoOldal = 1;
  k.EzredTipusok[9].ToborzoOldal = 1;
  k.EzredTipusok[9].ToborzasIdo = 90;  // too long: never
  for (int v = 1; v <= 20; ++v) TesztVaros(*j, v, {v, 5}, 1);
  TesztVaros(*j, 21, {21, 5}, 2);
  k.Varosok[20].ToborzoOldal = 2;  // recruits for the enemy
  k.Varosok[19].ToborzasTipus = 1;
  k.Varosok[19].ToborzasIdo = 2;
  AutomatikusToborzas(*j, 1);
  for (int v = 1; v <= 18; ++v) {
    const int t = k.Varosok[v].ToborzasTipus;
    EXPECT_TRUE(t == 3 || t == 7) << "city " << v << " type " << t;
    EXPECT_EQ(k.Varosok[v].ToborzasIdo, k.EzredTipusok[t].ToborzasIdo);
  }
  EXPECT_EQ(k.Varosok[19].ToborzasTipus, 1);
  EXPECT_EQ(k.Varosok[19].ToborzasIdo, 2);
  EXPECT_EQ(k.Varosok[20].ToborzasTipus, 0);
  EXPECT_EQ(k.Varosok[21].ToborzasTipus, 0);
}

// With 40 cities and every type at the same long time, each city must still get some type, and
// never kTipusErodTuzer.
TEST(Toborzas, FortressBatteriesAreNeverRecruitedEvenWhenEveryScoreIsLow) {
  auto j = Kampany();
  auto& k = j->k;
  k.Most = {1849, 5, 1};
  for (int v = 1; v <= 40; ++v) TesztVaros(*j, v, {v, 5}, 1);
  for (int t = 1; t <= 15; ++t) k.EzredTipusok[t].ToborzasIdo = 20;  // long times: low scores
  AutomatikusToborzas(*j, 1);
  for (int v = 1; v <= 40; ++v) {
    EXPECT_NE(k.Varosok[v].ToborzasTipus, kTipusErodTuzer);
    EXPECT_GT(k.Varosok[v].ToborzasTipus, 0);
  }
}

// ToborzasBefejezes counts ToborzasIdo down once per call: 2 becomes 1 with no regiment. The next
// call forms regiment 1 and clears the city's type. Its strength of 70 matches zeal 40, and its
// nationality comes from the city's ZaszloCsoport.
TEST(Toborzas, AFinishedRecruitmentFormsTheRegimentAndTheCityFallsIdle) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 1);
  k.Varosok[4].ZaszloCsoport = 8;
  k.Oldal[1].Lelkesedes = 40;
  k.Varosok[4].ToborzasTipus = 1;
  k.Varosok[4].ToborzasIdo = 2;
  ToborzasBefejezes(*j);
  EXPECT_EQ(k.Varosok[4].ToborzasIdo, 1);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 0);
  ToborzasBefejezes(*j);
  EXPECT_EQ(k.Varosok[4].ToborzasTipus, 0);
  ASSERT_EQ(k.Oldal[1].EzredSzamlalo, 1);
  EXPECT_EQ(k.EZ(1, 1).Szazalek, 70);
  EXPECT_EQ(k.EZ(1, 1).Nemzetiseg, 8);
}

// Reinforcements.

Erosites Erosites1(int oldal, Datum d, int osztaly, std::vector<std::pair<int, int>> ezredek, int tabornok = 0) {
  // Reinforcement of side oldal due at d, arriving in hex 30,15 with formation 3. Each pair holds
  // a regiment entry and its percent strength, stored 1-based at the same index in
  // Sablon.EzredLista and Szazalek.
  Erosites e;
  e.Ev = d.Ev;
  e.Honap = d.Honap;
  e.Het = d.Het;
  e.Oldal = oldal;
  e.Sablon.X = 30;
  e.Sablon.Y = 15;
  e.Sablon.FoCsoport = osztaly;
  e.Sablon.Tabornok = tabornok;
  e.Sablon.Formacio = 3;
  e.Sablon.EzredSzam = static_cast<int>(ezredek.size());
  for (std::size_t i = 0; i < ezredek.size(); ++i) {
    e.Sablon.EzredLista[static_cast<int>(i) + 1] = ezredek[i].first;
    e.Szazalek[static_cast<int>(i) + 1] = ezredek[i].second;
  }
  return e;
}

// The record is flagged Megerkezett and becomes corps 1 of side 2 holding types 1, 4 and 11. The
// second regiment keeps its listed 50 percent, and its experience lower bound is 15 above the
// zeal-based one.
TEST(Erosites, ADueReinforcementArrivesAsACorps) {
  auto j = Kampany();
  auto& k = j->k;
  k.Erositesek[1] = Erosites1(2, {1848, 9, 1}, 2, {{1, 100}, {24, 50}, {11, 100}});
  k.ErositesSzam = 1;
  ErositesErkezes(*j);
  EXPECT_EQ(k.Erositesek[1].Megerkezett, 1);
  ASSERT_EQ(k.Oldal[2].HadtestSzam, 1);
  const Hadtest& h = k.HT(2, 1);
  EXPECT_EQ(h.X, 30);
  EXPECT_EQ(h.Irany, 3);
  EXPECT_EQ(h.Taktika, 2);
  EXPECT_EQ(Tipusok(k, 2, 1), (std::vector<int>{1, 4, 11}));
  const Ezred& veteran = k.EZ(2, 2);
  EXPECT_EQ(veteran.Szazalek, 50);
  EXPECT_GE(veteran.Tapasztalat, 50 - 9 + 15);
  EXPECT_EQ(veteran.Keszenlet, 95);
  EXPECT_EQ(veteran.Ellatmany, 95);
  EXPECT_EQ(veteran.Nemzetiseg, 2);
  EXPECT_EQ(k.Oldal[2].Lelkesedes, 61);  // a person's side: +1 for a small corps
  ASSERT_EQ(k.Kor.Esemenyek.size(), 1u);
  EXPECT_EQ(k.Kor.Esemenyek[0].Oldal, 2);
  EXPECT_EQ(k.Kor.Esemenyek[0].Szoveg.rfind("30,15: nemzet2 erösítés. Lovas: ", 0), 0u) << k.Kor.Esemenyek[0].Szoveg;
  EXPECT_TRUE(Konzisztencia(k).empty());
  // A second call adds no corps, because the arrived record is not brought in again.
  ErositesErkezes(*j);
  EXPECT_EQ(k.Oldal[2].HadtestSzam, 1);
}

// Runs for both player types, with one list holding a 0-percent regiment beside a full one and one
// holding only the 0-percent regiment. Every regiment left in any corps of side 2 must have
// Letszam above 0.
TEST(Erosites, RegimentsAtNoStrengthLeaveTheTablesConsistent) {
  // A file may list a regiment at 0 percent: it arrives without men and its corps drops it.
  for (int jatekos : {kEmberJatekos, kGepiJatekos}) {
    for (const auto& ezredek : {std::vector<std::pair<int, int>>{{1, 0}, {1, 100}}, std::vector<std::pair<int, int>>{{1, 0}}}) {
      auto j = Kampany();
      auto& k = j->k;
      k.Oldal[2].JatekosTipus = jatekos;
      k.Erositesek[1] = Erosites1(2, {1848, 9, 1}, 2, ezredek);
      k.ErositesSzam = 1;
      ErositesErkezes(*j);
      EXPECT_EQ(k.Erositesek[1].Megerkezett, 1);
      for (int h = 1; h <= k.Oldal[2].HadtestSzam; ++h) {
        const Hadtest& ht = k.HT(2, h);
        for (int i = 1; i <= ht.EzredSzam; ++i) EXPECT_GT(k.EZ(2, ht.EzredLista[i]).Letszam, 0);
      }
      const auto hibak = Konzisztencia(k);
      EXPECT_TRUE(hibak.empty()) << jatekos << " " << ezredek.size() << ": " << hibak.front();
    }
  }
}

// The first record is dated before the campaign's start and never arrives. The second waits until
// Most reaches its date and is held back while HadjaratTipus is kOktatoHadjarat. It arrives once
// HadjaratTipus is kOsziHadjarat.
TEST(Erosites, OneDatedBeforeTheCampaignStartNeverArrivesNorOneStillToCome) {
  auto j = Kampany();
  auto& k = j->k;
  k.Erositesek[1] = Erosites1(1, {1848, 8, 4}, 1, {{1, 100}});
  k.Erositesek[2] = Erosites1(1, {1848, 9, 2}, 1, {{1, 100}});
  k.ErositesSzam = 2;
  ErositesErkezes(*j);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 0);
  k.HadjaratTipus = kOktatoHadjarat;
  k.Most = {1848, 9, 2};
  ErositesErkezes(*j);  // never in the tutorial
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 0);
  k.HadjaratTipus = kOsziHadjarat;
  ErositesErkezes(*j);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 1);
  EXPECT_EQ(k.Erositesek[1].Megerkezett, 0);
}

// Both records are due; the second starts at X 40 and has Korlatozott set. OroszBeavatkozas 0
// brings neither, 1 brings only the flagged one, and 2 brings both.
TEST(Erosites, ALimitedRussianInterventionBringsOnlyTheFlaggedCorps) {
  struct Eset {
    int beavatkozas;
    int vart;
  };
  for (Eset e : {Eset{0, 0}, Eset{1, 1}, Eset{2, 2}}) {
    auto j = Kampany();
    auto& k = j->k;
    k.OroszBeavatkozas = e.beavatkozas;
    k.Erositesek[1] = Erosites1(2, {1848, 9, 1}, 3, {{1, 100}});
    k.Erositesek[2] = Erosites1(2, {1848, 9, 1}, 3, {{1, 100}});
    k.Erositesek[2].Sablon.X = 40;
    k.Erositesek[2].Korlatozott = 1;
    k.ErositesSzam = 2;
    ErositesErkezes(*j);
    EXPECT_EQ(k.Oldal[2].HadtestSzam, e.vart) << "intervention " << e.beavatkozas;
    if (e.vart == 1) {
      EXPECT_EQ(k.HT(2, 1).X, 40);
    }
    if (e.vart > 0) {
      EXPECT_EQ(k.EZ(2, 1).Ellatmany, 100);
    }
  }
}

// A side 1 corps in 30,15 moves side 2's arrival one column west, to 29,15.
TEST(Erosites, AnEnemyInTheArrivalHexPushesItOneColumnWest) {
  auto j = Kampany();
  auto& k = j->k;
  TesztHadtest(*j, 1, {30, 15}, {{1}});
  k.Erositesek[1] = Erosites1(2, {1848, 9, 1}, 2, {{1, 100}});
  k.ErositesSzam = 1;
  ErositesErkezes(*j);
  ASSERT_EQ(k.Oldal[2].HadtestSzam, 1);
  EXPECT_EQ(k.HT(2, 1).X, 29);
  EXPECT_EQ(k.HT(2, 1).Y, 15);
}

// The record names the general of side 2's existing corps. He takes the new corps 2, his TB entry
// points to it, and the old corps gets a different general.
TEST(Erosites, TheNamedGeneralLeavesHisCorpsToASuccessor) {
  auto j = Kampany();
  auto& k = j->k;
  int regi = TesztHadtest(*j, 2, {10, 10}, {{1}});
  const int vezer = k.HT(2, regi).Tabornok;
  k.Erositesek[1] = Erosites1(2, {1848, 9, 1}, 2, {{1, 100}}, vezer);
  k.ErositesSzam = 1;
  ErositesErkezes(*j);
  ASSERT_EQ(k.Oldal[2].HadtestSzam, 2);
  EXPECT_EQ(k.HT(2, 2).Tabornok, vezer);
  EXPECT_EQ(k.TB(2, vezer).Hadtest, 2);
  EXPECT_NE(k.HT(2, regi).Tabornok, vezer);
  EXPECT_GT(k.HT(2, regi).Tabornok, 0);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// Side 1's city at the arrival hex passes to side 2, and the last event begins with the city's
// name.
TEST(Erosites, ArrivingInACityTakesIt) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {30, 15}, 1, 2, 100);
  k.Erositesek[1] = Erosites1(2, {1848, 9, 1}, 2, {{1, 100}});
  k.ErositesSzam = 1;
  ErositesErkezes(*j);
  EXPECT_EQ(k.Varosok[4].Tulajdonos, 2);
  EXPECT_EQ(k.Kor.Esemenyek.back().Szoveg.rfind("Város4:", 0), 0u);
}

// With ErositesMod 0, each of 20 records on one date moves by at most 4 weeks either way, and at
// least one actually moves. The generals named by records 1 to 10 get Elerheto 0.
TEST(Erosites, ShiftingModeMovesTheDatesAndHoldsBackTheirGenerals) {
  auto j = Kampany();
  auto& k = j->k;
  for (int i = 1; i <= 20; ++i) k.Erositesek[i] = Erosites1(1, {1848, 12, 2}, 1, {{1, 100}}, i <= 10 ? i : 0);
  k.ErositesSzam = 20;
  k.ErositesMod = 0;
  ErositesDatumEltolas(*j);
  bool eltolt = false;
  for (int i = 1; i <= 20; ++i) {
    const Erosites& e = k.Erositesek[i];
    const Datum d{e.Ev, e.Honap, e.Het};
    EXPECT_GE(d, HetLeptet({1848, 12, 2}, -4));
    EXPECT_LE(d, HetLeptet({1848, 12, 2}, 4));
    eltolt = eltolt || d != Datum{1848, 12, 2};
    if (i <= 10) {
      EXPECT_EQ(k.TB(1, i).Elerheto, 0);
    }
  }
  EXPECT_TRUE(eltolt);
  // A date moved before today becomes today.
  k.Most = {1848, 12, 1};
  k.Erositesek[1] = Erosites1(1, {1848, 12, 1}, 1, {{1, 100}});
  k.ErositesSzam = 1;
  // The record is reset to the current week and shifted, 20 times over. The result must never fall
  // before k.Most.
  for (int n = 0; n < 20; ++n) {
    k.Erositesek[1].Ev = 1848;
    k.Erositesek[1].Honap = 12;
    k.Erositesek[1].Het = 1;
    ErositesDatumEltolas(*j);
    EXPECT_GE((Datum{k.Erositesek[1].Ev, k.Erositesek[1].Honap, k.Erositesek[1].Het}), k.Most);
  }
  k.ErositesMod = 1;  // the dates of the file stand
  k.Erositesek[1].Het = 3;
  ErositesDatumEltolas(*j);
  EXPECT_EQ(k.Erositesek[1].Het, 3);
}

// Writes 12 records through ErositesFajl into Data/Erosites1.dat under the teszt::Mappa folder and
// points j->fajlok there. ErositesSzam is cleared so the count after ErositesBetolt comes from the
// file. In shifting mode each loaded date must lie within a month of the written one, and at least
// one must move. The second regiment entry of each record must survive the round trip.
TEST(Erosites, LoadingTheFileInShiftingModeMovesTheDates) {
  teszt::Mappa adat("erosites");
  auto j = Kampany();
  auto& k = j->k;
  for (int i = 1; i <= 12; ++i) k.Erositesek[i] = Erosites1(2, {1849, 3, 2}, 2, {{1, 100}, {25, 80}});
  k.ErositesSzam = 12;
  std::filesystem::create_directories(adat.ut() / "Data");
  AtomikusIras(adat.ut() / "Data" / "Erosites1.dat", ErositesFajl(k));
  j->fajlok = FajlFeloldo(adat.ut(), adat.ut());
  k.PalyaSzam = 1;
  k.ErositesSzam = 0;
  k.ErositesMod = 0;
  ErositesBetolt(*j);
  ASSERT_EQ(k.ErositesSzam, 12);
  bool eltolt = false;
  for (int i = 1; i <= 12; ++i) {
    const Datum d{k.Erositesek[i].Ev, k.Erositesek[i].Honap, k.Erositesek[i].Het};
    EXPECT_GE(d, (Datum{1849, 2, 2}));
    EXPECT_LE(d, (Datum{1849, 4, 2}));
    eltolt = eltolt || d != Datum{1849, 3, 2};
    EXPECT_EQ(k.Erositesek[i].Sablon.EzredLista[2], 25);
  }
  EXPECT_TRUE(eltolt);
}

}  // namespace
}  // namespace kel
