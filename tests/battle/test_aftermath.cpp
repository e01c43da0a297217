/*
 * Tests what follows a decided battle: the experience increment table, sorting a corps' regiment
 * list, the surrender score, the retreat of a beaten corps, forming batteries from captured guns,
 * and the whole CsataUtan pass. Dontes writes by hand the battle record CsataFo would leave, so
 * CsataUtan runs on a known outcome. Each whole-pass test ends by requiring Konzisztencia to
 * report no fault.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/battle/aftermath.h"
#include "game/battle/setup.h"
#include "game/state/invariants.h"
#include "tests/battle/battle_fixture.h"

namespace kel {
namespace {

using teszt::CsataHadtest;
using teszt::EzredLeiras;
using teszt::TesztVaros;
using teszt::UresKampany;

const Hex kHely{20, 15};

TEST(TapasztalatiNovekmeny, FallsWithExperience) {
  // Each boundary is checked from both sides. The increment is a step function: 49 still gives 80
  // but 50 gives 45, and from 90 upward it is 1.
  const std::pair<int, int> esetek[] = {{0, 80}, {49, 80}, {50, 45}, {59, 45}, {60, 35}, {70, 25},
                                        {79, 25}, {80, 15}, {89, 15}, {90, 1},  {100, 1}};
  for (auto [t, v] : esetek) EXPECT_EQ(TapasztalatiNovekmeny(t), v) << t;
}

TEST(EzredListaCsokkeno, OrdersTheListByIndexHighestFirst) {
  Hadtest h;
  h.EzredSzam = 5;
  const int lista[] = {3, 7, 1, 5, 2};
  for (int i = 0; i < 5; ++i) h.EzredLista[i + 1] = lista[i];
  // Only positions 1..EzredSzam are sorted, highest index first; position 6 lies past the count
  // and must keep 99.
  h.EzredLista[6] = 99;  // beyond the count: untouched
  EzredListaCsokkeno(h);
  const int vart[] = {7, 5, 3, 2, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h.EzredLista[i + 1], vart[i]);
  EXPECT_EQ(h.EzredLista[6], 99);
}

struct MegadasEset {
  const char* nev;
  int nemzetiseg, tipus, keszenlet, ellatmany, moral, letszam;
  bool lerohanas, gepKonnyu;
  int vart;
};

class MegadasPontok : public ::testing::TestWithParam<MegadasEset> {};

// The winner fields 20000 infantry against the loser's 1000. Side 2 is set as the loser, so the
// score is taken for a regiment of that side.
TEST_P(MegadasPontok, ScoreAddsUpTheReasonsToSurrender) {
  const MegadasEset e = GetParam();
  auto j = UresKampany();
  auto& k = j->k;
  k.Csata.Vesztes = 2;
  k.Csata.Lerohanas = e.lerohanas;
  // Makes the loser a computer player on difficulty 1, which the "easy computer" case expects to
  // add 10.
  if (e.gepKonnyu) {
    k.Oldal[2].JatekosTipus = kGepiJatekos;
    k.Nehezseg = 1;
  }
  Ezred r;
  r.Nemzetiseg = e.nemzetiseg;
  r.Tipus = e.tipus;
  r.Keszenlet = e.keszenlet;
  r.Ellatmany = e.ellatmany;
  r.Moral = e.moral;
  r.Letszam = e.letszam;
  Hadtest W, L;
  W.Gyalogsag = 20000;
  L.Gyalogsag = 1000;
  L.CsakTuzer = 0;
  EXPECT_EQ(MegadasPont(k, r, W, L), e.vart) << e.nev;
}

INSTANTIATE_TEST_SUITE_P(Esetek, MegadasPontok,
                         ::testing::Values(MegadasEset{"fresh", 1, 1, 90, 80, 70, 1000, false, false, 0},
                                           MegadasEset{"insurgents", 7, 1, 90, 80, 70, 1000, false, false, 100},
                                           MegadasEset{"worn out", 1, 1, 20, 10, 20, 1000, false, false, 10 + 20 + 20},
                                           MegadasEset{"destroyed", 1, 1, 90, 80, 70, 0, false, false, 1000},
                                           MegadasEset{"overrun", 1, 1, 90, 80, 70, 1000, true, false, 20},
                                           MegadasEset{"levy before a host", 1, 6, 90, 80, 70, 1000, false, false, 20},
                                           MegadasEset{"easy computer", 1, 1, 90, 80, 70, 1000, false, true, 10}));

// The state CsataFo leaves behind, set by hand: side 1 attacked from `honnan` into kHely.
void Dontes(Jatek& j, int a, int gyoztes, bool dontetlen, int tipus, int meret, Hex honnan) {
  auto& k = j.k;
  auto& cs = k.Csata;
  cs.CsataTipus = tipus;
  cs.TamadoOldal = 1;
  cs.VedoOldal = 2;
  cs.CelHex = kHely;
  cs.KiinduloHex = honnan;
  // Type 3 costs 15 and every other type 9. The draw test expects the attacker to lose exactly
  // that cost of movement.
  cs.TamadasKoltseg = tipus == 3 ? 15 : 9;
  TamadoGyujtes(j, 1, a, kHely, cs.TamadoSereg);
  VedoGyujtes(j, 2, kHely, cs.VedoSereg);
  cs.Gyoztes = gyoztes;
  cs.Vesztes = MasOldal(gyoztes);
  cs.Dontetlen = dontetlen;
  cs.CsataMeret = meret;
  // Battle size 2 is worth CsataPont, size 1 UtkozetPont, and anything else 0.
  cs.CsataErtek = meret == 2 ? k.CsataPont : meret == 1 ? k.UtkozetPont : 0;
  // The winner and loser copies are taken after both armies are gathered, so they hold the
  // gathered lists.
  cs.GyoztesMasolat = gyoztes == 1 ? cs.TamadoSereg : cs.VedoSereg;
  cs.VesztesMasolat = gyoztes == 1 ? cs.VedoSereg : cs.TamadoSereg;
}

TEST(CsataUtan, ADrawSendsTheAttackerHomeAndCountsNoWin) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex honnan = Neighbour(kHely, 2);
  // The attacker is placed in kHely already, as if it had advanced; the draw must send it back to
  // honnan, facing kHely.
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});  // already advanced into the hex
  CsataHadtest(*j, 2, kHely, {{1}}, 3);
  const int mozgas = k.HT(1, a).Mozgaspont;
  Dontes(*j, a, 2, true, 1, 1, honnan);
  CsataUtan(*j, 1, a);
  EXPECT_EQ(k.HT(1, a).X, honnan.x);
  EXPECT_EQ(k.HT(1, a).Y, honnan.y);
  EXPECT_EQ(k.HT(1, a).Irany, DirectionTo(honnan, kHely));
  // The movement cost is clamped at 0, and the move back is free.
  EXPECT_EQ(k.HT(1, a).Mozgaspont, std::max(mozgas - 9, 0));  // the attack, but not the way back
  EXPECT_EQ(k.Oldal[1].NyertUtkozet + k.Oldal[2].NyertUtkozet, 0);
  EXPECT_EQ(k.DontetlenUtkozet, 1);
  EXPECT_EQ(k.HT(1, a).GepiErtek[12], 0);
  EXPECT_EQ(k.HT(1, a).GepiErtek[11], 1);
  EXPECT_EQ(k.Csata.CsataTipus, 1);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(CsataUtan, ABeatenDefenderRetreatsItsInsurgentsSurrenderAndTheWinnerScores) {
  auto j = UresKampany();
  auto& k = j->k;
  const Hex honnan = Neighbour(kHely, 0);
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {4}});
  const int v = CsataHadtest(*j, 2, kHely, {{1}, {1, 100, 7}}, 3);
  // The ASSERT guards that the second listed regiment is the one created with nationality 7.
  const int felkelo = k.HT(2, v).EzredLista[2];
  ASSERT_EQ(k.EZ(2, felkelo).Nemzetiseg, 7);
  const int ezredek = k.Oldal[2].EzredSzamlalo;
  Dontes(*j, a, 1, false, 1, 1, honnan);
  CsataUtan(*j, 1, a);
  // The regiment counter falls by exactly one, the surrendered insurgent regiment, and none of the
  // remaining regiments has nationality 7.
  EXPECT_EQ(k.Oldal[2].EzredSzamlalo, ezredek - 1);
  for (int r = 1; r <= k.Oldal[2].EzredSzamlalo; ++r) EXPECT_NE(k.EZ(2, r).Nemzetiseg, 7);
  EXPECT_EQ(k.Oldal[1].NyertUtkozet, 1);
  EXPECT_EQ(k.Oldal[1].CsataGyozelmiPont, k.UtkozetPont);
  // The defender left the hex, not toward the attacker's start hex.
  ASSERT_EQ(k.Oldal[2].HadtestSzam, 1);
  const Hex uj{k.HT(2, 1).X, k.HT(2, 1).Y};
  EXPECT_NE(uj, kHely);
  EXPECT_NE(uj, honnan);
  EXPECT_EQ(k.HT(1, a).GepiErtek[12], 1);  // good for the attacker
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(Hatralas, TheBeatenCorpsTakesTheCheapestDirectionForFree) {
  auto j = UresKampany();
  auto& k = j->k;
  const int v = CsataHadtest(*j, 2, kHely, {{1}, {4}}, 3);
  // The per-neighbour weights named in these comments decide the retreat: a friendly corps lowers
  // the cost, an enemy raises it, and direction 0 is the hex the attack came from. The test
  // expects direction 4 to win.
  CsataHadtest(*j, 2, Neighbour(kHely, 4), {{1}}, 3);      // friends: -30
  CsataHadtest(*j, 1, Neighbour(kHely, 3), {{1}}, 3);      // enemies: +50 x strength
  k.Csata.KiinduloHex = Neighbour(kHely, 0);                // where the attack came from
  k.Csata.CsataTipus = kMezeiCsata;
  const int mozgas = k.HT(2, v).Mozgaspont;
  Hatralas(*j, kHely, 2);
  EXPECT_EQ(k.Csata.HatralasHex, Neighbour(kHely, 4));
  EXPECT_EQ((Hex{k.HT(2, v).X, k.HT(2, v).Y}), Neighbour(kHely, 4));
  // The retreat costs no movement points, and the corps ends up facing back toward the battle hex
  // through Szembe(4).
  EXPECT_EQ(k.HT(2, v).Mozgaspont, mozgas);
  EXPECT_EQ(k.HT(2, v).Irany, Szembe(4));
  EXPECT_EQ(k.HT(2, v).GepiErtek[0], -1);
  EXPECT_FALSE(k.Csata.MasodikHatralas);
  // After the retreat SorosOldal must be 1.
  EXPECT_EQ(k.SorosOldal, 1);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(Hatralas, AFriendlyCityWinsOverOpenGroundAndAStormKeepsEveryoneInPlace) {
  auto j = UresKampany();
  auto& k = j->k;
  const int v = CsataHadtest(*j, 2, kHely, {{1}}, 3);
  TesztVaros(*j, 3, Neighbour(kHely, 5), 2);
  k.Csata.KiinduloHex = Neighbour(kHely, 0);
  k.Csata.CsataTipus = kRohamCsata;
  // In a storm battle the beaten corps stays in kHely. The same call after a field battle moves it
  // into the friendly city at direction 5.
  Hatralas(*j, kHely, 2);
  EXPECT_EQ((Hex{k.HT(2, v).X, k.HT(2, v).Y}), kHely);
  k.Csata.CsataTipus = kMezeiCsata;
  Hatralas(*j, kHely, 2);
  EXPECT_EQ((Hex{k.HT(2, v).X, k.HT(2, v).Y}), Neighbour(kHely, 5));
}

TEST(UtegekKepzese, SeventeenGunsMakeTwoFullBatteriesAndOneOfOneGun) {
  auto j = UresKampany();
  auto& k = j->k;
  const int h = CsataHadtest(*j, 1, kHely, {{1}, {4}});
  // Seventeen captured guns of type 11 must become batteries of 8, 8 and 1, added to the capturing
  // corps.
  k.Csata.ZsakmanyAgyu[11] = 17;
  const int elotte = k.HT(1, h).EzredSzam;
  UtegekKepzese(*j, 1, k.HT(1, h).Tabornok);
  const Hadtest& ht = k.HT(1, h);
  ASSERT_EQ(ht.EzredSzam, elotte + 3);
  std::vector<int> letszam, szazalek;
  for (int i = 1; i <= ht.EzredSzam; ++i) {
    const Ezred& e = k.EZ(1, ht.EzredLista[i]);
    if (e.Tipus != 11) continue;
    letszam.push_back(e.Letszam);
    szazalek.push_back(e.Szazalek);
    // New batteries take the corps' FoCsoport as their nationality.
    EXPECT_EQ(e.Nemzetiseg, ht.FoCsoport);
    EXPECT_GE(e.Moral, 0);
    EXPECT_LE(e.Moral, 100);
  }
  std::sort(letszam.begin(), letszam.end());
  EXPECT_EQ(letszam, (std::vector<int>{1, 8, 8}));
  std::sort(szazalek.begin(), szazalek.end());
  EXPECT_EQ(szazalek, (std::vector<int>{12, 100, 100}));  // 12.5 rounds to even
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(UtegekKepzese, ANearlyFullCorpsGetsANewCorpsBesideIt) {
  auto j = UresKampany();
  auto& k = j->k;
  // Forty-four regiments with the given description, too many for the captured batteries to fit.
  const int h = CsataHadtest(*j, 1, kHely, std::vector<EzredLeiras>(44, EzredLeiras{1, 10}));
  k.Csata.ZsakmanyAgyu[12] = 7;
  k.Csata.ZsakmanyAgyu[15] = 9;
  UtegekKepzese(*j, 1, k.HT(1, h).Tabornok);  // 44 > 45 - 16 div 8
  EXPECT_EQ(k.HT(1, h).EzredSzam, 44);
  ASSERT_EQ(k.Oldal[1].HadtestSzam, 2);
  const Hadtest& uj = k.HT(1, 2);
  EXPECT_EQ(uj.X, kHely.x);
  EXPECT_EQ(uj.Y, kHely.y);
  // The new corps stands on the battle hex, and its gun total is 7 + 9 = 16.
  EXPECT_EQ(uj.EzredSzam, 4);  // 7 horse guns (full 6: 6 + 1), 9 heavy guns (full 8: 8 + 1)
  EXPECT_EQ(uj.Formacio, 3);
  EXPECT_EQ(uj.Taktika, 2);
  EXPECT_EQ(uj.Irany, 5);
  EXPECT_EQ(uj.GepiErtek[0], kHely.x);
  EXPECT_EQ(uj.GepiErtek[1], kHely.y);
  EXPECT_EQ(uj.GepiErtek[3], 2);
  EXPECT_EQ(uj.GepiErtek[4], 4);
  EXPECT_EQ(uj.Agyu, 16);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

// Side 2's fortress of value 300 is garrisoned by two type 14 batteries plus two other regiments.
// Winning the storm must move the 300 city points from side 2 to side 1 and remove every side 2
// corps and regiment. Side 1 must get a new garrison corps made only of type 14 regiments.
TEST(CsataUtan, AWonStormTakesTheFortressAndEveryoneButTheBatteriesSurrenders) {
  auto j = UresKampany();
  auto& k = j->k;
  TesztVaros(*j, 1, kHely, 2, kVarosTipusErod, 300);
  k.Varosok[1].Fal = 1;
  k.Varosok[1].FalMax = 3;
  const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}, {1}, {11}});
  const int g = CsataHadtest(*j, 2, kHely, {{14}, {14}, {1, 20}, {11, 50}}, 3);
  k.HT(2, g).Helyorseg = 1;
  HadtestFrissit(*j, 2, g);
  ASSERT_EQ(k.Varosok[1].HelyorsegHadtest, g);
  // City points are read before the battle so the test can check the 300-point shift exactly.
  const int pont1 = k.Oldal[1].VarosPont, pont2 = k.Oldal[2].VarosPont;
  Dontes(*j, a, 1, false, 3, 1, kHely);
  ASSERT_GE(k.Csata.VedoSereg.EzredSzam, 3);  // the second fortress battery joins by chance
  CsataUtan(*j, 1, a);
  EXPECT_EQ(k.Varosok[1].Tulajdonos, 1);
  EXPECT_EQ(k.Oldal[1].VarosPont, pont1 + 300);
  EXPECT_EQ(k.Oldal[2].VarosPont, pont2 - 300);
  EXPECT_EQ(k.Oldal[2].HadtestSzam, 0);
  EXPECT_EQ(k.Oldal[2].EzredSzamlalo, 0);
  const int uj = k.Varosok[1].HelyorsegHadtest;
  ASSERT_GE(uj, 1);
  ASSERT_LE(uj, k.Oldal[1].HadtestSzam);
  EXPECT_EQ(k.HT(1, uj).Helyorseg, 1);
  for (int i = 1; i <= k.HT(1, uj).EzredSzam; ++i) EXPECT_EQ(k.EZ(1, k.HT(1, uj).EzredLista[i]).Tipus, 14);
  // The attacker stays in the fortress hex and the field guns surrendered are counted as lost.
  EXPECT_EQ(k.HT(1, a).X, kHely.x);
  EXPECT_EQ(k.Oldal[2].Vesztesegek[3], 4);
  EXPECT_EQ(k.Oldal[2].Vesztesegek[2], 400);
  EXPECT_TRUE(Konzisztencia(k).empty());
}

}  // namespace
}  // namespace kel
