/*
 * Tests how a battle is set up: how the battle state is cleared, the general's performance draw,
 * the attack chance and its costs, flank attacks, the combined armies, overruns, supporting corps
 * and the battle commands. Each test builds its own empty campaign with UresKampany and places
 * corps with CsataHadtest, which returns the new corps' index. Elokeszit or CsataEselyTeszt fills
 * k.Csata with the two combined armies. CsataElokeszites then reads them and sets the battle flags
 * and values that the tests check. Command tests go through UtasitasLegalis and UtasitasVegrehajt,
 * as a player's order would.
 */
#include <gtest/gtest.h>

#include "game/army/corps.h"
#include "game/battle/orders.h"
#include "game/battle/resolution.h"
#include "game/battle/setup.h"
#include "game/core/numbers.h"
#include "game/turn/commands.h"
#include "tests/battle/battle_fixture.h"

namespace kel {
namespace {

using teszt::CsataHadtest;
using teszt::Elokeszit;
using teszt::EzredLeiras;
using teszt::TesztHadtest;
using teszt::TesztVaros;
using teszt::UresKampany;

// Most tests put the attacker on this hex and put targets on Neighbour(kHely, d) for directions 0
// to 5.
const Hex kHely{10, 10};

// Marks every regiment of both sides as having fought and sets battle status 3, then dirties four
// battle-state fields, so each reset done by CsataTorles can be seen.
TEST(CsataTorles, ClearsTheBattleFieldsOfEveryRegimentAndTheState) {
  auto j = UresKampany();
  auto& k = j->k;
  CsataHadtest(*j, 1, kHely, {{1}, {4}});
  CsataHadtest(*j, 2, Neighbour(kHely, 0), {{1}});
  for (int s = 1; s <= 2; ++s) {
    // Regiments are counted from 1 up to and including EzredSzamlalo.
    for (int r = 1; r <= k.Oldal[s].EzredSzamlalo; ++r) {
      Ezred& e = k.EZ(s, r);
      e.Arcvonalban = e.Harcolt = e.Cselekedett = 1;
      e.CsataAllapot = 3;
    }
  }
  k.Csata.CsataMeret = 2;
  k.Csata.MoralValtozas[1] = -7;
  k.Csata.HatbaTamadas = true;
  k.Csata.CelHex = kHely;
  CsataTorles(*j);
  EXPECT_EQ(k.Csata.CsataMeret, 1);
  EXPECT_EQ(k.Csata.MoralValtozas[1], 0);
  EXPECT_FALSE(k.Csata.HatbaTamadas);
  // A target hex of {-1, -1} stands for no target.
  EXPECT_EQ(k.Csata.CelHex, (Hex{-1, -1}));
  for (int s = 1; s <= 2; ++s) {
    for (int r = 1; r <= k.Oldal[s].EzredSzamlalo; ++r) {
      const Ezred& e = k.EZ(s, r);
      EXPECT_EQ(e.Arcvonalban + e.Harcolt + e.Cselekedett, 0);
      EXPECT_EQ(e.CsataAllapot, 1);
    }
  }
}

// The draw is random, so it is sampled 500 times; with ability 3 every result must fall in 3 − 5
// .. 3 + 5, that is −2 .. 8.
TEST(Teljesitmeny, StaysWithinFiveOfTheAbility) {
  auto j = UresKampany();
  for (int i = 0; i < 500; ++i) {
    const int t = Teljesitmeny(*j, 3);
    EXPECT_GE(t, -2);
    EXPECT_LE(t, 8);
  }
}

// The attacker and the defender share kHely, so there is no route and no edge to cross: the route
// cost is 0 and the total of 9 is the attack alone, even with a river on all six edges.
TEST(CsataEselyTeszt, AttackOutOfTheSameHexCostsTheAttackAloneWithoutRiver) {
  auto j = UresKampany();
  auto& k = j->k;
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {4}});
  CsataHadtest(*j, 2, kHely, {{1}});
  for (int d = 0; d < 6; ++d) k.HexRef(kHely).FolyoEl[static_cast<std::size_t>(d)] = 1;
  const int esely = CsataEselyTeszt(*j, 1, a, kHely, false, false);
  EXPECT_GE(esely, 0);
  EXPECT_EQ(k.Csata.UtKoltseg, 0);
  EXPECT_EQ(k.Csata.TamadasiOsszKoltseg, 9);
  EXPECT_EQ(k.Csata.TamadasiKoltsegSzoveg, "9");
  EXPECT_EQ(k.Csata.FolyoAtkeles, 0);
}

