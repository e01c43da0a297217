/*
 * Checks HadtestFrissit and the other corps functions on corps built with the SeregTeszt helpers.
 * Each test builds regiments into a corps, calls HadtestFrissit and reads the derived fields and
 * the allowed orders in Parancsok. It then changes one input, such as morale, formation, walls, a
 * neighbour or reconnaissance, and refreshes again to see the effect. Other tests call the cover
 * ratio, supply, list order, hex list and estimate functions directly. Removal of zero-strength
 * regiments and empty corps is checked through the renumbered indices.
 */
#include <gtest/gtest.h>

#include "army_fixture.h"
#include "game/army/corps.h"
#include "game/army/reconnaissance.h"

namespace kel::teszt {
namespace {

using Hadtestek = SeregTeszt;
constexpr Hex kItt{5, 5};

// Detectability is the sum of the regiments' values, 40 each for type 10, divided by the divisor.
// For example, 4 regiments give 160 / 3 = 53.3, rounded to 53, and 10 give 400 / 3 → 133.
TEST_F(Hadtestek, DetectabilityIsDividedByRegimentGroups) {
  // Count of regiments -> divisor (count div W) + 1, W = 2 up to four regiments, else 5.
  const std::pair<int, int> esetek[] = {{1, 40}, {2, 40}, {4, 53}, {5, 100}, {10, 133}};
  int n = 0;
  for (auto [db, vart] : esetek) {
    ++n;
    // Each case uses its own hex and general, so earlier corps never share the hex.
    const int h = Hadtestet(1, Hex{3, n}, Tabornokot(1, "T" + std::to_string(n)));
    for (int i = 0; i < db; ++i) Ezredet(1, h, {});
    HadtestFrissit(j, 1, h);
    EXPECT_EQ(k.HT(1, h).Felderithetoseg, vart) << db << " regiments";
    EXPECT_EQ(k.HT(1, h).FelderitesiKuszob, 40);
  }
}

TEST_F(Hadtestek, ArtilleryOnlyCorps) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"), 2);
  Ezredet(1, h, {.tipus = kTipusTabori, .letszam = 8});
  Ezredet(1, h, {.tipus = kTipusTabori, .letszam = 8});
  HadtestFrissit(j, 1, h);
  const Hadtest& ht = k.HT(1, h);
  EXPECT_EQ(ht.CsakTuzer, 1);
  EXPECT_EQ(ht.Parancsok[kPTamadas], 0);
  EXPECT_EQ(ht.AtlagMaxMozgaspont, 7);  // round(16 x 90 / 100) = 14, halved
  EXPECT_EQ(ht.Ikon, 4);
  // Two batteries of 8 give 16 guns.
  EXPECT_EQ(ht.Agyu, 16);
  EXPECT_EQ(ht.Mozgekonysag, 11);
}

TEST_F(Hadtestek, InfantryInAttackFormationMayAttack) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"), 2);
  // Morale 31 still allows an attack in formation 2, while 30 no longer does. Formation 3 forbids
  // attacking even at morale 80.
  Ezredet(1, h, {.tipus = 10, .letszam = 1000, .moral = 31});
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPTamadas], 1);
  EXPECT_EQ(k.HT(1, h).Ikon, 2);
  k.EZ(1, 1).Moral = 30;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPTamadas], 0);
  k.EZ(1, 1).Moral = 80;
  k.HT(1, h).Formacio = 3;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPTamadas], 0);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPAlakzat], 1);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPTaktika], 1);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPMindig], 1);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPUjHadtest], 0);  // a single regiment cannot split off
  // The easy level fixes formation and tactic and opens the attack.
  k.Nehezseg = 1;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Formacio, 4);
  EXPECT_EQ(k.HT(1, h).Taktika, 2);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPTamadas], 1);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPAlakzat], 0);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPTaktika], 0);
}

