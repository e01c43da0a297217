#include <gtest/gtest.h>

#include "game/map/layers.h"
#include "game/map/move_cost.h"
#include "game/map/path_search.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::UresKampany;

// Follows the directions from the start; the path's cost recomputed step by step.
std::pair<Hex, int> Bejar(Jatek& j, Hex start, const Utvonal& ut) {
  Hex h = start;
  int koltseg = 0;
  for (int i = 1; i <= ut.LepesSzam(); ++i) {
    Hex n = Neighbour(h, ut.Irany(i));
    koltseg += MoveCost(j, h, n, false, false);
    h = n;
  }
  return {h, koltseg};
}

TEST(FindPath, StartEqualToGoalCostsNothing) {
  auto j = UresKampany();
  Utvonal ut = FindPath(*j, {10, 10}, {10, 10}, 50, false, false);
  EXPECT_EQ(ut.Koltseg(), 0);
  EXPECT_EQ(ut.Irany(1), kNincsIrany);
}

TEST(FindPath, StraightColumnOnPlain) {
  auto j = UresKampany();
  Utvonal ut = FindPath(*j, {10, 10}, {10, 14}, 50, false, false);
  EXPECT_EQ(ut.Koltseg(), 32);
  ASSERT_EQ(ut.LepesSzam(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ut.Irany(i), 3);
  EXPECT_EQ(ut.Irany(5), kNincsIrany);
}

TEST(FindPath, GoalBeyondTheLimitIsNotFound) {
  auto j = UresKampany();
  EXPECT_EQ(FindPath(*j, {10, 10}, {10, 17}, 50, false, false).Koltseg(), kNincsUt);  // 56 > 50
  EXPECT_EQ(FindPath(*j, {10, 10}, {10, 16}, 48, false, false).Koltseg(), 48);
}

TEST(FindPath, GoalBehindImpassableWaterIsNotFound) {
  auto j = UresKampany();
  Hex cel{20, 20};
  for (int d = 0; d < 6; ++d) {
    Hex n = Neighbour(cel, d);
    j->k.HexRef(cel).FolyoEl[d] = 3;
    j->k.HexRef(n).FolyoEl[DirectionTo(n, cel)] = 3;
  }
  EXPECT_EQ(FindPath(*j, {20, 17}, cel, 200, false, false).Koltseg(), kNincsUt);
}

TEST(FindPath, PrefersTheMainRoadAndTheDirectionsLeadToTheGoal) {
  auto j = UresKampany(1);  // hills: 10 a step, 6 on a main road
  // A main road running north-east from (10,10) for six steps.
  std::vector<Hex> ut = {{10, 10}};
  for (int i = 0; i < 6; ++i) ut.push_back(Neighbour(ut.back(), 1));
  ASSERT_EQ(ut.back(), (Hex{16, 7}));
  for (std::size_t i = 0; i + 1 < ut.size(); ++i) {
    j->k.HexRef(ut[i]).UtEl[1] = 2;
    j->k.HexRef(ut[i + 1]).UtEl[4] = 2;
  }
  Utvonal p = FindPath(*j, {10, 10}, {16, 7}, 100, false, false);
  EXPECT_EQ(p.Koltseg(), 36);  // six road steps of 6
  auto [veg, koltseg] = Bejar(*j, {10, 10}, p);
  EXPECT_EQ(veg, (Hex{16, 7}));
  EXPECT_EQ(koltseg, p.Koltseg());
}

TEST(FindPath, WholeMapSearchBeyondTheSmallWindow) {
  auto j = UresKampany();
  // 40 columns away: outside a +-30 window, so only a search with a limit above 100 finds it.
  Utvonal p = FindPath(*j, {5, 5}, {45, 5}, 1000, false, false);
  ASSERT_NE(p.Koltseg(), kNincsUt);
  auto [veg, koltseg] = Bejar(*j, {5, 5}, p);
  EXPECT_EQ(veg, (Hex{45, 5}));
  EXPECT_EQ(koltseg, p.Koltseg());
  EXPECT_EQ(p.LepesSzam(), 40);
}

TEST(FindPath, GivesUpWhenTheClosedListIsFull) {
  auto j = UresKampany();
  // The straight-line estimate is half the real cost on plain ground, so a corner-to-corner
  // search closes more than 1000 hexes and stops without a path.
  EXPECT_EQ(FindPath(*j, {0, 0}, {62, 35}, 5000, false, false).Koltseg(), kNincsUt);
}

TEST(FindPath, IsDeterministic) {
  auto a = UresKampany(), b = UresKampany();
  for (Hex cel : {Hex{15, 12}, Hex{3, 30}, Hex{40, 5}}) {
    Utvonal pa = FindPath(*a, {10, 10}, cel, 150, false, false);
    Utvonal pb = FindPath(*b, {10, 10}, cel, 150, false, false);
    EXPECT_EQ(pa.Lepesek, pb.Lepesek);
  }
}

TEST(Estimate, StraightLineTimesTheUnit) {
  auto j = UresKampany();
  EXPECT_EQ(j->k.BecslesEgyseg, 4);
  EXPECT_EQ(Estimate(j->k, {0, 0}, {3, 4}), 20);
  EXPECT_EQ(Estimate(j->k, {0, 0}, {1, 1}), 6);  // 5.657 rounds to 6
}

TEST(LegkozelebbiVaros, FirstOfTheNearestOwnCitiesNotOnTheHexItself) {
  auto j = UresKampany();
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
  EXPECT_EQ(HelySzoveg(j->k, 1, a), "Város5");
  EXPECT_EQ(HelySzoveg(j->k, 1, b), " környéke Város5");
}

}  // namespace
}  // namespace kel