// folyo is the edge value written on both sides of the shared edge; folyok and duna are the
// campaign settings; vart is the FolyoAtkeles value the test expects.
struct FolyoEset {
  int folyo;
  int folyok;
  int duna;
  int vart;
};

class FolyoAtkeles : public ::testing::TestWithParam<FolyoEset> {};

TEST_P(FolyoAtkeles, FrozenWaterIsNoCrossing) {
  const FolyoEset e = GetParam();
  auto j = UresKampany();
  auto& k = j->k;
  k.Folyok = e.folyok;
  k.Duna = e.duna;
  const Hex cel = Neighbour(kHely, 1);
  k.HexRef(kHely).FolyoEl[1] = e.folyo;
  // The edge is stored on both hexes, under the opposite direction on the target, so a lookup from
  // either side finds the water.
  k.HexRef(cel).FolyoEl[static_cast<std::size_t>(Szembe(1))] = e.folyo;
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}});
  CsataHadtest(*j, 2, cel, {{1}});
  ASSERT_GE(CsataEselyTeszt(*j, 1, a, cel, false, false), 0);
  EXPECT_EQ(k.Csata.FolyoAtkeles, e.vart);
}

// A setting of 4 cancels only its own kind of water. Ordinary edge 1 counts as crossing 1, but as
// 0 with Folyok 4. Edge 2 counts as 2 and drops to 0 only with Duna 4, not with Folyok 4.
INSTANTIATE_TEST_SUITE_P(Esetek, FolyoAtkeles,
                         ::testing::Values(FolyoEset{0, 1, 1, 0}, FolyoEset{1, 1, 1, 1}, FolyoEset{1, 4, 1, 0},
                                           FolyoEset{2, 1, 1, 2}, FolyoEset{2, 1, 4, 0}, FolyoEset{2, 4, 1, 2}));

// Every refusal returns −1: a corps made only of type 11 regiments, the empty neighbour in
// direction 4, the distant hex {30, 30}, and an edge of value 3. Clearing the edge then makes the
// same attack pass, which shows that the water alone caused the last refusal.
TEST(CsataEselyTeszt, RefusesImpassableWaterAnAllArtilleryCorpsAndAnEmptyHex) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 2);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  const int tuzer = CsataHadtest(*j, 1, kHely, {{11}, {11}});
  CsataHadtest(*j, 2, cel, {{1}});
  EXPECT_EQ(CsataEselyTeszt(*j, 1, tuzer, cel, false, false), -1);
  EXPECT_EQ(CsataEselyTeszt(*j, 1, a, Neighbour(kHely, 4), false, false), -1);
  EXPECT_EQ(CsataEselyTeszt(*j, 1, a, Hex{30, 30}, false, false), -1);
  k.HexRef(kHely).FolyoEl[2] = 3;
  EXPECT_EQ(CsataEselyTeszt(*j, 1, a, cel, false, false), -1);
  k.HexRef(kHely).FolyoEl[2] = 0;
  EXPECT_GE(CsataEselyTeszt(*j, 1, a, cel, false, false), 0);
}

