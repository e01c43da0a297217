/*
 * Exercises corps commands run through UtasitasVegrehajt, and the corps operations they rely on
 * called directly, each on a fresh campaign from UresKampany with corps built by TesztHadtest. The
 * tests cover creating a corps and filling it by transfer, dissolving a just-created corps, the
 * readiness and morale cost of EzredAthelyez, the fortress-battery and garrison-capacity limits on
 * transfers, renumbering after a corps loses its last regiment, splitting a regiment, and merging
 * marked regiments. Most tests end with Ep, which fails them if Konzisztencia finds any broken
 * invariant in the state the commands left behind.
 */
#include <gtest/gtest.h>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/state/invariants.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::UresKampany;

// Fails the check when Konzisztencia returns any message and prints only the first one; the
// ternary keeps front() from being called on an empty list.
void Ep(const KampanyAllapot& k) {
  auto hibak = Konzisztencia(k);
  EXPECT_TRUE(hibak.empty()) << (hibak.empty() ? "" : hibak.front());
}

// Returns the regiment id stored at position i of corps h's EzredLista; the tests pass 1 for the
// first regiment, so the list is read from index 1.
int EzredN(const KampanyAllapot& k, int s, int h, int i) { return k.HT(s, h).EzredLista[i]; }

TEST(UjHadtestParancs, CreatesAnEmptyCorpsThenTransfersFillIt) {
  auto j = UresKampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {4}});
  k.KijeloltOldal = 1;
  k.KijeloltHadtest = a;
  // The command fields are code, x, y, side, corps and a last value; here general 7 takes a new
  // corps at (10, 10), which becomes corps 2 beside the one existing corps and is selected and
  // linked back from the general.
  UtasitasVegrehajt(*j, {kUjHadtest, 10, 10, 1, 0, 7});
  ASSERT_EQ(k.Oldal[1].HadtestSzam, 2);
  EXPECT_EQ(k.KijeloltHadtest, 2);
  EXPECT_EQ(k.HT(1, 2).Tabornok, 7);
  EXPECT_EQ(k.TB(1, 7).Hadtest, 2);
  EXPECT_EQ(k.HT(1, a).Sorrend, 10);
  EXPECT_EQ(k.HexRef({10, 10}).HadtestekSzama, 2);
  int huszar = EzredN(k, 1, a, 3);
  // The corps field names target corps 2 and the last field names the regiment, so the third
  // regiment of corps a moves and leaves a with two.
  UtasitasVegrehajt(*j, {kAthelyezes, 0, 0, 1, 2, huszar});
  EXPECT_EQ(k.HT(1, 2).EzredSzam, 1);
  EXPECT_EQ(k.EZ(1, huszar).Hadtest, 2);
  EXPECT_EQ(k.HT(1, a).EzredSzam, 2);
  EXPECT_EQ(k.HT(1, 2).Formacio, k.HT(1, a).Formacio);  // the first regiment brings its formation
  Ep(k);
}

TEST(UjHadtestParancs, AnAbortedNewCorpsLeavesNoTrace) {
  auto j = UresKampany();
  auto& k = j->k;
  TesztHadtest(*j, 1, {10, 10}, {{1}});
  UtasitasVegrehajt(*j, {kUjHadtest, 10, 10, 1, 0, 7});
  // Dissolving corps 2 right after creating it restores the side's corps count, clears general 7's
  // corps link and leaves only one corps on the hex.
  UtasitasVegrehajt(*j, {kFeloszlatas, 0, 0, 1, 2, 0});
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 1);
  EXPECT_EQ(k.TB(1, 7).Hadtest, 0);
  EXPECT_EQ(k.HexRef({10, 10}).HadtestekSzama, 1);
  Ep(k);
}

