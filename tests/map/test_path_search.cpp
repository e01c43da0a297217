/*
 * Checks FindPath, which builds an Utvonal of step directions with a total cost from MoveCost
 * steps, along with Estimate, LegkozelebbiVaros and HelySzoveg, on campaigns made by UresKampany.
 * Ut runs each search on a new KeresesiTerulet, while the reuse tests share one scratch area and
 * compare against Ut. Bejar replays a path's directions through MoveCost under kSima, so a test
 * can check both where the path ends and that its step costs add up to the reported total.
 */
#include <gtest/gtest.h>

#include "game/map/layers.h"
#include "game/map/move_cost.h"
#include "game/map/path_search.h"
#include "game/map/supply.h"
#include "game/state/save_game.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::UresKampany;

// Side 1 against side 2, no corps moving, spent enemies let through.
constexpr LepesKornyezet kSima{.Oldal = 1, .Ellenseg = 2};

// Builds a new scratch area for each call, so its result serves as the reference for searches on a
// reused area.
Utvonal Ut(const KampanyAllapot& k, Hex start, Hex goal, int limit, const LepesKornyezet& lk = kSima) {
  KeresesiTerulet t(nullptr);
  return FindPath(k, lk, start, goal, limit, t);
}

// Follows the directions from the start; the path's cost recomputed step by step.
std::pair<Hex, int> Bejar(const KampanyAllapot& k, Hex start, const Utvonal& ut) {
  // Directions are numbered from 1 to LepesSzam. Costs use kSima, so the replay only matches paths
  // found under that context.
  Hex h = start;
  int koltseg = 0;
  for (int i = 1; i <= ut.LepesSzam(); ++i) {
    Hex n = Neighbour(h, ut.Irany(i));
    koltseg += MoveCost(k, kSima, h, n);
    h = n;
  }
  return {h, koltseg};
}

TEST(FindPath, StartEqualToGoalCostsNothing) {
  auto j = UresKampany();
  Utvonal ut = Ut(j->k, {10, 10}, {10, 10}, 50);
  // With no steps, Irany(1) already reports kNincsIrany.
  EXPECT_EQ(ut.Koltseg(), 0);
  EXPECT_EQ(ut.Irany(1), kNincsIrany);
}