// Ten type 1 regiments against one weak regiment hit the 99 cap. A weak corps against a hex that
// also holds twelve type 10 regiments stays between 0 and 9.
TEST(CsataEselyTeszt, TheChanceIsCappedAt99AndNeverNegative) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 3);
  const int eros = CsataHadtest(*j, 1, kHely, std::vector<EzredLeiras>(10, EzredLeiras{1}));
  CsataHadtest(*j, 2, cel, {{6, 10}});
  EXPECT_EQ(CsataEselyTeszt(*j, 1, eros, cel, false, false), 99);
  const int gyenge = CsataHadtest(*j, 1, Neighbour(cel, 3), {{6, 10}});
  CsataHadtest(*j, 2, cel, std::vector<EzredLeiras>(12, EzredLeiras{10}));
  const int esely = CsataEselyTeszt(*j, 1, gyenge, cel, false, false);
  EXPECT_GE(esely, 0);
  EXPECT_LT(esely, 10);
  // The test leaves the regiments with their ordinary values.
  const Hadtest& h = k.HT(1, eros);
  // A copy taken by value, so the comparison after the second test sees the state from before it.
  const Ezred elotte = k.EZ(1, h.EzredLista[1]);
  CsataEselyTeszt(*j, 1, eros, cel, false, false);
  EXPECT_EQ(k.EZ(1, h.EzredLista[1]).Harcertek, elotte.Harcertek);
  EXPECT_EQ(k.EZ(1, h.EzredLista[1]).Tuzero, elotte.Tuzero);
}

// vedoIrany is added to the attacker's facing 1 modulo 6, sanc is the entrenchment level of the
// target hex, tipus is the battle type, and erod makes the target a fortress owned by side 2.
struct HatbaEset {
  const char* nev;
  int vedoIrany;  // relative to the attacker's facing
  int sanc;
  int tipus;
  bool erod;
  bool vart;
};

class HatbaTamadas : public ::testing::TestWithParam<HatbaEset> {};

TEST_P(HatbaTamadas, FacingsQualifyOnlyInTheOpenField) {
  const HatbaEset e = GetParam();
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 1);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}});
  const int v = CsataHadtest(*j, 2, cel, {{1}, {1}});
  if (e.erod) {
    TesztVaros(*j, 1, cel, 2, kVarosTipusErod);
    // Town 1 is set as side 2's fortress on the target hex with walls at 2.
    k.Varosok[1].Fal = k.Varosok[1].FalMax = 2;
  }
  k.HexRef(cel).Sanc = e.sanc;
  // The entrenchment belongs to side 2, the defender.
  k.HexRef(cel).SancOldal = 2;
  // For example, vedoIrany 5 gives (1 + 5) % 6 = 0, one step to the left of facing 1.
  k.HT(2, v).Irany = (1 + e.vedoIrany) % 6;
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  auto& cs = k.Csata;
  cs.CsataTipus = e.tipus;
  cs.TamadoSereg.Irany = 1;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  EXPECT_EQ(cs.HatbaTamadas, e.vart) << e.nev;
  cs.CsataTipus = kMezeiCsata;
}

// Only offsets 0, 1 and 5 count as a flank attack. Entrenchment, battle type 3 or a defender's
// fortress each cancel even the facing that qualifies.
INSTANTIATE_TEST_SUITE_P(Esetek, HatbaTamadas,
                         ::testing::Values(HatbaEset{"same facing", 0, 0, 1, false, true},
                                           HatbaEset{"one to the right", 1, 0, 1, false, true},
                                           HatbaEset{"one to the left", 5, 0, 1, false, true},
                                           HatbaEset{"facing the attack", 3, 0, 1, false, false},
                                           HatbaEset{"two to the right", 2, 0, 1, false, false},
                                           HatbaEset{"entrenched", 0, 1, 1, false, false},
                                           HatbaEset{"storm", 0, 0, 3, false, false},
                                           HatbaEset{"defender's fortress", 0, 0, 1, true, false}));

