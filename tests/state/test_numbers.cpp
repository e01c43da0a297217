/*
 * Checks the numeric helpers with fixed cases: how Kerekit rounds plain values and values
 * multiplied by the long-double multipliers, how Korlat clamps, and what sign Maradek gives a
 * remainder.
 */
#include <gtest/gtest.h>

#include "game/core/numbers.h"

namespace kel {
namespace {

TEST(Kerekites, HalvesGoToEven) {
  struct Eset {
    double x;
    int varhato;
  } esetek[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {4.4, 4}, {15.75, 16}, {0.93, 1}, {0.5000001, 1}};
  for (const auto& e : esetek) EXPECT_EQ(Kerekit(e.x), e.varhato) << e.x;
}

TEST(Kerekites, ExtendedProductsRoundOnTheExtendedValue) {
  // 15 x 1.1 and 15 x 1.3 are exact halves in 80-bit arithmetic and go to the even neighbour.
  EXPECT_EQ(Kerekit(15 * kSzorzo1_1), 16);
  EXPECT_EQ(Kerekit(15 * kSzorzo1_3), 20);
  EXPECT_EQ(Kerekit(8 * kSzorzo1_3), 10);
  EXPECT_EQ(Kerekit(10 * kSzorzo1_3), 13);
  EXPECT_EQ(Kerekit(15 * kSzorzo1_5), 22);
  EXPECT_EQ(Kerekit(15 * kSzorzo1_2), 18);
  EXPECT_EQ(Kerekit(15 * kSzorzo0_7), 10);
}

TEST(Kerekites, RoadMultiplierIsTheDoubleAbove055) {
  EXPECT_GT(kUtSzorzo2, 0.55L);
  // Ten times the multiplier lands just above 5.5, as the comment shows, so it rounds to 6 as a
  // value over the half.
  EXPECT_EQ(Kerekit(8 * kUtSzorzo2), 4);
  EXPECT_EQ(Kerekit(10 * kUtSzorzo2), 6);  // 5.5000000000000004
  EXPECT_EQ(Kerekit((8 + 25 - 12) * kUtSzorzo1), 16);
  EXPECT_EQ(Kerekit(8 * kUtSzorzo2 * (kUtSzorzo1 / kUtSzorzo2)), 6);
}

TEST(Korlat, KeepsValuesIn0To100) {
  EXPECT_EQ(Korlat(-5), 0);
  EXPECT_EQ(Korlat(0), 0);
  EXPECT_EQ(Korlat(57), 57);
  EXPECT_EQ(Korlat(101), 100);
}

// The remainder follows the C++ % operator: -2001 by 2000 leaves -1, not 1999.
TEST(Maradek, TakesTheSignOfTheDividend) {
  EXPECT_EQ(Maradek(-2001, 2000), -1);
  EXPECT_EQ(Maradek(4001, 2000), 1);
}

}  // namespace
}  // namespace kel