TEST_F(Hadtestek, SplitAndTransferNeedCompany) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  Ezredet(1, h, {});
  Ezredet(1, h, {});
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPUjHadtest], 1);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPAtadas], 0);
  // Adding another own corps and an enemy corps to the hex closes the split order and opens the
  // transfer order.
  const int masik = Hadtestet(1, kItt, Tabornokot(1, "Bartos"));
  Ezredet(1, masik, {});
  const int ellen = Hadtestet(2, kItt, Tabornokot(2, "Gruber"));
  Ezredet(2, ellen, {.nemzetiseg = 2});
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPUjHadtest], 0);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPAtadas], 1);
}

TEST_F(Hadtestek, FortressCommands) {
  k.EzredTipusok[10].Mozgaspont = 40;
  k.EzredTipusok[kTipusOstrom].Mozgaspont = 40;
  // City 28 is an enemy fortress with walls at 3 of 4 and is put into the corps' hex. The side 1
  // corps marches in formation 5 (70%).
  Varos& v = k.Varosok[28];
  v.VarosNev = "Komárom";
  v.VarosTipus = kVarosTipusErod;
  v.Tulajdonos = 2;
  v.Fal = 3;
  v.FalMax = 4;
  k.HexRef(kItt).HexVaros = 28;
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"), 5);
  Ezredet(1, h, {.tipus = 10, .letszam = 2000});
  Ezredet(1, h, {.tipus = kTipusOstrom, .letszam = 8});
  HadtestFrissit(j, 1, h);
  const Hadtest& ht = k.HT(1, h);
  EXPECT_EQ(ht.Mozgaspont, 28);  // round(40 x 70 / 100)
  EXPECT_EQ(ht.OstromAgyu, 8);
  EXPECT_EQ(ht.OstromKeszenlet, 1);
  EXPECT_EQ(ht.Parancsok[kPAgyuzas], 0);  // no garrison behind the walls: nobody to fire at
  EXPECT_EQ(ht.Parancsok[kPRoham], 1);    // but a storm takes it
  EXPECT_EQ(ht.Parancsok[kPJavitas], 0);
  EXPECT_EQ(ht.Parancsok[kPSancolas], 0);

  // A strong garrison behind standing walls stops the assault.
  const int g = Hadtestet(2, kItt, Tabornokot(2, "Gruber"));
  // With Helyorseg set, the refresh makes this corps the city's garrison, names it after the city
  // and takes away its movement.
  k.HT(2, g).Helyorseg = 1;
  Ezredet(2, g, {.tipus = 10, .letszam = 400, .nemzetiseg = 2});
  Ezredet(2, g, {.tipus = kTipusErodTuzer, .letszam = 8, .nemzetiseg = 2});
  HadtestFrissit(j, 2, g);
  EXPECT_EQ(v.HelyorsegHadtest, g);
  EXPECT_EQ(k.HT(2, g).Nev, "Komárom garrison");
  EXPECT_EQ(k.HT(2, g).MaxMozgaspont, 0);
  EXPECT_EQ(k.HT(2, g).GepiErtek[4], 5);
  EXPECT_EQ(k.HT(2, g).Parancsok[kPJavitas], 0);  // infantry below 1000 and an enemy present
  HadtestFrissit(j, 1, h);
  // A garrison behind walls at 3 blocks the storm and gives the bombardment a target. At walls of
  // 1 the storm is open again.
  EXPECT_EQ(k.HT(1, h).Parancsok[kPRoham], 0);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPAgyuzas], 1);
  v.Fal = 1;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPRoham], 1);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPAgyuzas], 0);  // walls already down
}

