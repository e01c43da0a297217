/*
 * Checks MoveCost, the cost of one step between neighbouring hexes, mostly on a single step from
 * kHonnan south into kHova. The Lepes fixture builds a fresh campaign whose playable hexes are all
 * class 0. Each test then adds corps, roads, rivers, weather or a city around that step and asks
 * MoveCost through Kornyezet, which sets side 1 against side 2 with the moving corps chosen by
 * Kijelol. Weather is changed through Idojaras, which reruns UpdateMovementCosts after setting it.
 * A cost of 255 marks a closed step, and the last test shows later multipliers still apply on top
 * of it.
 */
#include <gtest/gtest.h>

#include "game/map/layers.h"
#include "game/map/move_cost.h"

namespace kel {
namespace {

// A step south from (10, 10) to (10, 11); its flanks are (11, 10) on the left and (9, 10)
// on the right.
constexpr Hex kHonnan{10, 10};
constexpr Hex kHova{10, 11};
constexpr Hex kBal{11, 10};
constexpr Hex kJobb{9, 10};

// Corps settings passed to UjHadtest. The defaults give a 1000-man corps of five regiments with
// fire 10 and morale 50, no garrison, both slow regiment kinds and no general.
struct HadtestAdat {
  int lovas = 0;
  int gyalog = 1000;
  int ezredek = 5;
  int tuzero = 10;
  int moral = 50;
  int helyorseg = 0;
  bool lassu0 = true;  // has a regiment of mobility kind 0
  bool lassu1 = true;  // has a regiment of mobility kind 1
  int tabornok = 0;
};

class Lepes : public ::testing::Test {
 protected:
  // Sets hexes from −1 to 63 and from −1 to 36, with the outer ring at class 4, so any step off
  // the playable 63 × 36 area is closed. Tests with several cases call SetUp again so each case
  // starts from a new campaign.
  void SetUp() override {
    j_ = Jatek::Uj();
    for (int x = -1; x <= 63; ++x) {
      for (int y = -1; y <= 36; ++y) k().Terkep[x][y].Terep = (x < 0 || x > 62 || y < 0 || y > 35) ? 4 : 0;
    }
    AlapKoltsegek(k());
    UpdateMovementCosts(k());
    mozgo_ = 0;
  }
  KampanyAllapot& k() { return j_->k; }

  // Corps numbers per side start at 1 and follow creation order, which is why tests can address a
  // corps as HT(side, n). The hex's HadtestekSzama is raised so the occupancy count matches the
  // corps placed. The lassu flags are stored inverted: true writes 0 into NincsMozgas.
  int UjHadtest(int oldal, Hex h, const HadtestAdat& a) {
    auto& o = k().Oldal[oldal];
    int n = ++o.HadtestSzam;
    Hadtest& ht = o.Hadtestek[n];
    ht.Sorszam = n;
    ht.X = h.x;
    ht.Y = h.y;
    ht.Lovassag = a.lovas;
    ht.Gyalogsag = a.gyalog;
    ht.EzredSzam = a.ezredek;
    ht.Osszutoero = a.tuzero;
    ht.Moral = a.moral;
    ht.Helyorseg = a.helyorseg;
    ht.NincsMozgas0 = a.lassu0 ? 0 : 1;
    ht.NincsMozgas1 = a.lassu1 ? 0 : 1;
    ht.Tabornok = a.tabornok;
    k().HexRef(h).HadtestekSzama++;
    return n;
  }
  // The moving corps of side 1, standing in the start hex.
  void Kijelol(const HadtestAdat& a) { mozgo_ = UjHadtest(1, kHonnan, a); }
  // Writes the edge on both hexes, each in its own direction towards the other, so the step costs
  // the same in both directions.
  void Ut(Hex a, Hex b, int fajta) {
    k().HexRef(a).UtEl[static_cast<std::size_t>(DirectionTo(a, b))] = fajta;
    k().HexRef(b).UtEl[static_cast<std::size_t>(DirectionTo(b, a))] = fajta;
  }
  // Uses the same two-sided write as Ut, for river edges.
  void Folyo(Hex a, Hex b, int fajta) {
    k().HexRef(a).FolyoEl[static_cast<std::size_t>(DirectionTo(a, b))] = fajta;
    k().HexRef(b).FolyoEl[static_cast<std::size_t>(DirectionTo(b, a))] = fajta;
  }
  void Idojaras(int talaj, int folyok, int duna) {
    k().Talaj = talaj;
    k().Folyok = folyok;
    k().Duna = duna;
    UpdateMovementCosts(k());
  }
  // Always uses city slot 5 in the target hex, so a later call replaces the earlier owner and
  // room.
  void Varos(int tulajdonos, int ferohely) {
    k().Varosok[5].Tulajdonos = tulajdonos;
    k().Varosok[5].Ferohely = ferohely;
    k().Varosok[5].X = kHova.x;
    k().Varosok[5].Y = kHova.y;
    k().HexRef(kHova).HexVaros = 5;
  }
  // Side 1 steps against side 2, moving the corps Kijelol made (if any).
  LepesKornyezet Kornyezet(bool anyEnemy = true, bool mayEnterEnemy = false) const {
    return {.Oldal = 1, .Ellenseg = 2, .Hadtest = mozgo_, .EllensegbeLephet = mayEnterEnemy, .MindenEllenseg = anyEnemy};
  }
  int Koltseg(bool anyEnemy = true, bool mayEnterEnemy = false) {
    return MoveCost(k(), Kornyezet(anyEnemy, mayEnterEnemy), kHonnan, kHova);
  }

