/*
 * Covers regiment creation, naming and recomputation. UjEzred fills a slot from a template and
 * counts a serial per regiment type. EzredNev builds "serial. nationality typename". EzredFrissit
 * derives the combat, fire, scouting and movement values from the regiment, its type, its corps'
 * formation and its general.
 */
#include <gtest/gtest.h>

#include "army_fixture.h"
#include "game/army/regiment.h"

namespace kel::teszt {
namespace {

using Ezredek = SeregTeszt;

// With slot 0, each call appends and raises both the side's counter and the type's serial.
// Strength is the template percent of the type's full size: 55 % gives 550 for type 10 and 440 for
// type 4.
TEST_F(Ezredek, UjEzredAppendsAndNumbersWithinTheType) {
  const int g = Tabornokot(1, "Arany");
  const int h = Hadtestet(1, {5, 5}, g);
  Ezred sablon;
  sablon.Tipus = 10;
  sablon.Nemzetiseg = 1;
  sablon.Hadtest = h;
  sablon.Szazalek = 55;
  sablon.Veszteseg = 7;
  EXPECT_EQ(UjEzred(j, 1, 0, sablon), 1);
  EXPECT_EQ(UjEzred(j, 1, 0, sablon), 2);
  sablon.Tipus = 4;
  EXPECT_EQ(UjEzred(j, 1, 0, sablon), 3);
  const Ezred& e = k.EZ(1, 2);
  EXPECT_EQ(e.Sorszam, 2);
  EXPECT_EQ(e.Fegyvernem, kGyalog);
  EXPECT_EQ(e.Veszteseg, 0);
  EXPECT_EQ(e.Letszam, 550);
  EXPECT_EQ(e.Mozgaspont, 255);
  EXPECT_EQ(e.Felderithetoseg, 40);
  EXPECT_EQ(e.CsataAllapot, 1);
  EXPECT_EQ(e.Nev, "2. magyar tipus10");
  EXPECT_EQ(k.EZ(1, 3).Sorszam, 1);
  EXPECT_EQ(k.EZ(1, 3).Letszam, 440);  // round(800 x 55 / 100)
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 3);
  EXPECT_EQ(k.Oldal[1].TipusSorszam[10], 2);

  // A given slot keeps the type's current serial and does not count a new one.
  sablon.Tipus = 10;
  // Writing into slot 1 overwrites it, takes type 10's current serial of 2 and leaves the counter
  // at 3.
  EXPECT_EQ(UjEzred(j, 1, 1, sablon), 1);
  EXPECT_EQ(k.EZ(1, 1).Sorszam, 2);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 3);
}

// At kMaxEzred regiments the call returns 0, keeps the counter and writes exactly one screen line.
TEST_F(Ezredek, UjEzredRefusesAFullTable) {
  RogzitoKepernyo kep;
  j.kepernyo = &kep;
  k.Oldal[1].EzredSzamlalo = kMaxEzred;
  Ezred sablon;
  sablon.Tipus = 10;
  EXPECT_EQ(UjEzred(j, 1, 0, sablon), 0);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, kMaxEzred);
  ASSERT_EQ(kep.sorok.size(), 1u);
}

// The 35-character cut falls within the long type name, so the end of the name is lost.
TEST_F(Ezredek, NamesAreCutTo35Characters) {
  const int h = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  const int r = Ezredet(1, h, {.tipus = 4});
  EXPECT_EQ(EzredNev(k, 1, r), "1. magyar tipus4");
  EXPECT_EQ(Magyarul(EzredNevMondat(k, 1, r)), "1. magyar tipus4");
  k.EzredTipusok[4].Nev = "nagyon hosszú huszárezred neve itt";
  EXPECT_EQ(EzredNev(k, 1, r), "1. magyar nagyon hosszú huszárezred");
}

// Values worked out by hand from the recomputation rules.
TEST_F(Ezredek, EzredFrissitByHand) {
  // Formation 3 is given its 80 % marching figure and type 10 its combat and fire values before
  // the regiment is built.
  const int h = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"), 3);
  k.Formaciok[3].MenetSzazalek = 80;
  k.EzredTipusok[10].Harcertek = 50;
  k.EzredTipusok[10].Tuzero = 30;
  const int r = Ezredet(1, h, {.tipus = 10, .letszam = 550, .moral = 5, .keszenlet = 55, .tapasztalat = 70, .ellatmany = 25});
  EzredFrissit(j, 1, r);
  const Ezred& e = k.EZ(1, r);
  EXPECT_EQ(e.Szazalek, 55);
  EXPECT_EQ(e.HarcertekLetszam, 23);    // round(41 x 55 / 100)
  EXPECT_EQ(e.Harcertek, 20);           // round(50 x 0.9 x 0.91) = 41, halved for supply below 30
  EXPECT_EQ(e.Tuzero, 16);              // round(30 x 0.9 x 0.91 x 2 / 3)
  EXPECT_EQ(e.FelderitesiKuszob, 40);
  EXPECT_EQ(e.Felderithetoseg, 22);
  EXPECT_EQ(e.Formacio, 3);
  EXPECT_EQ(e.MaxMozgaspont, 14);       // round(20 x 80 x 0.9 / 100)
  EXPECT_EQ(e.Mozgaspont, 14);
  EXPECT_EQ(e.Moral, 10);
}

