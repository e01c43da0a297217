/*
 * Tests the weekly campaign events: garrison sorties, surrender, cholera, desertion, supply
 * convoys, zeal changes, the levy, the leader's tour and weapon shortage, key cities, militia,
 * visits, reorganisation, intelligence, the scripted Vienna uprising and the whole week run by
 * KorEsemenyekFuttat. Each test builds on teszt::NyitottJelentes through Kampany and pins every
 * random draw with AllandoVeletlen, so each chance can be traced to exact numbers. Each then calls
 * one event function and reads the outcome from k.Kor.Esemenyek through Sorok and Van, or from the
 * changed regiments, corps, cities and sides. Many also check that Konzisztencia finds nothing
 * wrong afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/state/invariants.h"
#include "game/turn/events.h"
#include "game/army/zeal.h"
#include "tests/support/fixture.h"
#include "tests/turn/turn_fixture.h"

namespace kel {
namespace {

using teszt::AllandoVeletlen;
using teszt::EzredLeiras;
using teszt::TesztHadtest;
using teszt::TesztVaros;
using teszt::UresKampany;

std::unique_ptr<Jatek> Kampany() { return teszt::NyitottJelentes(); }

// Collects the texts of the events logged for one side, in log order.
std::vector<std::string> Sorok(const KampanyAllapot& k, int oldal) {
  std::vector<std::string> v;
  for (const auto& e : k.Kor.Esemenyek) {
    if (e.Oldal == oldal) v.push_back(e.Szoveg);
  }
  return v;
}

// True when any event of any side contains resz as a substring, so callers can match the fixed
// part of a message whose names vary.
bool Van(const KampanyAllapot& k, const std::string& resz) {
  return std::any_of(k.Kor.Esemenyek.begin(), k.Kor.Esemenyek.end(),
                     [&](const KorEsemeny& e) { return e.Szoveg.find(resz) != std::string::npos; });
}

// Returns db identical regiment descriptions of the given type, percent and class.
std::vector<EzredLeiras> Ezredek(int db, int tipus, int szazalek = 100, int osztaly = 1) {
  return std::vector<EzredLeiras>(static_cast<std::size_t>(db), EzredLeiras{tipus, szazalek, osztaly});
}

// Sets morale and supply on every regiment of the corps, then calls HadtestFrissit so the corps
// figures follow the new values.
void Ertekek(Jatek& j, int s, int h, int moral, int ellatmany) {
  Hadtest& ht = j.k.HT(s, h);
  for (int i = 1; i <= ht.EzredSzam; ++i) {
    Ezred& e = j.k.EZ(s, ht.EzredLista[i]);
    e.Moral = moral;
    e.Ellatmany = ellatmany;
  }
  HadtestFrissit(j, s, h);
}

// Garrison sorties.

// City 4, a fortress of side 1 at (20, 20), held by a garrison of line regiments whose
// general has the initiative given; returns the garrison corps.
int Erod(Jatek& j, int ezredek, int kezdemenyezes) {
  auto& k = j.k;
  TesztVaros(j, 4, {20, 20}, 1, kVarosTipusErod);
  const int g = TesztHadtest(j, 1, {20, 20}, Ezredek(ezredek, 1));
  // The garrison flag and the city's garrison link are set together so the corps and the fortress
  // refer to each other.
  k.HT(1, g).Helyorseg = 1;
  k.Varosok[4].HelyorsegHadtest = g;
  k.TB(1, k.HT(1, g).Tabornok).Kezdemenyezes = kezdemenyezes;
  return g;
}

// One initiative value and whether a sortie is expected with every d100 fixed at 50.
struct KitoresEset {
  int kezdemenyezes;
  bool kitor;
};

class Kitores : public ::testing::TestWithParam<KitoresEset> {};

TEST_P(Kitores, TheGarrisonGeneralsInitiativeScalesTheChance) {
  const auto& e = GetParam();
  auto j = Kampany();
  auto& k = j->k;
  Erod(*j, 3, e.kezdemenyezes);
  // The besiegers are one regiment at 50 percent and a battery of 8 guns, which is the regiment
  // that loses guns.
  int b = TesztHadtest(*j, 2, {20, 20}, {{1, 50}, {11}});
  const int agyu = k.HT(2, b).EzredLista[2];
  ASSERT_EQ(k.EZ(2, agyu).Letszam, 8);
  // Chance 30, doubled for the besiegers' few men: 60; x (10K + 50) / 100. Every d100 is 50.
  AllandoVeletlen(k, 49);
  Kitoresek(*j);
  if (e.kitor) {
    EXPECT_EQ(k.EZ(2, agyu).Letszam, 6);  // Veletlen(8) = 2 guns
    EXPECT_TRUE(Van(k, " kitörést hajt végre!"));
    EXPECT_EQ(Sorok(k, 2).front(), k.TB(2, k.HT(2, b).Tabornok).Vezeteknev + " veszít 2 löveget.");
    // Twice the besiegers' 1000 men is below the garrison's 6000: they are driven off.
    EXPECT_TRUE(Van(k, " kitörést hajt végre és elüzi az ostromlókat!"));
    // Driven off means the besieging corps no longer stands on the fortress hex.
    EXPECT_FALSE(k.HT(2, b).X == 20 && k.HT(2, b).Y == 20);
  } else {
    EXPECT_EQ(k.EZ(2, agyu).Letszam, 8);
    EXPECT_TRUE(k.Kor.Esemenyek.empty());
    EXPECT_EQ(k.HT(2, b).X, 20);
  }
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// With d100 at 50, a sortie happens from a chance of 54 upwards and not at 48 or below: for
// initiative 4, 60 x (40 + 50) / 100 = 54.
INSTANTIATE_TEST_SUITE_P(Kezdemenyezes, Kitores,
                         ::testing::Values(KitoresEset{1, false},  // 36
                                           KitoresEset{3, false},  // 48
                                           KitoresEset{4, true},   // 54
                                           KitoresEset{5, true})); // 60

TEST(Kitores, LostGunsThinTheBatteryAloneAndAnEmptiedOneGoes) {
  for (int agyuk : {8, 2}) {
    auto j = Kampany();
    auto& k = j->k;
    Erod(*j, 3, 5);
    // 4000 besieging infantry: chance 60, and too many to be driven off.
    int b = TesztHadtest(*j, 2, {20, 20}, {{1}, {1}, {11}});
    const int agyu = k.HT(2, b).EzredLista[3];
    k.EZ(2, agyu).Letszam = agyuk;
    HadtestFrissit(*j, 2, b);
    // A copy taken before the sortie, so that percent and corps figures can be compared
    // afterwards.
    const Ezred elotte = k.EZ(2, agyu);
    AllandoVeletlen(k, 49);  // d100 = 50; Veletlen(guns) = 2
    Kitoresek(*j);
    EXPECT_EQ(k.HT(2, b).X, 20);
    if (agyuk == 8) {
      EXPECT_EQ(k.EZ(2, agyu).Letszam, 6);
      EXPECT_EQ(k.EZ(2, agyu).Szazalek, elotte.Szazalek);  // the regiment is not recomputed...
      EXPECT_EQ(k.HT(2, b).Agyu, 8);                       // ...nor its corps
    } else {
      // Losing 2 of 2 guns empties the battery, which is removed from the corps, and the corps'
      // gun count drops to 0.
      EXPECT_EQ(k.HT(2, b).EzredSzam, 2);
      EXPECT_EQ(k.HT(2, b).Agyu, 0);
    }
    EXPECT_TRUE(Konzisztencia(k).empty());
  }
}

TEST(Kitores, AFortressWithoutBesiegersDrivesNobodyOff) {
  auto j = Kampany();
  auto& k = j->k;
  Erod(*j, 2, 3);
  const int mutato = k.VeletlenMutato;
  Kitoresek(*j);
  EXPECT_TRUE(k.Kor.Esemenyek.empty());
  EXPECT_NE(k.VeletlenMutato, mutato);  // the roll is still made
}

// Surrender.

struct MegadasEset {
  // Garrison morale and supply, the fixed draw, and whether the city should change hands.
  int moral, ellatmany, veletlen;
  bool megadja;
};

class Megadas : public ::testing::TestWithParam<MegadasEset> {};

TEST_P(Megadas, AStarvingDemoralisedGarrisonMaySurrender) {
  const auto& e = GetParam();
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {20, 20}, 1, kVarosTipusErod);
  int g = TesztHadtest(*j, 1, {20, 20}, {{1}, {14}, {1}});
  k.HT(1, g).Helyorseg = 1;
  k.Varosok[4].HelyorsegHadtest = g;
  Ertekek(*j, 1, g, e.moral, e.ellatmany);
  // Side 2 besieges the fortress with two line regiments; the city goes to that side on surrender.
  TesztHadtest(*j, 2, {20, 20}, Ezredek(2, 1));
  AllandoVeletlen(k, e.veletlen);
  kel::Megadas(*j);
  EXPECT_EQ(k.Varosok[4].Tulajdonos, e.megadja ? 2 : 1);
  EXPECT_EQ(Van(k, "Város4 helyörsége megadja magát!"), e.megadja);
  if (e.megadja) {
    EXPECT_EQ(Sorok(k, 1).size(), 1u);
  }
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// At morale and supply 20 the garrison gives up on d100 49 but not on 50; raising either value to
// 30 prevents surrender even on d100 1.
INSTANTIATE_TEST_SUITE_P(Esetek, Megadas,
                         ::testing::Values(MegadasEset{20, 20, 48, true},    // d100 49
                                           MegadasEset{20, 20, 49, false},   // d100 50
                                           MegadasEset{30, 20, 0, false}, MegadasEset{20, 30, 0, false}));

// Cholera.

struct KoleraEset {
  int honap, veletlen;
  bool jarvany;
};

class Kolera : public ::testing::TestWithParam<KoleraEset> {};

TEST_P(Kolera, TheChanceIsTheInfantryInFiveThousandsHalvedInWinter) {
  const auto& e = GetParam();
  auto j = Kampany();
  auto& k = j->k;
  k.Most = {1848, e.honap, 1};
  int h = TesztHadtest(*j, 1, {10, 10}, Ezredek(12, 1));
  // Twelve regiments of 2000 give the 24000 infantry the chance is computed from.
  ASSERT_EQ(k.HT(1, h).Gyalogsag, 24000);
  AllandoVeletlen(k, e.veletlen);
  kel::Kolera(*j);
  if (e.jarvany) {
    const int m = e.veletlen % 7 + 1;  // percent of each regiment
    const int fo = 12 * m * 2000 / 100;
    EXPECT_EQ(k.Oldal[1].Vesztesegek[2], fo);
    EXPECT_EQ(k.HT(1, h).Gyalogsag, 24000 - fo);
    // The default morale of 70 minus the 5 named in the log.
    EXPECT_EQ(k.EZ(1, 1).Moral, 65);
    ASSERT_EQ(k.Kor.Esemenyek.size(), 1u);
    EXPECT_EQ(k.Kor.Esemenyek[0].Szoveg,
              "Kolera járvány! " + k.HT(1, h).Nev + ": -5 morál. Veszteség: " + std::to_string(fo) + " fö.");
    EXPECT_EQ(k.Kor.Esemenyek[0].Privat, 0);
  } else {
    EXPECT_EQ(k.HT(1, h).Gyalogsag, 24000);
    EXPECT_TRUE(k.Kor.Esemenyek.empty());
  }
}

// 24000 / 5000 = 4, halved to 2 in month 1 and, as the last case shows, in month 3 as well; the
// epidemic breaks out when d100 is at most that value.
INSTANTIATE_TEST_SUITE_P(Honapok, Kolera,
                         ::testing::Values(KoleraEset{1, 1, true},    // q = 4 div 2 = 2, d100 2
                                           KoleraEset{1, 2, false},   // d100 3
                                           KoleraEset{10, 3, true},   // q = 4, d100 4
                                           KoleraEset{10, 4, false},  // d100 5
                                           KoleraEset{3, 2, false}));

TEST(Kolera, ArtilleryLosesNoMenButMorale) {
  auto j = Kampany();
  auto& k = j->k;
  k.Most = {1848, 10, 1};
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {1}, {1}, {1}, {11}});
  AllandoVeletlen(k, 0);  // d100 1, Veletlen(7) 1
  kel::Kolera(*j);
  EXPECT_EQ(k.EZ(1, k.HT(1, h).EzredLista[6]).Letszam, 8);
  EXPECT_EQ(k.EZ(1, k.HT(1, h).EzredLista[6]).Moral, 65);
  // Five line regiments at 1 percent lose 20 men each; the battery keeps its 8 and adds nothing to
  // the count.
  EXPECT_EQ(k.Oldal[1].Vesztesegek[2], 5 * 20);
}

// Desertion.

std::vector<int> Letszamok(const KampanyAllapot& k, int s, int h) {
  std::vector<int> v;
  for (int i = 1; i <= k.HT(s, h).EzredSzam; ++i) v.push_back(k.EZ(s, k.HT(s, h).EzredLista[i]).Letszam);
  return v;
}

TEST(Szokes, OnlyCorpsBelowThirtyMoraleLoseMenEveryRegimentAtLeastOne) {
  auto j = Kampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 2, {10, 10}, {{1}, {1}, {11}});
  int b = TesztHadtest(*j, 2, {20, 10}, {{1}, {1}});
  Ertekek(*j, 2, a, 25, 80);
  Ertekek(*j, 2, b, 30, 80);
  AllandoVeletlen(k, 0);  // every draw 1
  Szokesek(*j);
  // Each line regiment loses one man while the battery keeps its 8, so the log reports 2
  // deserters; corps b, at exactly 30, loses nothing.
  EXPECT_EQ(Letszamok(k, 2, a), (std::vector<int>{1999, 1999, 8}));
  EXPECT_EQ(Letszamok(k, 2, b), (std::vector<int>{2000, 2000}));
  ASSERT_EQ(k.Kor.Esemenyek.size(), 1u);
  EXPECT_EQ(k.Kor.Esemenyek[0].Szoveg, "Szökések! " + k.HT(2, a).Nev + " - 2 fö megszökik");
  EXPECT_EQ(k.Kor.Esemenyek[0].Privat, 1);
}

TEST(Szokes, TheLossGrowsWithTheMissingMorale) {
  auto j = Kampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, {{1}});
  Ertekek(*j, 1, a, 20, 80);
  AllandoVeletlen(k, 299);  // Veletlen((40 - 20) x 2000 / 100 = 400) = 300
  Szokesek(*j);
  EXPECT_EQ(Letszamok(k, 1, a), std::vector<int>{1700});
}

TEST(Szokes, DesertersAreNoBattleLossesAndNothingIsRecomputed) {
  auto j = Kampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, {{1}, {4}});
  Ertekek(*j, 1, a, 20, 80);
  const int r = k.HT(1, a).EzredLista[1];
  k.EZ(1, r).Moral = 5;  // below the floor a recomputation would lift it to
  const Ezred elotte = k.EZ(1, r);
  AllandoVeletlen(k, 99);  // every draw 100
  Szokesek(*j);
  const Ezred& e = k.EZ(1, r);
  // With every draw at 100 each regiment loses 100 men, which gives the 200 in the log.
  EXPECT_EQ(e.Letszam, 1900);
  EXPECT_EQ(e.Moral, 5);
  EXPECT_EQ(e.Szazalek, elotte.Szazalek);
  EXPECT_EQ(e.HarcertekLetszam, elotte.HarcertekLetszam);
  // Deserters are not added to the side's loss counters.
  EXPECT_EQ(k.Oldal[1].Vesztesegek[kLovas], 0);
  EXPECT_EQ(k.Oldal[1].Vesztesegek[kGyalog], 0);
  // The corps keeps the strength and morale it had: later events of the week read those.
  EXPECT_EQ(k.HT(1, a).Gyalogsag, 2000);
  EXPECT_EQ(k.HT(1, a).Moral, 20);
  EXPECT_EQ(Sorok(k, 1).back(), "Szökések! " + k.HT(1, a).Nev + " - " + std::to_string(200) + " fö megszökik");
}

// Supply convoys.

TEST(Szallitmany, AtMostOneConvoyASideAndTurn) {
  auto j = Kampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, Ezredek(4, 1));
  int b = TesztHadtest(*j, 1, {20, 10}, Ezredek(4, 1));
  int c = TesztHadtest(*j, 2, {30, 10}, Ezredek(4, 1, 100, 2));
  int d = TesztHadtest(*j, 2, {40, 10}, Ezredek(3, 1, 100, 2));  // too small
  for (Hex h : {Hex{10, 10}, Hex{20, 10}, Hex{30, 10}, Hex{40, 10}}) k.HexRef(h).HexEllatmany = 60;
  for (int s : {1, 2}) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) Ertekek(*j, s, h, 70, 50);
  }
  // Every d100 comes out 1, so b staying at 50 shows the one-convoy limit per side, and d staying
  // at 50 shows the size rule.
  AllandoVeletlen(k, 0);
  Szallitmanyok(*j);
  auto ellatmanyok = [&](int s, int h) {
    std::vector<int> v;
    for (int i = 1; i <= k.HT(s, h).EzredSzam; ++i) v.push_back(k.EZ(s, k.HT(s, h).EzredLista[i]).Ellatmany);
    return v;
  };
  EXPECT_EQ(ellatmanyok(1, a), std::vector<int>(4, 70));
  EXPECT_EQ(ellatmanyok(1, b), std::vector<int>(4, 50));
  EXPECT_EQ(ellatmanyok(2, c), std::vector<int>(4, 70));
  EXPECT_EQ(ellatmanyok(2, d), std::vector<int>(3, 50));
  // The corps' averages are not recomputed by the convoy.
  for (int s : {1, 2}) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) EXPECT_EQ(k.HT(s, h).Ellatmany, 50);
  }
  const std::string v1 = k.TB(1, k.HT(1, a).Tabornok).Vezeteknev;
  const std::string v2 = k.TB(2, k.HT(2, c).Tabornok).Vezeteknev;
  // Side 1 and side 2 receive differently worded messages for the same +20.
  EXPECT_EQ(Sorok(k, 1), (std::vector<std::string>{"Kormánybiztos " + v1 + " táborában! +20 ellátmány"}));
  EXPECT_EQ(Sorok(k, 2), (std::vector<std::string>{"Szállítmány érkezik " + v2 + " táborába! +20 ellátmány"}));
}

// Zeal.

struct LelkesedesEset {
  // Starting zeal, difficulty, requested change, fixed draw and expected zeal.
  int lelkesedes, nehezseg, n, veletlen, vart;
};

class Lelkesedes : public ::testing::TestWithParam<LelkesedesEset> {};

TEST_P(Lelkesedes, HarderToRaiseNearTheTopAndToLowerNearTheFloor) {
  const auto& e = GetParam();
  auto j = Kampany();
  auto& k = j->k;
  k.Oldal[1].Lelkesedes = e.lelkesedes;
  // A floor of 40 for side 1's zeal.
  k.Oldal[1].LelkesedesAlso = 40;
  k.Nehezseg = e.nehezseg;
  AllandoVeletlen(k, e.veletlen);
  const int hirek = k.Oldal[1].HirSzamlalo;
  LelkesedesValtozas(*j, 1, e.n);
  EXPECT_EQ(k.Oldal[1].Lelkesedes, e.vart);
  // HirSzamlalo grows by one exactly when the zeal value changes.
  EXPECT_EQ(k.Oldal[1].HirSzamlalo, hirek + (e.vart != e.lelkesedes ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Hatarok, Lelkesedes,
                         ::testing::Values(LelkesedesEset{100, 2, 5, 0, 100},  // no room: never
                                           LelkesedesEset{40, 2, -5, 0, 40},   // at the floor: never
                                           LelkesedesEset{90, 2, 5, 14, 95},   // room 10 -> 15 >= d100 15
                                           LelkesedesEset{90, 2, 5, 15, 90},   // d100 16
                                           LelkesedesEset{90, 1, 5, 21, 95},   // easy: 22 >= 22
                                           LelkesedesEset{90, 1, 5, 22, 90},
                                           LelkesedesEset{98, 2, 5, 0, 100},   // clamped at 100
                                           LelkesedesEset{42, 2, -5, 0, 37},   // the floor only shapes the chance
                                           LelkesedesEset{60, 2, 0, 0, 60}));

TEST(Lelkesedes, TheLogTellsTheChange) {
  auto j = Kampany();
  auto& k = j->k;
  AllandoVeletlen(k, 0);
  LelkesedesValtozas(*j, 2, -3);
  // Side 2 starts at 60, and with d100 at 1 the whole -3 goes through.
  EXPECT_EQ(k.Oldal[2].Lelkesedes, 57);
  EXPECT_EQ(k.Oldal[2].Hirek.back().Szoveg, "Osztrák lelkesedés: -3");
  EXPECT_EQ(k.Oldal[2].Hirek.back().Szin, 0x00FFFF);
}

// Levy.

TEST(Nepfelkeles, TheLevyCountIsTheMenOfTypeSixRegiments) {
  auto j = Kampany();
  auto& k = j->k;
  TesztHadtest(*j, 1, {10, 10}, {{6, 50}, {6, 100}, {1}});
  TesztHadtest(*j, 2, {20, 10}, {{6, 25}});
  NepfelkelesSzamol(k);
  // Type 6 at full strength is 3000 men, so 50 percent gives 1500 and side 2's 25 percent gives
  // 750.
  EXPECT_EQ(k.Oldal[1].NepfelkelesSzam, 1500 + 3000);
  EXPECT_EQ(k.Oldal[2].NepfelkelesSzam, 750);
}

TEST(Nepfelkeles, AnEnemyHeldCityOfTheRegionRisesAndChangesHands) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 2, 1, 100);
  k.Varosok[4].VidekOsztaly = 1;
  AllandoVeletlen(k, 9);  // d100 10 <= 8 x 2.5
  Nepfelkeles(*j);
  // The enemy-held city passes to side 1, and a levy regiment is raised as that side's first
  // regiment.
  EXPECT_EQ(k.Varosok[4].Tulajdonos, 1);
  ASSERT_EQ(k.Oldal[1].EzredSzamlalo, 1);
  EXPECT_EQ(k.EZ(1, 1).Tipus, kTipusNepfelkeles);
  EXPECT_EQ(k.EZ(1, 1).Szazalek, 10 + 60 - 30);
  EXPECT_EQ(Sorok(k, 1), (std::vector<std::string>{"Város4: nemzet1 népfelkelés"}));
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(Nepfelkeles, AnOwnCityRisesLessOftenAndALargeLevyNoMore) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 4, {8, 8}, 1, 1, 100);
  k.Varosok[4].VidekOsztaly = 1;
  AllandoVeletlen(k, 9);  // d100 10 > 8
  Nepfelkeles(*j);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 0);
  k.Varosok[4].Tulajdonos = 2;
  k.Oldal[1].NepfelkelesHatar = 1000;
  TesztHadtest(*j, 1, {30, 30}, {{6, 100}});  // 3000 men, above 1.5 x 1000
  Nepfelkeles(*j);
  // The counter of 1 is the regiment TesztHadtest added; no levy joined it, and the city stays
  // with side 2.
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 1);
  EXPECT_EQ(k.Varosok[4].Tulajdonos, 2);
}

// The leader's tour and the weapon shortage.

TEST(Kalvorin, CertainOnTheFirstWeekOfSeptemberInMailAndNetworkGamesOnly) {
  struct Eset {
    int email, halozat;
    Datum d;
    bool ut;
  };
  // A mail or network game on the first week of September gets the tour even with d100 at 50; a
  // local game, or the second week, does not.
  for (Eset e : {Eset{1, 0, {1848, 9, 1}, true}, Eset{0, 1, {1848, 9, 1}, true}, Eset{0, 0, {1848, 9, 1}, false},
                 Eset{1, 0, {1848, 9, 2}, false}}) {
    auto j = Kampany();
    auto& k = j->k;
    k.EmailJatek = e.email;
    k.HalozatiJatek = e.halozat;
    k.Most = e.d;
    AllandoVeletlen(k, 49);  // d100 50
    KalvorinToborzoUt(*j);
    EXPECT_EQ(k.KalvorinUt, e.ut ? -1 : 0);
    EXPECT_EQ(k.KalvorinHet, e.ut ? 5 : 0);
    EXPECT_EQ(Van(k, "Kalvorin toborzóúton!"), e.ut);
  }
}

TEST(Kalvorin, TheTourShortensRecruitmentForAMonth) {
  auto j = Kampany();
  auto& k = j->k;
  k.Nehezseg = 1;
  AllandoVeletlen(k, 0);  // d100 1
  KalvorinToborzoUt(*j);
  ASSERT_EQ(k.KalvorinUt, -1);
  // For four calls the recruitment time of type 1 stays one week below its original value; the
  // fifth call ends the tour and restores it.
  for (int het = 1; het <= 4; ++het) {
    FegyverhianySzamol(*j);
    EXPECT_EQ(k.EzredTipusok[1].ToborzasIdo, k.ToborzasIdoEredeti[1] - 1) << "week " << het;
  }
  FegyverhianySzamol(*j);
  EXPECT_EQ(k.KalvorinUt, 0);
  EXPECT_EQ(k.EzredTipusok[1].ToborzasIdo, k.ToborzasIdoEredeti[1]);
}

struct HianyEset {
  int fo, hetek;
  const char* szoveg;
};

class Fegyverhiany : public ::testing::TestWithParam<HianyEset> {};

TEST_P(Fegyverhiany, HungarianArmsAboveTheLimitsLengthenRecruitment) {
  const auto& e = GetParam();
  auto j = Kampany();
  auto& k = j->k;
  k.Nehezseg = 3;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {11}, {6}, {1, 100, 2}});
  auto& lista = k.HT(1, h).EzredLista;
  k.EZ(1, lista[1]).Letszam = e.fo - 200;  // the battery counts 200
  k.EZ(1, lista[3]).Letszam = 50000;       // levies carry no arms
  k.EZ(1, lista[4]).Letszam = 50000;       // nor foreign regiments
  FegyverhianySzamol(*j);
  EXPECT_EQ(k.EzredTipusok[5].ToborzasIdo, k.ToborzasIdoEredeti[5] + e.hetek + 2);
  if (e.szoveg) {
    EXPECT_EQ(Sorok(k, 1), (std::vector<std::string>{std::string(e.szoveg) + std::to_string(e.hetek) + " hét"}));
  } else {
    EXPECT_TRUE(k.Kor.Esemenyek.empty());
  }
}

// The limits are crossed one man above 100000, 130000 and 160000, adding 1, 2 and 4 weeks; at
// exactly 100000 nothing is logged.
INSTANTIATE_TEST_SUITE_P(Hatarok, Fegyverhiany,
                         ::testing::Values(HianyEset{100000, 0, nullptr},
                                           HianyEset{100001, 1, "Magyar fegyverhiány! Toborzási idö +"},
                                           HianyEset{130001, 2, "Súlyos magyar fegyverhiány! Toborzási idö +"},
                                           HianyEset{160001, 4, "Kritikus magyar fegyverhiány! Toborzási idö +"}));

// Key cities, militia, visits, reorganisation, intelligence.

TEST(KulcsVarosok, HungarianHeldViennaAndOlmutzWearDownTheAustrians) {
  auto j = Kampany();
  auto& k = j->k;
  TesztVaros(*j, 2, {3, 3}, 1);
  TesztVaros(*j, 3, {6, 9}, 1);
  int h = TesztHadtest(*j, 2, {30, 30}, {{1, 100, 2}, {1, 100, 5}, {1, 100, 6}});
  KulcsVarosok(*j);
  auto& l = k.HT(2, h).EzredLista;
  // The class 2 regiment loses 3 morale in all from the two cities, while the class 5 regiment
  // keeps its 70.
  EXPECT_EQ(k.EZ(2, l[1]).Moral, 67);
  EXPECT_EQ(k.EZ(2, l[1]).Ellatmany, 65);
  EXPECT_EQ(k.EZ(2, l[2]).Moral, 70);
  EXPECT_EQ(k.Kor.Esemenyek.size(), 2u);
  EXPECT_EQ(k.Kor.Esemenyek[0].Oldal, 0);
  EXPECT_EQ(k.Kor.Esemenyek[1].Szoveg, "Bécs megszállva, osztrák csapatok -2 morál, -10 ellátmány");
}

TEST(Milicia, AWeakSmallLevyMayDisband) {
  for (int v : {11, 12}) {
    auto j = Kampany();
    auto& k = j->k;
    TesztVaros(*j, 4, {12, 10}, 1);
    int h = TesztHadtest(*j, 1, {10, 10}, {{6, 30}});
    Ezred& e = k.EZ(1, k.HT(1, h).EzredLista[1]);
    e.Moral = e.Keszenlet = e.Ellatmany = 20;  // chance 80 x 10 / 100 = 8, x 3 / 2 under 1000 men
    AllandoVeletlen(k, v);
    NepfelkelesFeloszlas(*j);
    // The chance is 12, so d100 12 disbands the levy and d100 13 does not.
    EXPECT_EQ(k.Oldal[1].EzredSzamlalo, v == 11 ? 0 : 1);
    EXPECT_EQ(Van(k, "Város4 közelében: 1. nemzet1 tipus6 feloszlik."), v == 11);
    EXPECT_TRUE(Konzisztencia(k).empty());
  }
}

TEST(Latogatas, OneVisitPerGroupAndTurn) {
  auto j = Kampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, Ezredek(5, 1));
  int b = TesztHadtest(*j, 1, {20, 10}, Ezredek(5, 1));
  ASSERT_EQ(k.HT(1, a).Meret, 3);
  AllandoVeletlen(k, 0);
  Latogatasok(*j);
  // Corps a, of size 3, gets the visit and +15 morale, while b keeps the default 70.
  EXPECT_EQ(k.EZ(1, k.HT(1, a).EzredLista[1]).Moral, 85);
  EXPECT_EQ(k.EZ(1, k.HT(1, b).EzredLista[1]).Moral, 70);
  EXPECT_EQ(Sorok(k, 1), (std::vector<std::string>{"Kalvorin " + k.TB(1, k.HT(1, a).Tabornok).Vezeteknev +
                                                   " táborában! +15 morál"}));
}

TEST(Atszervezes, SeasonedVolunteersBecomeHonvedAndHussars) {
  auto j = Kampany();
  auto& k = j->k;
  TesztHadtest(*j, 1, {10, 10}, {{7}, {2}, {7, 100, kNemzetisegFelkelo}});
  for (int r = 1; r <= 3; ++r) {
    Ezred& e = k.EZ(1, r);
    e.Tapasztalat = 100;
    e.Moral = 60;
    e.Ellatmany = 60;
  }
  AllandoVeletlen(k, 9);  // chance 10 >= d100 10
  OnkentesAtszervezes(*j);
  // Type 7 becomes honved and type 2 becomes hussars, each with +10 morale; the type 7 regiment of
  // kNemzetisegFelkelo is left as it was.
  EXPECT_EQ(k.EZ(1, 1).Tipus, kTipusHonved);
  EXPECT_EQ(k.EZ(1, 1).Moral, 70);
  EXPECT_EQ(k.EZ(1, 1).Sorszam, 1);
  EXPECT_EQ(k.EZ(1, 1).Nev, "1. nemzet1 tipus10");
  EXPECT_EQ(k.EZ(1, 2).Tipus, kTipusHuszar);
  EXPECT_EQ(k.EZ(1, 3).Tipus, kTipusOnkentesGyalog);
  EXPECT_TRUE(Van(k, " honvéd ezreddé alakul, +10 morál."));
  EXPECT_TRUE(Van(k, " huszár ezreddé alakul, +10 morál."));
}

TEST(Hirszerzes, AWellKnownCorpsMayBetrayItsState) {
  auto j = Kampany();
  auto& k = j->k;
  k.Felderites = 1;
  int h = TesztHadtest(*j, 1, {10, 10}, Ezredek(2, 1));
  k.HT(1, h).Felderitettseg = 3;  // (3 - 1) x 5 = 10
  AllandoVeletlen(k, 9);          // d100 10, Veletlen(3) 1: supply
  Hirszerzes(*j);
  ASSERT_EQ(Sorok(k, 2).size(), 1u);
  EXPECT_EQ(Sorok(k, 2)[0], "Hírszerzés! " + k.HT(1, h).Nev + " ellátmány: " + std::to_string(k.HT(1, h).Ellatmany));
  k.Kor.Esemenyek.clear();
  // With Felderites switched off, no intelligence is logged even though the draws are unchanged.
  k.Felderites = 0;
  Hirszerzes(*j);
  EXPECT_TRUE(k.Kor.Esemenyek.empty());
}

// The scripted Vienna uprising.

TEST(Forgatokonyv, TheViennaUprisingOnItsDay) {
  auto j = Kampany();
  auto& k = j->k;
  ForgatokonyvBeallit(k);
  TesztVaros(*j, 3, {6, 9}, 2, 2, 100);
  int osztrak = TesztHadtest(*j, 2, {6, 9}, {{1}});
  int regi = TesztHadtest(*j, 1, {20, 20}, {{1}});
  TesztHadtest(*j, 1, {25, 20}, {{1}});
  // General 3 leads corps "regi".
  ASSERT_EQ(k.TB(1, 3).Hadtest, 0);
  // General 3 is made to lead corps regi, so the test can see him leave it for the new corps.
  k.TB(1, k.HT(1, regi).Tabornok).Hadtest = 0;
  k.HT(1, regi).Tabornok = 3;
  k.TB(1, 3).Hadtest = regi;
  k.Most = {1848, 9, 4};
  ForgatokonyviEsemenyek(*j);
  EXPECT_EQ(k.ForgatokonyvMutato, 1);
  k.Most = {1848, 10, 1};
  ForgatokonyviEsemenyek(*j);
  // On the uprising's date the script advances to step 2 and builds side 1's third corps on
  // Vienna's hex.
  EXPECT_EQ(k.ForgatokonyvMutato, 2);
  const int uj = k.Oldal[1].HadtestSzam;
  ASSERT_EQ(uj, 3);
  EXPECT_EQ(k.HT(1, uj).X, 6);
  EXPECT_EQ(k.HT(1, uj).Y, 9);
  EXPECT_EQ(k.HT(1, uj).EzredSzam, 6);
  EXPECT_EQ(k.HT(1, uj).Tabornok, 3);
  EXPECT_EQ(k.TB(1, 3).Hadtest, uj);
  EXPECT_NE(k.HT(1, regi).Tabornok, 3);
  EXPECT_GT(k.HT(1, regi).Tabornok, 0);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(k.EZ(1, k.HT(1, uj).EzredLista[i]).Nemzetiseg, kNemzetisegFelkelo);
  EXPECT_EQ(k.HexRef({6, 9}).Sanc, 1);
  EXPECT_EQ(k.HexRef({6, 9}).SancOldal, 1);
  // The Austrian corps no longer stands on the hex the uprising took.
  EXPECT_FALSE(k.HT(2, osztrak).X == 6 && k.HT(2, osztrak).Y == 9);
  EXPECT_EQ(k.Varosok[3].Tulajdonos, 1);
  EXPECT_EQ(Sorok(k, 1), (std::vector<std::string>{"Forradalom Bécsben!"}));
  EXPECT_EQ(k.Oldal[1].NepfelkelesSzam, 15000);
  EXPECT_TRUE(Konzisztencia(k).empty());
  // On the same date again the script has already passed the uprising, so no further corps
  // appears.
  ForgatokonyviEsemenyek(*j);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, uj);
}

TEST(KorEsemenyek, TheWholeWeekRunsAndPlaysTheWeatherSound) {
  auto j = Kampany();
  auto& k = j->k;
  k.Idojaras = 3;
  TesztVaros(*j, 4, {8, 8}, 1, 2, 100, 200);
  k.Varosok[4].ToborzasTipus = 1;
  k.Varosok[4].ToborzasIdo = 1;
  TesztHadtest(*j, 2, {30, 30}, Ezredek(3, 1, 100, 2));
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  // The week runs with a recording screen; its first line is the weather sound, and the city with
  // recruitment time 1 logs its recruitment.
  KorEsemenyekFuttat(*j);
  ASSERT_FALSE(kep.sorok.empty());
  EXPECT_EQ(kep.sorok.front(), "hang 4");
  EXPECT_TRUE(Van(k, "Város4 toborzás: "));
  EXPECT_TRUE(Konzisztencia(k).empty());
}

}  // namespace
}  // namespace kel