TEST(Athelyezes, ReadinessCostDependsOnTheTargetsFormation) {
  // Each case moves the second regiment of a formation-3 corps into a corps of the given
  // formation: only formation 4 at difficulty 2 costs 10 readiness, formation 4 at difficulty 1
  // costs none, and every case costs 5 morale.
  struct Eset {
    int celFormacio;
    int nehezseg;
    int veszteseg;
  } esetek[] = {{1, 2, 0}, {6, 2, 0}, {3, 2, 0}, {4, 2, 10}, {4, 1, 0}};
  for (const auto& e : esetek) {
    auto j = UresKampany();
    auto& k = j->k;
    k.Nehezseg = e.nehezseg;
    int a = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}});
    int b = TesztHadtest(*j, 1, {10, 10}, {{1}});
    k.HT(1, a).Formacio = 3;
    k.HT(1, b).Formacio = e.celFormacio;
    int r = EzredN(k, 1, a, 1);
    int kesz = k.EZ(1, r).Keszenlet, moral = k.EZ(1, r).Moral;
    ASSERT_TRUE(EzredAthelyez(*j, 1, r, b, false));
    EXPECT_EQ(k.EZ(1, r).Keszenlet, kesz - e.veszteseg) << e.celFormacio << " " << e.nehezseg;
    EXPECT_EQ(k.EZ(1, r).Moral, moral - 5);
    Ep(k);
  }
}

TEST(Athelyezes, TheLastFortressBatteryStays) {
  auto j = UresKampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  teszt::TesztVaros(*j, 1, {10, 10}, 1, 3);
  // The large capacities keep the city's room from refusing the move, so the battery rule is what
  // the test sees.
  k.Varosok[1].Ferohely = 10000;
  k.Varosok[1].AgyuFerohely = 100;
  int g = TesztHadtest(*j, 1, {10, 10}, {{14}, {1}});
  k.HT(1, g).Helyorseg = 1;
  HadtestFrissit(*j, 1, g);
  int mezei = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int uteg = EzredN(k, 1, g, 2);
  ASSERT_EQ(k.EZ(1, uteg).Tipus, 14);
  EXPECT_FALSE(EzredAthelyez(*j, 1, uteg, mezei, false));
  // The refusal is reported on the recording screen as its last line, and the battery keeps its
  // corps.
  EXPECT_EQ(kep.sorok.back(), "uzenet Erõd nem maradhat várüteg nélkül");
  EXPECT_EQ(k.EZ(1, uteg).Hadtest, g);
  Ep(k);
}

TEST(Athelyezes, AGarrisonTakesOnlyWhatItsFortressHolds) {
  auto j = UresKampany();
  auto& k = j->k;
  teszt::TesztVaros(*j, 1, {10, 10}, 1, 3);
  // Room for 3000 men, of which the garrison's single regiment already takes 2000.
  k.Varosok[1].Ferohely = 3000;
  int g = TesztHadtest(*j, 1, {10, 10}, {{1}});
  k.HT(1, g).Helyorseg = 1;
  HadtestFrissit(*j, 1, g);
  int mezei = TesztHadtest(*j, 1, {10, 10}, {{1}, {4}});
  EXPECT_FALSE(EzredAthelyez(*j, 1, EzredN(k, 1, mezei, 1), g, false));  // 2000 + 2000 > 3000
  EXPECT_TRUE(EzredAthelyez(*j, 1, EzredN(k, 1, mezei, 2), g, false));   // 2000 + 800 fits
  Ep(k);
}

TEST(Athelyezes, MovingTheLastRegimentDissolvesAHumanCorpsAndRenumbers) {
  auto j = UresKampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int b = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int c = TesztHadtest(*j, 1, {12, 12}, {{4}});  // the last corps: it moves into a's slot
  int tabC = k.HT(1, c).Tabornok;
  int r = EzredN(k, 1, a, 1);
  // Moving a's only regiment into b empties a; the last corps c is renumbered into a's slot, so
  // slot a now holds c's general and c's regiment, both pointing back to a.
  ASSERT_TRUE(EzredAthelyez(*j, 1, r, b, false));
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 2);
  EXPECT_EQ(k.HT(1, a).Tabornok, tabC);
  EXPECT_EQ(k.TB(1, tabC).Hadtest, a);
  EXPECT_EQ(k.EZ(1, k.HT(1, a).EzredLista[1]).Hadtest, a);
  EXPECT_EQ(k.HT(1, b).EzredSzam, 2);
  Ep(k);
}