// The defender faces 4, straight at the attack from direction 1, so only the supporting corps can
// make the attack a flank attack. It does so only after it has joined and while its strength
// exceeds half the enemy's.
TEST(HatbaTamadas, ASupportingCorpsFacingCountsOnlyWhenItJoinedAndIsStrong) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 1);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}});
  const Hex masikHely = Neighbour(cel, 0);
  const int seg = CsataHadtest(*j, 1, masikHely, {{1}, {1}, {1}, {1}});
  const int v = CsataHadtest(*j, 2, cel, {{1}, {1}});
  k.HT(2, v).Irany = 4;  // faces the main attack (direction 1) head on
  k.HT(1, seg).Irany = 4;
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  auto& cs = k.Csata;
  cs.TamadoSereg.Irany = 1;
  cs.EllensegHexEro = HexTuzero(k, 2, cel, true);
  // The fields are, in order: corps, chance, its hex x and y, cost, and Csatlakozott, which is 0
  // here.
  cs.SegitoHadtestek[1] = SegitoHadtest{seg, 100, masikHely.x, masikHely.y, 5, 0};
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  EXPECT_FALSE(cs.HatbaTamadas);  // did not join
  cs.SegitoHadtestek[1].Csatlakozott = 1;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  EXPECT_TRUE(cs.HatbaTamadas);
  // At exactly half the enemy strength the flank attack no longer counts, so the comparison is
  // strict.
  cs.EllensegHexEro = k.HT(1, seg).Osszutoero * 2;  // no longer stronger than half the enemy
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  EXPECT_FALSE(cs.HatbaTamadas);
}

TEST(CsataEselyTeszt, TheCombinedRecordsAreRecomputedAsCorpsAre) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 1);
  // Each side gathers two corps whose regiments come in the wrong order: hussars first.
  const int a = CsataHadtest(*j, 1, kHely, {{4}, {4}});  // regiments 1, 2 of side 1
  const int seg = CsataHadtest(*j, 1, kHely, {{1}});      // 3
  CsataHadtest(*j, 2, cel, {{4}, {4}});                   // regiments 1, 2 of side 2
  CsataHadtest(*j, 2, cel, {{1}});                        // 3
  for (int s = 1; s <= 2; ++s) {
    // Regiment 3 of each side gets supply 40 and the hussars get 80, so the three values add up to
    // 200.
    for (int r = 1; r <= 3; ++r) k.EZ(s, r).Ellatmany = r == 3 ? 40 : 80;
    // Refreshes every corps so its totals include the new supplies before the armies are gathered.
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) HadtestFrissit(*j, s, h);
  }
  k.Csata.SegitoHadtestek[1] = SegitoHadtest{seg, 100, kHely.x, kHely.y, 0, 0};
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  for (const Hadtest* r : {&k.Csata.TamadoSereg, &k.Csata.VedoSereg}) {
    const int s = r == &k.Csata.TamadoSereg ? 1 : 2;
    ASSERT_EQ(r->EzredSzam, 3) << "side " << s;
    // Ordered by type, then by index: the infantry leads.
    EXPECT_EQ(r->EzredLista[1], 3) << "side " << s;
    EXPECT_EQ(r->EzredLista[2], 1) << "side " << s;
    EXPECT_EQ(r->EzredLista[3], 2) << "side " << s;
    // One supply over the whole list, weighted by size: round(200 / 300 x 100).
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(k.EZ(s, r->EzredLista[i]).Ellatmany, 67) << "side " << s;
    EXPECT_EQ(r->Ellatmany, 67) << "side " << s;
  }
}

// Nehezseg 1 overrides the defender's formation 3 and tactic 3 and gives formation 4 with tactic
// 2.
TEST(VedoGyujtes, OnTheEasiestLevelTheDefenderFightsInFormationFourWithTacticTwo) {
  auto j = UresKampany();
  auto& k = j->k;
  k.Nehezseg = 1;
  const Hex cel = Neighbour(kHely, 2);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  const int v = CsataHadtest(*j, 2, cel, {{1}}, 3);
  k.HT(2, v).Taktika = 3;  // as a scenario may leave it
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  EXPECT_EQ(k.Csata.VedoSereg.Formacio, 4);
  EXPECT_EQ(k.Csata.VedoSereg.Taktika, 2);
}

