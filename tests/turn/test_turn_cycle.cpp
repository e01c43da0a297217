/*
 * Drives the end-of-turn cycle. Each case builds a fresh campaign from teszt::KorKampany, then
 * either sends a kKorVege command through UtasitasVegrehajt or calls the turn functions directly.
 * It then checks the shared state k, the lines recorded by a RogzitoKepernyo, and any save files
 * written under a temporary teszt::Mappa. Side 1 ends first and hands over to side 2 within the
 * same week, and side 2's turn end advances the calendar, so two turn ends make one week. The
 * longer runs check Konzisztencia after every turn and compare two copies of a campaign by
 * AllapotHash to show that the week is deterministic.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/files.h"
#include "game/state/invariants.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"
#include "game/turn/events.h"
#include "game/state/messages.h"
#include "game/turn/turn_cycle.h"
#include "tests/support/fixture.h"
#include "tests/turn/turn_fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;

// Each test gets its own campaign, so no state carries over between tests.
std::unique_ptr<Jatek> Kampany() { return teszt::KorKampany(); }

// True when any recorded line contains the fragment anywhere, not only as a whole line; an empty
// list gives false.
bool Van(const std::vector<std::string>& sorok, const std::string& resz) {
  return std::any_of(sorok.begin(), sorok.end(), [&](const std::string& s) { return s.find(resz) != std::string::npos; });
}

TEST(KorVege, SideOneHandsOverToSideTwoInTheSameWeek) {
  auto j = Kampany();
  auto& k = j->k;
  // The fourth field of the command carries the side ending its turn; the year-long test below
  // passes k.SorosOldal there.
  UtasitasVegrehajt(*j, {kKorVege, 0, 0, 1, 0, 0});
  EXPECT_EQ(k.SorosOldal, 2);
  EXPECT_EQ(k.MasikOldal, 1);
  EXPECT_EQ(k.Most, (Datum{1848, 9, 1}));
  // Side 2 ending closes the week: the date moves from week 1 to week 2 of September, and side 1
  // moves again.
  UtasitasVegrehajt(*j, {kKorVege, 0, 0, 2, 0, 0});
  EXPECT_EQ(k.SorosOldal, 1);
  EXPECT_EQ(k.MasikOldal, 2);
  EXPECT_EQ(k.Most, (Datum{1848, 9, 2}));
  // Side 1's news must gain a separator line stamped with the new date in colour 0xFFFFFF.
  ASSERT_FALSE(k.Oldal[1].Hirek.empty());
  EXPECT_TRUE(std::any_of(k.Oldal[1].Hirek.begin(), k.Oldal[1].Hirek.end(),
                          [](const Hir& h) { return h.Szoveg == "--------- 1848-9-2 ---------" && h.Szin == 0xFFFFFF; }));
}

TEST(KorVege, TheLastWeekOfTheYearTurnsIntoJanuary) {
  auto j = Kampany();
  auto& k = j->k;
  // Week 4 is the last week of a month here: December week 4 rolls over to January week 1 of the
  // next year, and the stale event pushed beforehand must be gone.
  k.Most = {1848, 12, 4};
  k.Kor.Esemenyek.push_back({1, 0, "régi"});
  NaptarLeptetes(*j);
  EXPECT_EQ(k.Most, (Datum{1849, 1, 1}));
  EXPECT_TRUE(k.Kor.Esemenyek.empty());
  // A mid-year month end: March week 4 becomes April week 1 and the year stays the same.
  k.Most = {1849, 3, 4};
  NaptarLeptetes(*j);
  EXPECT_EQ(k.Most, (Datum{1849, 4, 1}));
}

TEST(KorVege, HotSeatSwapsTheViewerAGameAgainstTheComputerNever) {
  // By the test's name, type 1 on side 2 is a hot-seat opponent, so the viewer passes to side 2;
  // with type 2 the viewer stays on side 1.
  for (int masik : {1, 2}) {
    auto j = Kampany();
    auto& k = j->k;
    k.Oldal[2].JatekosTipus = masik;
    UtasitasVegrehajt(*j, {kKorVege, 0, 0, 1, 0, 0});
    EXPECT_EQ(k.NezoOldal, masik == 1 ? 2 : 1);
    EXPECT_EQ(k.NezoEllenfel, masik == 1 ? 1 : 2);
  }
}

TEST(KorVege, ClearsTheSelection) {
  auto j = Kampany();
  auto& k = j->k;
  int h = TesztHadtest(*j, 1, {10, 10}, {{1}});
  k.KijeloltOldal = 1;
  k.KijeloltHadtest = h;
  KorVege(*j);
  EXPECT_EQ(k.KijeloltOldal, 0);
  EXPECT_EQ(k.KijeloltHadtest, 0);
}

TEST(KorVege, APersonsTurnEndWritesTheWeeklyAndTheTurnEndSave) {
  // Both roots of the file resolver point at a fresh temporary folder, so the saves can be looked
  // for on disk.
  teszt::Mappa felh("mentes");
  auto j = Kampany();
  j->fajlok = FajlFeloldo(felh.ut(), felh.ut());
  TesztHadtest(*j, 1, {10, 10}, {{1}});
  KorVege(*j);
  // One turn end writes two files: the weekly save named year_month_week from the current date
  // 1848-9-1, and the fixed turn-end save.
  EXPECT_TRUE(std::filesystem::exists(felh.ut() / "save" / "1848_9_1.sav"));
  EXPECT_TRUE(std::filesystem::exists(felh.ut() / "save" / "korvege.sav"));
}

TEST(KorVege, TheComputersTurnEndWritesNoSave) {
  teszt::Mappa felh("gep");
  auto j = Kampany();
  j->fajlok = FajlFeloldo(felh.ut(), felh.ut());
  // With side 1 run by the computer, its turn end must leave no turn-end save behind.
  j->k.Oldal[1].JatekosTipus = kGepiJatekos;
  KorVege(*j);
  EXPECT_FALSE(std::filesystem::exists(felh.ut() / "save" / "korvege.sav"));
}

TEST(KorVege, SaveNamesOfAGameOnOneComputerAndOfANetworkGame) {
  auto j = Kampany();
  j->k.Most = {1849, 10, 3};
  // Names use backslash separators. For 1849-10-3 a local game gives 1849_10_3.sav; a network game
  // adds the m prefix and switches to multikorvege.sav.
  EXPECT_EQ(KorVegeMentesNevek(j->k), (std::vector<std::string>{"save\\1849_10_3.sav", "save\\korvege.sav"}));
  j->k.HalozatiJatek = 1;
  EXPECT_EQ(KorVegeMentesNevek(j->k), (std::vector<std::string>{"save\\m1849_10_3.sav", "save\\multikorvege.sav"}));
}

TEST(KorVege, EveryIdleCityStartsRecruitingAtTheTurnEndButNotInTheTutorial) {
  // By the test's name, HadjaratTipus 0 is the tutorial and 1 a normal campaign.
  for (int tipus : {1, 0}) {
    auto j = Kampany();
    auto& k = j->k;
    k.HadjaratTipus = tipus;
    teszt::TesztVaros(*j, 4, {8, 8}, 1);
    teszt::TesztVaros(*j, 5, {9, 12}, 2);
    KorVege(*j);
    // An idle city of the side that ended its turn starts recruiting only outside the tutorial.
    EXPECT_EQ(k.Varosok[4].ToborzasTipus != 0, tipus != 0);
    EXPECT_EQ(k.Varosok[5].ToborzasTipus, 0);  // not the side that ended its turn
  }
}

TEST(KorVege, TheNewWeekBringsUpkeepWeatherTheReportAndTheMessage) {
  auto j = Kampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  TesztHadtest(*j, 1, {10, 10}, {{1}, {1}});
  // The random-table position is kept to prove that the new week consumed rolls.
  const int mutato = k.VeletlenMutato;
  UtasitasVegrehajt(*j, {kKorVege, 0, 0, 1, 0, 0});
  // After side 1's turn end alone the week has not turned yet, so the side-one greeting may not
  // appear.
  EXPECT_TRUE(kep.sorok.empty() || !Van(kep.sorok, "A magyar seregek"));
  UtasitasVegrehajt(*j, {kKorVege, 0, 0, 2, 0, 0});
  EXPECT_NE(k.VeletlenMutato, mutato);
  // Each of the two regiments starts at 80 supply and uses 10 over the week: 80 + 80 - 20 = 140 in
  // total.
  EXPECT_EQ(k.EZ(1, 1).Ellatmany + k.EZ(1, 2).Ellatmany, 80 + 80 - 2 * 10);  // a week's supply
  EXPECT_TRUE(Van(kep.sorok, "A magyar seregek parancsára várnak."));
  // Konzisztencia returns the list of broken invariants, so an empty list is the pass condition.
  EXPECT_TRUE(Konzisztencia(k).empty());
}

TEST(KorVege, SideTwosViewerIsGreetedUnlessTheGameWasJustLoaded) {
  for (bool betoltve : {false, true}) {
    auto j = Kampany();
    auto& k = j->k;
    // The computer plays side 1, so its turn end hands straight to side 2, the viewing side.
    k.Oldal[1].JatekosTipus = kGepiJatekos;
    k.NezoOldal = 2;
    k.NezoEllenfel = 1;
    // EppBetoltve marks a game that was just loaded: the greeting is skipped in that case, and the
    // flag must be cleared either way.
    k.Kor.EppBetoltve = betoltve;
    RogzitoKepernyo kep;
    j->kepernyo = &kep;
    KorVege(*j);
    EXPECT_EQ(Van(kep.sorok, "Az osztrák seregek parancsára várnak."), !betoltve);
    EXPECT_FALSE(k.Kor.EppBetoltve);
  }
}

TEST(EsemenyAdd, LinesGoOnlyIntoAnOpenReportAndAtMostFiftyAreKept) {
  auto j = Kampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  // With the report closed, the line is dropped: it is neither stored nor shown.
  EsemenyAdd(*j, 1, 0, "zárva");
  EXPECT_TRUE(k.Kor.Esemenyek.empty());
  EXPECT_TRUE(kep.sorok.empty());
  k.Kor.JelentesNyitva = true;
  // Sixty lines go into an open report: the screen receives each one as it comes, while the stored
  // list keeps at most 50.
  for (int i = 1; i <= 60; ++i) EsemenyAdd(*j, 3, 0, "sor " + std::to_string(i));
  EXPECT_EQ(k.Kor.Esemenyek.size(), 50u);
  EXPECT_EQ(k.Kor.Esemenyek.front().Oldal, 2);
  EXPECT_EQ(kep.sorok.size(), 60u);  // the first opening shows them all
  kep.sorok.clear();
  // Once the report is closed, KorEsemenyekMutat replays the stored 50 to the screen and returns
  // them.
  k.Kor.JelentesNyitva = false;
  EXPECT_EQ(KorEsemenyekMutat(*j).size(), 50u);
  EXPECT_EQ(kep.sorok.size(), 50u);
}

TEST(EsemenyAdd, TheOtherSidesPrivateLinesStayHiddenWhileReconnaissanceIsOn) {
  auto j = Kampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  // With reconnaissance on and the viewer on side 1, side 2's flagged line counts as private to
  // the opponent.
  k.Felderites = 1;
  k.NezoOldal = 1;
  k.NezoEllenfel = 2;
  k.Kor.JelentesNyitva = true;
  EsemenyAdd(*j, 2, 1, "titkos");
  EsemenyAdd(*j, 2, 0, "nyilvános");
  EsemenyAdd(*j, 1, 1, "saját");
  EsemenyAdd(*j, 0, 1, "közös");
  EXPECT_FALSE(Van(kep.sorok, "titkos"));
  EXPECT_TRUE(Van(kep.sorok, "nyilvános"));
  EXPECT_TRUE(Van(kep.sorok, "saját"));
  EXPECT_TRUE(Van(kep.sorok, "közös"));
  // Hiding affects display only: all four lines are stored, and the listing leaves out the same
  // one until reconnaissance is switched off.
  EXPECT_EQ(k.Kor.Esemenyek.size(), 4u);
  auto lista = KorEsemenyekMutat(*j);
  EXPECT_EQ(lista.size(), 3u);
  k.Felderites = 0;
  EXPECT_EQ(KorEsemenyekMutat(*j).size(), 4u);
}

TEST(KorVege, AYearOfTurnEndsKeepsTheStateConsistent) {
  auto j = Kampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  // The end date lies beyond the simulated year, so the campaign cannot close during the loop.
  k.VegDatum = {1850, 6, 1};
  teszt::TesztVaros(*j, 4, {8, 8}, 1, 2, 100, 200);
  teszt::TesztVaros(*j, 5, {40, 20}, 2, 2, 100, 200);
  k.Varosok[4].VidekOsztaly = 1;
  k.Varosok[5].VidekOsztaly = 2;
  TesztHadtest(*j, 1, {8, 8}, {{1}, {4}, {11}});
  TesztHadtest(*j, 2, {40, 20}, {{1}, {3}, {11}});
  // 96 turn ends make 48 weeks, that is 12 months of 4 weeks, taking 1848-9-1 to 1849-9-1.
  for (int i = 0; i < 2 * 48; ++i) {
    UtasitasVegrehajt(*j, {kKorVege, 0, 0, k.SorosOldal, 0, 0});
    auto hibak = Konzisztencia(k);
    ASSERT_TRUE(hibak.empty()) << "turn " << i << ": " << hibak.front();
  }
  EXPECT_EQ(k.Most, (Datum{1849, 9, 1}));
  // Each corps starts with three regiments, so a counter above 3 shows that the cities added
  // regiments during the year.
  EXPECT_GT(k.Oldal[1].EzredSzamlalo, 3);  // the cities recruited
  EXPECT_GT(k.Oldal[2].EzredSzamlalo, 3);
  EXPECT_TRUE(Van(kep.sorok, "toborzás"));
}

TEST(KorVege, AnEmailTurnEndWritesOnlyTheMailSave) {
  teszt::Mappa felh("email");
  auto j = Kampany();
  j->fajlok = FajlFeloldo(felh.ut(), felh.ut());
  j->k.EmailJatek = 1;
  j->k.Oldal[1].Lelkesedes = 60;
  TesztHadtest(*j, 1, {10, 10}, {{6, 50}});
  KorVege(*j);
  // In an email game the turn end writes PBEM.sav in place of the local turn-end save.
  EXPECT_TRUE(std::filesystem::exists(felh.ut() / "save" / "PBEM.sav"));
  EXPECT_FALSE(std::filesystem::exists(felh.ut() / "save" / "korvege.sav"));
  EXPECT_EQ(j->k.Oldal[1].NepfelkelesSzam, 1500);
  EXPECT_EQ(j->k.NezoOldal, 1);  // each player keeps his own side
}

TEST(KorKonyveles, ABuiltOrLoadedCampaignGetsItsScriptAndLevyCounts) {
  auto j = Kampany();
  auto& k = j->k;
  TesztHadtest(*j, 2, {10, 10}, {{6, 50}});
  k.ForgatokonyvMutato = 7;
  k.Oldal[1].NepfelkelesEsely = 3;
  k.Kor.Esemenyek.push_back({1, 0, "régi"});
  // With true, the bookkeeping rewinds the script pointer to 1, rebuilds the script table, resets
  // the levy chance, limit and count, empties the turn's events and raises both the start flag and
  // the just-loaded flag.
  KorKonyveles(*j, true);
  EXPECT_EQ(k.ForgatokonyvMutato, 1);
  EXPECT_EQ(k.Forgatokonyv[1].Fajta, 20);
  EXPECT_EQ(k.Forgatokonyv[1].Mikor, (Datum{1848, 10, 1}));
  EXPECT_EQ(k.Forgatokonyv[1].Varos, 3);
  EXPECT_EQ(k.Forgatokonyv[2].Fajta, 0);
  EXPECT_EQ(k.Oldal[1].NepfelkelesEsely, 8);
  EXPECT_EQ(k.Oldal[2].NepfelkelesHatar, 40000);
  EXPECT_EQ(k.Oldal[2].NepfelkelesSzam, 1500);
  EXPECT_TRUE(k.Kor.Esemenyek.empty());
  EXPECT_TRUE(k.Kor.JatekKezdes);
  EXPECT_TRUE(k.Kor.EppBetoltve);
}

TEST(Koreleje, TheFirstReportOfAGameGreetsSideOneAndRunsTheWeek) {
  auto j = Kampany();
  auto& k = j->k;
  RogzitoKepernyo kep;
  j->kepernyo = &kep;
  // Bookkeeping with false, then the first report of the game, which must open with sound 13 and
  // end with side one's turn message.
  KorKonyveles(*j, false);
  k.Idojaras = 4;
  KorelejeMutat(*j);
  // The recording screen writes a sound cue as "hang N" and a message as "uzenet " followed by its
  // text.
  EXPECT_EQ(kep.sorok.front(), "hang 13");
  EXPECT_EQ(kep.sorok.back(), std::string("uzenet ") + kMagyarKorUzenet);
  EXPECT_FALSE(k.Kor.JatekKezdes);
  EXPECT_FALSE(k.Kor.JelentesNyitva);
}

// Two computers that share the campaign compute the same weeks.
TEST(KorVege, TwoCopiesOfACampaignStayIdentical) {
  auto elso = Kampany();
  auto masodik = Kampany();
  // Both copies get identical cities and corps, and a garrison link set from both ends: the city
  // names corps 1, and that corps marks itself as a garrison.
  for (auto* j : {elso.get(), masodik.get()}) {
    j->k.VegDatum = {1850, 6, 1};
    teszt::TesztVaros(*j, 4, {8, 8}, 1, 2, 100, 200);
    teszt::TesztVaros(*j, 5, {40, 20}, 2, 3, 100, 200);
    j->k.Varosok[4].VidekOsztaly = 1;
    TesztHadtest(*j, 1, {8, 8}, {{1}, {4}, {6, 40}, {11}});
    TesztHadtest(*j, 2, {40, 20}, {{1}, {3}, {11}});
    j->k.Varosok[5].HelyorsegHadtest = 1;
    j->k.HT(2, 1).Helyorseg = 1;
  }
  // After each pair of turn ends, the two states must hash equal and hold the same event lists;
  // the failure message names the first differing turn.
  for (int i = 0; i < 40; ++i) {
    UtasitasVegrehajt(*elso, {kKorVege, 0, 0, elso->k.SorosOldal, 0, 0});
    UtasitasVegrehajt(*masodik, {kKorVege, 0, 0, masodik->k.SorosOldal, 0, 0});
    ASSERT_EQ(AllapotHash(elso->k, false), AllapotHash(masodik->k, false)) << "turn " << i;
    ASSERT_EQ(elso->k.Kor.Esemenyek, masodik->k.Kor.Esemenyek);
  }
  // Side 1 starts with four regiments, so a counter above 4 shows that recruiting took place
  // during the compared weeks.
  EXPECT_GT(elso->k.Oldal[1].EzredSzamlalo, 4);
}

}  // namespace
}  // namespace kel
