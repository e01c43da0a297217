/*
 * Checks the weekly upkeep, the turn preparation and the weather draw. The campaign comes from
 * teszt::UresKampany with fixed weather tables, an end date of 1850-6-1 and 100 city points per
 * side, so neither side runs out of cities. HetiKarbantartas is exercised for supply use,
 * readiness, morale, standing orders (entrenching, repairing, forming) and city exhaustion, and
 * KorElokeszites for starting movement. IdojarasSorsol is traced through how temperature, sky,
 * ground, rivers and the Danube follow each other. Rolls are pinned with teszt::AllandoVeletlen or
 * filled from a seeded generator, and the start-state check IdojarasAllapotHibak and the table
 * check EgTablaElakad are tested against the states and tables the draw can meet.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/army/corps.h"
#include "game/state/files.h"
#include "game/turn/turn_cycle.h"
#include "game/turn/upkeep.h"
#include "game/turn/weather.h"
#include "game/turn/weather_rules.h"
#include "tests/support/fixture.h"
#include "tests/turn/turn_fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::UresKampany;

std::unique_ptr<Jatek> Kampany() {
  auto j = UresKampany();
  teszt::Idojaras(j->k, {40, 30, 20, 10}, {20, 40, 40});
  j->k.VegDatum = {1850, 6, 1};
  j->k.Oldal[1].VarosPont = j->k.Oldal[2].VarosPont = 100;
  return j;
}

// Returns the first regiment of corps h on side s; EzredLista is indexed from 1.
Ezred& Elso(KampanyAllapot& k, int s, int h) { return k.EZ(s, k.HT(s, h).EzredLista[1]); }

TEST(HetiKarbantartas, LowSupplyCostsReadinessAndMoraleButMoraleStaysAtTen) {
  auto j = Kampany();
  auto& k = j->k;
  k.Oldal[1].Lelkesedes = 0;  // no pull of the national mood
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  Ezred& r = Elso(k, 1, h);
  r.Ellatmany = 35;
  r.Moral = 15;
  r.Keszenlet = 50;
  // HadtestFrissit recomputes the corps figures from its regiment, so the corps morale that upkeep
  // pulls toward is 15 here.
  HadtestFrissit(*j, 1, h);
  r.MozgasHeten = r.MaxMozgaspont;  // marched all week: no rest
  HetiKarbantartas(*j);
  // Supply 35 loses the week's use of 10 to reach 25, and readiness 50 loses 10 to reach 40 with
  // low supply and no rest.
  EXPECT_EQ(r.Ellatmany, 25);
  EXPECT_EQ(r.Keszenlet, 40);
  // 15 - 20 -> 0, pulled a third of the way back to the corps' 15, then raised to the floor.
  EXPECT_EQ(r.Moral, 10);
  // The week's march total is reset for the next week, and upkeep leaves side 1 to move.
  EXPECT_EQ(r.MozgasHeten, 0);
  EXPECT_EQ(k.SorosOldal, 1);
}

// One row of the supply table: difficulty, player type of side 1, entrenchment of the hex,
// regiment type, and the expected weekly use.
struct FogyasztasEset {
  int nehezseg, jatekos, sanc, tipus, fogyasztas;
};

class Fogyasztas : public ::testing::TestWithParam<FogyasztasEset> {};

TEST_P(Fogyasztas, WeeklySupplyUseByDifficultyPlayerEntrenchmentAndType) {
  const auto& e = GetParam();
  auto j = Kampany();
  auto& k = j->k;
  k.Nehezseg = e.nehezseg;
  k.Oldal[1].JatekosTipus = e.jatekos;
  k.HexRef({10, 10}).Sanc = e.sanc;
  int h = TesztHadtest(*j, 1, {10, 10}, {{e.tipus}});
  // 60 supply is more than any case uses, so no result is clamped at zero.
  Elso(k, 1, h).Ellatmany = 60;
  HetiKarbantartas(*j);
  EXPECT_EQ(Elso(k, 1, h).Ellatmany, 60 - e.fogyasztas);
}

// Read against the 10 used by type 1 at difficulty 2: difficulty 1 halves use for player types 1
// and 3, difficulty 3 halves it for type 2, and an entrenchment halves it again with integer
// division (5 becomes 2). Regiment type 14 uses 3, which drops to 1 when entrenched.
INSTANTIATE_TEST_SUITE_P(Esetek, Fogyasztas,
                         ::testing::Values(FogyasztasEset{2, 1, 0, 1, 10}, FogyasztasEset{1, 1, 0, 1, 5},
                                           FogyasztasEset{1, 3, 0, 1, 5}, FogyasztasEset{1, 2, 0, 1, 10},
                                           FogyasztasEset{3, 2, 0, 1, 5}, FogyasztasEset{3, 2, 1, 1, 2},
                                           FogyasztasEset{3, 1, 0, 1, 10}, FogyasztasEset{2, 1, 1, 1, 5},
                                           FogyasztasEset{2, 1, 0, 14, 3}, FogyasztasEset{2, 1, 2, 14, 1}));

TEST(HetiKarbantartas, AnEntrenchOrderCompletesIntoAnEntrenchment) {
  auto j = Kampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 2, {10, 10}, {{1}});
  // By the test's name, order 11 is entrenching. ParancsIdo counts the weeks left, so a value of 2
  // needs two upkeeps before the hex gets its entrenchment.
  k.HT(2, h).Parancs = 11;
  k.HT(2, h).ParancsIdo = 2;
  HetiKarbantartas(*j);
  EXPECT_EQ(k.HT(2, h).ParancsIdo, 1);
  EXPECT_EQ(k.HexRef({10, 10}).Sanc, 0);
  HetiKarbantartas(*j);
  EXPECT_EQ(k.HexRef({10, 10}).Sanc, 1);
  // The finished entrenchment records its owner side, and the order is cleared.
  EXPECT_EQ(k.HexRef({10, 10}).SancOldal, 2);
  EXPECT_EQ(k.HT(2, h).Parancs, 0);
}

TEST(HetiKarbantartas, NoEntrenchmentBeyondAHundredOnTheMap) {
  auto j = Kampany();
  auto& k = j->k;
  // Fills the map up to kMaxSanc entrenchments on rows from 20 onward, away from the test hex at
  // (10, 10).
  for (int i = 0; i < kMaxSanc; ++i) k.HexRef({i % 50, 20 + i / 50}).Sanc = 1;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  k.HT(1, h).Parancs = 11;
  k.HT(1, h).ParancsIdo = 1;
  // At the cap the finished order is dropped without building, so the count stays at kMaxSanc.
  HetiKarbantartas(*j);
  EXPECT_EQ(k.HexRef({10, 10}).Sanc, 0);
  EXPECT_EQ(k.HT(1, h).Parancs, 0);
  EXPECT_EQ(SancSzam(k), kMaxSanc);
}

TEST(HetiKarbantartas, RepairRaisesTheWallAndTheComputerKeepsRepairing) {
  // Player types 1 and 2 on side 1; by the test's name, type 2 is the computer, whose repair order
  // renews itself.
  for (int jatekos : {1, 2}) {
    auto j = Kampany();
    auto& k = j->k;
    k.Oldal[1].JatekosTipus = jatekos;
    // A fortress city on the corps' hex, with wall 2 out of a possible 5.
    teszt::TesztVaros(*j, 5, {12, 12}, 1, kVarosTipusErod);
    k.Varosok[5].FalMax = 5;
    k.Varosok[5].Fal = 2;
    int h = TesztHadtest(*j, 1, {12, 12}, {{1}});
    k.HT(1, h).Parancs = 12;
    k.HT(1, h).ParancsIdo = 1;
    // One week of order 12 raises the wall by one. The computer's order comes back with two weeks
    // left, while a player's order is cleared.
    HetiKarbantartas(*j);
    EXPECT_EQ(k.Varosok[5].Fal, 3);
    EXPECT_EQ(k.HT(1, h).Parancs, jatekos == 2 ? 12 : 0);
    EXPECT_EQ(k.HT(1, h).ParancsIdo, jatekos == 2 ? 2 : 0);
  }
}

TEST(HetiKarbantartas, APendingFormationIsTakenUp) {
  auto j = Kampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 2, {10, 10}, {{1}});
  // Order 5 with one week left becomes formation 5 when it completes.
  k.HT(2, h).Parancs = 5;
  k.HT(2, h).ParancsIdo = 1;
  HetiKarbantartas(*j);
  EXPECT_EQ(k.HT(2, h).Formacio, 5);
  EXPECT_EQ(k.HT(2, h).Parancs, 0);
}

TEST(HetiKarbantartas, CityExhaustionWearsOffDownToOne) {
  auto j = Kampany();
  auto& k = j->k;
  // City 8 already sits at the floor of 1 and must not drop below it.
  k.Varosok[7].Kimerules = 4;
  k.Varosok[8].Kimerules = 1;
  HetiKarbantartas(*j);
  EXPECT_EQ(k.Varosok[7].Kimerules, 3);
  EXPECT_EQ(k.Varosok[8].Kimerules, 1);
}

TEST(HetiKarbantartas, RestingInOrderOneRaisesMoraleAndZealPullsIt) {
  auto j = Kampany();
  auto& k = j->k;
  k.Oldal[1].Lelkesedes = 90;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  // Formation 1 is the resting order that earns the supply bonus traced below.
  k.HT(1, h).Formacio = 1;
  Ezred& r = Elso(k, 1, h);
  r.Moral = 40;
  r.Ellatmany = 60;
  HadtestFrissit(*j, 1, h);
  HetiKarbantartas(*j);
  // 40 + 60 div 4 = 55; towards the corps' 40: - 15 div 3 = 50; 90 > 50 x 1.15: + 40 div 3 = 63.
  EXPECT_EQ(r.Moral, 63);
}

TEST(Utanpotlas, LeavesTheSelectionWithTheSideToMove) {
  auto j = Kampany();
  auto& k = j->k;
  TesztHadtest(*j, 2, {10, 10}, {{1}});
  const int h = TesztHadtest(*j, 2, {10, 10}, {{1}});
  k.KijeloltOldal = 2;
  k.KijeloltHadtest = h;
  // Side 2's corps h is selected before resupply; afterwards side 1 moves, and the selection must
  // switch to side 1 while keeping the number h.
  Utanpotlas(*j);
  EXPECT_EQ(k.SorosOldal, 1);
  EXPECT_EQ(k.KijeloltOldal, 1);
  EXPECT_EQ(k.KijeloltHadtest, h);
}

TEST(KorElokeszites, ACorpsWithAStandingOrderStartsWithHalfItsMovement) {
  auto j = Kampany();
  auto& k = j->k;
  int a = TesztHadtest(*j, 1, {10, 10}, {{1}});
  int b = TesztHadtest(*j, 1, {20, 10}, {{1}});
  k.HT(1, b).Parancs = 11;
  k.HT(1, b).ParancsIdo = 2;
  // Both corps start with no movement left, and the preparation must refill them.
  Elso(k, 1, a).Mozgaspont = 0;
  Elso(k, 1, b).Mozgaspont = 0;
  // Corps b still has its entrench order running, so it gets half its maximum, rounded down by
  // integer division.
  KorElokeszites(*j);
  const int max = Elso(k, 1, a).MaxMozgaspont;
  ASSERT_GT(max, 1);
  EXPECT_EQ(Elso(k, 1, a).Mozgaspont, max);
  EXPECT_EQ(Elso(k, 1, b).Mozgaspont, Elso(k, 1, b).MaxMozgaspont / 2);
}

// Weather.

TEST(Idojaras, TwoWeeksOfFrostFreezeTheRiversAndAMildWeekThawsThem) {
  auto j = Kampany();
  auto& k = j->k;
  teszt::Idojaras(k, {50, 50, 0, 0}, {100, 0, 0});  // a roll of 100 is not below 100: mild
  teszt::AllandoVeletlen(k, 4);                      // every d100 is 5
  k.Homerseklet = 2;
  // Every roll is 5 and the temperature table {100, 0, 0} makes each week frost. Week one ices the
  // rivers to 3, leaves the Danube at 1 and freezes the ground to 4. Week two freezes the rivers
  // to 4 and ices the Danube. Week three freezes the Danube, and both crossing costs become 5.
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Homerseklet, 1);
  EXPECT_EQ(k.Folyok, 3);
  EXPECT_EQ(k.Duna, 1);
  EXPECT_EQ(k.Talaj, 4);
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Folyok, 4);
  EXPECT_EQ(k.Duna, 3);
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Folyok, 4);
  EXPECT_EQ(k.Duna, 4);
  EXPECT_EQ(k.FolyoKoltseg, 5);
  EXPECT_EQ(k.DunaKoltseg, 5);
  // The new table makes a roll of 5 mild: both waters thaw back to 3, the previous temperature
  // records the frost, and the river crossing cost rises to 30.
  teszt::Idojaras(k, {50, 50, 0, 0}, {0, 100, 0});
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Homerseklet, 2);
  EXPECT_EQ(k.Folyok, 3);
  EXPECT_EQ(k.Duna, 3);
  EXPECT_EQ(k.ElozoHomerseklet, 1);
  EXPECT_EQ(k.FolyoKoltseg, 30);
}

struct IdojarasEset {
  const char* mi;
  std::array<int, 5> allapot;  // temperature, sky, ground, rivers, Danube
  const char* hiba;            // the start of the only fault; nullptr when the week fits
};

TEST(Idojaras, AStartingWeekIsCheckedAgainstWhatTheDrawCanGive) {
  // Each case is a week state plus the prefix of the single fault expected. A frost week may not
  // keep open rivers, soft ground or rain; a week without frost may not keep snow, frozen rivers,
  // a frozen Danube or frozen ground.
  const IdojarasEset esetek[] = {
      {"mild and dry", {2, 1, 1, 1, 1}, nullptr},
      {"rain raising the rivers", {3, 3, 2, 2, 2}, nullptr},
      {"thaw after the ice", {2, 2, 2, 3, 3}, nullptr},
      {"first frost: rivers icing, the Danube still free", {1, 2, 4, 3, 1}, nullptr},
      {"hard frost", {1, 4, 3, 4, 4}, nullptr},
      {"frost with open rivers", {1, 2, 4, 1, 1}, "rivers 1 in frost"},
      {"first frost in a flood month: the Danube risen", {1, 2, 4, 3, 2}, nullptr},
      {"frost with soft ground", {1, 1, 2, 3, 3}, "ground 2 in frost"},
      {"rain in frost", {1, 3, 4, 3, 3}, "no rain (sky 3) in frost"},
      {"snow without frost", {2, 4, 1, 1, 1}, "snow (sky 4) needs frost"},
      {"frozen rivers without frost", {3, 1, 1, 4, 1}, "rivers 4 without frost"},
      {"frozen Danube without frost", {2, 1, 1, 3, 4}, "Danube 4 without frost"},
      {"frost ground without frost", {2, 1, 4, 1, 1}, "ground 4 without frost"},
      {"temperature out of range", {0, 1, 1, 1, 1}, "temperature 0 is not 1..3"},
      {"Danube out of range", {2, 1, 1, 1, 9}, "Danube 9 is not 1..4"},
  };
  for (const IdojarasEset& e : esetek) {
    const auto& a = e.allapot;
    const auto hibak = IdojarasAllapotHibak(a[0], a[1], a[2], a[3], a[4]);
    if (!e.hiba) {
      EXPECT_TRUE(hibak.empty()) << e.mi << ": " << hibak.front();
      continue;
    }
    // A faulty state must produce exactly one message; rfind from position 0 matches the expected
    // text as a prefix only.
    ASSERT_EQ(hibak.size(), 1u) << e.mi;
    EXPECT_EQ(hibak[0].rfind(e.hiba, 0), 0u) << e.mi << ": " << hibak[0];
  }
}

TEST(Idojaras, EveryWeekTheDrawGivesPassesTheStartCheck) {
  auto j = Kampany();
  auto& k = j->k;
  // Seeding mt19937 with 12345 makes the 2000 weeks repeat on every run while still covering many
  // roll combinations.
  teszt::Idojaras(k, {30, 30, 20, 20}, {40, 35, 25}, 1);
  std::mt19937 g(12345);
  // The random table is 1-based up to kVeletlenMeret, with values kept below 10000.
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = static_cast<int>(g() % 10000);
  for (int het = 0; het < 2000; ++het) {
    IdojarasSorsol(*j, 1);
    const auto hibak = IdojarasAllapotHibak(k.Homerseklet, k.Idojaras, k.Talaj, k.Folyok, k.Duna);
    ASSERT_TRUE(hibak.empty()) << "week " << het << ": " << hibak.front();
  }
}

TEST(Idojaras, RainTwoWeeksRunningRaisesTheRiversAndSoftensTheGround) {
  auto j = Kampany();
  auto& k = j->k;
  // Sky table {0, 0, 100, 0} rains every week, and a roll of 50 gives a mild temperature. The
  // first rainy week softens the ground to 2 but leaves the rivers alone; the second raises both
  // the rivers and the Danube to 2.
  teszt::Idojaras(k, {0, 0, 100, 0}, {0, 100, 0});
  teszt::AllandoVeletlen(k, 49);  // d100 = 50
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Idojaras, 3);
  EXPECT_EQ(k.Folyok, 1);
  EXPECT_EQ(k.Talaj, 2);
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Folyok, 2);
  EXPECT_EQ(k.Duna, 2);
  EXPECT_EQ(k.Talaj, 2);
}

TEST(Idojaras, CalmRiversRiseInAFloodMonthOnALowRoll) {
  auto j = Kampany();
  auto& k = j->k;
  teszt::Idojaras(k, {100, 0, 0, 0}, {0, 100, 0}, 1);
  teszt::AllandoVeletlen(k, 20);  // d100 = 21 < 26
  // Under a dry sky, a roll of 21 raises both waters to 2; the next week's roll of 31 misses the
  // threshold, and they fall back to 1.
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Folyok, 2);
  EXPECT_EQ(k.Duna, 2);
  teszt::AllandoVeletlen(k, 30);  // d100 = 31
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Folyok, 1);
  EXPECT_EQ(k.Duna, 1);
}

TEST(Idojaras, AnImpossibleSkyTableCannotHangTheDraw) {
  auto j = Kampany();
  auto& k = j->k;
  teszt::Idojaras(k, {0, 0, 0, 100}, {0, 0, 100});  // snow only, never frost
  const int mutato = k.VeletlenMutato;
  // Temperatures 1 and 2 have no share, so the draw gives 3. The only sky in the table is snow,
  // which needs frost, yet the draw must still finish (here with sky 1) after consuming rolls.
  IdojarasSorsol(*j, 1);
  EXPECT_EQ(k.Homerseklet, 3);
  EXPECT_EQ(k.Idojaras, 1);
  EXPECT_EQ(EgTablaElakad(k.IdojarasTabla[1]), 2);  // a mild week can never end its redraw
  EXPECT_NE(k.VeletlenMutato, mutato);
}

TEST(Idojaras, TheSkyRedrawEndsUnlessATemperatureTheMonthBringsFitsNoSky) {
  struct Eset {
    std::array<int, 4> eg;
    std::array<int, 3> ho;
    int vart;
  };
  // vart is the expected EgTablaElakad result: 0 when every temperature the month can bring fits
  // some sky, 1 for the rain-only table where frost is possible, and 2 where only snow is left and
  // a non-frost week can come.
  const Eset esetek[] = {
      {{40, 30, 20, 10}, {20, 40, 40}, 0},
      {{0, 2, 0, 98}, {20, 40, 40}, 0},    // rolls 1 and 2 give a dry sky
      {{0, 0, 0, 100}, {0, 0, 100}, 2},    // snow only, and never frost
      {{0, 0, 0, 100}, {100, 0, 0}, 2},    // a roll of 100 still brings a mild week
      {{0, 0, 0, 100}, {101, 0, 0}, 0},    // always frost: snow fits
      {{0, 0, 150, 0}, {60, 30, 10}, 1},   // rain only, and frost is possible
      {{0, 0, 150, 0}, {0, 50, 50}, 0},    // rain only, never frost
      {{250, 100, 6, 0}, {60, 30, 10}, 0}, // a dry sky on every roll
  };
  for (const Eset& e : esetek) {
    IdojarasHonap m;
    // The month tables are indexed from 1, the arrays here from 0.
    for (int i = 1; i <= 4; ++i) m.EgTabla[i] = e.eg[static_cast<std::size_t>(i - 1)];
    for (int i = 1; i <= 3; ++i) m.HoTabla[i] = e.ho[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(EgTablaElakad(m), e.vart) << e.eg[0] << " " << e.eg[2] << " " << e.ho[0];
  }
}

TEST(Idojaras, DrawZeroOnlySetsTheMovementCosts) {
  auto j = Kampany();
  auto& k = j->k;
  k.Talaj = 2;
  k.Folyok = 4;
  const int mutato = k.VeletlenMutato;
  const int sima = k.TerepKoltseg[0];
  // Draw 0 consumes no rolls and keeps the weather, recomputing only the costs: frozen rivers (4)
  // give a crossing cost of 5, and soft ground 2 raises the plain terrain cost.
  IdojarasSorsol(*j, 0);
  EXPECT_EQ(k.VeletlenMutato, mutato);
  EXPECT_EQ(k.Talaj, 2);
  EXPECT_EQ(k.FolyoKoltseg, 5);
  EXPECT_GT(k.TerepKoltseg[0], sima);
}

TEST(Idojaras, TheLoaderRejectsASkyTableThatCouldNeverEnd) {
  teszt::Mappa adat("idojaras");
  auto j = Kampany();
  auto& k = j->k;
  // Month 7 gets the sky table {1, 0, 0, 99}, which by the test's name could never end its redraw;
  // writing it out and loading it back must throw FajlHiba.
  k.IdojarasTabla[7].EgTabla[1] = 1;
  k.IdojarasTabla[7].EgTabla[2] = 0;
  k.IdojarasTabla[7].EgTabla[3] = 0;
  k.IdojarasTabla[7].EgTabla[4] = 99;
  std::filesystem::create_directories(adat.ut() / "Data");
  // The state's weather tables are serialised into Data/Idojaras1.dat, the file IdojarasBetolt
  // reads for set 1.
  AtomikusIras(adat.ut() / "Data" / "Idojaras1.dat", IdojarasFajl(k));
  j->fajlok = FajlFeloldo(adat.ut(), adat.ut());
  EXPECT_THROW(IdojarasBetolt(*j, 1), FajlHiba);
}

// Many simulated years follow the monthly tables.
TEST(Idojaras, ManyYearsFollowTheMonthlyTables) {
  auto j = Kampany();
  auto& k = j->k;
  std::mt19937 gen(12345);
  // The random table is filled with values below 32768, and VeletlenLepes is set to 1.
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = static_cast<int>(gen() % 32768);
  k.VeletlenLepes = 1;
  // Temperature shares per month, frost first: winter months lean to frost, and summer months have
  // none.
  const int ho[12][3] = {{60, 30, 10}, {50, 30, 20}, {20, 40, 40}, {5, 35, 60}, {0, 30, 70}, {0, 20, 80},
                         {0, 10, 90},  {0, 20, 80},  {0, 40, 60}, {10, 40, 50}, {30, 40, 30}, {60, 30, 10}};
  for (int m = 1; m <= 12; ++m) {
    IdojarasHonap& t = k.IdojarasTabla[m];
    t.EgTabla[1] = 40;
    t.EgTabla[2] = 30;
    t.EgTabla[3] = 20;
    t.EgTabla[4] = 10;
    for (int i = 1; i <= 3; ++i) t.HoTabla[i] = ho[m - 1][i - 1];
  }
  Tabla<std::array<int, 4>, 1, 12> homerseklet{};
  Tabla<std::array<int, 5>, 1, 12> eg{};
  int fagyosHo = 0;
  int esoFagyban = 0;
  const int evek = 200;
  k.Most = {1848, 1, 1};
  // Runs 200 years of 48 weeks, counting each week's temperature and sky under the month it fell
  // in, and moves the calendar forward with HetElore.
  for (int het = 0; het < evek * 48; ++het) {
    IdojarasSorsol(*j, 1);
    homerseklet[k.Most.Honap][static_cast<std::size_t>(k.Homerseklet)] += 1;
    eg[k.Most.Honap][static_cast<std::size_t>(k.Idojaras)] += 1;
    // Snow outside frost and rain in frost must never occur.
    if (k.Idojaras == 4 && k.Homerseklet != 1) ++fagyosHo;
    if (k.Idojaras == 3 && k.Homerseklet == 1) ++esoFagyban;
    k.Most = HetElore(k.Most);
  }
  EXPECT_EQ(fagyosHo, 0);
  EXPECT_EQ(esoFagyban, 0);
  // Four weeks a month over 200 years give 800 draws per month. January's {60, 30, 10}, for
  // example, should give frost 0.59 and mild 0.30 of the time.
  const double n = evek * 4;
  for (int m = 1; m <= 12; ++m) {
    // d < t1 on a 1..100 roll: t1 - 1 chances in a hundred; the last state takes the 100.
    const double v1 = std::max(0, ho[m - 1][0] - 1) / 100.0;
    // The bands are cumulative: mild needs a roll below t1 + t2. With t1 = 0 the mild band of {0,
    // 30, 70} is rolls 1..29, that is 29 chances; otherwise the mild band holds exactly t2.
    const double v2 = (ho[m - 1][0] == 0 ? ho[m - 1][1] - 1 : ho[m - 1][1]) / 100.0;
    EXPECT_NEAR(homerseklet[m][1] / n, v1, 0.06) << "month " << m;
    EXPECT_NEAR(homerseklet[m][2] / n, v2, 0.06) << "month " << m;
    if (ho[m - 1][0] == 0) {
      // Never frost: snow (rolls 90..100) is redrawn, so sky 1 (rolls 1..39) and sky 3
      // (70..89) share the 89 rolls left.
      EXPECT_EQ(eg[m][4], 0);
      EXPECT_NEAR(eg[m][1] / n, 39.0 / 89.0, 0.06) << "month " << m;
      EXPECT_NEAR(eg[m][3] / n, 20.0 / 89.0, 0.06) << "month " << m;
    }
  }
}

}  // namespace
}  // namespace kel