struct LerohanasEset {
  const char* nev;
  std::vector<EzredLeiras> tamado;
  std::vector<EzredLeiras> vedo;
  bool vart;
};

class Lerohanas : public ::testing::TestWithParam<LerohanasEset> {};

// The failure message prints both sides' average maximum movement points, to show the speed
// comparison behind each case.
TEST_P(Lerohanas, FastAttackersOverrunGunsOrAFarWeakerEnemy) {
  const LerohanasEset& e = GetParam();
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 5);
  const int a = CsataHadtest(*j, 1, kHely, e.tamado);
  const int v = CsataHadtest(*j, 2, cel, e.vedo, 3);
  k.HT(1, a).Irany = 5;  // face to face: no flank attack
  k.HT(2, v).Irany = Szembe(5);
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  auto& cs = k.Csata;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  EXPECT_EQ(cs.Lerohanas, e.vart) << e.nev << " " << cs.TamadoSereg.AtlagMaxMozgaspont << " vs "
                                  << cs.VedoSereg.AtlagMaxMozgaspont;
}

// Speed alone does not overrun an equal line, and slow infantry does not overrun guns; hussars
// overrun guns or a line far weaker than themselves.
INSTANTIATE_TEST_SUITE_P(Esetek, Lerohanas,
                         ::testing::Values(LerohanasEset{"hussars on guns", {{4}, {4}}, {{11}, {11}}, true},
                                           LerohanasEset{"hussars on a weak line", {{4}, {4}, {4}, {4}}, {{1, 10}}, true},
                                           LerohanasEset{"hussars on an equal line", {{4}}, {{1}, {1}}, false},
                                           LerohanasEset{"infantry on guns", {{1}, {1}}, {{11}, {11}}, false}));

// In a storm the defender's value is multiplied in three steps and rounded after each one. With
// base 10 and performance 4: 10.4 rounds to 10, then 25, then 50, not the 52 a single combined
// factor would give.
TEST(CsataElokeszites, StormOfAnEntrenchedHexRoundsEachDefenderStep) {
  auto j = UresKampany();
  auto& k = j->k;
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}});
  // The defender is in formation 3 on the shared hex, which side 2 has entrenched at level 2.
  const int v = CsataHadtest(*j, 2, kHely, {{1}}, 3);
  k.HexRef(kHely).Sanc = 2;
  k.HexRef(kHely).SancOldal = 2;
  ASSERT_GE(Elokeszit(*j, 1, a, kHely), 0);
  auto& cs = k.Csata;
  const Hadtest& D = cs.VedoSereg;
  ASSERT_EQ(D.EzredSzam, 1);
  const int alap = k.EZ(2, k.HT(2, v).EzredLista[1]).Harcertek;
  cs.CsataTipus = kRohamCsata;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  const int perf = cs.TabornokTeljesitmeny[2];
  const int h1 = Kerekit(static_cast<long double>(alap) * (perf + 100) / 100.0L);
  const int h2 = Kerekit(static_cast<long double>(h1) * 250 / 100.0L);
  const int h3 = Kerekit(static_cast<long double>(h2) * 200 / 100.0L);
  EXPECT_EQ(k.EZ(2, D.EzredLista[1]).Harcertek, h3);
  cs.CsataTipus = kMezeiCsata;
}

