/*
 * Exercises regiment and corps removal on side 1 through the SeregTeszt fixture, whose helpers
 * Tabornokot, Hadtestet and Ezredet build generals, corps and regiments in the campaign state k
 * before EzredTorles, HadtestFeloszlat or HadtestTorles runs. The tests expect removal to keep the
 * tables dense: the last entry moves into the freed slot, and every reference to its old number is
 * rewritten. Those references are corps regiment lists, regiment corps numbers, general
 * assignments, a city's garrison and the selection. HadtestTorles is checked separately as an
 * in-place reset that keeps a corps' identity.
 */
#include <gtest/gtest.h>

#include "army_fixture.h"
#include "game/army/corps.h"
#include "game/army/corps_operations.h"

namespace kel::teszt {
namespace {

using Muveletek = SeregTeszt;

// Regiments 1 and 2 belong to corps a, and 3 and 4 to corps b. Removing regiment 2 moves regiment
// 4 into slot 2, so corps b's list changes from 3,4 to 3,2 and corps a keeps only regiment 1.
TEST_F(Muveletek, RemovingARegimentMovesTheLastIntoItsSlot) {
  const int a = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  const int b = Hadtestet(1, {6, 6}, Tabornokot(1, "Bartos"));
  Ezredet(1, a, {.tipus = 10});
  Ezredet(1, a, {.tipus = 10, .letszam = 900});
  Ezredet(1, b, {.tipus = 4, .letszam = 700});
  Ezredet(1, b, {.tipus = 4, .letszam = 600});
  // Copied before the removal so the moved regiment can be compared whole with what lands in slot
  // 2.
  const Ezred negyedik = k.EZ(1, 4);
  EzredTorles(j, 1, 2);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 3);
  EXPECT_EQ(k.EZ(1, 2), negyedik);
  EXPECT_EQ(k.EZ(1, 4), Ezred{});
  EXPECT_EQ(k.HT(1, a).EzredSzam, 1);
  EXPECT_EQ(k.HT(1, a).EzredLista[1], 1);
  EXPECT_EQ(k.HT(1, a).EzredLista[2], 0);
  // Only regiment 1's strength is left in corps a; regiment 2's 900 must no longer be counted.
  EXPECT_EQ(k.HT(1, a).Gyalogsag, 1000);  // recomputed
  EXPECT_EQ(k.HT(1, b).EzredSzam, 2);
  EXPECT_EQ(k.HT(1, b).EzredLista[1], 3);
  EXPECT_EQ(k.HT(1, b).EzredLista[2], 2);

  // Index 9 is above the counter of 3, so the call is expected to change nothing.
  EzredTorles(j, 1, 9);  // beyond the count: nothing happens
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 3);
}

// Each corps holds one regiment, so removing regiment 1 empties corps a and dissolves it. Corps b
// then moves into slot 1 with general 2, and its regiment, now in slot 1, points at corps 1, while
// general 1 is left without a corps.
TEST_F(Muveletek, RemovingTheLastRegimentDissolvesTheCorps) {
  const int a = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  const int b = Hadtestet(1, {6, 6}, Tabornokot(1, "Bartos"));
  Ezredet(1, a, {});
  Ezredet(1, b, {});
  EzredTorles(j, 1, 1);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 1);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 1);
  EXPECT_EQ(k.HT(1, 1).Tabornok, 2);
  EXPECT_EQ(k.EZ(1, 1).Hadtest, 1);
  EXPECT_EQ(k.HT(1, 1).EzredLista[1], 1);
  EXPECT_EQ(k.TB(1, 1).Hadtest, 0);
}

