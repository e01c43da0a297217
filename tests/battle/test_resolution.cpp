/*
 * Tests battle resolution: size and round counts, who stands in the front line each round, the
 * verdict from morale balances, pursuit chances, hits, morale tests, withdrawal before the first
 * round, how regiment names pass through translation, and that a repeated attack replays
 * identically. Most tests build small corps with CsataHadtest, then gather them with Elokeszit, or
 * with CsataTorles and hand-set sides, and call one resolution step. RogzitoKepernyo collects the
 * lines the battle writes so tests can search them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/army/regiment.h"
#include "game/battle/resolution.h"
#include "game/battle/setup.h"
#include "game/state/invariants.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"
#include "tests/battle/battle_fixture.h"

namespace kel {
namespace {

using teszt::CsataHadtest;
using teszt::Elokeszit;
using teszt::EzredLeiras;
using teszt::UresKampany;

const Hex kHely{12, 12};

// nA and nD are the regiment counts of the attacker and defender, all type 1 unless agyuk turns
// the last one on each side into type 11.
struct MeretEset {
  int nA, nD;
  bool agyuk;  // a battery of 8 guns on both sides
  int meret, maxKor, tuzKorok, parbaj;
  const char* szo;
};

class CsataMeret : public ::testing::TestWithParam<MeretEset> {};

TEST_P(CsataMeret, SizeAndRoundCountsFollowRegimentsAndGuns) {
  const MeretEset e = GetParam();
  auto j = UresKampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  std::vector<EzredLeiras> ta(static_cast<std::size_t>(e.nA), EzredLeiras{1});
  std::vector<EzredLeiras> ve(static_cast<std::size_t>(e.nD), EzredLeiras{1});
  if (e.agyuk) {
    ta.back() = EzredLeiras{11};
    ve.back() = EzredLeiras{11};
  }
  const Hex cel = Neighbour(kHely, 4);
  const int a = CsataHadtest(*j, 1, kHely, ta);
  CsataHadtest(*j, 2, cel, ve, 3);
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  // With Naplo on, the battle writes its lines, including the "csata [0] <size word>" line the
  // test searches for.
  k.Csata.Naplo = true;
  CsataFo(*j, 1, a, cel);
  EXPECT_EQ(k.Csata.CsataMeret, e.meret);
  EXPECT_EQ(k.Csata.CsataErtek, e.meret == 2 ? k.CsataPont : e.meret == 1 ? k.UtkozetPont : 0);
  EXPECT_EQ(k.Csata.MaxKor, e.maxKor);
  EXPECT_EQ(k.Csata.TuzKorok, e.tuzKorok);
  EXPECT_EQ(k.Csata.TuzersegiParbaj, e.parbaj);
  // The round counter may not pass maxKor, or 2 when maxKor is smaller.
  EXPECT_LE(k.Csata.CsataKor, std::max(e.maxKor, 2));
  const std::string sor = std::string("csata [0] ") + e.szo;
  EXPECT_NE(std::find(kep.sorok.begin(), kep.sorok.end(), sor), kep.sorok.end()) << sor;
}

INSTANTIATE_TEST_SUITE_P(Esetek, CsataMeret,
                         ::testing::Values(MeretEset{9, 12, false, 2, 4, 3, 0, "Csata"},
                                           MeretEset{10, 10, false, 1, 4, 3, 0, "Ütközet"},
                                           MeretEset{8, 13, false, 1, 4, 3, 0, "Ütközet"},
                                           MeretEset{1, 5, false, 0, 4, 3, 0, "Csetepaté"},
                                           MeretEset{2, 2, false, 1, 3, 2, 0, "Ütközet"},
                                           MeretEset{4, 4, true, 1, 5, 4, 1, "Ütközet"},
                                           MeretEset{2, 4, true, 1, 5, 4, 1, "Ütközet"}));

TEST(Arcvonal, AnArtilleryDuelKeepsInfantryOutOfTheFirstRound) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 2);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}, {11}, {4}});
  CsataHadtest(*j, 2, cel, {{1}, {1}, {11}}, 3);
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  auto& cs = k.Csata;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  // The duel is switched on by hand, so Arcvonal is tested apart from how CsataFo decides on it.
  cs.TuzersegiParbaj = 1;
  cs.TuzKorok = 4;
  auto arcvonalban = [&](int fegyvernem) {
    int n = 0;
    for (int i = 1; i <= cs.TamadoSereg.EzredSzam; ++i) {
      const Ezred& e = k.EZ(1, cs.TamadoSereg.EzredLista[i]);
      n += e.Arcvonalban && e.Fegyvernem == fegyvernem;
    }
    return n;
  };
  // In round 1 of a duel only the battery may stand in the front line, yet the total strength must
  // still be at least 1. In round 2 infantry join the front line.
  Arcvonal(*j, cs.TamadoSereg, 1, 1);
  EXPECT_EQ(arcvonalban(kGyalog), 0);
  EXPECT_EQ(arcvonalban(kTuzer), 1);
  EXPECT_GE(cs.TamadoSereg.Osszutoero, 1);
  Arcvonal(*j, cs.TamadoSereg, 1, 2);
  EXPECT_GE(arcvonalban(kGyalog), 1);
}

TEST(Arcvonal, RegimentsThatGaveWayStandOnlyInThePursuitRound) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex cel = Neighbour(kHely, 2);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
  CsataHadtest(*j, 2, cel, {{1}}, 3);
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  auto& cs = k.Csata;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  // Regiments with CsataAllapot 2 and 3 stay out of the front line in round 2. Infantry strength
  // is then 0, but the total strength is kept at 1.
  k.EZ(1, cs.TamadoSereg.EzredLista[1]).CsataAllapot = 2;
  k.EZ(1, cs.TamadoSereg.EzredLista[2]).CsataAllapot = 3;
  Arcvonal(*j, cs.TamadoSereg, 1, 2);
  EXPECT_FALSE(k.EZ(1, cs.TamadoSereg.EzredLista[1]).Arcvonalban);
  EXPECT_FALSE(k.EZ(1, cs.TamadoSereg.EzredLista[2]).Arcvonalban);
  EXPECT_EQ(cs.TamadoSereg.Gyalogsag, 0);
  EXPECT_EQ(cs.TamadoSereg.Osszutoero, 1);
  cs.Uldozes = true;
  // Once Uldozes is set, the same regiments stand again, and their infantry counts in full.
  Arcvonal(*j, cs.TamadoSereg, 1, 2);
  EXPECT_EQ(cs.TamadoSereg.Gyalogsag, 4000);
  EXPECT_TRUE(k.EZ(1, cs.TamadoSereg.EzredLista[1]).Arcvonalban || k.EZ(1, cs.TamadoSereg.EzredLista[2]).Arcvonalban);
}

struct IteletEset {
  int mv1, mv2, tamado, megtort;
  int gyoztes;
  bool dontetlen;
  int ujMv1, ujMv2;
};

class CsataItelet : public ::testing::TestWithParam<IteletEset> {};

TEST_P(CsataItelet, MoraleBalancesDecide) {
  const IteletEset e = GetParam();
  // Tabla<int, 1, 2> is indexed by side number, 1 and 2.
  Tabla<int, 1, 2> mv{};
  mv[1] = e.mv1;
  mv[2] = e.mv2;
  bool dontetlen = true;
  // CsataItelet gets the balances by reference and may change them, and it sets dontetlen. For
  // example, 0 against 0 becomes -1 against -1, with winner 2 and a draw.
  EXPECT_EQ(kel::CsataItelet(mv, e.tamado, e.megtort, dontetlen), e.gyoztes);
  EXPECT_EQ(dontetlen, e.dontetlen);
  EXPECT_EQ(mv[1], e.ujMv1);
  EXPECT_EQ(mv[2], e.ujMv2);
}

INSTANTIATE_TEST_SUITE_P(Esetek, CsataItelet,
                         ::testing::Values(IteletEset{5, 3, 1, 0, 2, true, 5, 3},       // Q -1/-3, difference 2
                                           IteletEset{-10, -2, 1, 0, 2, false, -10, -2},  // ratio 5
                                           IteletEset{-2, -10, 1, 0, 1, false, -2, -10},
                                           IteletEset{-10, -2, 2, 0, 2, false, -10, -2},
                                           IteletEset{0, 0, 1, 0, 2, true, -1, -1},
                                           IteletEset{-9, -10, 1, 0, 2, true, -9, -10},     // ratio 0.9
                                           IteletEset{-10, -2, 1, 2, 1, false, -10, -2},  // side 2 broke off
                                           IteletEset{6, 0, 2, 0, 1, false, 6, 0}));       // Q -1/-7

TEST(UldozesEsely, NoPursuitOfAnAllCavalryOrAnEmptyLoser) {
  auto j = UresKampany();
  auto& k = j->k;
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {4}});
  const Hex cel = Neighbour(kHely, 1);
  CsataHadtest(*j, 2, cel, {{4}, {4}}, 3);
  ASSERT_GE(Elokeszit(*j, 1, a, cel), 0);
  auto& cs = k.Csata;
  CsataElokeszites(*j, cs.TamadoSereg, cs.VedoSereg);
  cs.Gyoztes = 1;
  cs.Vesztes = 2;
  // A loser of two type 4 regiments, as gathered, gives a pursuit chance of 0.
  EXPECT_EQ(UldozesEsely(k, cs.TamadoSereg, cs.VedoSereg), 0);
  // The same loser counted as foot soldiers is pursued.
  Hadtest L = cs.VedoSereg;
  L.NincsMozgas0 = 0;
  const int p = UldozesEsely(k, cs.TamadoSereg, L);
  EXPECT_GT(p, 0);
  // A cavalry advantage for side 1 must raise the chance above p.
  cs.LovassagiFoleny[1] = 1;
  EXPECT_GT(UldozesEsely(k, cs.TamadoSereg, L), p);
  for (int i = 1; i <= L.EzredSzam; ++i) k.EZ(2, L.EzredLista[i]).Letszam = 0;
  EXPECT_EQ(UldozesEsely(k, cs.TamadoSereg, L), 0);
}

TEST(Talalat, LossesStayWithinStrengthAndAGarrisonKeepsAGun) {
  auto j = UresKampany();
  auto& k = j->k;
  const int a = CsataHadtest(*j, 1, kHely, {{15}, {15}, {3}});
  // The garrison's battery has a strength of 1, and its infantry 100 men.
  const int g = CsataHadtest(*j, 2, kHely, {{14, 10}, {1, 5}}, 3);  // one gun, 100 men
  k.HT(2, g).Helyorseg = 1;
  HadtestFrissit(*j, 2, g);
  auto& cs = k.Csata;
  CsataTorles(*j);
  cs.TamadoOldal = 1;
  cs.VedoOldal = 2;
  auto tipusu = [&](int tipus) {
    for (int i = 1; i <= k.HT(2, g).EzredSzam; ++i) {
      if (k.EZ(2, k.HT(2, g).EzredLista[i]).Tipus == tipus) return k.HT(2, g).EzredLista[i];
    }
    return 0;
  };
  const int uteg = tipusu(14);
  const int gyalog = tipusu(1);
  ASSERT_EQ(k.EZ(2, uteg).Tipus, 14);
  ASSERT_EQ(k.EZ(2, uteg).Letszam, 1);
  // Two hundred rounds of hits are far more than the infantry can take. The battery must still
  // keep its last gun, and losses must never drive strength or morale below 0.
  for (int i = 0; i < 200; ++i) {
    const Hadtest& h = k.HT(1, a);
    for (int n = 1; n <= h.EzredSzam; ++n) {
      k.EZ(1, h.EzredLista[n]).Harcertek = 300;
      const int x = h.EzredLista[n];
      Talalat(*j, 1, x, uteg);
      if (k.EZ(2, gyalog).Letszam > 0) Talalat(*j, 1, x, gyalog);
      EXPECT_GE(k.EZ(2, gyalog).Letszam, 0);
      EXPECT_GE(k.EZ(2, gyalog).Moral, 0);
    }
  }
  EXPECT_EQ(k.EZ(2, uteg).Letszam, 1);
  EXPECT_EQ(k.EZ(2, gyalog).Letszam, 0);
  // Wiped-out infantry gets CsataAllapot 7, and both loss tables record exactly the 100 men, while
  // type 14 records none.
  EXPECT_EQ(k.EZ(2, gyalog).CsataAllapot, 7);
  EXPECT_EQ(cs.CsataVeszteseg[2][2], 100);
  EXPECT_EQ(cs.TipusVeszteseg[2][1], 100);
  EXPECT_EQ(cs.TipusVeszteseg[2][14], 0);
}

TEST(MoralProba, EveryMarkedTestOfAStormDefenderFallsBack) {
  auto j = UresKampany();
  auto& k = j->k;
  const int g = CsataHadtest(*j, 2, kHely, {{1}}, 3);
  auto& cs = k.Csata;
  CsataTorles(*j);
  cs.TamadoOldal = 1;
  cs.VedoOldal = 2;
  cs.CsataTipus = kRohamCsata;
  const int r = k.HT(2, g).EzredLista[1];
  // In a storm battle a marked test of the defender returns 2 at any morale and sets CsataAllapot
  // 2; each morale is tried 20 times to rule out chance.
  for (int moral : {0, 30, 70, 100}) {
    for (int i = 0; i < 20; ++i) {
      k.EZ(2, r).Moral = moral;
      EXPECT_EQ(MoralProba(*j, 2, r, true), 2);
      EXPECT_EQ(k.EZ(2, r).CsataAllapot, 2);
    }
  }
  cs.CsataTipus = kMezeiCsata;
  // The field case reads the defender's army from VedoSereg, so the corps is copied in before
  // testing.
  cs.VedoSereg = k.HT(2, g);
  // In the field a full-morale veteran mostly holds.
  k.EZ(2, r).Moral = 100;
  k.EZ(2, r).Tapasztalat = 100;
  int tart = 0;
  // A regiment that holds returns 1; more than 40 of 50 tests must hold.
  for (int i = 0; i < 50; ++i) tart += MoralProba(*j, 2, r, false) == 1;
  EXPECT_GT(tart, 40);
}

TEST(MoralProba, FleeingCostsMoraleAndCounts) {
  auto j = UresKampany();
  auto& k = j->k;
  const int h = CsataHadtest(*j, 1, kHely, {{6}});
  auto& cs = k.Csata;
  CsataTorles(*j);
  cs.TamadoOldal = 1;
  cs.VedoOldal = 2;
  cs.TamadoSereg = k.HT(1, h);
  const int r = k.HT(1, h).EzredLista[1];
  int futott = 0;
  for (int i = 0; i < 30; ++i) {
    // Morale and experience are reset before each test, since a failed test lowers morale.
    k.EZ(1, r).Moral = 0;
    k.EZ(1, r).Tapasztalat = 0;
    const int e = MoralProba(*j, 1, r, true);
    EXPECT_NE(e, 1);  // morale 0 never holds
    futott += e == 3;
  }
  // Every result of 3 must be counted in MegfutottEzredek for side 1, and the morale change for
  // the side must end negative.
  EXPECT_EQ(cs.MegfutottEzredek[1], futott);
  EXPECT_LT(cs.MoralValtozas[1], 0);
}

TEST(HarciKedv, TheWinnerOfAClashGainsThreeOrSix) {
  auto j = UresKampany();
  auto& k = j->k;
  const int h = CsataHadtest(*j, 1, kHely, {{1}});
  CsataTorles(*j);
  const int r = k.HT(1, h).EzredLista[1];
  k.EZ(1, r).Moral = 50;
  // Result 2 adds 3 and result 3 adds 6, so 50 becomes 53 and then 59. MoralValtozas adds up both
  // gains to 9, and morale is capped at 100: 98 + 6 gives 100.
  HarciKedv(*j, 1, r, 2);
  EXPECT_EQ(k.EZ(1, r).Moral, 53);
  HarciKedv(*j, 1, r, 3);
  EXPECT_EQ(k.EZ(1, r).Moral, 59);
  EXPECT_EQ(k.Csata.MoralValtozas[1], 9);
  k.EZ(1, r).Moral = 98;
  HarciKedv(*j, 1, r, 3);
  EXPECT_EQ(k.EZ(1, r).Moral, 100);
}

TEST(Visszavonulas, GarrisonsStormDefendersAndFoesOfHorseOrGunsNeverBreakOff) {
  auto j = UresKampany();
  auto& k = j->k;
  auto& cs = k.Csata;
  CsataTorles(*j);
  cs.TamadoOldal = 1;
  cs.VedoOldal = 2;
  Hadtest sajat, ellen;
  sajat.Formacio = 6;
  sajat.Taktika = 1;
  sajat.AtlagMaxMozgaspont = 50;
  sajat.NincsMozgas0 = sajat.NincsMozgas1 = sajat.CsakTuzer = 0;
  ellen.Formacio = 2;
  ellen.AtlagMaxMozgaspont = 0;
  ellen.NincsMozgas0 = ellen.NincsMozgas1 = ellen.CsakTuzer = 0;
  // The baseline breaks off. Each change below is made alone and undone before the next, so each
  // one by itself must block the withdrawal.
  EXPECT_TRUE(Visszavonulas(*j, false, 2, 0, sajat, ellen));
  cs.CsataTipus = kRohamCsata;
  EXPECT_FALSE(Visszavonulas(*j, false, 2, 0, sajat, ellen));
  cs.CsataTipus = kMezeiCsata;
  sajat.Helyorseg = 1;
  EXPECT_FALSE(Visszavonulas(*j, false, 2, 0, sajat, ellen));
  sajat.Helyorseg = 0;
  ellen.NincsMozgas0 = 1;  // all cavalry
  EXPECT_FALSE(Visszavonulas(*j, false, 2, 0, sajat, ellen));
  ellen.NincsMozgas0 = 0;
  ellen.CsakTuzer = 1;
  EXPECT_FALSE(Visszavonulas(*j, false, 2, 0, sajat, ellen));
}

TEST(CsataFo, ADefenderReadyToWithdrawLeavesBeforeTheFirstRound) {
  auto j = UresKampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  // Formation 2 is the attacker's formation, so a march percentage of 0 leaves the attackers no
  // way to follow.
  k.Formaciok[2].MenetSzazalek = 0;  // the attackers cannot follow at all
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}}, 2);
  const int v = CsataHadtest(*j, 2, kHely, {{1}, {1}}, 6);
  k.HT(2, v).Taktika = 1;
  auto& cs = k.Csata;
  CsataTorles(*j);
  cs.TamadoOldal = 1;
  cs.VedoOldal = 2;
  VedoGyujtes(*j, 2, kHely, cs.VedoSereg);
  TamadoGyujtes(*j, 1, a, kHely, cs.TamadoSereg);
  ASSERT_EQ(cs.VedoSereg.Formacio, 6);
  ASSERT_EQ(cs.VedoSereg.Taktika, 1);
  cs.Naplo = true;
  // CsataFo returns 1 without fighting a single round. The loser copy holds the defender's two
  // regiments, the withdrawal line names its general, and no line may contain "megszerzi".
  EXPECT_EQ(CsataFo(*j, 1, a, kHely), 1);
  EXPECT_EQ(cs.CsataKor, 0);
  EXPECT_FALSE(cs.Szetvert);
  EXPECT_FALSE(cs.Dontetlen);
  EXPECT_EQ(cs.VesztesMasolat.EzredSzam, 2);
  const std::string visszavonul = "csata [2] " + k.TB(2, k.HT(2, v).Tabornok).Vezeteknev + " visszavonul";
  EXPECT_NE(std::find(kep.sorok.begin(), kep.sorok.end(), visszavonul), kep.sorok.end());
  for (const auto& s : kep.sorok) EXPECT_EQ(s.find("megszerzi"), std::string::npos) << s;
}

TEST(EzredNevFormak, NameIsOneParameterWithClassAndTypeTranslatedApart) {
  auto j = UresKampany();
  auto& k = j->k;
  const int h = CsataHadtest(*j, 1, kHely, {{2}, {1}});
  for (int i : {1, 2}) {
    const int ri = k.HT(1, h).EzredLista[i];
    const Ezred& e = k.EZ(1, ri);
    // The whole regiment name is one sentence parameter, so templates insert it without gluing
    // text to it.
    const Mondat nev = EzredNevMondat(k, 1, ri);
    // Hungarian: the name the rest of the game shows, with nothing glued to it.
    EXPECT_EQ(Magyarul(nev), EzredNev(k, 1, ri));
    const Mondat sor("{egyseg} rohamot indít {cel} ellen.", {{"egyseg", nev}, {"cel", nev}});
    EXPECT_EQ(Magyarul(sor), EzredNev(k, 1, ri) + " rohamot indít " + EzredNev(k, 1, ri) + " ellen.");
    // Each word of the name goes through the translator by itself; the serial does not.
    const std::string osztaly = k.NemzetisegNev[e.Nemzetiseg], tipus = k.EzredTipusok[e.Tipus].Nev;
    // The translator maps the class word and the type word each on its own, and returns every
    // other string unchanged; the serial number stays in digits.
    const Fordito fordito = [&](const std::string& s) {
      if (s == osztaly) return std::string("CLASS");
      if (s == tipus) return std::string("TYPE");
      if (s == "{egyseg} rohamot indít {cel} ellen.") return std::string("{egyseg} charge {cel}.");
      return s;
    };
    const std::string angol = std::to_string(e.Sorszam) + ". CLASS TYPE";
    EXPECT_EQ(Kitolt(sor, fordito), angol + " charge " + angol + ".");
  }
}

// Two campaigns built alike fight the same battle, line for line.
std::unique_ptr<Jatek> Hadjarat(RogzitoKepernyo& kep, int& a, Hex& cel) {
  auto j = UresKampany();
  j->kepernyo = &kep;
  cel = Neighbour(kHely, 0);
  a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {10}, {4}, {4}, {11}, {12}, {9}, {5}, {2}});
  CsataHadtest(*j, 1, Neighbour(cel, 1), {{4}, {9}}, 4);
  CsataHadtest(*j, 2, cel, {{1}, {1}, {1}, {3}, {11}, {15}, {5}, {8}, {6}}, 3);
  return j;
}

TEST(CsataDeterminizmus, TheSameAttackGivesTheSameBattleOnASecondCampaign) {
  RogzitoKepernyo kep1, kep2;
  int a1 = 0, a2 = 0;
  Hex cel1, cel2;
  auto j1 = Hadjarat(kep1, a1, cel1);
  auto j2 = Hadjarat(kep2, a2, cel2);
  // Both campaigns use a1 and cel1, which is valid because they were built identically. Each runs
  // the preparation, the chance replay and the attack in the same order.
  for (auto* j : {j1.get(), j2.get()}) {
    UtasitasVegrehajt(*j, {kTamadasElokeszites, cel1.x, cel1.y, 1, a1, 0});
    UtasitasVegrehajt(*j, {kEselyVisszajatszas, cel1.x, cel1.y, 1, a1, 0});
    UtasitasVegrehajt(*j, {kTamadas, cel1.x, cel1.y, 1, a1, 0});
  }
  int csataSorok = 0;
  for (const auto& s : kep1.sorok) csataSorok += s.rfind("csata", 0) == 0;
  EXPECT_GT(csataSorok, 20);
  // Identical log lines and identical state hashes show that both battles drew the same results.
  EXPECT_EQ(kep1.sorok, kep2.sorok);
  EXPECT_EQ(AllapotHash(j1->k, false), AllapotHash(j2->k, false));
  EXPECT_TRUE(Konzisztencia(j1->k).empty());
  // The log must contain a line with 66 dashes and a morale-change line for side 1.
  const std::string elvalaszto(66, '-');
  bool vanElvalaszto = false, vanMoral = false;
  for (const auto& s : kep1.sorok) {
    vanElvalaszto |= s.find(elvalaszto) != std::string::npos;
    vanMoral |= s.rfind("csata [1] Magyar morál változás: ", 0) == 0;
  }
  EXPECT_TRUE(vanElvalaszto);
  EXPECT_TRUE(vanMoral);
  EXPECT_EQ(j1->k.Csata.CsataTipus, 1);
  // After the attack, CsataTipus is back to 1 and the gathered attacker list is empty.
  EXPECT_EQ(j1->k.Csata.TamadoSereg.EzredSzam, 0);
}

}  // namespace
}  // namespace kel