// A formation 4 corps in the attacker's hex joins with chance 100 at the attacker's route cost. A
// formation 2 corps beside the target gets a chance from its general and readiness. The formation
// 3 corps gets no slot, so slot 3 stays empty.
TEST(SegitokKivalasztasa, FormationFourBesideTheAttackerJoinsForCertainNeighboursByTheirReadiness) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 0);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  const int tarsa = CsataHadtest(*j, 1, kHely, {{4}}, 4);
  const Hex szomszed = Neighbour(cel, 1);
  const int masik = CsataHadtest(*j, 1, szomszed, {{4}}, 2);
  CsataHadtest(*j, 1, kHely, {{1}}, 3);  // wrong formation: skipped
  CsataHadtest(*j, 2, cel, {{1}});
  k.Csata.TamadasiOsszKoltseg = 0;
  SegitokKivalasztasa(*j, 1, a, cel);
  const auto& sh = k.Csata.SegitoHadtestek;
  EXPECT_EQ(sh[1].Hadtest, tarsa);
  EXPECT_EQ(sh[1].Esely, 100);
  EXPECT_EQ(sh[1].Koltseg, CsataUtKoltseg(*j, 1, a, kHely, cel));
  EXPECT_EQ(sh[2].Hadtest, masik);
  const int d = CsataUtKoltseg(*j, 1, masik, szomszed, cel) + 12;
  const Hadtest& m = k.HT(1, masik);
  // With integer arithmetic, for example Tamadas 5, Keszenlet 80 and d 20 give 5 × 60 / 10 = 30.
  EXPECT_EQ(sh[2].Esely, k.TB(1, m.Tabornok).Tamadas * (m.Keszenlet - d) / 10);
  EXPECT_EQ(sh[3].Hadtest, 0);

  // A storm takes no supporting corps.
  k.Csata.CsataTipus = kRohamCsata;
  SegitokKivalasztasa(*j, 1, a, cel);
  EXPECT_EQ(k.Csata.SegitoHadtestek[1].Hadtest, 0);
  k.Csata.CsataTipus = kMezeiCsata;
}

// UtasitasLegalis returns a reason when it refuses an order and none when it accepts it. Executing
// a refused attack throws UtasitasHiba.
TEST(CsataUtasitas, CommandsNameAPossibleAttackOrAreRefused) {
  auto j = UresKampany();
  auto& k = j->k;
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  // The fields are: kind, target x and y, side, corps, and an extra value, which for
  // kResztvevoElhagyas is the supporting slot to clear.
  const Utasitas ures{kTamadas, Neighbour(kHely, 2).x, Neighbour(kHely, 2).y, 1, a, 0};
  ASSERT_TRUE(UtasitasLegalis(k, ures).has_value());
  EXPECT_THROW(UtasitasVegrehajt(*j, ures), UtasitasHiba);
  const Utasitas messze{kTamadas, 40, 30, 1, a, 0};
  EXPECT_TRUE(UtasitasLegalis(k, messze).has_value());
  const Utasitas agyuzas{kAgyuzas, 0, 0, 1, a, 0};
  EXPECT_TRUE(UtasitasLegalis(k, agyuzas).has_value());
  CsataHadtest(*j, 2, Neighbour(kHely, 2), {{1}});
  EXPECT_FALSE(UtasitasLegalis(k, ures).has_value());
  const Utasitas roham{kRoham, Neighbour(kHely, 2).x, Neighbour(kHely, 2).y, 1, a, 0};
  EXPECT_TRUE(UtasitasLegalis(k, roham).has_value());

  // Executing kResztvevoElhagyas with slot 3 resets that slot to a default SegitoHadtest; slot 6
  // is refused.
  k.Csata.SegitoHadtestek[3] = SegitoHadtest{4, 50, 1, 1, 7, 0};
  UtasitasVegrehajt(*j, {kResztvevoElhagyas, 0, 0, 1, a, 3});
  EXPECT_EQ(k.Csata.SegitoHadtestek[3], SegitoHadtest{});
  EXPECT_TRUE(UtasitasLegalis(k, {kResztvevoElhagyas, 0, 0, 1, a, 6}).has_value());
}