TEST_F(Hadtestek, EntrenchAndRepair) {
  k.EzredTipusok[10].Mozgaspont = 40;
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"), 3);
  Ezredet(1, h, {.tipus = 10, .letszam = 3000});
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPSancolas], 1);
  // Supply of 70 already closes the entrenchment order that 100 allowed.
  k.EZ(1, 1).Ellatmany = 70;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPSancolas], 0);
  k.EZ(1, 1).Ellatmany = 100;
  const int masik = Hadtestet(1, kItt, Tabornokot(1, "Bartos"));
  Ezredet(1, masik, {});
  // A second own corps in the hex with order 11 also closes entrenching for this corps.
  k.HT(1, masik).Parancs = 11;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPSancolas], 0);
  k.HT(1, masik).Parancs = 0;
  // Marks 80 hexes in rows 20 and 21, none of them kItt.
  for (int x = 10; x < 90; ++x) k.Terkep[x % 60][x / 60 + 20].Sanc = 1;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPSancolas], 0);  // 80 entrenchments on the map

  // The corps' own fortress with walls below their maximum opens repair. Walls at 4 of 4 close it.
  Varos& v = k.Varosok[5];
  v.VarosTipus = kVarosTipusErod;
  v.Tulajdonos = 1;
  v.Fal = 2;
  v.FalMax = 4;
  k.HexRef(kItt).HexVaros = 5;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPJavitas], 1);
  v.Fal = 4;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).Parancsok[kPJavitas], 0);
}

TEST_F(Hadtestek, FirepowerWithCoverRatioAndGarrisonBatteries) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  Ezredet(1, h, {.tipus = 10, .letszam = 1000});
  Ezredet(1, h, {.tipus = kTipusTabori, .letszam = 8});
  Ezredet(1, h, {.tipus = kTipusOstrom, .letszam = 8});
  Ezredet(1, h, {.tipus = kTipusErodTuzer, .letszam = 8});
  HadtestFrissit(j, 1, h);
  const Hadtest& ht = k.HT(1, h);
  EXPECT_DOUBLE_EQ(ht.FedezettsegiArany, 3.0);  // 3 batteries for 1 unit of 700 men
  EXPECT_EQ(ht.Osszutoero, 50 + 27);             // the field battery counts round(80 / 3)
  EXPECT_EQ(ht.TuzeroOsszeg, 20 + 60 + 67 + 67);
  // Marking the corps as a garrison changes the cover ratio to 1.0 and the fortress battery's
  // share, as the next check shows.
  k.HT(1, h).Helyorseg = 1;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(ht.Osszutoero, 50 + 80 + 10);        // cover 1.0, fortress battery a quarter
  EXPECT_EQ(ht.Nev, " garrison");                // no city in the hex
}

struct FedezetEset {
  int lovas, gyalog, agyu, helyorseg;
  double vart;
};

TEST_F(Hadtestek, CoverRatioCases) {
  const FedezetEset esetek[] = {
      {650, 649, 16, 0, 1.0},   // a = b = round(0.93) = 1, two batteries for two units
      {650, 649, 24, 0, 1.5},   //
      {350, 350, 8, 0, 5.0},    // 0.5 rounds to 0 twice: guns without cover
      {350, 350, 0, 0, 1.0},    // no guns
      {0, 0, 80, 1, 1.0},       // a garrison
      {700, 0, 4, 0, 1.0},      // half a battery rounds to 0 (ties to even)
      {2100, 0, 12, 0, 1.0},    // ratio below 1 becomes 1
  };
  // Each case uses a fresh Hadtest with only these four fields set.
  for (const auto& e : esetek) {
    Hadtest h;
    h.Lovassag = e.lovas;
    h.Gyalogsag = e.gyalog;
    h.Agyu = e.agyu;
    h.Helyorseg = e.helyorseg;
    EXPECT_DOUBLE_EQ(FedezettsegiAranySzamit(k, h), e.vart) << e.lovas << "/" << e.gyalog << "/" << e.agyu;
  }
}