TEST(FindPath, StraightColumnOnPlain) {
  auto j = UresKampany();
  Utvonal ut = Ut(j->k, {10, 10}, {10, 14}, 50);
  // Four plain steps at 8 each make 32. Asking for a direction past the last step gives
  // kNincsIrany.
  EXPECT_EQ(ut.Koltseg(), 32);
  ASSERT_EQ(ut.LepesSzam(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ut.Irany(i), 3);
  EXPECT_EQ(ut.Irany(5), kNincsIrany);
}

TEST(FindPath, GoalBeyondTheLimitIsNotFound) {
  auto j = UresKampany();
  EXPECT_EQ(Ut(j->k, {10, 10}, {10, 17}, 50).Koltseg(), kNincsUt);  // 56 > 50
  // The limit is inclusive: six steps cost exactly 48 and are found with a limit of 48.
  EXPECT_EQ(Ut(j->k, {10, 10}, {10, 16}, 48).Koltseg(), 48);
}

TEST(FindPath, GoalBehindImpassableWaterIsNotFound) {
  auto j = UresKampany();
  Hex cel{20, 20};
  // All six edges of the goal are closed from both sides, so no limit reaches it.
  for (int d = 0; d < 6; ++d) {
    Hex n = Neighbour(cel, d);
    j->k.HexRef(cel).FolyoEl[d] = 3;
    j->k.HexRef(n).FolyoEl[DirectionTo(n, cel)] = 3;
  }
  EXPECT_EQ(Ut(j->k, {20, 17}, cel, 200).Koltseg(), kNincsUt);
}

TEST(FindPath, PrefersTheMainRoadAndTheDirectionsLeadToTheGoal) {
  auto j = UresKampany(1);  // hills: 10 a step, 6 on a main road
  // A main road running north-east from (10,10) for six steps.
  std::vector<Hex> ut = {{10, 10}};
  // Direction 1 on each road hex and direction 4 on the next are the two ends of the same edge.
  // With no moving corps, each main-road step costs 10 × 0.55 = 5.5 → 6.
  for (int i = 0; i < 6; ++i) ut.push_back(Neighbour(ut.back(), 1));
  ASSERT_EQ(ut.back(), (Hex{16, 7}));
  for (std::size_t i = 0; i + 1 < ut.size(); ++i) {
    j->k.HexRef(ut[i]).UtEl[1] = 2;
    j->k.HexRef(ut[i + 1]).UtEl[4] = 2;
  }
  Utvonal p = Ut(j->k, {10, 10}, {16, 7}, 100);
  EXPECT_EQ(p.Koltseg(), 36);  // six road steps of 6
  // The replayed path must end at the goal and its steps must add up to the reported cost.
  auto [veg, koltseg] = Bejar(j->k, {10, 10}, p);
  EXPECT_EQ(veg, (Hex{16, 7}));
  EXPECT_EQ(koltseg, p.Koltseg());
}

TEST(FindPath, WholeMapSearchBeyondTheSmallWindow) {
  auto j = UresKampany();
  // 40 columns away: outside a +-30 window, so only a search with a limit above 100 finds it.
  Utvonal p = Ut(j->k, {5, 5}, {45, 5}, 1000);
  ASSERT_NE(p.Koltseg(), kNincsUt);
  auto [veg, koltseg] = Bejar(j->k, {5, 5}, p);
  EXPECT_EQ(veg, (Hex{45, 5}));
  EXPECT_EQ(koltseg, p.Koltseg());
  EXPECT_EQ(p.LepesSzam(), 40);
}

TEST(FindPath, GivesUpWhenTheClosedListIsFull) {
  auto j = UresKampany();
  // The straight-line estimate is half the real cost on plain ground, so a corner-to-corner
  // search closes more than 1000 hexes and stops without a path.
  EXPECT_EQ(Ut(j->k, {0, 0}, {62, 35}, 5000).Koltseg(), kNincsUt);
}

TEST(FindPath, IsDeterministic) {
  // Two campaigns built the same way must give identical step lists, not just equal costs, for
  // each goal.
  auto a = UresKampany(), b = UresKampany();
  for (Hex cel : {Hex{15, 12}, Hex{3, 30}, Hex{40, 5}}) {
    Utvonal pa = Ut(a->k, {10, 10}, cel, 150);
    Utvonal pb = Ut(b->k, {10, 10}, cel, 150);
    EXPECT_EQ(pa.Lepesek, pb.Lepesek);
  }
}

TEST(FindPath, AReusedScratchAreaGivesWhatAFreshOneGives) {
  auto j = UresKampany(1);
  // An enemy corps stands on (14, 12), one of the goals, so that goal is reached only when
  // entering enemies is allowed. Every result from the shared area must equal a fresh area's
  // result.
  teszt::TesztHadtest(*j, 2, {14, 12}, {{1}});
  const Hex start{10, 10};
  const Hex celok[] = {{16, 7}, {10, 14}, {40, 5}, {12, 12}, {3, 30}, {14, 12}};
  KeresesiTerulet t(nullptr);
  for (int limit : {50, 150, 1000}) {
    for (Hex cel : celok) {
      for (bool beLephet : {false, true}) {
        const LepesKornyezet lk{.Oldal = 1, .Ellenseg = 2, .EllensegbeLephet = beLephet};
        EXPECT_EQ(FindPath(j->k, lk, start, cel, limit, t).Lepesek, Ut(j->k, start, cel, limit, lk).Lepesek)
            << "goal " << cel.x << "," << cel.y << " limit " << limit << " enter " << beLephet;
      }
    }
  }
}

// One campaign, one scratch area: each search gets the answer of its own context, in
// whatever order the searches come.
TEST(FindPath, EachContextGetsItsOwnAnswer) {
  auto j = UresKampany();
  KampanyAllapot& k = j->k;
  teszt::TesztHadtest(*j, 2, {10, 12}, {{1}});  // holds its hex
  const int kimerult = teszt::TesztHadtest(*j, 2, {30, 20}, {{1}});
  k.HT(2, kimerult).Moral = 0;
  for (int y = 5; y < 9; ++y) {  // a main road south along column 40
    k.Terkep[40][y].UtEl[3] = 2;
    k.Terkep[40][y + 1].UtEl[0] = 2;
  }
  const int huszar = teszt::TesztHadtest(*j, 1, {40, 5}, {{4}});  // no slow regiment
  ASSERT_EQ(k.HT(1, huszar).NincsMozgas0, 1);

  // Two plain steps cost 16. On the main road a search without a corps pays 4 a step (16), while
  // the corps without slow regiments pays 6 a step (24).
  struct Eset {
    const char* nev;
    LepesKornyezet lk;
    Hex start, cel;
    int koltseg;
  } esetek[] = {
      {"the enemy's hex is closed", {.Oldal = 1, .Ellenseg = 2}, {10, 10}, {10, 12}, kNincsUt},
      {"the enemy's hex may be entered", {.Oldal = 1, .Ellenseg = 2, .EllensegbeLephet = true}, {10, 10}, {10, 12}, 16},
      {"for the other side it is its own", {.Oldal = 2, .Ellenseg = 1}, {10, 10}, {10, 12}, 16},
      {"a spent enemy holds only when any enemy counts", {.Oldal = 1, .Ellenseg = 2, .MindenEllenseg = true}, {30, 18}, {30, 20}, kNincsUt},
      {"a spent enemy lets the path through", {.Oldal = 1, .Ellenseg = 2}, {30, 18}, {30, 20}, 16},
      {"the main road without a corps", {.Oldal = 1, .Ellenseg = 2}, {40, 5}, {40, 9}, 16},
      {"the main road for a corps without slow regiments", {.Oldal = 1, .Ellenseg = 2, .Hadtest = huszar}, {40, 5}, {40, 9}, 24},
  };
  const KampanyAllapot& ck = k;
  KeresesiTerulet t(nullptr);
  // The cases run forward and then backward on the same scratch area, so no answer may depend on
  // the search that came before it.
  for (int kor = 0; kor < 2; ++kor) {
    for (std::size_t i = 0; i < std::size(esetek); ++i) {
      const Eset& e = esetek[kor == 0 ? i : std::size(esetek) - 1 - i];
      EXPECT_EQ(FindPath(ck, e.lk, e.start, e.cel, 100, t).Koltseg(), e.koltseg) << e.nev << ", round " << kor;
    }
  }
}

TEST(FindPath, ReadsTheCampaignAndChangesNothingInIt) {
  auto j = UresKampany();
  KampanyAllapot& k = j->k;
  teszt::TesztVaros(*j, 1, {10, 10}, 1);
  const int sajat = teszt::TesztHadtest(*j, 1, {12, 12}, {{1}, {4}});
  teszt::TesztHadtest(*j, 2, {13, 12}, {{1}});
  k.SorosOldal = 2;
  k.MasikOldal = 1;
  k.KijeloltOldal = 2;
  k.KijeloltHadtest = 1;
  k.KijeloltHex = {13, 12};
  const KampanyAllapot& ck = k;
  // A save image of the campaign is taken before the calls and compared afterwards; the selection
  // and side-to-move fields are also checked directly.
  const std::vector<std::uint8_t> elotte = MentesAdat(ck);

  KeresesiTerulet t(nullptr);
  for (bool beLephet : {false, true}) {
    const LepesKornyezet lk{.Oldal = 1, .Ellenseg = 2, .Hadtest = sajat, .EllensegbeLephet = beLephet};
    // All calls go through the const reference, with and without entering the enemy at (13, 12),
    // followed by a HexSupply on the same scratch area.
    FindPath(ck, lk, {12, 12}, {20, 20}, 150, t);
    FindPath(ck, lk, {12, 12}, {13, 12}, 50, t);
    MoveCost(ck, lk, {12, 12}, {12, 13});
  }
  HexSupply(ck, {.Oldal = 1, .Ellenseg = 2}, {12, 12}, true, t);

  EXPECT_EQ(MentesAdat(ck), elotte);
  EXPECT_EQ(k.SorosOldal, 2);
  EXPECT_EQ(k.MasikOldal, 1);
  EXPECT_EQ(k.KijeloltOldal, 2);
  EXPECT_EQ(k.KijeloltHadtest, 1);
  EXPECT_EQ(k.KijeloltHex, (Hex{13, 12}));
}

TEST(Estimate, StraightLineTimesTheUnit) {
  auto j = UresKampany();
  EXPECT_EQ(j->k.BecslesEgyseg, 4);
  // Straight-line distance on the coordinates times BecslesEgyseg: (0, 0) to (3, 4) is 5, giving
  // 20, and to (1, 1) it is √2 × 4.
  EXPECT_EQ(Estimate(j->k, {0, 0}, {3, 4}), 20);
  EXPECT_EQ(Estimate(j->k, {0, 0}, {1, 1}), 6);  // 5.657 rounds to 6
}

TEST(LegkozelebbiVaros, FirstOfTheNearestOwnCitiesNotOnTheHexItself) {
  auto j = UresKampany();
  // Judging by the expected results: from (10, 10), side 1's nearest other city is number 3, three
  // rows away. From (10, 13), cities 1 and 4 tie at three rows. Side 2's only city is on (10, 13)
  // itself, so the answer 0 means none was found.
  teszt::TesztVaros(*j, 1, {10, 10}, 1);
  teszt::TesztVaros(*j, 2, {10, 13}, 2);
  teszt::TesztVaros(*j, 3, {10, 7}, 1);
  teszt::TesztVaros(*j, 4, {10, 16}, 1);
  EXPECT_EQ(LegkozelebbiVaros(j->k, 1, {10, 10}), 3);  // its own city does not count
  EXPECT_EQ(LegkozelebbiVaros(j->k, 1, {10, 13}), 1);  // 1 and 4 are equally near: the first wins
  EXPECT_EQ(LegkozelebbiVaros(j->k, 2, {10, 13}), 0);
}

TEST(HelySzoveg, CityNameOrTheSurroundingsOfTheNearest) {
  auto j = UresKampany();
  teszt::TesztVaros(*j, 5, {20, 20}, 1);
  int a = teszt::TesztHadtest(*j, 1, {20, 20}, {{1}});
  int b = teszt::TesztHadtest(*j, 1, {22, 20}, {{1}});
  // A corps in the city's hex gets the city's name. A corps two columns away gets the surroundings
  // form built on the nearest own city.
  EXPECT_EQ(HelySzoveg(j->k, 1, a), "Város5");
  EXPECT_EQ(HelySzoveg(j->k, 1, b), " környéke Város5");
}

}  // namespace
}  // namespace kel