  std::unique_ptr<Jatek> j_;
  int mozgo_ = 0;
};

TEST(LepesFlankok, FixtureFlanksTouchBothEnds) {
  // Direction 3 is the step south; its left and right turns must reach the flank hexes that the
  // flank tests fill.
  ASSERT_EQ(DirectionTo(kHonnan, kHova), 3);
  EXPECT_EQ(Neighbour(kHonnan, TurnLeft(3)), kBal);
  EXPECT_EQ(Neighbour(kHonnan, TurnRight(3)), kJobb);
}

TEST_F(Lepes, TerrainAloneGivesTheClassCost) {
  const int vart[] = {8, 10, 15, 15, 255};
  for (int c = 0; c <= 4; ++c) {
    k().HexRef(kHova).Terep = c;
    EXPECT_EQ(Koltseg(), vart[c]) << "class " << c;
  }
  // Weather (3, 1, 1) raises class 3 from 15 to 20.
  Idojaras(3, 1, 1);
  k().HexRef(kHova).Terep = 3;
  EXPECT_EQ(Koltseg(), 20);
}

TEST_F(Lepes, StepsThatAreNoStepsAreImpassable) {
  const LepesKornyezet lk = Kornyezet();
  // A step two rows apart, a step onto the same hex, steps off the playable area and steps far
  // outside the grid all return 255 instead of failing.
  EXPECT_EQ(MoveCost(k(), lk, {10, 10}, {10, 12}), 255);
  EXPECT_EQ(MoveCost(k(), lk, {10, 10}, {10, 10}), 255);
  EXPECT_EQ(MoveCost(k(), lk, {0, 0}, {0, -1}), 255);
  EXPECT_EQ(MoveCost(k(), lk, {62, 5}, {63, 5}), 255);
  EXPECT_EQ(MoveCost(k(), lk, {5, 35}, {5, 36}), 255);
  EXPECT_EQ(MoveCost(k(), lk, {300, -40}, {301, -40}), 255);
  EXPECT_EQ(MoveCost(k(), lk, {-1, 5}, {0, 5}), 8);  // from the border ring inwards
}

struct UtEset {
  int terep;
  int ut;
  int vart;
};

TEST_F(Lepes, RoadsMultiplyTheCost) {
  // Road kind 2 multiplies by 0.55 and kind 1 by 0.75, and the result rounds to nearest with
  // halves to even. Each case overwrites the road kind on the same edge.
  const UtEset esetek[] = {
      {0, 2, 4},  // 8 x 0.55 = 4.4
      {1, 2, 6},  // 10 x 0.55 lies just above 5.5
      {0, 1, 6},  // 8 x 0.75
      {1, 1, 8},  // 7.5 rounds to even
      {2, 2, 8},  // 15 x 0.55 = 8.25
  };
  for (const auto& e : esetek) {
    k().HexRef(kHova).Terep = e.terep;
    Ut(kHonnan, kHova, e.ut);
    EXPECT_EQ(Koltseg(), e.vart) << "class " << e.terep << " road " << e.ut;
  }
}

TEST_F(Lepes, RiversAddTheirCostAndRoadsBridgeHalfOfIt) {
  // Under weather (1, 2, 1) a kind-1 river adds 25 to the plain's 8. A road first subtracts half
  // the river cost, rounded down (25 → 12, 30 → 15), and then the road factor applies.
  Idojaras(1, 2, 1);
  Folyo(kHonnan, kHova, 1);
  EXPECT_EQ(Koltseg(), 33);
  Ut(kHonnan, kHova, 1);
  EXPECT_EQ(Koltseg(), 16);  // (8 + 25 - 12) x 0.75 = 15.75
  Folyo(kHonnan, kHova, 2);
  EXPECT_EQ(Koltseg(), 17);  // (8 + 30 - 15) x 0.75 = 17.25
  Ut(kHonnan, kHova, 0);
  EXPECT_EQ(Koltseg(), 38);
  Idojaras(1, 4, 4);
  // This weather lowers the kind-2 river's addition to 5, giving 8 + 5 = 13.
  EXPECT_EQ(Koltseg(), 13);
}

TEST_F(Lepes, ImpassableWaterStaysImpassable) {
  // Kind-3 water closes the step. Neither a main road nor a corps led by a general of ability 8
  // opens it. Results may go past 255 because later factors keep multiplying, hence EXPECT_GE.
  Folyo(kHonnan, kHova, 3);
  EXPECT_EQ(Koltseg(), 255);
  Ut(kHonnan, kHova, 2);
  EXPECT_GE(Koltseg(), 255);
  k().TB(1, 3).Kepesseg = 8;
  HadtestAdat a;
  a.tabornok = 3;
  Kijelol(a);
  EXPECT_GE(Koltseg(), 255);
  // The way back over the same water is closed too.
  EXPECT_GE(MoveCost(k(), Kornyezet(), kHova, kHonnan), 255);
}

TEST_F(Lepes, MainRoadIsSlowerOnlyForCorpsWithSlowRegiments) {
  // A corps without kind-0 regiments pays the ordinary road's 0.75 on a main road (hills: 10 ×
  // 0.75 = 7.5 → 8). Once it has one (NincsMozgas0 = 0), the 0.55 applies: 10 × 0.55 → 6 on hills
  // and 8 × 0.55 → 4 on plain. HT(1, 1) is the corps Kijelol made.
  HadtestAdat gyors;
  gyors.lassu0 = false;
  Kijelol(gyors);
  Ut(kHonnan, kHova, 2);
  EXPECT_EQ(Koltseg(), 6);  // the ordinary road's 0.75
  k().HexRef(kHova).Terep = 1;
  EXPECT_EQ(Koltseg(), 8);
  k().HT(1, 1).NincsMozgas0 = 0;
  EXPECT_EQ(Koltseg(), 6);
  k().HexRef(kHova).Terep = 0;
  EXPECT_EQ(Koltseg(), 4);
  // Over a river the bonus does not apply.
  k().HT(1, 1).NincsMozgas0 = 1;
  Folyo(kHonnan, kHova, 1);
  EXPECT_EQ(Koltseg(), 9);  // (8 + 15 - 7) x 0.55 = 8.8
}

TEST_F(Lepes, EnteringAnEnemyHex) {
  HadtestAdat ell;
  // An enemy corps in the target closes it unless the context allows entering. At morale 0 it
  // holds the hex only while anyEnemy is set, and a garrison corps does not hold it.
  int n = UjHadtest(2, kHova, ell);
  EXPECT_EQ(Koltseg(true, false), 255);
  EXPECT_EQ(Koltseg(true, true), 8);
  k().HT(2, n).Moral = 0;
  EXPECT_EQ(Koltseg(true, false), 255);
  EXPECT_EQ(Koltseg(false, false), 8);  // a spent enemy does not hold the hex
  k().HT(2, n).Moral = 50;
  k().HT(2, n).Helyorseg = 1;
  EXPECT_EQ(Koltseg(true, false), 8);  // a garrison alone does not either
}

struct FlankEset {
  const char* nev;
  bool bal, jobb;
  int balTuzero, jobbTuzero;
  bool kijelolt;
  int sajatTuzero;
  bool sajatLassu0;
  bool ellLassu1;
  int ellMoral;
  int ellHelyorseg;
  bool anyEnemy;
  int vart;
};

TEST_F(Lepes, FlankingEnemiesTripleTheCostUnlessOutmatchedOrSlipped) {
  // A flanking enemy multiplies the 8 by 3. The mover is spared when its fire is more than four
  // times the flankers' summed fire: 100 > 4 × (20 + 4) passes, but 100 = 4 × (20 + 5) does not.
  // It is also spared when it has no kind-0 regiments and no flanker has kind-1 ones.
  const FlankEset esetek[] = {
      {"left, no corps selected", true, false, 10, 0, false, 0, true, true, 50, 0, true, 24},
      {"right, no corps selected", false, true, 0, 10, false, 0, true, true, 50, 0, true, 24},
      {"both sides", true, true, 10, 10, false, 0, true, true, 50, 0, true, 24},
      {"garrison on the flank", true, false, 10, 0, false, 0, true, true, 50, 1, true, 8},
      {"spent enemy, anyEnemy off", true, false, 10, 0, false, 0, true, true, 0, 0, false, 8},
      {"spent enemy, anyEnemy on", true, false, 10, 0, false, 0, true, true, 0, 0, true, 24},
      {"more than four times stronger", true, true, 20, 4, true, 100, true, true, 50, 0, true, 8},
      {"exactly four times", true, true, 20, 5, true, 100, true, true, 50, 0, true, 24},
      {"weaker than four times", true, false, 30, 0, true, 100, true, true, 50, 0, true, 24},
      {"fast corps slips past slow enemies", true, true, 50, 50, true, 10, false, false, 50, 0, true, 8},
      {"slow corps cannot slip past", true, false, 50, 0, true, 10, true, false, 50, 0, true, 24},
      {"fast corps, enemy with class 1 regiments", true, false, 50, 0, true, 10, false, true, 50, 0, true, 24},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.nev);
    // Rebuilding the campaign keeps corps and numbering from the previous case from carrying over.
    SetUp();
    HadtestAdat ell;
    ell.lassu1 = e.ellLassu1;
    ell.moral = e.ellMoral;
    ell.helyorseg = e.ellHelyorseg;
    if (e.bal) {
      ell.tuzero = e.balTuzero;
      UjHadtest(2, kBal, ell);
    }
    if (e.jobb) {
      ell.tuzero = e.jobbTuzero;
      UjHadtest(2, kJobb, ell);
    }
    if (e.kijelolt) {
      HadtestAdat sajat;
      sajat.tuzero = e.sajatTuzero;
      sajat.lassu0 = e.sajatLassu0;
      Kijelol(sajat);
    }
    EXPECT_EQ(Koltseg(e.anyEnemy, false), e.vart);
    // A path search reads the occupied hexes from one survey: it must agree with the scan.
    FoglaltsagFelmeres felmeres;
    // The survey is taken after all corps are placed, and MoveCost given the survey must return
    // the same cost as without it.
    felmeres.Felmer(k());
    EXPECT_EQ(MoveCost(k(), Kornyezet(e.anyEnemy, false), kHonnan, kHova, &felmeres), e.vart);
  }
}

TEST_F(Lepes, APassableFlankDoesNotCancelABlockingOne) {
  // The left flanker has kind-1 regiments, so it blocks slipping past even though the right one
  // has none; fire 10 against 20 cannot outmatch them. Marking that corps, corps 1 of side 2, as
  // lacking kind-1 regiments lets the fast corps through at 8.
  HadtestAdat gyors;
  gyors.lassu0 = false;
  gyors.tuzero = 10;
  Kijelol(gyors);
  HadtestAdat lassu;
  lassu.lassu1 = false;
  HadtestAdat blokkolo;
  blokkolo.lassu1 = true;
  UjHadtest(2, kBal, blokkolo);
  UjHadtest(2, kJobb, lassu);
  EXPECT_EQ(Koltseg(), 24);
  k().HT(2, 1).NincsMozgas1 = 1;
  EXPECT_EQ(Koltseg(), 8);
}

TEST_F(Lepes, TheMovingCorpsIsOneOfTheSteppingSide) {
  // With fire 1000 against 10 the mover outmatches the flanker. With no mover, or a number past
  // the side's single corps, the flank triples the cost to 24.
  UjHadtest(2, kBal, HadtestAdat{});
  HadtestAdat eros;
  eros.tuzero = 1000;
  Kijelol(eros);
  EXPECT_EQ(Koltseg(), 8);
  const int sajat = mozgo_;
  mozgo_ = 0;  // no corps moves
  EXPECT_EQ(Koltseg(), 24);
  mozgo_ = 7;  // beyond the side's corps
  EXPECT_EQ(Koltseg(), 24);
  mozgo_ = sajat;
  // The campaign's selection and side to move are no part of the step.
  k().SorosOldal = 2;
  k().MasikOldal = 1;
  k().KijeloltOldal = 2;
  k().KijeloltHadtest = 1;
  EXPECT_EQ(Koltseg(), 8);
  mozgo_ = 0;
  EXPECT_EQ(Koltseg(), 24);
}

struct MeretEset {
  int ember;
  int vart;
};

TEST_F(Lepes, LargeCorpsPayOnePercentPerStartedThousand) {
  // Plain over the Danube in flood: 15 + 50 = 65.
  Idojaras(1, 1, 3);
  k().HexRef(kHova).Terep = 2;
  Folyo(kHonnan, kHova, 2);
  EXPECT_EQ(Koltseg(), 65);
  // Men count cavalry plus infantry. 11000 and 12500 men pay 1.01 and 1.02 (65.65 → 66, 66.3 →
  // 66), 30000 pay 1.20 (78) and 110000 pay 2.00 (130). Resetting HadtestSzam makes each case's
  // corps number 1 again.
  const MeretEset esetek[] = {{10000, 65}, {10999, 65}, {11000, 66}, {12500, 66}, {30000, 78}, {110000, 130}};
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.ember);
    k().Oldal[1].HadtestSzam = 0;
    HadtestAdat a;
    a.lovas = 2000;
    a.gyalog = e.ember - 2000;
    Kijelol(a);
    EXPECT_EQ(Koltseg(), e.vart);
  }
  // 12500 men pay 1.02: visible on a larger base (72 x 3 x 1.02 = 220.32).
  SetUp();
  Idojaras(2, 1, 3);
  k().HexRef(kHova).Terep = 2;
  Folyo(kHonnan, kHova, 2);
  UjHadtest(2, kBal, HadtestAdat{});
  HadtestAdat nagy;
  nagy.gyalog = 12500;
  nagy.tuzero = 1;
  Kijelol(nagy);
  EXPECT_EQ(Koltseg(), 220);
}