TEST_F(Hadtestek, SizeClassesAndMainGroup) {
  struct Eset {
    std::vector<EzredAdat> ezredek;
    int meret, csoport, mozgekonysag;
  };
  const Eset esetek[] = {
      {{{.tipus = 10, .letszam = 3000}}, 1, 1, 11},
      {{{.tipus = 10, .letszam = 3001}}, 2, 1, 11},
      {{{.tipus = 10, .letszam = 9001}}, 3, 1, 11},
      {{{.tipus = 6, .letszam = 2000}, {.tipus = 10, .letszam = 2000, .nemzetiseg = 2}}, 1, 1, 11},
      {{{.tipus = 4, .letszam = 800, .nemzetiseg = 4}, {.tipus = 4, .letszam = 800, .nemzetiseg = 5}, {.tipus = 4, .letszam = 800}},
       1, 2, 7},
      {{{.tipus = 4, .letszam = 800, .nemzetiseg = 3}, {.tipus = 10, .letszam = 800}}, 1, 1, 9},
      {{{.tipus = 4, .letszam = 800, .nemzetiseg = 3}, {.tipus = 4, .letszam = 800, .nemzetiseg = 3}, {.tipus = kTipusTabori, .letszam = 9}},
       1, 3, 9},
  };
  int n = 0;
  for (const auto& e : esetek) {
    ++n;
    const int h = Hadtestet(1, Hex{1, n}, Tabornokot(1, "T" + std::to_string(n)));
    for (const auto& a : e.ezredek) Ezredet(1, h, a);
    HadtestFrissit(j, 1, h);
    EXPECT_EQ(k.HT(1, h).Meret, e.meret) << "case " << n;
    EXPECT_EQ(k.HT(1, h).FoCsoport, e.csoport) << "case " << n;
    EXPECT_EQ(k.HT(1, h).Mozgekonysag, e.mozgekonysag) << "case " << n;
  }
}

TEST_F(Hadtestek, ColoursIconAndName) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  // One cavalry regiment at morale 50 with full movement. The morale 30, move 3 case and the
  // morale 51 case each change the status colour.
  Ezredet(1, h, {.tipus = 4, .letszam = 800, .moral = 50});
  HadtestFrissit(j, 1, h);
  const Hadtest& ht = k.HT(1, h);
  EXPECT_EQ(ht.SzinAllapot, 0x00FFFF);
  EXPECT_EQ(ht.SzinJelzo, 0xD1F0FD);
  EXPECT_EQ(ht.Ikon, 3);
  EXPECT_EQ(ht.Nev, "Arany dandár");
  k.EZ(1, 1).Moral = 30;
  k.EZ(1, 1).Mozgaspont = 3;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(ht.SzinAllapot, 0x0000FF);
  EXPECT_EQ(ht.SzinJelzo, 0xC1D0CD);
  k.EZ(1, 1).Moral = 51;
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(ht.SzinAllapot, 0x00FF00);
  const int g = Hadtestet(2, {9, 9}, Tabornokot(2, "Gruber"));
  // The garrison flag alone gives side 2's corps a different marker colour.
  k.HT(2, g).Helyorseg = 1;
  Ezredet(2, g, {.nemzetiseg = 2});
  HadtestFrissit(j, 2, g);
  EXPECT_EQ(k.HT(2, g).SzinJelzo, 0xFFF9CC);
}

TEST_F(Hadtestek, IconCandidates) {
  struct Eset {
    std::vector<EzredAdat> ezredek;
    int csoport, ikon;
  };
  const Eset esetek[] = {
      {{{.tipus = 6, .letszam = 2000}, {.tipus = 10, .letszam = 1000}}, 1, 1},
      {{{.tipus = 6, .letszam = 2000, .nemzetiseg = 3}, {.tipus = 10, .letszam = 1000, .nemzetiseg = 3}}, 3, 2},
      {{{.tipus = 10, .letszam = 1000}, {.tipus = 4, .letszam = 1000}}, 1, 2},  // equal: the earlier stays
      {{{.tipus = 10, .letszam = 1000}, {.tipus = kTipusTabori, .letszam = 7}}, 1, 4},
  };
  int n = 0;
  for (const auto& e : esetek) {
    ++n;
    const int h = Hadtestet(1, Hex{2, n}, Tabornokot(1, "T" + std::to_string(n)));
    for (const auto& a : e.ezredek) Ezredet(1, h, a);
    HadtestFrissit(j, 1, h);
    EXPECT_EQ(k.HT(1, h).FoCsoport, e.csoport) << "case " << n;
    EXPECT_EQ(k.HT(1, h).Ikon, e.ikon) << "case " << n;
  }
}

