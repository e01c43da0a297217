/*
 * Property tests that run many generated battles and random commands. After each, regiment values
 * must stay in range, the state tables must stay consistent, and no side may gain men or gain guns
 * the other side did not lose. Lcg, seeded per case, picks the map, rivers, fortifications and
 * armies; the game's own draws start from VeletlenMutato. Commands go through UtasitasVegrehajt.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/battle/setup.h"
#include "game/state/invariants.h"
#include "game/turn/commands.h"
#include "tests/battle/battle_fixture.h"

namespace kel {
namespace {

using teszt::CsataHadtest;
using teszt::ErtekHibak;
using teszt::EzredLeiras;
using teszt::UresKampany;

// A small deterministic generator for the test's own choices (the game draws stay Veletlen's).
struct Lcg {
  unsigned x;
  int operator()(int n) {
    // Unsigned arithmetic wraps modulo 2^32. For example, with x = 1 the state becomes 1103527590,
    // and (x >> 16) = 16838, so r(4) returns 2. The result lies in 0..n-1, and n must be positive.
    x = x * 1103515245u + 12345u;
    return static_cast<int>((x >> 16) % static_cast<unsigned>(n));
  }
};

// Attackers leave out the immobile insurgents and the slow siege guns, which could never attack.
std::vector<EzredLeiras> Sereg(Lcg& r, int db, bool tamado) {
  // Attackers draw from the first 14 entries only, leaving out type 13. Type 1 appears twice, so
  // it is drawn more often than the others.
  static const int tipusok[] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 13};
  std::vector<EzredLeiras> v;
  for (int i = 0; i < db; ++i) {
    // Nationality is drawn from 1..11, and the second field from 10..100.
    int osztaly = 1 + r(11);
    if (tamado && osztaly == kNemzetisegFelkelo) osztaly = 1;
    v.push_back({tipusok[r(tamado ? 14 : 15)], 10 + r(91), osztaly});
  }
  return v;
}

// Men (tuzer false) or guns of a side.
int Letszam(const KampanyAllapot& k, int s, bool tuzer) {
  int n = 0;
  for (int r = 1; r <= k.Oldal[s].EzredSzamlalo; ++r) {
    // Regiments 1..EzredSzamlalo of the side are split by Fegyvernem: only kTuzer counts when
    // tuzer is true, and everything else counts when it is false.
    if ((k.EZ(s, r).Fegyvernem == kTuzer) == tuzer) n += k.EZ(s, r).Letszam;
  }
  return n;
}

void TesztVarosErod(Jatek& j, Hex hex) {
  teszt::TesztVaros(j, 1, hex, 2, kVarosTipusErod, 200);
  j.k.Varosok[1].Fal = j.k.Varosok[1].FalMax = 3;
}

TEST(CsataTulajdonsag, RandomBattlesKeepEveryValueInRangeAndTheTablesConsistent) {
  int csatak = 0;
  for (unsigned mag = 1; mag <= 120; ++mag) {
    Lcg r{mag};
    // r(4) gives a value in 0..3 for UresKampany.
    auto j = UresKampany(r(4));
    auto& k = j->k;
    // The game's random pointer is tied to the seed, staying in 1..9000; for example, seed 100
    // gives 9700 mod 9000 + 1 = 701.
    k.VeletlenMutato = 1 + static_cast<int>(mag * 97 % 9000);
    RogzitoKepernyo kep;
    j->kepernyo = &kep;
    const Hex hely{10 + r(30), 5 + r(20)};
    // The direction is drawn from 0..6.
    const int irany = r(7);  // 6: attack out of the same hex
    const Hex cel = irany == 6 ? hely : Neighbour(hely, irany);
    if (irany < 6 && r(3) == 0) {
      k.HexRef(hely).FolyoEl[static_cast<std::size_t>(irany)] = 1 + r(2);
      // The river is written on both hexes along the same edge; Szembe gives the matching edge
      // index in the target hex.
      k.HexRef(cel).FolyoEl[static_cast<std::size_t>(Szembe(irany))] = k.HexRef(hely).FolyoEl[static_cast<std::size_t>(irany)];
    }
    k.HexRef(cel).Sanc = r(3);
    k.HexRef(cel).SancOldal = 2;
    if (r(4) == 0) k.Oldal[2].JatekosTipus = kGepiJatekos;
    const int a = CsataHadtest(*j, 1, hely, Sereg(r, 1 + r(30), true), 4);
    if (r(2)) CsataHadtest(*j, 1, Neighbour(cel, (irany + 1) % 6), Sereg(r, 1 + r(6), true), 2 + 2 * r(2));
    CsataHadtest(*j, 2, cel, Sereg(r, 1 + r(30), false), 1 + r(6));
    if (r(2)) CsataHadtest(*j, 2, cel, Sereg(r, 1 + r(5), false), 1 + r(6));
    const int ember1 = Letszam(k, 1, false), ember2 = Letszam(k, 2, false);
    const int agyu1 = Letszam(k, 1, true), agyu2 = Letszam(k, 2, true);

    UtasitasVegrehajt(*j, {kTamadasElokeszites, cel.x, cel.y, 1, a, 0});
    const int esely = CsataEselyTeszt(*j, 1, a, cel, true);
    EXPECT_GE(esely, -1);
    EXPECT_LE(esely, 99);
    // Attacks the chance test refuses are skipped, but at least 41 of the 120 seeds must fight.
    if (esely < 0) continue;
    UtasitasVegrehajt(*j, {kTamadas, cel.x, cel.y, 1, a, 0});
    ++csatak;
    EXPECT_TRUE(ErtekHibak(k).empty()) << "seed " << mag << ": " << ErtekHibak(k).front();
    const auto hibak = Konzisztencia(k);
    EXPECT_TRUE(hibak.empty()) << "seed " << mag << ": " << (hibak.empty() ? "" : hibak.front());
    // Losses never exceed strength: nobody gains men, and guns only those the other side lost.
    EXPECT_LE(Letszam(k, 1, false), ember1) << "seed " << mag;
    EXPECT_LE(Letszam(k, 2, false), ember2) << "seed " << mag;
    const int agyuMost1 = Letszam(k, 1, true), agyuMost2 = Letszam(k, 2, true);
    // A side may gain at most as many guns as the other side lost; max(…, 0) keeps the bound at
    // zero when the other side lost none.
    EXPECT_LE(agyuMost1 - agyu1, std::max(agyu2 - agyuMost2, 0)) << "seed " << mag;
    EXPECT_LE(agyuMost2 - agyu2, std::max(agyu1 - agyuMost1, 0)) << "seed " << mag;
    EXPECT_EQ(k.Csata.CsataTipus, 1);
    EXPECT_FALSE(k.Csata.Naplo);
  }
  EXPECT_GT(csatak, 40);
}

TEST(CsataTulajdonsag, BattleRecordsFromOutsideAreCheckedOrRefusedNeverHarmful) {
  Lcg r{7};
  auto j = UresKampany();
  auto& k = j->k;
  const Hex hely{20, 20};
  // A side 2 fortress with full walls stands next to the attackers, and side 2's garrison corps
  // stands in it.
  TesztVarosErod(*j, Neighbour(hely, 3));
  CsataHadtest(*j, 1, hely, Sereg(r, 6, true), 4);
  CsataHadtest(*j, 1, Neighbour(hely, 3), Sereg(r, 4, true), 5);
  CsataHadtest(*j, 2, Neighbour(hely, 0), Sereg(r, 5, false), 3);
  const int g = CsataHadtest(*j, 2, Neighbour(hely, 3), {{14}, {1}}, 3);
  k.HT(2, g).Helyorseg = 1;
  HadtestFrissit(*j, 2, g);
  ASSERT_TRUE(Konzisztencia(k).empty());
  const int kodok[] = {kTamadas, kAgyuzas, kRoham, kEselyVisszajatszas, kTamadasElokeszites, kResztvevoElhagyas, kCsataEsely};
  int vegrehajtott = 0;
  for (int i = 0; i < 400; ++i) {
    // Commands mix seven codes with coordinates within 2 hexes of hely; the last three fields come
    // from small ranges, the final one from -1..6.
    const Utasitas u{kodok[r(7)], hely.x - 2 + r(5), hely.y - 2 + r(5), r(4), r(4), r(8) - 1};
    // When UtasitasLegalis returns true, executing the command must throw UtasitasHiba; the state
    // is checked only after commands that do execute.
    if (UtasitasLegalis(k, u)) {
      EXPECT_THROW(UtasitasVegrehajt(*j, u), UtasitasHiba);
      continue;
    }
    UtasitasVegrehajt(*j, u);
    ++vegrehajtott;
    ASSERT_TRUE(Konzisztencia(k).empty()) << i << ": " << Konzisztencia(k).front();
    ASSERT_TRUE(ErtekHibak(k).empty()) << i;
    // Stops once either side has no corps left, since no further battle can follow.
    if (k.Oldal[1].HadtestSzam == 0 || k.Oldal[2].HadtestSzam == 0) break;
  }
  EXPECT_GT(vegrehajtott, 20);
}

}  // namespace
}  // namespace kel