// kCsataEsely leaves the chance in EselyEredmeny: 10 for the infantry attack and −1 for the
// artillery corps. The battle type is left at 1 afterwards.
TEST(CsataUtasitas, NetworkChanceQueryKeepsTheCostTestResult) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 2);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  const int tuzer = CsataHadtest(*j, 1, kHely, {{11}});
  CsataHadtest(*j, 2, cel, {{1}});
  UtasitasVegrehajt(*j, {kCsataEsely, cel.x, cel.y, 1, a, 0});
  EXPECT_EQ(k.Csata.EselyEredmeny, 10);
  UtasitasVegrehajt(*j, {kCsataEsely, cel.x, cel.y, 1, tuzer, 0});
  EXPECT_EQ(k.Csata.EselyEredmeny, -1);
  EXPECT_EQ(k.Csata.CsataTipus, 1);
}

TEST(CsataUtasitas, AnAttackTurnsTheAttackerButASupportingCorpsKeepsItsFacing) {
  auto j = UresKampany();
  auto& k = j->k;
  // The recording screen collects every printed line in kep.sorok, so the test can look for the
  // performance line of a fought battle and for the flank-attack message.
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  const Hex cel = Neighbour(kHely, 0);
  const Hex tuloldal = Neighbour(cel, 0);  // attacks toward direction 3
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}});
  const int seg = CsataHadtest(*j, 1, tuloldal, {{1}, {1}, {1}, {1}});
  const int v = CsataHadtest(*j, 2, cel, {{1}});
  k.HT(2, v).Irany = 3;    // faces the attacker: no flank attack from direction 0
  k.HT(1, seg).Irany = 0;  // its back to the enemy: no flank attack either; turned to 3 it would be one
  k.Csata.SegitoHadtestek[1] = SegitoHadtest{seg, 100, tuloldal.x, tuloldal.y, CsataUtKoltseg(*j, 1, seg, tuloldal, cel), 0};
  UtasitasVegrehajt(*j, {kTamadas, cel.x, cel.y, 1, a, 0});
  bool csata = false, hatba = false;
  for (const std::string& s : kep.sorok) {
    csata |= s.find("teljesítmény") != std::string::npos;
    hatba |= s.find("Hátba támadás!") != std::string::npos;
  }
  ASSERT_TRUE(csata);
  EXPECT_FALSE(hatba);
}

// A command channel that stores each command sent to it instead of passing it on.
struct Felvevo : UtasitasCsatorna {
  std::vector<Utasitas> utasitasok;
  void Kuld(const Utasitas& u) override { utasitasok.push_back(u); }
};

// In an email game, a chance query on your own turn records exactly one replay command with extra
// value 1. Dispatching that record adds one more entry, and a query on side 2's turn adds none.
TEST(CsataEselyTeszt, AnEmailTurnRecordsTheQuerySoTheReplayDrawsAlike) {
  auto j = UresKampany();
  auto& k = j->k;
  Felvevo naplo;
  j->emailNaplo = &naplo;
  k.EmailJatek = 1;
  const Hex cel = Neighbour(kHely, 2);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  CsataHadtest(*j, 2, cel, {{1}});
  CsataEselyTeszt(*j, 1, a, cel, true);
  ASSERT_EQ(naplo.utasitasok.size(), 1u);
  EXPECT_EQ(naplo.utasitasok[0], (Utasitas{kEselyVisszajatszas, cel.x, cel.y, 1, a, 1}));
  // Through the dispatcher the record is written once, by the dispatcher.
  UtasitasVegrehajt(*j, naplo.utasitasok[0]);
  EXPECT_EQ(naplo.utasitasok.size(), 2u);
  // The other side's turn is a replay: nothing is recorded.
  k.SorosOldal = 2;
  CsataEselyTeszt(*j, 1, a, cel, true);
  EXPECT_EQ(naplo.utasitasok.size(), 2u);
}

}  // namespace
}  // namespace kel