TEST_F(Hadtestek, SupplyIsPooledBySize) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  Ezredet(1, h, {.tipus = 10, .letszam = 1000, .ellatmany = 50});
  // Both regiments receive the same pooled value, weighted by strength: (1000 × 50 + 500 × 70) /
  // 1500 = 56.7, rounded to 57.
  Ezredet(1, h, {.tipus = 10, .letszam = 500, .ellatmany = 70});
  EllatmanyElosztas(j, 1, h);
  EXPECT_EQ(k.EZ(1, 1).Ellatmany, 57);  // round(85 / 150 x 100)
  EXPECT_EQ(k.EZ(1, 2).Ellatmany, 57);
}

TEST_F(Hadtestek, SupplyNeeds) {
  struct Eset {
    int tipus, letszam, ellatmany, vart;
  };
  const Eset esetek[] = {
      {10, 1000, 90, 11}, {10, 1000, 50, 30}, {kTipusErodTuzer, 8, 0, 10},
      {10, 550, 80, 12},  // min(16.5, 11.55)
      {10, 150, 0, 4},    // 4.5 rounds to even
  };
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  int osszes = 0;
  for (const auto& e : esetek) {
    const int r = Ezredet(1, h, {.tipus = e.tipus, .letszam = e.letszam, .ellatmany = e.ellatmany});
    EXPECT_EQ(EzredEllatmanyIgeny(k, 1, r), e.vart) << r;
    osszes += e.vart;
  }
  // The corps' need is the sum of its regiments' needs: 11 + 30 + 10 + 12 + 4 = 67.
  EXPECT_EQ(HadtestEllatmanyIgeny(k, 1, h), osszes);
}

TEST_F(Hadtestek, ListIsOrderedByTypeThenIndex) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  Ezredet(1, h, {.tipus = kTipusTabori, .letszam = 8});  // 1
  Ezredet(1, h, {.tipus = 10});                          // 2
  Ezredet(1, h, {.tipus = 4, .letszam = 800});           // 3
  Ezredet(1, h, {.tipus = 10});                          // 4
  auto& l = k.HT(1, h).EzredLista;
  // The list 1, 2, 3, 4 becomes 1, 4, 3, 2, so sorting must also restore index order within type
  // 10.
  std::swap(l[2], l[4]);
  EzredListaRendez(k, 1, h);
  EXPECT_EQ(l[1], 3);
  EXPECT_EQ(l[2], 2);
  EXPECT_EQ(l[3], 4);
  // The result is type 4 first, then the two type 10 regiments in index order, then the field
  // battery.
  EXPECT_EQ(l[4], 1);
}

TEST_F(Hadtestek, EmptyCorpsOfAPersonIsDissolvedTheComputerKeepsIt) {
  k.Oldal[1].JatekosTipus = kEmberJatekos;
  k.Oldal[2].JatekosTipus = kGepiJatekos;
  for (int s = 1; s <= 2; ++s) {
    const Hex itt{5, 5 + s}, ott{6, 5 + s};
    const int a = Hadtestet(s, itt, Tabornokot(s, "Arany"));
    const int b = Hadtestet(s, ott, Tabornokot(s, "Bartos"));
    // The zero-strength regiment is the first on each side, so it has index 1 there.
    // HadtestFrissit removes it and renumbers b's regiment to 1.
    EXPECT_EQ(Ezredet(s, a, {.letszam = 0, .nemzetiseg = s}), 1);
    Ezredet(s, b, {.nemzetiseg = s});
    HadtestFrissit(j, s, a);
    EXPECT_EQ(k.Oldal[s].EzredSzamlalo, 1);
    if (s == 1) {
      // Side 1 is a person: the emptied corps 1 is dissolved, and corps b moves into slot 1 with
      // its general. Slot 2 is reset and the count in the corps' old hex drops to 0.
      EXPECT_EQ(k.Oldal[s].HadtestSzam, 1);
      EXPECT_EQ(k.HT(s, 1).Tabornok, 2);
      EXPECT_EQ(k.HT(s, 1).Sorszam, 1);
      EXPECT_EQ(k.HT(s, 1).EzredLista[1], 1);
      EXPECT_EQ(k.EZ(s, 1).Hadtest, 1);
      EXPECT_EQ(k.TB(s, 1).Hadtest, 0);
      EXPECT_EQ(k.TB(s, 2).Hadtest, 1);
      EXPECT_EQ(k.HexRef(itt).HadtestekSzama, 0);
      EXPECT_EQ(k.HT(s, 2), Hadtest{});
    } else {
      // The computer side keeps the empty corps and its slot, while the regiment is still removed.
      EXPECT_EQ(k.Oldal[s].HadtestSzam, 2);
      EXPECT_EQ(k.HT(s, a).EzredSzam, 0);
      EXPECT_EQ(k.HT(s, b).EzredLista[1], 1);
      EXPECT_EQ(k.EZ(s, 1).Hadtest, b);
    }
  }
}