TEST_F(Lepes, CrowdedTargetHexCostsMore) {
  // On the same 65 base, own corps already in the target add their men to the size factor: 6000
  // leave 65, and 12000 give 66. The context must allow entering the enemy hex, or the step would
  // be closed.
  Idojaras(1, 1, 3);
  k().HexRef(kHova).Terep = 2;
  Folyo(kHonnan, kHova, 2);
  Kijelol(HadtestAdat{});
  HadtestAdat ott;
  ott.gyalog = 6000;
  UjHadtest(1, kHova, ott);
  EXPECT_EQ(Koltseg(), 65);
  UjHadtest(1, kHova, ott);  // 12000 men already there
  EXPECT_EQ(Koltseg(), 66);
  UjHadtest(2, kHova, ott);  // enemies do not crowd the hex for us
  EXPECT_EQ(Koltseg(true, true), 66);
}

TEST_F(Lepes, StackLimitIsNinetyNineRegiments) {
  // Two own corps of 30 plus the mover's 39 make 99 regiments and pass. Raising the mover, corps 3
  // of side 1, to 40 makes 100 and closes the hex, while the enemy's 80 in the same hex are
  // ignored.
  HadtestAdat ott;
  ott.ezredek = 30;
  UjHadtest(1, kHova, ott);
  UjHadtest(1, kHova, ott);
  ott.ezredek = 80;
  UjHadtest(2, kHova, ott);  // the enemy's regiments are not ours
  HadtestAdat a;
  a.ezredek = 39;
  Kijelol(a);
  EXPECT_EQ(Koltseg(true, true), 8);
  k().HT(1, 3).EzredSzam = 40;
  EXPECT_EQ(Koltseg(true, true), 255);
  // An able general does not lift the limit over a river.
  Folyo(kHonnan, kHova, 1);
  k().TB(1, 2).Kepesseg = 8;
  k().HT(1, 3).Tabornok = 2;
  EXPECT_GE(Koltseg(true, true), 255);
}

