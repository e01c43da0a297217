/*
 * Checks general creation, substitute portraits and general display names. The fixture fills
 * surname and given-name tables for name groups 1 to 3 with 25 entries each. It also sets side 1's
 * general count to 42 and side 2's to 60, so new generals land in slots 43 and 61. A new general's
 * values come from VeletlenTabla entries tied to its slot, not from the random cursor.
 */
#include <gtest/gtest.h>

#include "army_fixture.h"
#include "game/army/generals.h"
#include "game/state/random.h"

namespace kel::teszt {
namespace {

class Tabornokok : public SeregTeszt {
 protected:
  void SetUp() override {
    SeregTeszt::SetUp();
    NevekFeltolt(k);
    k.Oldal[1].TabornokSzam = 42;
    k.Oldal[2].TabornokSzam = 60;
  }
  // Names take the form C<group>_<index> and K<group>_<index>, so a test can read which table
  // entry was chosen.
  static void NevekFeltolt(KampanyAllapot& kk) {
    for (int g = 1; g <= 3; ++g) {
      for (int i = 1; i <= 25; ++i) {
        kk.CsaladNevek[g][i] = "C" + std::to_string(g) + "_" + std::to_string(i);
        kk.KeresztNevek[g][i] = "K" + std::to_string(g) + "_" + std::to_string(i);
      }
    }
  }
};

// Entries 43 to 47 feed slot 43. Each value is an entry's remainder plus one: 10 mod 3 gives
// attack 2, 11 mod 3 gives defence 3, and 12 mod 3 gives initiative 1. For the names, 30 mod 25
// gives surname 6 and 51 mod 25 gives given name 2.
TEST_F(Tabornokok, GeneratedGeneralFromFixedTablePositions) {
  RogzitoKepernyo kep;
  j.kepernyo = &kep;
  k.VeletlenTabla[43] = 10;
  k.VeletlenTabla[44] = 11;
  k.VeletlenTabla[45] = 12;
  k.VeletlenTabla[46] = 30;
  k.VeletlenTabla[47] = 51;
  k.TB(1, 43).Kepesseg = 4;
  const int mutato = k.VeletlenMutato;
  EXPECT_EQ(UjTabornok(j, 1, 1, true), 43);
  const Tabornok& t = k.TB(1, 43);
  EXPECT_EQ(t.Tamadas, 2);
  EXPECT_EQ(t.Vedekezes, 3);
  EXPECT_EQ(t.Kezdemenyezes, 1);
  EXPECT_EQ(t.Nemzetiseg, 1);
  EXPECT_EQ(t.Vezeteknev, "C1_6");
  EXPECT_EQ(t.Keresztnev, "K1_2");
  EXPECT_EQ(t.Portre, 103);
  EXPECT_EQ(t.Elerheto, 1);
  EXPECT_EQ(t.Hadtest, 0);
  EXPECT_EQ(t.Kepesseg, 4);  // left as the slot holds it
  EXPECT_EQ(k.Oldal[1].TabornokSzam, 43);
  // Generating must not advance the random cursor.
  EXPECT_EQ(k.VeletlenMutato, mutato);
  EXPECT_EQ(kep.sorok, (std::vector<std::string>{"tabornok 1 43"}));
  // With the last argument false, no screen line is added.
  EXPECT_EQ(UjTabornok(j, 1, 1, false), 44);
  EXPECT_EQ(kep.sorok.size(), 1u);
}

// A second game with a different cursor, step and five draws already made must still produce
// identical generals slot by slot. The nationality comes from Osztalyterkep of the class.
TEST_F(Tabornokok, SameIndexGivesTheSameGeneralWhateverTheCursor) {
  auto masik = Jatek::Uj();
  masik->k.VeletlenTabla = k.VeletlenTabla;
  NevekFeltolt(masik->k);
  masik->k.Oldal[2].TabornokSzam = 60;
  masik->k.VeletlenMutato = 777;
  masik->k.VeletlenLepes = 13;
  for (int i = 0; i < 5; ++i) Veletlen(masik->k, 100);
  for (int osztaly : {2, 3, 5, 6}) {
    const int a = UjTabornok(j, 2, osztaly, false);
    const int b = UjTabornok(*masik, 2, osztaly, false);
    ASSERT_EQ(a, b);
    EXPECT_EQ(k.TB(2, a), masik->k.TB(2, b));
    EXPECT_EQ(k.TB(2, a).Nemzetiseg, Osztalyterkep(osztaly));
  }
}

// Classes 0, 10 and 11 have no name group, so they return 0 and leave the count at 42.
TEST_F(Tabornokok, ClassesWithoutANameGroupGetNoGeneral) {
  EXPECT_EQ(UjTabornok(j, 1, 10, false), 0);
  EXPECT_EQ(UjTabornok(j, 1, 11, false), 0);
  EXPECT_EQ(UjTabornok(j, 1, 0, false), 0);
  EXPECT_EQ(k.Oldal[1].TabornokSzam, 42);
}

// Slot 250 is the last. Once it is filled, the next call returns 0, leaves slot 250 untouched and
// shows the warning only because the flag is true.
TEST_F(Tabornokok, FullTableShowsTheMessageAndCreatesNothing) {
  RogzitoKepernyo kep;
  j.kepernyo = &kep;
  k.Oldal[2].TabornokSzam = 249;
  EXPECT_EQ(UjTabornok(j, 2, 2, false), 250);
  const Tabornok utolso = k.TB(2, 250);
  EXPECT_EQ(UjTabornok(j, 2, 2, true), 0);
  EXPECT_EQ(k.Oldal[2].TabornokSzam, 250);
  EXPECT_EQ(k.TB(2, 250), utolso);
  EXPECT_EQ(kep.sorok, (std::vector<std::string>{"figyelmeztetes Hiba! Beteltek a tabornok helyek!"}));
}

// A negative entry is reduced to a non-negative remainder, so every index stays inside its table.
TEST_F(Tabornokok, NegativeTableEntriesStillGiveValidNames) {
  for (int i = 43; i <= 47; ++i) k.VeletlenTabla[i] = -4;
  ASSERT_EQ(UjTabornok(j, 1, 1, false), 43);
  const Tabornok& t = k.TB(1, 43);
  EXPECT_EQ(t.Tamadas, 3);            // -4 mod 3 taken as 2
  EXPECT_EQ(t.Vezeteknev, "C1_22");  // -4 mod 25 taken as 21
  EXPECT_EQ(t.Portre, 103);           // -4 mod 7 taken as 3
}

// HelyettesPortre reads table entry 7, which is 23 here. Groups 1 to 3 map to different portrait
// numbers, while group 0, group 4, index 0 and an index past kVeletlenMeret all give 0.
TEST_F(Tabornokok, SubstitutePortraits) {
  k.VeletlenTabla[7] = 23;
  struct Eset {
    int csoport, vart;
  };
  for (auto e : {Eset{1, 102}, Eset{2, 103}, Eset{3, 202}, Eset{0, 0}, Eset{4, 0}}) {
    EXPECT_EQ(HelyettesPortre(k, 7, e.csoport), e.vart) << e.csoport;
  }
  EXPECT_EQ(HelyettesPortre(k, 0, 1), 0);
  EXPECT_EQ(HelyettesPortre(k, kVeletlenMeret + 1, 1), 0);
}

// Side 1 shows surname then given name. Side 2 shows given name first and adds the ability in
// parentheses when Kepesseg is set.
TEST_F(Tabornokok, DisplayNames) {
  k.KepessegNev[8] = "Folyóátkelés";
  Tabornok& a = k.TB(1, 1);
  a.Vezeteknev = "Kovács";
  a.Keresztnev = "János";
  Tabornok& b = k.TB(2, 1);
  b.Vezeteknev = "Gruber";
  b.Keresztnev = "Anton";
  b.Kepesseg = 8;
  EXPECT_EQ(Magyarul(TabornokNevMondat(k, 1, 1)), "Kovács János");
  EXPECT_EQ(Magyarul(TabornokNevMondat(k, 2, 1)), "Anton Gruber (Folyóátkelés)");
  // The ability is a catalogue word of its own; the name is shown as it is.
  const Mondat m = TabornokNevMondat(k, 2, 1);
  // The translator sees the ability as a separate word and leaves the names unchanged.
  EXPECT_EQ(Kitolt(m, [](const std::string& s) { return s == "Folyóátkelés" ? std::string("River crossings") : s; }),
            "Anton Gruber (River crossings)");
}

}  // namespace
}  // namespace kel::teszt