TEST_F(Hadtestek, ZeroStrengthRegimentIsRemovedAndTheRestCounted) {
  const int h = Hadtestet(1, kItt, Tabornokot(1, "Arany"));
  Ezredet(1, h, {.tipus = 10, .letszam = 1000});
  Ezredet(1, h, {.tipus = 10, .letszam = 0});
  Ezredet(1, h, {.tipus = 10, .letszam = 0});
  Ezredet(1, h, {.tipus = 4, .letszam = 800});
  HadtestFrissit(j, 1, h);
  EXPECT_EQ(k.HT(1, h).EzredSzam, 2);
  EXPECT_EQ(k.Oldal[1].EzredSzamlalo, 2);
  EXPECT_EQ(k.HT(1, h).Gyalogsag, 1000);
  EXPECT_EQ(k.HT(1, h).Lovassag, 800);
  // Both remaining regiments still point back to this corps after the two zero-strength ones are
  // removed.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(k.EZ(1, k.HT(1, h).EzredLista[i]).Hadtest, h);
}

TEST_F(Hadtestek, HexListsAndFirepower) {
  const int a = Hadtestet(2, kItt, Tabornokot(2, "Gruber"));
  const int b = Hadtestet(2, kItt, Tabornokot(2, "Huber"));
  const int c = Hadtestet(2, kItt, Tabornokot(2, "Ilg"));
  Ezredet(2, a, {.tipus = 10, .letszam = 1000, .nemzetiseg = 2});
  Ezredet(2, b, {.tipus = 10, .letszam = 1000, .nemzetiseg = 2});
  k.HT(2, b).Helyorseg = 1;
  HadtestFrissit(j, 2, a);
  HadtestFrissit(j, 2, b);
  // With true every corps in the hex is listed. With false and reconnaissance on, only corps with
  // Felderitettseg above 0 are listed here. With reconnaissance off, all of them are.
  EXPECT_EQ(HexHadtestLista(k, 2, kItt, true), (std::vector<int>{1, 2, 3}));
  k.HT(2, a).Felderitettseg = 0;
  k.HT(2, b).Felderitettseg = 0;
  k.HT(2, c).Felderitettseg = 2;
  EXPECT_EQ(HexHadtestLista(k, 2, kItt, false), (std::vector<int>{3}));
  k.Felderites = 0;
  EXPECT_EQ(HexHadtestLista(k, 2, kItt, false).size(), 3u);
  // 50 for the field corps, 50 div 4 for the garrison, 1 for the empty corps.
  EXPECT_EQ(HexTuzero(k, 2, kItt, true), 50 + 12 + 1);
  EXPECT_EQ(HexTuzero(k, 2, Hex{7, 7}, true), 0);
  // The list depends on the hex's corps count. At 0 it is empty even though the corps still stand
  // there, and a hex off the map also gives an empty list.
  k.HexRef(kItt).HadtestekSzama = 0;
  EXPECT_TRUE(HexHadtestLista(k, 2, kItt, true).empty());
  EXPECT_TRUE(HexHadtestLista(k, 2, Hex{-5, 200}, true).empty());
}