TEST_F(Lepes, RiverCrossingGeneralSavesAQuarterAtRivers) {
  // Under a general of ability 8, a river step costs three quarters (8 + 15 = 23 → 17), while a
  // step without a river stays 8. At ability 7 the full 23 is paid.
  k().TB(1, 4).Kepesseg = 8;
  HadtestAdat a;
  a.tabornok = 4;
  Kijelol(a);
  EXPECT_EQ(Koltseg(), 8);
  Folyo(kHonnan, kHova, 1);
  EXPECT_EQ(Koltseg(), 17);  // 23 x 0.75 = 17.25
  k().TB(1, 4).Kepesseg = 7;
  EXPECT_EQ(Koltseg(), 23);
}

TEST_F(Lepes, EnemyCityWithGarrisonRoomDoublesTheCost) {
  // An enemy-owned city with garrison room doubles the step. A city of side 3, an own city or a
  // city with no room does not. An own corps in the hex that is not a garrison brings the cost
  // back to 8.
  Varos(2, 100);
  EXPECT_EQ(Koltseg(), 16);
  Varos(3, 100);
  EXPECT_EQ(Koltseg(), 8);
  Varos(1, 100);
  EXPECT_EQ(Koltseg(), 8);
  Varos(2, 0);
  EXPECT_EQ(Koltseg(), 8);
  Varos(2, 1);
  HadtestAdat sajat;
  sajat.helyorseg = 1;
  int g = UjHadtest(1, kHova, sajat);
  EXPECT_EQ(Koltseg(), 16);  // our own garrison does not count
  k().HT(1, g).Helyorseg = 0;
  EXPECT_EQ(Koltseg(), 8);
}

TEST_F(Lepes, CostsAboveTheLimitKeepMultiplying) {
  // Weather (2, 1, 3) puts class 2 at 22 and the kind-2 river at 50. The flank and the enemy city
  // together multiply past 255, and the city also doubles a closed hex's 255.
  Idojaras(2, 1, 3);
  k().HexRef(kHova).Terep = 2;
  Folyo(kHonnan, kHova, 2);
  Varos(2, 100);
  UjHadtest(2, kBal, HadtestAdat{});
  EXPECT_EQ(Koltseg(), 432);  // (22 + 50) x 3 x 2
  UjHadtest(2, kHova, HadtestAdat{});
  EXPECT_EQ(Koltseg(true, false), 510);  // 255 x 2
}

}  // namespace
}  // namespace kel
