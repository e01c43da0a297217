/*
 * Tests how the campaign is judged and closed. EredmenySor turns the two point totals into a
 * result row from 1 to 5; EredmenyLeiras maps a row to its caption, picture and closing text file;
 * KampanyVegeFeltetel decides from the date and the city points whether the campaign is over.
 * KampanyVegeVizsgalat ties these together: it stores the row in Kor.Eredmeny and writes the end
 * window to a RogzitoKepernyo, even when the closing text or picture is missing or unreadable. The
 * weekly upkeep and the kKampanyVege command are shown reaching the same end, and EredmenyMutat is
 * checked for the figures of the results screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/state/files.h"
#include "game/turn/commands.h"
#include "game/turn/upkeep.h"
#include "game/turn/victory.h"
#include "tests/support/fixture.h"
#include "tests/turn/turn_fixture.h"

namespace kel {
namespace {

using teszt::UresKampany;

struct EredmenyEset {
  // Two point totals and the row they must give.
  int pont1, pont2, sor;
};

class EredmenyTabla : public ::testing::TestWithParam<EredmenyEset> {};

TEST_P(EredmenyTabla, RatioOfTheTotalsPicksTheRow) {
  const auto& e = GetParam();
  EXPECT_EQ(EredmenySor(e.pont1, e.pont2), e.sor) << e.pont1 << " : " << e.pont2;
}

// The expected ratios fit the first total divided by the second plus one: 300 / 101 = 2.97, and
// 100 / (0 + 1) = 100. The row improves only when the ratio is strictly above 2.0, 1.15, 0.87 or
// 0.5, so exactly 0.5 stays in row 5.
INSTANTIATE_TEST_SUITE_P(Hatarok, EredmenyTabla,
                         ::testing::Values(EredmenyEset{300, 100, 1},  // 2.97
                                           EredmenyEset{200, 100, 2},  // 1.98
                                           EredmenyEset{202, 100, 2},  // exactly 2.0 is not above it
                                           EredmenyEset{203, 100, 1},
                                           EredmenyEset{23, 19, 3},    // 23/20: the double just below 1.15
                                           EredmenyEset{24, 19, 2},    // 1.2
                                           EredmenyEset{100, 100, 3},  // equal totals: 0.99
                                           EredmenyEset{87, 99, 4},    // 0.87 is not above 0.87
                                           EredmenyEset{88, 99, 3},
                                           EredmenyEset{60, 99, 4},
                                           EredmenyEset{50, 99, 5},    // exactly 0.5
                                           EredmenyEset{50, 100, 5},   // 0.495
                                           EredmenyEset{100, 0, 1},    // no division by zero
                                           EredmenyEset{0, 0, 5}));

// 23.0 / 20.0 as a double lies just below 1.15, so widened to long double it must still compare
// below kMagyarGyozelem; likewise 0.87 must stay below kDontetlen.
TEST(Gyozelem, TheThresholdsCompareAsExtendedConstants) {
  const double f = 23.0 / 20.0;
  EXPECT_FALSE(static_cast<long double>(f) > kMagyarGyozelem);
  EXPECT_LT(static_cast<long double>(f), kMagyarGyozelem);
  EXPECT_LT(static_cast<long double>(87.0 / 100.0), kDontetlen);
}

TEST(Gyozelem, OutcomeTextsPicturesAndClosingFiles) {
  auto j = UresKampany();
  // Text set 2 viewed from side 2: the closing file name joins set, viewing side and row, so row 1
  // reads gy221.txt and row 5 gy225.txt, while the picture name depends on the row alone.
  j->k.SzovegKeszlet = 2;
  j->k.NezoOldal = 2;
  const Vegeredmeny a = EredmenyLeiras(j->k, 1);
  EXPECT_EQ(a.Felirat, "Totális magyar gyözelem!");
  EXPECT_EQ(a.Kep, "pictures\\gy1.bmp");
  EXPECT_EQ(a.SzovegFajl, "data\\gy221.txt");
  EXPECT_EQ(EredmenyLeiras(j->k, 3).Felirat, "Döntetlen");
  EXPECT_EQ(EredmenyLeiras(j->k, 3).Kep, "pictures\\gy3.bmp");
  EXPECT_EQ(EredmenyLeiras(j->k, 4).Felirat, "Osztrák gyözelem!");
  EXPECT_EQ(EredmenyLeiras(j->k, 5).Kep, "pictures\\gy5.bmp");
  EXPECT_EQ(EredmenyLeiras(j->k, 5).SzovegFajl, "data\\gy225.txt");
}

struct VegeEset {
  Datum most;
  int varosPont1, varosPont2;
  bool vege;
};

class KampanyVegeTabla : public ::testing::TestWithParam<VegeEset> {};

TEST_P(KampanyVegeTabla, DateEqualitiesAndEmptyCityPointsEndTheCampaign) {
  const auto& e = GetParam();
  auto j = UresKampany();
  auto& k = j->k;
  k.VegDatum = {1849, 8, 2};
  k.Most = e.most;
  k.Oldal[1].VarosPont = e.varosPont1;
  k.Oldal[2].VarosPont = e.varosPont2;
  EXPECT_EQ(KampanyVegeFeltetel(k), e.vege);
}

// The campaign ends on the exact end date 1849-8-2, but not the week before or the week after. It
// also ends on 1850-1-1, and whenever either side has no city points left.
INSTANTIATE_TEST_SUITE_P(Feltetelek, KampanyVegeTabla,
                         ::testing::Values(VegeEset{{1849, 8, 2}, 100, 100, true}, VegeEset{{1849, 8, 1}, 100, 100, false},
                                           VegeEset{{1849, 8, 3}, 100, 100, false},  // past the end: plays on
                                           VegeEset{{1850, 1, 1}, 100, 100, true}, VegeEset{{1848, 9, 1}, 0, 100, true},
                                           VegeEset{{1848, 9, 1}, 100, 0, true}));

TEST(Gyozelem, TheEndWindowShowsTheOutcomeAndTheClosingText) {
  teszt::Mappa adat("vege_adat");
  teszt::Mappa felh("vege_felh");
  std::filesystem::create_directories(adat.ut() / "data");
  std::filesystem::create_directories(adat.ut() / "pictures");
  // gy212.txt is the closing text for set 2, side 1 and row 2, the row that totals of 200 against
  // 100 give (200 / 101 ≈ 1.98).
  AtomikusIras(adat.ut() / "data" / "gy212.txt", SzovegFajl({"Első sor.", "Második sor."}));
  AtomikusIras(adat.ut() / "pictures" / "gy1.bmp", {0x42, 0x4d});
  auto j = UresKampany();
  j->fajlok = FajlFeloldo(adat.ut(), felh.ut());
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  auto& k = j->k;
  k.SzovegKeszlet = 2;
  k.NezoOldal = 1;
  k.VegDatum = k.Most;
  k.Oldal[1].OsszPont = 200;
  k.Oldal[2].OsszPont = 100;
  EXPECT_EQ(KampanyVegeVizsgalat(*j), 2);
  EXPECT_EQ(k.Kor.Eredmeny, 2);
  EXPECT_FALSE(k.Kor.FoKepernyoZarva);
  ASSERT_FALSE(kep.sorok.empty());
  // The end window's text is the caption followed by each closing line, separated by newlines.
  EXPECT_NE(kep.sorok.back().find("Magyar gyözelem!\nElső sor.\nMásodik sor."), std::string::npos) << kep.sorok.back();
}

// The end window shows without its picture and text: the map screen never closes silently.
TEST(Gyozelem, AMissingClosingTextStillShowsTheOutcome) {
  teszt::Mappa ures("vege_ures");
  auto j = UresKampany();
  j->fajlok = FajlFeloldo(ures.ut(), ures.ut());
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  j->k.VegDatum = j->k.Most;
  // With no data files at all, the totals give row 5, and the window still appears as a single
  // screen line while the main screen stays open.
  EXPECT_EQ(KampanyVegeVizsgalat(*j), 5);
  EXPECT_FALSE(j->k.Kor.FoKepernyoZarva);
  ASSERT_EQ(kep.sorok.size(), 1u);
  EXPECT_NE(kep.sorok.back().find("Totális osztrák gyözelem!"), std::string::npos) << kep.sorok.back();
}

TEST(Gyozelem, AnEmptyOrDamagedClosingTextStillShowsTheOutcome) {
  // Two bad closing texts: one holds only blank lines; the other holds a non-ASCII byte and an
  // embedded NUL, and its explicit length of 9 keeps the NUL in the string.
  for (const std::string& tartalom : {std::string("\r\n \r\n"), std::string("Els\xF5\0 sor", 9)}) {
    teszt::Mappa adat("vege_serult");
    std::filesystem::create_directories(adat.ut() / "data");
    std::filesystem::create_directories(adat.ut() / "pictures");
    // gy215.txt and gy5.bmp are the set 2, side 1 files for row 5.
    AtomikusIras(adat.ut() / "data" / "gy215.txt", std::vector<std::uint8_t>(tartalom.begin(), tartalom.end()));
    AtomikusIras(adat.ut() / "pictures" / "gy5.bmp", {0x42, 0x4d});
    auto j = UresKampany();
    j->fajlok = FajlFeloldo(adat.ut(), adat.ut());
    RogzitoKepernyo kep;
    j->kepernyo = &kep;
    j->k.SzovegKeszlet = 2;
    j->k.NezoOldal = 1;
    j->k.VegDatum = j->k.Most;
    EXPECT_EQ(KampanyVegeVizsgalat(*j), 5);
    EXPECT_FALSE(j->k.Kor.FoKepernyoZarva);
    ASSERT_EQ(kep.sorok.size(), 1u);
    // The damaged text must be left out of the window entirely rather than shown in part.
    EXPECT_EQ(kep.sorok.back().find("Els"), std::string::npos) << kep.sorok.back();
  }
}

TEST(Gyozelem, NothingHappensWhileTheCampaignGoesOn) {
  auto j = UresKampany();
  j->k.VegDatum = {1849, 8, 2};
  j->k.Oldal[1].VarosPont = j->k.Oldal[2].VarosPont = 100;
  // With both sides holding city points and the end date ahead, the check returns 0 and the
  // command leaves Kor.Eredmeny at 0; once side 2's city points reach zero, the same command
  // records row 5.
  EXPECT_EQ(KampanyVegeVizsgalat(*j), 0);
  UtasitasVegrehajt(*j, {kKampanyVege, 0, 0, 0, 0, 0});
  EXPECT_EQ(j->k.Kor.Eredmeny, 0);
  j->k.Oldal[2].VarosPont = 0;
  UtasitasVegrehajt(*j, {kKampanyVege, 0, 0, 0, 0, 0});
  EXPECT_EQ(j->k.Kor.Eredmeny, 5);
}

TEST(Gyozelem, ASideThatLostItsLastCityEndsTheCampaignAtTheWeeklyUpkeep) {
  auto j = UresKampany();
  auto& k = j->k;
  teszt::Idojaras(k, {40, 30, 20, 10}, {20, 40, 40});
  k.VegDatum = {1849, 8, 2};
  teszt::TesztVaros(*j, 1, {5, 5}, 1, 2, 300);
  k.Oldal[1].CsataGyozelmiPont = 50;
  k.Oldal[2].CsataGyozelmiPont = 20;
  // Side 1 holds the only city, worth 300, and side 2 has none. Upkeep totals 300 + 50 = 350
  // against 20, a ratio of 350 / 21 ≈ 16.7, so the campaign ends in row 1.
  HetiKarbantartas(*j);
  EXPECT_EQ(k.Oldal[1].OsszPont, 350);
  EXPECT_EQ(k.Oldal[2].OsszPont, 20);
  EXPECT_EQ(k.Kor.Eredmeny, 1);
}

TEST(Gyozelem, ResultsScreenRecomputesTheTotalsAndListsEveryFigure) {
  auto j = UresKampany();
  auto& k = j->k;
  k.Oldal[1].NyertUtkozet = 3;
  k.Oldal[2].NyertUtkozet = 4;
  k.Oldal[1].NyertCsata = 1;
  k.DontetlenUtkozet = 2;
  k.DontetlenCsata = 5;
  k.Oldal[1].CsataGyozelmiPont = 700;
  k.Oldal[2].CsataGyozelmiPont = 200;
  k.Oldal[1].VarosPont = 1000;
  k.Oldal[2].VarosPont = 1500;
  k.Oldal[2].Vesztesegek[1] = 100;
  k.Oldal[2].Vesztesegek[2] = 2000;
  k.Oldal[2].Vesztesegek[3] = 7;
  // EredmenyMutat recomputes each total as battle points plus city points (700 + 1000 and 200 +
  // 1500, both 1700). It lists its rows under group 0 for fights, 1 for points and 2 for losses,
  // with loss entries 1 to 3 shown as cavalry, infantry and guns.
  auto lista = EredmenyMutat(*j);
  struct Sor {
    int csoport;
    const char* felirat;
    int ertek1;
    int ertek2;
  };
  const Sor vart[] = {
      {0, "Megnyert ütközetek", 3, 4},   {0, "Megnyert csaták", 1, 0},   {0, "Döntetlen ütközetek", 2, 2},
      {0, "Döntetlen csaták", 5, 5},  {1, "Csaták", 700, 200},    {1, "Városok és erödök", 1000, 1500},
      {1, "Összesen", 1700, 1700},    {2, "Lovasság", 0, 100},    {2, "Gyalogság", 0, 2000},
      {2, "Ágyúk", 0, 7},
  };
  // Row count and order must match exactly; the drawn counts appear in both columns.
  ASSERT_EQ(lista.size(), std::size(vart));
  for (std::size_t i = 0; i < lista.size(); ++i) {
    EXPECT_EQ(lista[i].Csoport, vart[i].csoport) << i;
    EXPECT_EQ(lista[i].Felirat, vart[i].felirat) << i;
    EXPECT_EQ(lista[i].Ertek1, vart[i].ertek1) << vart[i].felirat;
    EXPECT_EQ(lista[i].Ertek2, vart[i].ertek2) << vart[i].felirat;
  }
  EXPECT_STREQ(kEredmenyCsoportok[0], "Harcok");
  EXPECT_STREQ(kEredmenyCsoportok[1], "Gyôzelmi pontok");
  EXPECT_STREQ(kEredmenyCsoportok[2], "Veszteségek");
  EXPECT_EQ(k.Oldal[1].OsszPont, 1700);
}

}  // namespace
}  // namespace kel