TEST_F(Hadtestek, EstimateLevels) {
  k.Oldal[1].JatekosTipus = kEmberJatekos;
  k.Oldal[2].JatekosTipus = kEmberJatekos;
  const int h = Hadtestet(2, kItt, Tabornokot(2, "Gruber"));
  Ezredet(2, h, {.tipus = 10, .letszam = 1000, .nemzetiseg = 2});
  Ezredet(2, h, {.tipus = 4, .letszam = 800, .nemzetiseg = 2});
  k.HT(2, h).Felderitettseg = 2;
  HadtestFrissit(j, 2, h);
  Hadtest& ht = k.HT(2, h);
  const int hiba = ht.BecsultHiba;
  // The random error lies 21 to 50 percent either way, and each strength estimate is scaled by 1 +
  // error / 100.
  EXPECT_TRUE((hiba >= 21 && hiba <= 50) || (hiba >= -50 && hiba <= -21)) << hiba;
  EXPECT_EQ(ht.BecsultGyalogos, Kerekit(1000 * (1 + hiba / 100.0)));
  EXPECT_EQ(ht.BecsultLovas, Kerekit(800 * (1 + hiba / 100.0)));
  EXPECT_EQ(ht.BecsultAgyu, 0);
  BecslesFrissites(j, 2, h);
  EXPECT_EQ(ht.BecsultHiba, hiba);  // drawn once
  ht.Felderitettseg = 1;
  BecslesFrissites(j, 2, h);
  // Level 1 clears the strength estimates but keeps the drawn error. Level 3 gives exact values
  // and an error of 0, and level 0 clears them again.
  EXPECT_EQ(ht.BecsultGyalogos, 0);
  EXPECT_EQ(ht.BecsultHiba, hiba);
  ht.Felderitettseg = 3;
  BecslesFrissites(j, 2, h);
  EXPECT_EQ(ht.BecsultGyalogos, 1000);
  EXPECT_EQ(ht.BecsultHiba, 0);
  ht.Felderitettseg = 0;
  BecslesFrissites(j, 2, h);
  EXPECT_EQ(ht.BecsultLovas, 0);
  // Without reconnaissance everything is known exactly.
  k.Felderites = 0;
  BecslesFrissites(j, 2, h);
  EXPECT_EQ(ht.Felderitettseg, 3);
  EXPECT_EQ(ht.BecsultLovas, 800);
  // A computer at the hardest level knows a person's corps at level 2, exactly.
  k.Felderites = 1;
  k.Nehezseg = 3;
  k.Oldal[1].JatekosTipus = kGepiJatekos;
  ht.Felderitettseg = 0;
  BecslesFrissites(j, 2, h);
  EXPECT_EQ(ht.Felderitettseg, 2);
  EXPECT_EQ(ht.BecsultGyalogos, 1000);
  EXPECT_EQ(ht.BecsultHiba, 0);
}

TEST_F(Hadtestek, EstimateIsNotRefreshedWhileLoading) {
  const int h = Hadtestet(2, kItt, Tabornokot(2, "Gruber"));
  Ezredet(2, h, {.tipus = 10, .letszam = 1000, .nemzetiseg = 2});
  k.HT(2, h).Felderitettseg = 3;
  // While BetoltesAlatt is set, HadtestFrissit leaves the estimates alone. The next refresh after
  // it is cleared fills them in at level 3.
  k.BetoltesAlatt = true;
  HadtestFrissit(j, 2, h);
  EXPECT_EQ(k.HT(2, h).BecsultGyalogos, 0);
  k.BetoltesAlatt = false;
  HadtestFrissit(j, 2, h);
  EXPECT_EQ(k.HT(2, h).BecsultGyalogos, 1000);
}

}  // namespace
}  // namespace kel::teszt