TEST(Ketteosztas, KeepsTwoThirdsAndRefusesSmallRegiments) {
  // Worked cases: 1000 men keep 667 and the new regiment gets 333; a type-11 regiment of 2 splits
  // 1 and 1; type 1 with 299 men and type 11 with 1 are refused, leaving the men and the regiment
  // counter unchanged.
  struct Eset {
    int tipus, letszam;
    bool megy;
    int marad, uj;
  } esetek[] = {{1, 1000, true, 667, 333}, {11, 2, true, 1, 1}, {1, 299, false, 299, 0}, {11, 1, false, 1, 0}};
  for (const auto& e : esetek) {
    auto j = UresKampany();
    auto& k = j->k;
    int h = TesztHadtest(*j, 1, {10, 10}, {{e.tipus}});
    int r = EzredN(k, 1, h, 1);
    k.EZ(1, r).Letszam = e.letszam;
    int moral = k.EZ(1, r).Moral;
    int db = k.Oldal[1].EzredSzamlalo;
    UtasitasVegrehajt(*j, {kKetteosztas, 0, 0, 1, h, r});
    EXPECT_EQ(k.EZ(1, r).Letszam, e.marad);
    EXPECT_EQ(k.Oldal[1].EzredSzamlalo, db + (e.megy ? 1 : 0));
    if (e.megy) {
      // The new regiment takes the next number from EzredSzamlalo, so its id is db + 1.
      const Ezred& uj = k.EZ(1, db + 1);
      EXPECT_EQ(uj.Letszam, e.uj);
      EXPECT_EQ(uj.Hadtest, h);
      EXPECT_EQ(uj.Moral, moral - 5);
      EXPECT_EQ(k.EZ(1, r).Moral, moral - 5);
    }
    Ep(k);
  }
}

TEST(Beolvasztas, MergesAMarkedRegimentIntoItsComrades) {
  auto j = UresKampany();
  auto& k = j->k;
  k.EzredTipusok[1].TeljesLetszam = 1000;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {1}});
  int a = EzredN(k, 1, h, 1), b = EzredN(k, 1, h, 2), c = EzredN(k, 1, h, 3);
  k.EZ(1, a).Letszam = 800;
  k.EZ(1, b).Letszam = 900;
  k.EZ(1, c).Letszam = 300;
  // Corps a and b together lack 200 + 100 = 300 men of the full 1000, exactly what c holds, so c
  // is marked.
  BeolvaszthatoJeloles(k, 1, h);
  EXPECT_EQ(k.EZ(1, c).Beolvasztando, 1);  // the others lack 300
  UtasitasVegrehajt(*j, {kBeolvasztas, 0, 0, 1, h, c});
  EXPECT_EQ(k.HT(1, h).EzredSzam, 2);
  EXPECT_EQ(k.EZ(1, a).Letszam, 1000);  // took 200
  EXPECT_EQ(k.EZ(1, b).Letszam, 1000);  // took 100
  Ep(k);
}

TEST(Beolvasztas, EndOfTurnConsolidationKeepsTheMen) {
  auto j = UresKampany();
  auto& k = j->k;
  k.EzredTipusok[1].TeljesLetszam = 1000;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {1}});
  k.EZ(1, EzredN(k, 1, h, 1)).Letszam = 800;
  k.EZ(1, EzredN(k, 1, h, 2)).Letszam = 900;
  k.EZ(1, EzredN(k, 1, h, 3)).Letszam = 300;
  // Runs the merge with no command; the two remaining regiments end up holding all 2000 men.
  BeolvasztasKorVegen(*j, 1);
  ASSERT_EQ(k.HT(1, h).EzredSzam, 2);
  EXPECT_EQ(k.EZ(1, EzredN(k, 1, h, 1)).Letszam + k.EZ(1, EzredN(k, 1, h, 2)).Letszam, 2000);
  Ep(k);
}

TEST(Beolvasztas, AnUnmarkedRegimentStays) {
  auto j = UresKampany();
  auto& k = j->k;
  k.EzredTipusok[1].TeljesLetszam = 1000;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}, {1}, {1}});
  k.EZ(1, EzredN(k, 1, h, 1)).Letszam = 800;
  k.EZ(1, EzredN(k, 1, h, 2)).Letszam = 900;
  // 400 men exceed the 300 that the others lack, so no regiment merges.
  k.EZ(1, EzredN(k, 1, h, 3)).Letszam = 400;
  BeolvasztasKorVegen(*j, 1);
  EXPECT_EQ(k.HT(1, h).EzredSzam, 3);
}

}  // namespace
}  // namespace kel