// General ability 1 adds a marching bonus. Movement is first 80 % of 20, which is 16, then 16 × 12
// div 10 gives 19.
TEST_F(Ezredek, EzredFrissitSmallRegimentWithMarchingGeneral) {
  const int h = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany", 1), 3);
  k.Formaciok[3].MenetSzazalek = 80;
  k.EzredTipusok[10].Harcertek = 50;
  k.EzredTipusok[10].Tuzero = 30;
  const int r = Ezredet(1, h, {.tipus = 10, .letszam = 130, .moral = 50, .keszenlet = 100, .tapasztalat = 100, .ellatmany = 10});
  // The current movement is set below the new maximum of 19 and is expected to stay at 5.
  k.EZ(1, r).Mozgaspont = 5;
  EzredFrissit(j, 1, r);
  const Ezred& e = k.EZ(1, r);
  EXPECT_EQ(e.Szazalek, 13);
  EXPECT_EQ(e.HarcertekLetszam, 6);   // 6.5 rounds to even
  EXPECT_EQ(e.Harcertek, 12);         // 50, halved twice for supply below 15
  EXPECT_EQ(e.Tuzero, 20);
  EXPECT_EQ(e.FelderitesiKuszob, 62);  // 40, x5/4 below 50 %, x5/4 below 20 %
  EXPECT_EQ(e.Felderithetoseg, 5);
  EXPECT_EQ(e.MaxMozgaspont, 19);      // 16 x 12 div 10
  EXPECT_EQ(e.Mozgaspont, 5);
  EXPECT_EQ(e.Moral, 50);

  // Formation 2 takes the general's marching bonus away.
  k.HT(1, h).Formacio = 2;
  k.Formaciok[2].MenetSzazalek = 80;
  EzredFrissit(j, 1, r);
  EXPECT_EQ(k.EZ(1, r).MaxMozgaspont, 16);
}

// With zero readiness and experience, combat values fall to 0, yet movement still gets half of the
// 80 % figure: round(20 × 80 × 0.5 / 100) is 8.
TEST_F(Ezredek, ZeroReadinessAndExperienceGiveNoValues) {
  const int h = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany"));
  const int r = Ezredet(1, h, {.keszenlet = 0, .tapasztalat = 0});
  EzredFrissit(j, 1, r);
  EXPECT_EQ(k.EZ(1, r).Harcertek, 0);
  EXPECT_EQ(k.EZ(1, r).Tuzero, 0);
  EXPECT_EQ(k.EZ(1, r).HarcertekLetszam, 0);
  EXPECT_EQ(k.EZ(1, r).MaxMozgaspont, 8);  // fK 0.5: round(20 x 80 x 0.5 / 100)
}

struct MozgasEset {
  int nehezseg, formacio, kepesseg, alapMozgas, nemzetiseg, letszam, vart;
};

class MozgasTabla : public SeregTeszt, public ::testing::WithParamInterface<MozgasEset> {};

// Each case sets the difficulty, the base movement of type 10, the general's ability, the corps
// formation and the regiment's nationality and strength, then checks only MaxMozgaspont.
TEST_P(MozgasTabla, MaxMozgaspont) {
  const MozgasEset& c = GetParam();
  k.Nehezseg = c.nehezseg;
  k.EzredTipusok[10].Mozgaspont = c.alapMozgas;
  const int h = Hadtestet(1, {5, 5}, Tabornokot(1, "Arany", c.kepesseg), c.formacio);
  const int r = Ezredet(1, h, {.tipus = 10, .letszam = c.letszam, .nemzetiseg = c.nemzetiseg});
  EzredFrissit(j, 1, r);
  EXPECT_EQ(k.EZ(1, r).MaxMozgaspont, c.vart);
}

// Difficulty 1 ignores the formation's percentage. The ability bonus is capped at 12/10 of the
// base, and the total at 100. Nationality 7 gets no movement.
INSTANTIATE_TEST_SUITE_P(Esetek, MozgasTabla,
                         ::testing::Values(MozgasEset{2, 3, 0, 20, 1, 1000, 16},   // 80 %
                                           MozgasEset{1, 3, 0, 20, 1, 1000, 20},   // easy: 100 %
                                           MozgasEset{2, 6, 0, 20, 1, 1000, 22},   // 110 %
                                           MozgasEset{2, 6, 1, 20, 1, 1000, 24},   // 26, capped at 20 x 12 div 10
                                           MozgasEset{2, 1, 1, 90, 1, 1000, 100},  // 108, capped at 100
                                           MozgasEset{2, 1, 0, 20, 7, 1000, 0}));  // insurgents stay

}  // namespace
}  // namespace kel::teszt
