/*
 * Checks the hex geometry in game/core/hex.h. Columns alternate in height: per HexToPixel, centres
 * lie 63 pixels apart across and 72 down, and odd columns sit 36 pixels lower. Neighbour and
 * DirectionTo are tested as inverses of each other. PixelToHex is checked against HatszogbenVan, a
 * hexagon test that is independent of the code it checks, and must answer (-1, -1) for any pixel
 * whose hexagon lies outside the 63 x 36 map. The border ring around the map stays reachable
 * through Neighbour, which accepts negative coordinates.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/core/hex.h"

namespace kel {
namespace {

// One case: stepping from h in direction d must land on vart.
struct SzomszedEset {
  Hex h;
  int d;
  Hex vart;
};

// Direction 0 is north (y - 1) and 3 is south. In an even column, the eastern steps 1 and 2 go to
// rows y - 1 and y. In an odd column they go to y and y + 1, so (4, 4) d1 gives (5, 3) but (5, 4)
// d1 gives (6, 4).
TEST(Hex, NeighbourFollowsTheColumnParity) {
  const SzomszedEset esetek[] = {
      {{4, 0}, 0, {4, -1}},  {{3, 35}, 2, {4, 36}},  {{4, 4}, 1, {5, 3}},  {{4, 4}, 2, {5, 4}},
      {{4, 4}, 4, {3, 4}},   {{4, 4}, 5, {3, 3}},    {{5, 4}, 1, {6, 4}},  {{5, 4}, 2, {6, 5}},
      {{5, 4}, 4, {4, 5}},   {{5, 4}, 5, {4, 4}},    {{5, 4}, 3, {5, 5}},  {{0, 0}, 5, {-1, -1}},
      {{-1, 3}, 1, {0, 3}},  {{-1, 3}, 5, {-2, 3}},  {{62, 35}, 2, {63, 35}},
  };
  for (const auto& e : esetek) {
    EXPECT_EQ(Neighbour(e.h, e.d), e.vart) << e.h.x << "," << e.h.y << " d" << e.d;
  }
}

// DirectionTo answers kNincsIrany for anything but an adjacent hex, the hex itself included.
TEST(Hex, DirectionToInvertsNeighbourAndRejectsTheRest) {
  EXPECT_EQ(DirectionTo({5, 5}, {6, 5}), 1);
  EXPECT_EQ(DirectionTo({6, 5}, {7, 5}), 2);
  EXPECT_EQ(DirectionTo({5, 5}, {7, 5}), kNincsIrany);
  EXPECT_EQ(DirectionTo({5, 5}, {5, 5}), kNincsIrany);
  // The origins cover both column parities and the off-map corner (-1, -1).
  for (Hex a : {Hex{4, 4}, Hex{5, 4}, Hex{0, 0}, Hex{-1, -1}}) {
    for (int d = 0; d < 6; ++d) {
      Hex b = Neighbour(a, d);
      EXPECT_EQ(DirectionTo(a, b), d);
      EXPECT_EQ(DirectionTo(b, a), Szembe(d));
      // The two hexes touching both a and b are a's neighbours turning left and right.
      EXPECT_NE(DirectionTo(b, Neighbour(a, TurnLeft(d))), kNincsIrany);
      EXPECT_NE(DirectionTo(b, Neighbour(a, TurnRight(d))), kNincsIrany);
    }
  }
}

// Directions run 0..5 clockwise and turning wraps modulo 6.
TEST(Hex, TurnsWrapAround) {
  EXPECT_EQ(TurnLeft(0), 5);
  EXPECT_EQ(TurnRight(5), 0);
  EXPECT_EQ(TurnLeft(3), 2);
  EXPECT_EQ(TurnRight(3), 4);
}

// Only columns 0..62 and rows 0..35 count as inside; -1, 63 and 36 are the border ring.
TEST(Hex, InsideMapKeepsTheBorderRingOut) {
  EXPECT_TRUE(InsideMap({0, 0}));
  EXPECT_TRUE(InsideMap({62, 35}));
  EXPECT_FALSE(InsideMap({-1, 0}));
  EXPECT_FALSE(InsideMap({63, 0}));
  EXPECT_FALSE(InsideMap({0, 36}));
  EXPECT_FALSE(InsideMap({0, -1}));
}

// Centre = (42 + 63c, 36 + 72r, plus 36 if c is odd); for example (3, 3) gives (231, 216 + 36 + 36
// = 288).
TEST(Hex, HexToPixelGivesTheCentres) {
  EXPECT_EQ(HexToPixel({0, 0}), (Pixel{42, 36}));
  EXPECT_EQ(HexToPixel({1, 0}), (Pixel{105, 72}));
  EXPECT_EQ(HexToPixel({2, 3}), (Pixel{168, 252}));
  EXPECT_EQ(HexToPixel({3, 3}), (Pixel{231, 288}));
}

TEST(Hex, PixelToHexExamples) {
  EXPECT_EQ(PixelToHex(42, 36), (Hex{0, 0}));
  EXPECT_EQ(PixelToHex(1, 1), (Hex{-1, -1}));     // north-west corner: neighbour (-1, -1)
  EXPECT_EQ(PixelToHex(124, 1), (Hex{-1, -1}));   // north-east corner: (1, -1)
  EXPECT_EQ(PixelToHex(124, 70), (Hex{1, 0}));    // south-east corner
  EXPECT_EQ(PixelToHex(-1, 5), (Hex{-1, -1}));
  EXPECT_EQ(PixelToHex(105, 72 * 35 + 71), (Hex{1, 35}));
  // Column 1 is odd, so its row-35 centre is at y = 36 + 72 * 35 + 36 = 2592 = 72 * 36. Its
  // hexagon therefore reaches 36 pixels past the even rows.
  EXPECT_EQ(PixelToHex(105, 72 * 36 + 10), (Hex{1, 35}));  // the odd hex reaches below the last even row
  EXPECT_EQ(PixelToHex(105, 72 * 36 + 40), (Hex{-1, -1}));
}

// Independent oracle: the flat-topped hexagon of 84 x 72 pixels around each centre,
// tested with cross products on doubled integer coordinates (pixel centres are at .5).
bool HatszogbenVan(Hex h, int x, int y) {
  Pixel c = HexToPixel(h);
  const std::array<std::array<int, 2>, 6> csucsok = {{{-42, 0}, {-21, -36}, {21, -36}, {42, 0}, {21, 36}, {-21, 36}}};
  // Doubling and adding 1 puts the pixel's centre on the integer grid, so no fractions enter the
  // cross products.
  long px = 2L * x + 1 - 2L * c.x, py = 2L * y + 1 - 2L * c.y;
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& a = csucsok[i];
    const auto& b = csucsok[(i + 1) % 6];
    long ax = 2L * a[0], ay = 2L * a[1], bx = 2L * b[0], by = 2L * b[1];
    long kereszt = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    // A negative cross product on any edge puts the point outside. Zero, on the edge, still counts
    // as inside.
    if (kereszt < 0) return false;  // the vertices run clockwise on screen
  }
  return true;
}

std::optional<Hex> OraculumHex(int x, int y) {
  std::optional<Hex> talalt;
  // The candidate window of two columns and two rows either side of the estimate covers every
  // hexagon that can hold the pixel; it assumes x and y are not negative.
  for (int c = x / 63 - 2; c <= x / 63 + 2; ++c) {
    for (int r = y / 72 - 2; r <= y / 72 + 2; ++r) {
      if (!HatszogbenVan({c, r}, x, y)) continue;
      if (talalt) return std::nullopt;  // two hexes would mean the oracle is wrong
      talalt = Hex{c, r};
    }
  }
  return talalt;
}

TEST(Hex, PixelToHexMatchesTheHexagonsForEveryPixelOfATile) {
  // A tile of 126 x 72 pixels (two columns, one row) is the period of the layout. Column tiles 0
  // and 31 take in the left and right map edges. Row tile 36 lies wholly below the last even row,
  // where only odd hexes of row 35 reach.
  for (int tx : {0, 1, 15, 31}) {
    for (int ty : {0, 17, 35, 36}) {
      for (int y = ty * 72; y < ty * 72 + 72; ++y) {
        for (int x = tx * 126; x < tx * 126 + 126; ++x) {
          auto o = OraculumHex(x, y);
          ASSERT_TRUE(o.has_value()) << x << "," << y;
          // Off-map hexagons must come back as (-1, -1), not as their own coordinates.
          Hex vart = InsideMap(*o) ? *o : Hex{-1, -1};
          ASSERT_EQ(PixelToHex(x, y), vart) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(Hex, PixelToHexOfEveryCentreIsItsHex) {
  for (int c = 0; c <= kUtolsoOszlop; ++c) {
    for (int r = 0; r <= kUtolsoSor; ++r) {
      Pixel p = HexToPixel({c, r});
      EXPECT_EQ(PixelToHex(p.x, p.y), (Hex{c, r}));
    }
  }
}

struct TavolEset {
  Hex a, b;
  int vart;
};

// FarDirection picks one of six sectors by angle. The existing comments record where the
// boundaries fall, with 0 and 360 both landing in sector 2.
TEST(Hex, FarDirectionSectors) {
  const TavolEset esetek[] = {
      {{2, 5}, {4, 5}, 2},   // due east maps to 360: south-east
      {{4, 5}, {2, 5}, 5},   // due west: 180
      {{4, 5}, {4, 2}, 0},   // north
      {{4, 5}, {4, 9}, 3},   // south
      {{4, 5}, {4, 5}, 2},   // same hex: angle 0 gives 360
      {{4, 5}, {5, 4}, 1},   // NE neighbour of an even column
      {{4, 5}, {3, 5}, 4},   // SW neighbour
      {{4, 5}, {3, 4}, 5},   // NW neighbour
      {{4, 5}, {5, 5}, 2},   // SE neighbour
      {{4, 5}, {10, 4}, 1},  // far, slightly up
  };
  for (const auto& e : esetek) {
    EXPECT_EQ(FarDirection(e.a, e.b), e.vart) << e.b.x << "," << e.b.y;
  }
}

// HexTavolsag counts steps, so two moves in one direction give 2 whatever the column parity.
TEST(Hex, DistanceCountsSteps) {
  EXPECT_EQ(HexTavolsag({4, 4}, {4, 4}), 0);
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(HexTavolsag({5, 4}, Neighbour({5, 4}, d)), 1);
    EXPECT_EQ(HexTavolsag({4, 4}, Neighbour(Neighbour({4, 4}, d), d)), 2);
  }
  EXPECT_EQ(HexTavolsag({0, 0}, {6, 0}), 6);
  EXPECT_EQ(HexTavolsag({0, 0}, {0, 7}), 7);
}

// Brute force over a 10 x 10 block of origins, border included, with offsets up to 3. The expected
// answer is whichever of the six Neighbour steps reaches b, or kNincsIrany if none does.
TEST(DirectionTo, AgreesWithNeighbourEverywhereNearby) {
  for (int x = -1; x <= 8; ++x) {
    for (int y = -1; y <= 8; ++y) {
      for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
          Hex a{x, y}, b{x + dx, y + dy};
          int varhato = kNincsIrany;
          for (int d = 0; d < 6; ++d) {
            if (Neighbour(a, d) == b) varhato = d;
          }
          ASSERT_EQ(DirectionTo(a, b), varhato) << x << "," << y << " -> " << b.x << "," << b.y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kel