// Corps 3 gets no regiment, and corps 5 stands on the fortress hex of city 28. Dissolving corps 3
// moves corps 5 into slot 3, and every link to the old number 5 must follow it.
TEST_F(Muveletek, DissolvingCorpsThreeOfFiveRenumbersTheLast) {
  RogzitoKepernyo kep;
  j.kepernyo = &kep;
  Varos& v = k.Varosok[28];
  v.VarosNev = "Komárom";
  v.VarosTipus = kVarosTipusErod;
  v.Tulajdonos = 1;
  const Hex erod{20, 10};
  k.HexRef(erod).HexVaros = 28;
  int hadtest[6] = {};
  for (int i = 1; i <= 5; ++i) {
    const Hex hely = i == 5 ? erod : Hex{i, i};
    hadtest[i] = Hadtestet(1, hely, Tabornokot(1, "T" + std::to_string(i)));
    if (i != 3) Ezredet(1, hadtest[i], {});
  }
  // A second regiment for corps 5, of the fortress gunner type, sits beside the usual one.
  Ezredet(1, 5, {.tipus = kTipusErodTuzer, .letszam = 8});
  k.HT(1, 5).Helyorseg = 1;
  // Recomputing every corps is what registers corps 5 as the city's garrison, which the ASSERT
  // then requires.
  for (int i = 1; i <= 5; ++i) HadtestFrissit(j, 1, i);
  ASSERT_EQ(v.HelyorsegHadtest, 5);
  k.KijeloltOldal = 1;
  k.KijeloltHadtest = 5;
  // Kept to check that the regiment count survives the move to slot 3.
  const Hadtest otodik = k.HT(1, 5);

  HadtestFeloszlat(j, 1, 3);

  EXPECT_EQ(k.Oldal[1].HadtestSzam, 4);
  const Hadtest& uj = k.HT(1, 3);
  EXPECT_EQ(uj.Sorszam, 3);
  EXPECT_EQ(uj.Tabornok, 5);
  // The moved corps is expected to be named after the city it garrisons.
  EXPECT_EQ(uj.Nev, "Komárom garrison");
  EXPECT_EQ(uj.EzredSzam, otodik.EzredSzam);
  for (int n = 1; n <= uj.EzredSzam; ++n) EXPECT_EQ(k.EZ(1, uj.EzredLista[n]).Hadtest, 3);
  EXPECT_EQ(k.TB(1, 5).Hadtest, 3);
  EXPECT_EQ(k.TB(1, 3).Hadtest, 0);
  EXPECT_EQ(k.TB(1, 3).Elerheto, 1);
  EXPECT_EQ(v.HelyorsegHadtest, 3);
  EXPECT_EQ(k.KijeloltHadtest, 3);
  EXPECT_EQ(k.HT(1, 5), Hadtest{});
  // Corps 3 stood alone on hex 3,3, so dissolving it must leave that hex empty.
  EXPECT_EQ(k.HexRef(Hex{3, 3}).HadtestekSzama, 0);
  EXPECT_EQ(k.HexRef(erod).HadtestekSzama, 1);
  for (int i : {1, 2, 4}) EXPECT_EQ(k.HT(1, i).Sorszam, i);
  // Every regiment of the side still names a corps that lists it.
  for (int r = 1; r <= k.Oldal[1].EzredSzamlalo; ++r) {
    const Hadtest& h = k.HT(1, k.EZ(1, r).Hadtest);
    bool talalt = false;
    for (int n = 1; n <= h.EzredSzam; ++n) talalt = talalt || h.EzredLista[n] == r;
    EXPECT_TRUE(talalt) << r;
  }
  // The recording screen must have received the line for side 1, corps 5.
  EXPECT_NE(std::find(kep.sorok.begin(), kep.sorok.end(), "hadtest 1 5"), kep.sorok.end());
}

// Corps b is both the selected corps and the last one, so nothing moves. The selection is cleared
// to 0, and general 2 is freed.
TEST_F(Muveletek, DissolvingTheSelectedOrTheLastCorps) {
  const int a = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  const int b = Hadtestet(1, {6, 6}, Tabornokot(1, "Bartos"));
  Ezredet(1, a, {});
  k.KijeloltOldal = 1;
  k.KijeloltHadtest = b;
  HadtestFeloszlat(j, 1, b);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 1);
  EXPECT_EQ(k.KijeloltHadtest, 0);
  EXPECT_EQ(k.HT(1, a).Tabornok, 1);
  EXPECT_EQ(k.TB(1, 2).Hadtest, 0);
}

// Dissolving corps a also removes its two regiments. Corps b's regiment moves from slot 3 to slot
// 1, and its 800 men of type 4 are expected in the cavalry total.
TEST_F(Muveletek, RegimentsLeftInADissolvedCorpsGoWithIt) {
  const int a = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  const int b = Hadtestet(1, {6, 6}, Tabornokot(1, "Bartos"));
  Ezredet(1, a, {});
  Ezredet(1, a, {});
  Ezredet(1, b, {.tipus = 4, .letszam = 800});
  HadtestFeloszlat(j, 1, a);
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 1);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 1);
  EXPECT_EQ(k.EZ(1, 1).Tipus, 4);
  EXPECT_EQ(k.EZ(1, 1).Hadtest, 1);
  EXPECT_EQ(k.HT(1, 1).EzredLista[1], 1);
  EXPECT_EQ(k.HT(1, 1).Lovassag, 800);
}

// HadtestTorles zeroes EzredSzam but keeps the list entries, the name, the general and the
// position. It resets the remaining fields to their own defaults rather than to zero.
TEST_F(Muveletek, ResetKeepsNameGeneralPositionAndList) {
  Hadtest h;
  h.Nev = "Arany dandár";
  h.Tabornok = 4;
  h.X = 3;
  h.EzredSzam = 2;
  h.EzredLista[1] = 9;
  h.Lovassag = 500;
  h.Formacio = 5;
  h.Sorrend = 1;
  h.FelderitesiKuszob = 20;
  h.GepiErtek[0] = 7;
  h.GepiErtek[5] = 7;
  h.GepiErtek[12] = 7;
  HadtestTorles(h);
  EXPECT_EQ(h.Nev, "Arany dandár");
  EXPECT_EQ(h.Tabornok, 4);
  EXPECT_EQ(h.X, 3);
  EXPECT_EQ(h.EzredLista[1], 9);
  EXPECT_EQ(h.EzredSzam, 0);
  EXPECT_EQ(h.Lovassag, 0);
  EXPECT_EQ(h.Formacio, 1);
  EXPECT_EQ(h.Sorrend, 10);
  EXPECT_EQ(h.FelderitesiKuszob, 1000);
  EXPECT_EQ(h.GepiErtek[0], -1);
  // The reset reaches GepiErtek[5] but stops before GepiErtek[12].
  EXPECT_EQ(h.GepiErtek[5], 0);
  EXPECT_EQ(h.GepiErtek[12], 7);  // beyond byte 679
}

// Only corps 1 exists, so corps 2 is outside the table and the call must abort with the internal
// error message.
TEST_F(Muveletek, DissolvingACorpsOutsideTheTableStops) {
  Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  EXPECT_DEATH(HadtestFeloszlat(j, 1, 2), "internal error");
}

}  // namespace
}  // namespace kel::teszt
