/*
 * Checks the random draw against a table of known values, week-based date arithmetic, and HirAdd.
 * For HirAdd the tests cover how it files a message for one side or both, trims the side's list
 * and the text, and feeds the viewer's ticker. TablasJatek gives each test its own game, so each
 * test can set the draw's cursor and step freely and compare results exactly.
 */
#include <gtest/gtest.h>

#include "game/state/messages.h"
#include "game/state/random.h"

namespace kel {
namespace {

std::unique_ptr<Jatek> TablasJatek() {
  auto j = Jatek::Uj();
  // Fills entries 1 to kVeletlenMeret and leaves index 0 as it was. The modulus keeps each value
  // in 0..32767.
  for (int i = 1; i <= kVeletlenMeret; ++i) j->k.VeletlenTabla[i] = (i * 7919) % 32768;
  return j;
}

// Any n below 1 acts as 1, so value % 1 + 1 can only be 1.
TEST(Veletlen, NBelowOneCountsAsOne) {
  auto j = TablasJatek();
  EXPECT_EQ(Veletlen(j->k, 0), 1);
  EXPECT_EQ(Veletlen(j->k, -5), 1);
}

// 9998 plus a step of 5 is 10003, which wraps to 3. The cursor moves before the entry is read, and
// the entry is mapped into 1..n as value % n + 1.
TEST(Veletlen, CursorWrapsPastTheTableEnd) {
  auto j = TablasJatek();
  j->k.VeletlenMutato = 9998;
  j->k.VeletlenLepes = 5;
  int v = Veletlen(j->k, 1000);
  EXPECT_EQ(j->k.VeletlenMutato, 3);
  EXPECT_EQ(v, j->k.VeletlenTabla[3] % 1000 + 1);
}

TEST(Veletlen, SameTableCursorAndStepGiveTheSameSequence) {
  auto a = TablasJatek();
  auto b = TablasJatek();
  a->k.VeletlenMutato = b->k.VeletlenMutato = 4711;
  a->k.VeletlenLepes = b->k.VeletlenLepes = 13;
  for (int n = -3; n < 500; n += 7) ASSERT_EQ(Veletlen(a->k, n), Veletlen(b->k, n)) << n;
}

TEST(Veletlen, SeedingStaysInRange) {
  auto j = TablasJatek();
  for (int i = 0; i < 100; ++i) {
    VeletlenVetes(j->k);
    ASSERT_GE(j->k.VeletlenMutato, 1);
    ASSERT_LE(j->k.VeletlenMutato, 10000);
    ASSERT_GE(j->k.VeletlenLepes, 1);
    ASSERT_LE(j->k.VeletlenLepes, 15);
  }
}

// A month counts four weeks. Week 4 of December 1848 plus one week is week 1 of January 1849.
// Stepping 5 weeks back from 1848.9.1 passes 8.4, 8.3, 8.2 and 8.1 to reach 7.4.
TEST(Datum, WeeksWrapIntoMonthsAndYears) {
  EXPECT_EQ(HetElore({1848, 12, 4}), (Datum{1849, 1, 1}));
  EXPECT_EQ(HetVissza({1849, 1, 1}), (Datum{1848, 12, 4}));
  EXPECT_EQ(HetLeptet({1848, 9, 1}, 4), (Datum{1848, 10, 1}));
  EXPECT_EQ(HetLeptet({1848, 9, 1}, -5), (Datum{1848, 7, 4}));
  EXPECT_EQ(DatumSzoveg({1849, 3, 2}), "1849.03.02");
}

// With a cap of 50, sixty messages drop the oldest ten, so the list starts at "hir 11".
// HirSzamlalo still counts all sixty.
TEST(HirAdd, KeepsTheFiftyMostRecent) {
  auto j = TablasJatek();
  for (int i = 1; i <= 60; ++i) HirAdd(*j, 1, 0, 0, "hir " + std::to_string(i), 0);
  const auto& hirek = j->k.Oldal[1].Hirek;
  ASSERT_EQ(hirek.size(), 50u);
  EXPECT_EQ(hirek.front().Szoveg, "hir 11");
  EXPECT_EQ(hirek.back().Szoveg, "hir 60");
  EXPECT_EQ(j->k.Oldal[1].HirSzamlalo, 60);
}

// The other side also gets the message in every case except a private one made under
// reconnaissance. The issuer's copy records the Felderites flag that was in force.
TEST(HirAdd, PrivateMessagesStayWithTheIssuerOnlyUnderReconnaissance) {
  struct Eset {
    int felderites, privat;
    std::size_t masikNal;
  } esetek[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}};
  for (const auto& e : esetek) {
    auto j = TablasJatek();
    j->k.Felderites = e.felderites;
    HirAdd(*j, 2, e.privat, 7, "titok", 0x0000FF);
    EXPECT_EQ(j->k.Oldal[2].Hirek.size(), 1u);
    EXPECT_EQ(j->k.Oldal[1].Hirek.size(), e.masikNal) << e.felderites << e.privat;
    EXPECT_EQ(j->k.Oldal[2].Hirek.back().Felderites, e.felderites);
  }
}

// 130 x's followed by a two-byte letter are cut down to the first 120 x's. The ticker puts the
// newest message in slot 5 and shifts the older one, with its colour 1, to slot 4. Slot 3 stays
// empty because only two messages were added.
TEST(HirAdd, TextsAreCutTo120CharactersAndTheTickerShowsTheViewersLatest) {
  auto j = TablasJatek();
  j->k.NezoOldal = 1;
  std::string hosszu(130, 'x');
  hosszu += "ő";
  HirAdd(*j, 1, 0, 0, hosszu, 1);
  EXPECT_EQ(j->k.Oldal[1].Hirek.back().Szoveg, std::string(120, 'x'));
  HirAdd(*j, 1, 0, 0, "második", 2);
  EXPECT_EQ(j->k.Hirszalag[5].Szoveg, "második");
  EXPECT_EQ(j->k.Hirszalag[4].Szin, 1);
  EXPECT_EQ(j->k.Hirszalag[3].Szoveg, "");
}

}  // namespace
}  // namespace kel
