/*
 * Tests the siege rules: the wall divisor table, the chance of lowering a wall, how captured guns
 * split into batteries, bombardment, the capture of a fortress and storms. OstromKeszit builds the
 * common scene: town 1 as side 2's fortress on kErod, with a besieging corps of side 1 in
 * formation 5 and a garrison of side 2 in formation 3 on the same hex. Most tests send orders
 * through UtasitasVegrehajt, as a player would. Afterwards they check the wall, the owner, the
 * news lines and the corps, and require Konzisztencia to report nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/battle/siege.h"
#include "game/state/invariants.h"
#include "game/turn/commands.h"
#include "tests/battle/battle_fixture.h"

namespace kel {
namespace {

using teszt::CsataHadtest;
using teszt::EzredLeiras;
using teszt::TesztVaros;
using teszt::UresKampany;

const Hex kErod{25, 20};

// Wall levels 0 to 10 follow the table; 11 gives 800, the level 10 value, and −1 gives 0.
TEST(FalOszto, FollowsTheWallTable) {
  const int vart[] = {0, 60, 90, 100, 200, 300, 400, 500, 600, 700, 800};
  for (int f = 0; f <= 10; ++f) EXPECT_EQ(FalOszto(f), vart[f]) << f;
  EXPECT_EQ(FalOszto(11), 800);
  EXPECT_EQ(FalOszto(-1), 0);
}

// Shot damage, the wall's maximum and the expected percentage chance.
struct FalEset {
  int sebzes, falMax, vart;
};

class FalTalalat : public ::testing::TestWithParam<FalEset> {};

TEST_P(FalTalalat, ChanceOfLoweringTheWall) {
  const FalEset e = GetParam();
  EXPECT_EQ(FalTalalatEsely(e.sebzes, e.falMax), e.vart);
}

// The chance is not capped at 100: 1151 damage against maximum 10 gives 101. A wall maximum of 0
// still gives a value, 700 for damage 10.
INSTANTIATE_TEST_SUITE_P(Esetek, FalTalalat,
                         ::testing::Values(FalEset{0, 10, 0}, FalEset{1150, 10, 100}, FalEset{1151, 10, 101},
                                           FalEset{100, 3, 69}, FalEset{61, 1, 70}, FalEset{10, 0, 700}));

// 13 guns make one full battery of 8 at 100 plus 5 guns; 5 / 8 = 62.5, which rounds to the even
// 62. In the same way 1 gun gives 12.5, which rounds to 12.
TEST(ErodUtegSzazalekok, EightGunsABatteryTheRestRoundedToEven) {
  EXPECT_EQ(ErodUtegSzazalekok(13), (std::vector<int>{100, 62}));
  EXPECT_EQ(ErodUtegSzazalekok(16), (std::vector<int>{100, 100}));
  EXPECT_EQ(ErodUtegSzazalekok(1), (std::vector<int>{12}));
  EXPECT_EQ(ErodUtegSzazalekok(4), (std::vector<int>{50}));
  EXPECT_EQ(ErodUtegSzazalekok(6), (std::vector<int>{75}));
}

// Owns the campaign and keeps the indices of the besieging corps and the garrison.
struct Ostrom {
  std::unique_ptr<Jatek> j;
  int ostromlo = 0;
  int helyorseg = 0;
};

Ostrom OstromKeszit(int fal, int falMax, std::vector<EzredLeiras> ostromlok, std::vector<EzredLeiras> vedok) {
  Ostrom o;
  o.j = UresKampany();
  auto& k = o.j->k;
  // A fortress battery counts eight guns at full strength, so a battery's percentage maps onto its
  // guns.
  k.EzredTipusok[kTipusErodTuzer].TeljesLetszam = 8;  // eight guns a fortress battery
  TesztVaros(*o.j, 1, kErod, 2, kVarosTipusErod, 300);
  k.Varosok[1].Fal = fal;
  k.Varosok[1].FalMax = falMax;
  o.ostromlo = CsataHadtest(*o.j, 1, kErod, ostromlok, 5);
  o.helyorseg = CsataHadtest(*o.j, 2, kErod, vedok, 3);
  // Marks the corps as a garrison, then refreshes it so its totals are current before the test
  // reads them.
  k.HT(2, o.helyorseg).Helyorseg = 1;
  HadtestFrissit(*o.j, 2, o.helyorseg);
  return o;
}

// Looks for an exact match among one side's news lines.
bool VanHir(const KampanyAllapot& k, int oldal, const std::string& szoveg) {
  for (const Hir& h : k.Oldal[oldal].Hirek) {
    if (h.Szoveg == szoveg) return true;
  }
  return false;
}

TEST(ErodAgyuzas, HarmlessFireCostsTheBesiegersThreeMorale) {
  Ostrom o = OstromKeszit(3, 3, {{13}, {1}}, {{1, 50}});
  auto& k = o.j->k;
  // With type 13 at zero combat value the guns cannot harm the wall; the refresh passes this on to
  // the corps.
  k.EzredTipusok[13].Harcertek = 0;
  HadtestFrissit(*o.j, 1, o.ostromlo);
  const int vedo = k.HT(2, o.helyorseg).EzredLista[1];
  k.EZ(2, vedo).Moral = 30;  // too shaken to answer
  std::vector<Ezred> elotte;
  // Each besieging regiment is copied before firing. The lookup by type works because each type
  // appears only once in this corps.
  for (int i = 1; i <= k.HT(1, o.ostromlo).EzredSzam; ++i) elotte.push_back(k.EZ(1, k.HT(1, o.ostromlo).EzredLista[i]));
  UtasitasVegrehajt(*o.j, {kAgyuzas, 0, 0, 1, o.ostromlo, 0});
  EXPECT_EQ(k.Varosok[1].Fal, 3);
  EXPECT_TRUE(VanHir(k, 1, "Az eröd lövetése hatástalan!"));
  EXPECT_TRUE(VanHir(k, 1, "Ostromlók morálja: -3"));
  EXPECT_TRUE(VanHir(k, 2, "Védök morálja: -3"));
  EXPECT_EQ(k.EZ(2, vedo).Moral, 27);
  const Hadtest& h = k.HT(1, o.ostromlo);
  for (int i = 1; i <= h.EzredSzam; ++i) {
    const Ezred& e = k.EZ(1, h.EzredLista[i]);
    const auto regi = std::find_if(elotte.begin(), elotte.end(), [&](const Ezred& r) { return r.Tipus == e.Tipus; });
    ASSERT_NE(regi, elotte.end());
    EXPECT_EQ(e.Moral, regi->Moral - 3);
    if (e.Tipus == 13) EXPECT_EQ(e.Keszenlet, regi->Keszenlet - 10);  // only the guns that fired wear
    else EXPECT_EQ(e.Keszenlet, regi->Keszenlet);
  }
  EXPECT_EQ(k.Csata.CsataTipus, 1);
  // After the bombardment the battle type is back at 1 and the besieger's Sorrend is 1.
  EXPECT_EQ(h.Sorrend, 1);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// Five type 13 batteries lower wall 2 by one step to 1. After the movement points are refilled, a
// second volley leaves the wall at 1.
TEST(ErodAgyuzas, HeavyFireLowersTheWallOneStepButNeverBelowOne) {
  Ostrom o = OstromKeszit(2, 2, {{13}, {13}, {13}, {13}, {13}}, {{1, 50}});
  auto& k = o.j->k;
  k.EZ(2, k.HT(2, o.helyorseg).EzredLista[1]).Moral = 30;
  UtasitasVegrehajt(*o.j, {kAgyuzas, 0, 0, 1, o.ostromlo, 0});
  EXPECT_EQ(k.Varosok[1].Fal, 1);
  EXPECT_TRUE(VanHir(k, 1, "Az eröd szintje csökken: -1  Jelenlegi szint: 1"));
  for (int i = 1; i <= k.HT(1, o.ostromlo).EzredSzam; ++i) k.EZ(1, k.HT(1, o.ostromlo).EzredLista[i]).Mozgaspont = 60;
  HadtestFrissit(*o.j, 1, o.ostromlo);
  // Clears the old news so the check that follows sees only the second volley.
  k.Oldal[1].Hirek.clear();
  UtasitasVegrehajt(*o.j, {kAgyuzas, 0, 0, 1, o.ostromlo, 0});
  EXPECT_EQ(k.Varosok[1].Fal, 1);
  EXPECT_TRUE(VanHir(k, 1, "Az eröd lövetése hatástalan!"));
}

// Up to eight rounds of fire and answering fire. Before each round both sides are refreshed so
// they can act again. Throughout, the garrison keeps at least one type 14 gun and the wall stays
// at 1 or above.
TEST(ErodAgyuzas, AnsweringBatteriesTradeGunsButTheFortressKeepsOne) {
  Ostrom o = OstromKeszit(4, 4, {{13}, {13}, {15}}, {{14}, {14}, {1}});
  auto& k = o.j->k;
  for (int n = 0; n < 8; ++n) {
    for (int i = 1; i <= k.HT(2, o.helyorseg).EzredSzam; ++i) {
      Ezred& e = k.EZ(2, k.HT(2, o.helyorseg).EzredLista[i]);
      e.Moral = 90;
      e.Ellatmany = 90;
    }
    // The besieging side may run out of corps during the exchange; then there is nothing left to
    // fire.
    if (k.Oldal[1].HadtestSzam < 1) break;
    for (int i = 1; i <= k.HT(1, o.ostromlo).EzredSzam; ++i) {
      Ezred& e = k.EZ(1, k.HT(1, o.ostromlo).EzredLista[i]);
      e.Mozgaspont = 60;
      e.Ellatmany = 90;
    }
    HadtestFrissit(*o.j, 1, o.ostromlo);
    UtasitasVegrehajt(*o.j, {kAgyuzas, 0, 0, 1, o.ostromlo, 0});
    int utegek = 0;
    const Hadtest& g = k.HT(2, o.helyorseg);
    for (int i = 1; i <= g.EzredSzam; ++i) {
      const Ezred& e = k.EZ(2, g.EzredLista[i]);
      // Adds up Letszam over the type 14 regiments to get the number of guns left.
      if (e.Tipus == 14) utegek += e.Letszam;
    }
    EXPECT_GE(utegek, 1);
    EXPECT_GE(k.Varosok[1].Fal, 1);
    EXPECT_TRUE(teszt::ErtekHibak(k).empty());
    EXPECT_TRUE(Konzisztencia(k).empty());
  }
}

// Capturing the fortress removes side 2's last corps, hands the town to side 1 under the
// besieger's flag group, and builds a garrison with tactic 3 from the captured guns.
TEST(ErodBevetel, TheCapturedGunsFormTheNewGarrison) {
  Ostrom o = OstromKeszit(1, 3, {{1}, {1}, {1}}, {{14}, {14}});
  auto& k = o.j->k;
  ErodBevetel(*o.j, 1, o.ostromlo, kErod);
  EXPECT_EQ(k.Varosok[1].Tulajdonos, 1);
  EXPECT_EQ(k.Varosok[1].ZaszloCsoport, k.HT(1, o.ostromlo).FoCsoport);
  EXPECT_EQ(k.Oldal[2].HadtestSzam, 0);
  int n = -1;
  const std::string elotag = k.TB(1, k.HT(1, o.ostromlo).Tabornok).Vezeteknev + " zsákmányol ";
  for (const Hir& h : k.Oldal[1].Hirek) {
    // The prefix check finds the capture news; stoi reads the gun count that follows the prefix.
    if (h.Szoveg.rfind(elotag, 0) == 0) n = std::stoi(h.Szoveg.substr(elotag.size()));
  }
  ASSERT_GE(n, 11);  // 16 guns less a draw of 1..5
  ASSERT_LE(n, 15);
  const int g = k.Varosok[1].HelyorsegHadtest;
  ASSERT_GE(g, 1);
  ASSERT_LE(g, k.Oldal[1].HadtestSzam);
  const Hadtest& h = k.HT(1, g);
  EXPECT_EQ(h.Helyorseg, 1);
  EXPECT_EQ(h.Taktika, 3);
  std::vector<int> szazalek;
  for (int i = 1; i <= h.EzredSzam; ++i) szazalek.push_back(k.EZ(1, h.EzredLista[i]).Szazalek);
  // Sorting in descending order puts the full batteries first, as ErodUtegSzazalekok lists them;
  // for example 13 guns give {100, 62}.
  std::sort(szazalek.rbegin(), szazalek.rend());
  EXPECT_EQ(szazalek, ErodUtegSzazalekok(n));
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// A fortress with no garrison changes owner when a corps moves onto it. This adds the town's 300
// points, creates a garrison for the mover, and leaves the move impossible to undo.
TEST(ErodBevetel, AFortressNobodyHoldsFallsToTheFirstCorpsThatMarchesIn) {
  auto j = UresKampany();
  auto& k = j->k;
  k.EzredTipusok[kTipusErodTuzer].TeljesLetszam = 8;
  TesztVaros(*j, 1, kErod, 2, kVarosTipusErod, 300);
  k.Varosok[1].Fal = k.Varosok[1].FalMax = 3;
  const int c = CsataHadtest(*j, 1, Neighbour(kErod, 3), {{1}, {1}}, 2);
  const int pont = k.Oldal[1].VarosPont;
  UtasitasVegrehajt(*j, {kMozgas, kErod.x, kErod.y, 1, c, 0});
  ASSERT_EQ((Hex{k.HT(1, c).X, k.HT(1, c).Y}), kErod);
  EXPECT_EQ(k.Varosok[1].Tulajdonos, 1);
  EXPECT_EQ(k.Oldal[1].VarosPont, pont + 300);
  const int g = k.Varosok[1].HelyorsegHadtest;
  ASSERT_GE(g, 1);
  ASSERT_LE(g, k.Oldal[1].HadtestSzam);
  EXPECT_EQ(k.HT(1, g).Helyorseg, 1);
  EXPECT_FALSE(k.Undo.Lehetseges);  // a capture is not undone
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// The garrison of a fortress dies out (as under field attacks from the neighbouring hexes)
// while a corps of the other side stands in the fortress: a person's empty garrison is
// dissolved, the computer keeps it as an empty shell.
class UresErod : public ::testing::TestWithParam<int> {};

// The parameter sets side 2's player type. After the garrison empties, the town stays with side 2
// and bombardment is refused. A storm then takes the town, removes side 2's corps, costs the
// stormer 15 movement points and leaves the battle type at 1.
TEST_P(UresErod, AStormTakesItAndNobodyIsBombarded) {
  Ostrom o = OstromKeszit(3, 3, {{1}, {1}, {13}}, {{1}});
  auto& k = o.j->k;
  k.Oldal[2].JatekosTipus = GetParam();
  k.Formaciok[5].MenetSzazalek = 100;  // the siege guns keep the points a bombardment needs
  for (int i = 1; i <= k.HT(1, o.ostromlo).EzredSzam; ++i) k.EZ(1, k.HT(1, o.ostromlo).EzredLista[i]).Mozgaspont = 100;
  HadtestFrissit(*o.j, 1, o.ostromlo);
  const Utasitas agyuzas{kAgyuzas, 0, 0, 1, o.ostromlo, 0};
  const Utasitas roham{kRoham, kErod.x, kErod.y, 1, o.ostromlo, 0};
  // While the garrison has men, bombardment is accepted and the corps' bombardment order flag is
  // 1.
  ASSERT_FALSE(UtasitasLegalis(k, agyuzas).has_value());  // while there is a garrison to fire at
  ASSERT_EQ(k.HT(1, o.ostromlo).Parancsok[kPAgyuzas], 1);

  k.EZ(2, k.HT(2, o.helyorseg).EzredLista[1]).Letszam = 0;
  HadtestFrissit(*o.j, 2, o.helyorseg);
  HadtestFrissit(*o.j, 1, o.ostromlo);
  EXPECT_EQ(k.Varosok[1].Tulajdonos, 2);
  EXPECT_TRUE(UtasitasLegalis(k, agyuzas).has_value());
  EXPECT_EQ(k.HT(1, o.ostromlo).Parancsok[kPAgyuzas], 0);

  const auto hiba = UtasitasLegalis(k, roham);
  // If the storm is refused, the failure message shows the reason.
  ASSERT_FALSE(hiba.has_value()) << *hiba;
  const int mozgas = k.HT(1, o.ostromlo).Mozgaspont;
  UtasitasVegrehajt(*o.j, roham);
  EXPECT_EQ(k.Varosok[1].Tulajdonos, 1);
  EXPECT_EQ(k.Oldal[2].HadtestSzam, 0);  // the shell goes too
  const int g = k.Varosok[1].HelyorsegHadtest;
  ASSERT_GE(g, 1);
  ASSERT_LE(g, k.Oldal[1].HadtestSzam);
  EXPECT_EQ(k.HT(1, g).Helyorseg, 1);
  EXPECT_EQ(k.HT(1, o.ostromlo).Mozgaspont, mozgas - 15);
  EXPECT_EQ(k.Csata.CsataTipus, 1);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

INSTANTIATE_TEST_SUITE_P(Jatekosok, UresErod, ::testing::Values(kEmberJatekos, kGepiJatekos));

// Six storms with different random positions: odd runs send a strong stormer and even runs a weak
// one. Either the fortress falls and side 2 has no corps left, or side 2 loses no regiment and the
// stormers remain on kErod.
TEST(Roham, AStormThroughTheDispatcherEndsWithTheFortressTakenOrTheAttackerInPlace) {
  for (int mag = 1; mag <= 6; ++mag) {
    const bool eros = mag % 2 == 1;
    Ostrom o = eros ? OstromKeszit(1, 3, std::vector<EzredLeiras>(8, EzredLeiras{10}), {{14}, {14}, {1, 20}, {6, 30}})
                    : OstromKeszit(1, 3, {{6, 20}, {6, 20}}, {{14}, {14}, {10}, {10}, {10}, {10}, {9}, {9}});
    auto& k = o.j->k;
    k.VeletlenMutato = mag * 1000;
    RogzitoKepernyo kep;
    o.j->kepernyo = &kep;
    // Side 2's regiment counter before the storm, which shows whether anyone surrendered.
    const int gyalog = k.Oldal[2].EzredSzamlalo;
    UtasitasVegrehajt(*o.j, {kRoham, kErod.x, kErod.y, 1, o.ostromlo, 0});
    EXPECT_EQ(k.Csata.CsataTipus, 1);
    EXPECT_TRUE(Konzisztencia(k).empty());
    EXPECT_TRUE(teszt::ErtekHibak(k).empty());
    ASSERT_GE(k.Oldal[1].HadtestSzam, 1);
    bool vanCsata = false;
    // A screen line that begins with "csata " shows that the battle was actually fought.
    for (const auto& s : kep.sorok) vanCsata |= s.rfind("csata ", 0) == 0;
    EXPECT_TRUE(vanCsata);
    if (k.Varosok[1].Tulajdonos == 1) {
      EXPECT_EQ(k.Oldal[2].HadtestSzam, 0);
      EXPECT_EQ(k.HT(1, k.Varosok[1].HelyorsegHadtest).Helyorseg, 1);
    } else {
      EXPECT_EQ(k.Oldal[2].EzredSzamlalo, gyalog);  // nobody surrenders to a beaten stormer
      EXPECT_EQ(k.HT(1, o.ostromlo).X, kErod.x);   // and the stormers stay in the hex
    }
  }
}

}  // namespace
}  // namespace kel
