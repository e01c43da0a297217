// The army, recruitment and general windows over small campaigns built in memory: each action
// against the commands it must issue, and what the campaign looks like afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/turn/commands.h"
#include "game/ui/screens/corps_windows.h"
#include "game/ui/screens/general_window.h"
#include "game/turn/turn_cycle.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/recruitment_window.h"
#include "tests/support/fixture.h"
#include "tests/ui/screen_fixture.h"

namespace kel::ui {
namespace {

// Looks a control up by name in the active form only, so a control of a form lying underneath is
// never found. It gives null when no form is active or the name is absent, and the other helpers
// all go through it.
Vezerlo* Vez(Ablak& a, const std::string& nev) {
  Urlap* u = a.Aktiv();
  return u ? u->Keres(nev) : nullptr;
}
// Null when the control is missing or is not a Lista; callers that dereference the result without
// a check assume the list exists.
Lista* Lst(Ablak& a, const std::string& nev) { return dynamic_cast<Lista*>(Vez(a, nev)); }
// A missing label, or a control of another type, yields a text naming the control, so an EXPECT_EQ
// on it fails with a readable message instead of dereferencing null.
std::string Szoveg(Ablak& a, const std::string& nev) {
  auto* f = dynamic_cast<Felirat*>(Vez(a, nev));
  return f ? f->Szoveg() : "<no label " + nev + ">";
}
// A missing control, or one that is not a GyorsGomb, is recorded as a failure and then counts as
// not enabled, so an EXPECT_FALSE on it cannot pass silently.
bool Engedett(Ablak& a, const std::string& nev) {
  auto* g = dynamic_cast<GyorsGomb*>(Vez(a, nev));
  EXPECT_NE(g, nullptr) << nev;
  return g && g->engedett;
}

// Each test starts from an empty campaign whose screen is the fixture's RogzitoKepernyo, with the
// base fixture's script driving the window under test and Kuldo logging what that window issues.
class HadAblakTeszt : public KepernyoTeszt {
 protected:
  void SetUp() override {
    KepernyoTeszt::SetUp();
    // Runs after the base SetUp, so every test starts with a fresh campaign and empty logs.
    Uj();
  }
  // Table-driven tests call this at the top of every case, so no campaign state or logged command
  // leaks from one case into the next.
  void Uj() {
    j = teszt::UresKampany();
    j->kepernyo = &rogzito;
    kiadott.clear();
    elutasitott.clear();
  }

  // Records every command a window issues, then carries it out as the map screen would.
  ParancsKuldo Kuldo() {
    // The command is logged before it runs, so a refused one still appears in kiadott and in
    // Kodok. An UtasitasHiba becomes a false return with its message kept in elutasitott; any
    // other exception propagates.
    return [this](const Utasitas& u) {
      kiadott.push_back(u);
      try {
        UtasitasVegrehajt(*j, u);
      } catch (const UtasitasHiba& e) {
        elutasitott.push_back(e.what());
        return false;
      }
      return true;
    };
  }
  // Command codes in the order they were issued, refused ones included, for comparison with a
  // case's expected sequence.
  std::vector<int> Kodok() const {
    std::vector<int> k;
    for (const Utasitas& u : kiadott) k.push_back(u.Kod);
    return k;
  }
  // Runs the selection straight through UtasitasVegrehajt, bypassing Kuldo, so setup selections
  // never appear in kiadott; the command carries the corps' own hex.
  void Kijelol(int s, int c) {
    const Hadtest& h = j->k.HT(s, c);
    UtasitasVegrehajt(*j, {kKijeloles, h.X, h.Y, s, c, 0});
  }
  // A click on a row of a list of the top window (two quick ones make a double click).
  void SorKatt(const std::string& lista, int sor) {
    // The point is computed when the step runs, from the list's position and first visible row at
    // that moment: one row height below the list's top, plus the row's offset from the first
    // visible row, plus half a row. If kSorMag were 20, row 0 with Elso() 0 would give hely.y +
    // 30. The timestamp is also taken then, which lets two calls in a row act as a double click.
    script->Sajat([lista, sor](Ablak& a) -> std::vector<SDL_Event> {
      Lista* l = Lst(a, lista);
      if (!l) {
        // A non-fatal failure: the step yields no events and the rest of the script still plays.
        ADD_FAILURE() << "no list " << lista;
        return {};
      }
      SDL_Event le{};
      le.type = SDL_MOUSEBUTTONDOWN;
      le.button.button = SDL_BUTTON_LEFT;
      le.button.clicks = 1;
      le.button.x = l->hely.x + 20;
      le.button.y = l->hely.y + Lista::kSorMag * (sor - l->Elso() + 1) + Lista::kSorMag / 2;
      le.button.timestamp = SDL_GetTicks();
      // The release copies the press, so both land on the same point with the same timestamp.
      SDL_Event fel = le;
      fel.type = SDL_MOUSEBUTTONUP;
      return {le, fel};
    });
  }
  // The message box a window shows: its text, answered.
  void Uzenetet(const std::string& vart) {
    // A failed ASSERT inside the check only leaves this lambda; the Enter below is still sent,
    // which answers the box and lets the window go on.
    script->Ellenoriz([vart](Ablak& a) {
      auto* d = dynamic_cast<SzovegDoboz*>(Vez(a, "szoveg"));
      ASSERT_NE(d, nullptr) << "no message; expected " << vart;
      EXPECT_EQ(d->szoveg, vart);
    });
    script->Billentyu(SDLK_RETURN);
  }

  // The campaign under test. Uj replaces it, and some tests swap in a started campaign from
  // Kampany.
  std::unique_ptr<Jatek> j;
  RogzitoKepernyo rogzito;
  // Every command a window issued through Kuldo, refused ones included.
  std::vector<Utasitas> kiadott;
  // The messages of the commands UtasitasVegrehajt refused.
  std::vector<std::string> elutasitott;
};

// --- the new corps

TEST_F(HadAblakTeszt, TheNewCorpsIsDissolvedOnClosingOnlyWhenItHoldsNoRegiment) {
  struct Eset {
    const char* mi;
    std::function<void(ForgatokonyvForras&)> lepesek;  // after the general is chosen
    bool garnizon;                                // corps 2 a garrison whose only battery may not leave
    std::vector<int> kodok;
    int hadtestek;  // corps of side 1 afterwards
    int ezredek;    // regiments of the new corps afterwards (found through its general)
  };
  // Closed at once, the empty new corps is dissolved and the earlier selection restored, leaving
  // the three built corps. With a regiment moved in, it survives as a fourth corps. In the
  // garrison case, two Downs pick corps 2's battery; the transfer is issued but refused, and the
  // still empty corps is dissolved as in the first case.
  const Eset esetek[] = {
      {"closed at once", [](ForgatokonyvForras&) {}, false, {kUjHadtest, kFeloszlatas, kKijeloles}, 3, -1},
      {"a regiment moved in", [](ForgatokonyvForras& f) { f.Kattint("athelyez"); }, false, {kUjHadtest, kAthelyezes}, 4, 1},
      {"a transfer refused", [](ForgatokonyvForras& f) { f.Billentyu(SDLK_DOWN).Billentyu(SDLK_DOWN).Kattint("athelyez"); }, true,
       {kUjHadtest, kAthelyezes, kFeloszlatas, kKijeloles}, 3, -1},
  };
  for (const Eset& e : esetek) {
    Uj();
    const Hex p{20, 12};
    // Corps 1 holds two regiments and corps 2 one in hex p. Corps 3 stands elsewhere, so the new
    // corps' list must leave its regiment out. TesztHadtest returns the new corps' number.
    teszt::TesztHadtest(*j, 1, p, {{1}, {1}});
    const int b = teszt::TesztHadtest(*j, 1, p, {e.garnizon ? teszt::EzredLeiras{14} : teszt::EzredLeiras{1}});
    teszt::TesztHadtest(*j, 1, {30, 20}, {{1}});
    // Only in the garrison case is corps 2 marked as a garrison, so that its type 14 regiment may
    // not be moved out.
    if (e.garnizon) j->k.HT(1, b).Helyorseg = 1;
    // Corps 1 is selected before the window opens, so that a dissolution can be checked to select
    // it again.
    Kijelol(1, 1);
    // Filled in during the run, while the new corps exists; after a dissolution it could no longer
    // be found by slot.
    int general = 0;
    script->Ellenoriz([&](Ablak& a) {
      EXPECT_EQ(Szoveg(a, "cim"), "Új hadtest");
      EXPECT_FALSE(Engedett(a, "athelyez"));  // no corps yet
      ASSERT_NE(Lst(a, "tabornokok"), nullptr);
      EXPECT_EQ(Lst(a, "tabornokok")->Sorok().size(), 7u);  // generals 4..10 are free
      EXPECT_TRUE(Lst(a, "ezredek")->Sorok().empty());
    });
    // The first free general, 4, forms the new corps; from then on the choose button is off.
    script->Kattint("valaszt");
    script->Ellenoriz([&](Ablak& a) {
      // A new corps takes the last slot of side 1, so HadtestSzam is its number at this point.
      general = j->k.HT(1, j->k.Oldal[1].HadtestSzam).Tabornok;
      // The other corps' regiments in the hex; corps 3 stands elsewhere.
      EXPECT_EQ(Lst(a, "ezredek")->Sorok().size(), 3u);
      EXPECT_FALSE(Engedett(a, "valaszt"));
    });
    // The case's own steps, queued after the common ones; everything queued plays only once
    // UjHadtestAblak runs.
    e.lepesek(*script);
    script->Billentyu(SDLK_ESCAPE);
    // Runs the window against the queued script; control returns here after Escape has closed it.
    UjHadtestAblak(*k, *j, Kuldo());
    ASSERT_FALSE(ablak->Kilep()) << e.mi;
    EXPECT_EQ(Kodok(), e.kodok) << e.mi;
    ASSERT_FALSE(kiadott.empty());
    // The first command asks for a corps of side 1 in hex p under general 4, with corps number 0
    // since the corps does not exist yet.
    EXPECT_EQ(kiadott[0], (Utasitas{kUjHadtest, p.x, p.y, 1, 0, 4})) << e.mi;
    EXPECT_EQ(general, 4) << e.mi;
    const KampanyAllapot& ka = j->k;
    EXPECT_EQ(ka.Oldal[1].HadtestSzam, e.hadtestek) << e.mi;
    if (e.ezredek < 0) {
      EXPECT_EQ(ka.TB(1, 4).Hadtest, 0) << e.mi;  // the general is free again
      // The corps selected before is selected again, through the dispatcher.
      EXPECT_EQ(kiadott.back(), (Utasitas{kKijeloles, p.x, p.y, 1, 1, 0})) << e.mi;
      EXPECT_EQ(ka.KijeloltHadtest, 1) << e.mi;
    } else {
      // The new corps is looked up through general 4 rather than by slot, since a dissolution may
      // renumber corps.
      const int uj = ka.TB(1, 4).Hadtest;
      ASSERT_GT(uj, 0) << e.mi;
      EXPECT_EQ(ka.HT(1, uj).EzredSzam, e.ezredek) << e.mi;
      EXPECT_EQ(ka.KijeloltHadtest, uj) << e.mi;
    }
    // Whatever the case, no corps of side 1 may be left without regiments when the window closes.
    for (int c = 1; c <= ka.Oldal[1].HadtestSzam; ++c) EXPECT_GT(ka.HT(1, c).EzredSzam, 0) << e.mi << ": corps " << c;
  }
}

// The new corps starts in slot 3 under general 3. Moving corps 1's only regiment into it dissolves
// corps 1, and the new corps moves into slot 1. The window must address the second transfer to
// slot 1 and issue no dissolution itself, since the new corps is no longer empty.
TEST_F(HadAblakTeszt, TheNewCorpsIsFoundThroughItsGeneralAfterADissolutionRenumbersIt) {
  const Hex p{20, 12};
  teszt::TesztHadtest(*j, 1, p, {{1}});
  teszt::TesztHadtest(*j, 1, p, {{1}, {2}});
  Kijelol(1, 1);
  script->Kattint("valaszt");
  // Corps 1 gives its only regiment: it is dissolved and the new corps 3 takes its slot.
  script->Kattint("athelyez");
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_EQ(j->k.TB(1, 3).Hadtest, 1);
    EXPECT_EQ(Lst(a, "ezredek")->Sorok().size(), 2u);  // corps 2's regiments
    EXPECT_TRUE(Engedett(a, "athelyez"));
  });
  script->Kattint("athelyez");
  script->Billentyu(SDLK_ESCAPE);
  UjHadtestAblak(*k, *j, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  ASSERT_GE(kiadott.size(), 3u);
  EXPECT_EQ(kiadott[1].Hadtest, 3);  // into the new corps
  EXPECT_EQ(kiadott[2].Hadtest, 1);  // into the same corps, now in slot 1
  const std::vector<int> kodok = Kodok();
  EXPECT_EQ(std::count(kodok.begin(), kodok.end(), kFeloszlatas), 0);
  const KampanyAllapot& ka = j->k;
  // Two corps remain: the renumbered new corps in slot 1 with both moved regiments, and corps 2
  // with its other one.
  EXPECT_EQ(ka.Oldal[1].HadtestSzam, 2);
  EXPECT_EQ(ka.HT(1, 1).Tabornok, 3);
  EXPECT_EQ(ka.HT(1, 1).EzredSzam, 2);
  EXPECT_EQ(ka.KijeloltHadtest, 1);
}

// The choose button, a double click and Enter on the list, and the button once more each try to
// form a corps, yet only one kUjHadtest is issued. That corps stays empty, so closing dissolves it
// and side 1 is back to its single corps.
TEST_F(HadAblakTeszt, AGeneralChosenTwiceMakesOneCorps) {
  const Hex p{20, 12};
  teszt::TesztHadtest(*j, 1, p, {{1}, {1}});
  Kijelol(1, 1);
  // The button, then a double click and Enter on the list, then the button again.
  script->Kattint("valaszt");
  // Two calls in a row make one double click on the first general's row.
  SorKatt("tabornokok", 0);
  SorKatt("tabornokok", 0);
  script->Billentyu(SDLK_RETURN);
  script->Kattint("valaszt");
  script->Ellenoriz([&](Ablak&) { EXPECT_EQ(j->k.Oldal[1].HadtestSzam, 2); });
  script->Billentyu(SDLK_ESCAPE);
  UjHadtestAblak(*k, *j, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  const std::vector<int> kodok = Kodok();
  EXPECT_EQ(std::count(kodok.begin(), kodok.end(), kUjHadtest), 1);
  EXPECT_EQ(j->k.Oldal[1].HadtestSzam, 1);
}

// --- the regiment transfer

TEST_F(HadAblakTeszt, TheTransferMovesTheChosenRegimentIntoTheActiveCorpsAndSkipsHeadings) {
  // The active corps is the third one. The choosable list groups the other corps' regiments in hex
  // p under a heading per general: row 0 heads corps 1 with its regiment in row 1, and row 2 heads
  // corps 2 with its regiments in rows 3 and 4. Four Downs from row 0 therefore reach row 4, which
  // is r2.
  const Hex p{20, 12};
  teszt::TesztHadtest(*j, 1, p, {{1}});
  teszt::TesztHadtest(*j, 1, p, {{2}, {3}});
  const int c = teszt::TesztHadtest(*j, 1, p, {{4}});
  Kijelol(1, c);
  // Corps 2's second regiment, the one expected to move.
  const int r2 = j->k.HT(1, 2).EzredLista[2];
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "cim"), "Ezred áthelyezés");
    EXPECT_EQ(Lst(a, "jelenlegi")->Sorok().size(), 1u);
    const auto& sorok = Lst(a, "valaszthato")->Sorok();
    ASSERT_EQ(sorok.size(), 5u);  // two headings, three regiments
    EXPECT_EQ(sorok[0].cellak[0].rfind("-Tábornok: ", 0), 0u) << sorok[0].cellak[0];
    EXPECT_EQ(sorok[2].cellak[0].rfind("-Tábornok: ", 0), 0u) << sorok[2].cellak[0];
    EXPECT_EQ(Vez(a, "athelyez")->Sugo(), "Ezred áthelyezése az aktív hadtestbe (felül)");
  });
  script->Kattint("athelyez");  // a heading row: nothing
  script->Billentyu(SDLK_DOWN).Billentyu(SDLK_DOWN).Billentyu(SDLK_DOWN).Billentyu(SDLK_DOWN);
  script->Billentyu(SDLK_RETURN);  // corps 2's second regiment
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_EQ(Lst(a, "jelenlegi")->Sorok().size(), 2u);
    EXPECT_EQ(Lst(a, "valaszthato")->Sorok().size(), 4u);
    EXPECT_EQ(Lst(a, "valaszthato")->Kivalasztott(), 3);  // the same row, now the last
  });
  script->Billentyu(SDLK_ESCAPE);
  AthelyezesAblak(*k, *j, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  ASSERT_EQ(kiadott.size(), 1u);
  // The only command: corps c of side 1 at hex p receives regiment r2; the click on the heading
  // row issued nothing.
  EXPECT_EQ(kiadott[0], (Utasitas{kAthelyezes, p.x, p.y, 1, c, r2}));
  EXPECT_EQ(j->k.EZ(1, r2).Hadtest, c);
}

// --- the details of a corps: merging and splitting

TEST_F(HadAblakTeszt, SplittingFollowsTheRulesThresholdsAndSaysWhyItRefuses) {
  // The six cases probe the split rules. A type 1 regiment needs at least 300 men and a type 11
  // regiment at least 2 guns. A corps already holding 50 regiments takes no more, and a full
  // regiment table refuses. Each refusal shows its message and issues no command.
  struct Eset {
    const char* mi;
    int tipus;
    int letszam;
    int tobbi;          // further regiments in the corps
    bool telitabla;     // the side's regiment table is full
    std::string uzenet;  // empty: the split is issued
  };
  const Eset esetek[] = {
      {"299 men", 1, 299, 0, false, "Kettéosztáshoz legalább 300 ember kell"},
      {"300 men", 1, 300, 0, false, ""},
      {"one gun", 11, 1, 0, false, "Kettéosztáshoz legalább 2 ágyú kell"},
      {"two guns", 11, 2, 0, false, ""},
      {"a full corps", 1, 1000, 49, false, "Hadtestek maximális egységszáma 50!"},
      {"a full regiment table", 1, 1000, 0, true, "Hiba! Beteltek az ezred helyek!"},
  };
  for (const Eset& e : esetek) {
    Uj();
    // The chosen regiment plus tobbi more of type 1; 49 more make the 50 that fill a corps.
    std::vector<teszt::EzredLeiras> ezredek(static_cast<std::size_t>(1 + e.tobbi), teszt::EzredLeiras{1});
    ezredek[0].tipus = e.tipus;
    const int c = teszt::TesztHadtest(*j, 1, {20, 12}, ezredek);
    const int r = j->k.HT(1, c).EzredLista[1];
    // Letszam counts men, or guns for type 11, as the case messages show.
    j->k.EZ(1, r).Letszam = e.letszam;
    // Setting the counter to kMaxEzred leaves no free regiment slot.
    if (e.telitabla) j->k.Oldal[1].EzredSzamlalo = kMaxEzred;
    // A split adds a regiment, so on success the counter must grow by exactly one.
    const int elotte = j->k.Oldal[1].EzredSzamlalo;
    script->Ellenoriz([](Ablak& a) { EXPECT_EQ(Vez(a, "ketteoszt")->Sugo(), "Egység kettéosztása (-5 morál !)"); });
    script->Kattint("ketteoszt");
    if (!e.uzenet.empty()) Uzenetet(e.uzenet);
    script->Billentyu(SDLK_ESCAPE);
    HadtestReszletekAblak(*k, *j, 1, c, Kuldo());
    ASSERT_FALSE(ablak->Kilep()) << e.mi;
    if (e.uzenet.empty()) {
      ASSERT_EQ(kiadott.size(), 1u) << e.mi;
      // A split carries no hex: x and y are 0, followed by side, corps and regiment.
      EXPECT_EQ(kiadott[0], (Utasitas{kKetteosztas, 0, 0, 1, c, r})) << e.mi;
      EXPECT_EQ(j->k.Oldal[1].EzredSzamlalo, elotte + 1) << e.mi;
    } else {
      EXPECT_TRUE(kiadott.empty()) << e.mi;
      EXPECT_EQ(j->k.Oldal[1].EzredSzamlalo, elotte) << e.mi;
    }
  }
}

// The window issues the merge only where comrades of the same type can absorb the regiment. With a
// full strength of 2000, the comrade in the first case lacks 1000 men against 500 to place; in the
// second it lacks only 100 against 1900. A merged regiment leaves the list, while a refused one
// stays, with a message.
TEST_F(HadAblakTeszt, MergingIssuesTheCommandOnlyForARegimentTheRulesWouldMark) {
  struct Eset {
    const char* mi;
    int elso, masodik;  // men of the two line regiments (full strength 2000); the first is chosen
    bool beolvad;
  };
  const Eset esetek[] = {{"comrades lack enough", 500, 1000, true}, {"comrades nearly full", 1900, 1900, false}};
  for (const Eset& e : esetek) {
    Uj();
    const int c = teszt::TesztHadtest(*j, 1, {20, 12}, {{1}, {1}});
    const int r = j->k.HT(1, c).EzredLista[1];
    j->k.EZ(1, r).Letszam = e.elso;
    j->k.EZ(1, j->k.HT(1, c).EzredLista[2]).Letszam = e.masodik;
    script->Kattint("beolvaszt");
    // Only the refused case shows the message, and it is answered before the list is checked.
    if (!e.beolvad) Uzenetet("Ez az ezred nem olvasztható be: az azonos típusú ezredeknek nincs elég hiányuk.");
    script->Ellenoriz([&](Ablak& a) { EXPECT_EQ(Lst(a, "ezredek")->Sorok().size(), e.beolvad ? 1u : 2u) << e.mi; });
    script->Billentyu(SDLK_ESCAPE);
    HadtestReszletekAblak(*k, *j, 1, c, Kuldo());
    ASSERT_FALSE(ablak->Kilep()) << e.mi;
    if (e.beolvad) {
      ASSERT_EQ(kiadott.size(), 1u) << e.mi;
      EXPECT_EQ(kiadott[0], (Utasitas{kBeolvasztas, 0, 0, 1, c, r})) << e.mi;
    } else {
      EXPECT_TRUE(kiadott.empty()) << e.mi;
      EXPECT_EQ(j->k.EZ(1, r).Beolvasztando, 0) << e.mi;  // the window writes no mark
    }
  }
}

TEST_F(HadAblakTeszt, TheDetailsOfACorpsOfTheOtherSideGiveNoOrders) {
  // A corps of side 2: the window lists its regiments and general but keeps both order buttons
  // off, and clicks on them issue nothing.
  const int c = teszt::TesztHadtest(*j, 2, {20, 12}, {{1}, {1}});
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_EQ(Lst(a, "ezredek")->Sorok().size(), 2u);
    EXPECT_EQ(Lst(a, "tabornok")->Sorok().size(), 1u);
    EXPECT_FALSE(Engedett(a, "beolvaszt"));
    EXPECT_FALSE(Engedett(a, "ketteoszt"));
  });
  script->Kattint("ketteoszt").Kattint("beolvaszt").Billentyu(SDLK_ESCAPE);
  HadtestReszletekAblak(*k, *j, 2, c, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  EXPECT_TRUE(kiadott.empty());
}

// --- all corps

TEST_F(HadAblakTeszt, KivalasztSelectsThroughTheDispatcherCentresTheMapAndOpensTheDetails) {
  // Three corps, with corps 1 selected, so the list opens on row 0. Down and Enter select corps 2
  // through Kuldo and report its hex to the centring callback. The details window opens over the
  // list, and Escape returns to it; Down and the button then select corps 3.
  teszt::TesztHadtest(*j, 1, {20, 12}, {{1}});
  teszt::TesztHadtest(*j, 1, {24, 14}, {{1}, {2}, {4}});
  teszt::TesztHadtest(*j, 1, {30, 20}, {{1}});
  Kijelol(1, 1);
  std::vector<Hex> kozepek;
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "cim"), "Hadseregek");
    ASSERT_EQ(Lst(a, "hadtestek")->Sorok().size(), 3u);
    EXPECT_EQ(Lst(a, "hadtestek")->Kivalasztott(), 0);  // the selected corps
    EXPECT_EQ(Lst(a, "hadtestek")->Sorok()[1].cellak.size(), 9u);
    EXPECT_EQ(Vez(a, "kivalaszt")->Sugo(), "Hadtest kiválasztása");
  });
  script->Billentyu(SDLK_DOWN).Billentyu(SDLK_RETURN);
  script->Ellenoriz([&](Ablak& a) {
    // The label shows the selected corps' hex and number: corps 2 at 24;14.
    EXPECT_EQ(Szoveg(a, "jelzes"), "Hex:24;14 2");
    EXPECT_EQ(Lst(a, "hadtestek")->Kivalasztott(), 1);
  });
  script->Kattint("reszletek");
  script->Ellenoriz([](Ablak& a) { EXPECT_EQ(Lst(a, "ezredek")->Sorok().size(), 3u); });
  script->Billentyu(SDLK_ESCAPE);
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(Lst(a, "hadtestek"), nullptr); });
  script->Billentyu(SDLK_DOWN).Kattint("kivalaszt");
  script->Billentyu(SDLK_ESCAPE);
  // The last argument collects each hex the window asks the map to centre on, in order.
  HadtestListaAblak(*k, *j, Kuldo(), [&](Hex h) { kozepek.push_back(h); });
  ASSERT_FALSE(ablak->Kilep());
  const std::vector<Utasitas> vart = {{kKijeloles, 24, 14, 1, 2, 0}, {kKijeloles, 30, 20, 1, 3, 0}};
  EXPECT_EQ(kiadott, vart);
  EXPECT_EQ(kozepek, (std::vector<Hex>{{24, 14}, {30, 20}}));
  EXPECT_EQ(j->k.KijeloltHadtest, 3);
}

// --- recruitment

TEST(ToborzoVarosTeszt, StepsOverTheCitiesThatRaiseTroopsForTheSideAndStopsWhenThereIsNone) {
  // For a side, a start number and a direction, ToborzoVaros returns the next city that side holds
  // and recruits for, wrapping at either end, or 0 when there is none.
  auto j = teszt::UresKampany();
  struct Eset {
    int varos, irany, vart;
  };
  // None yet: every search ends.
  for (const Eset& e : {Eset{0, 1, 0}, Eset{0, -1, 0}, Eset{40, 1, 0}}) {
    EXPECT_EQ(ToborzoVaros(j->k, 1, e.varos, e.irany), e.vart);
  }
  teszt::TesztVaros(*j, 5, {10, 10}, 1);
  teszt::TesztVaros(*j, 9, {12, 10}, 1);
  teszt::TesztVaros(*j, 7, {14, 10}, 1);
  j->k.Varosok[7].ToborzoOldal = 2;  // held by side 1, recruits for side 2
  teszt::TesztVaros(*j, 8, {16, 10}, 2);
  j->k.Varosok[8].ToborzoOldal = 1;  // recruits for side 1, held by side 2
  // Forward from 0 gives the lowest, 5. Forward from 9 wraps to 5, and backward from 5 wraps to 9.
  // A start that is no city, 6 or 75, still finds the next number, and backward from 0 gives the
  // highest, 9. Cities 7 and 8 are never returned.
  const Eset esetek[] = {{0, 1, 5}, {5, 1, 9}, {9, 1, 5}, {5, -1, 9}, {9, -1, 5}, {6, 1, 9}, {75, 1, 5}, {0, -1, 9}};
  for (const Eset& e : esetek) EXPECT_EQ(ToborzoVaros(j->k, 1, e.varos, e.irany), e.vart) << e.varos << "/" << e.irany;
  // Side 2 gets 0, since city 7 is not its own and city 8 recruits for side 1; side 3 holds no
  // city at all.
  EXPECT_EQ(ToborzoVaros(j->k, 2, 0, 1), 0);
  EXPECT_EQ(ToborzoVaros(j->k, 3, 0, 1), 0);
}

TEST_F(HadAblakTeszt, WithNoCityRaisingTroopsTheRecruitmentWindowShowsSemmiWithItsButtonsOff) {
  // The only city, 7, recruits for side 2, so side 1 has nothing to show: every button stays off,
  // and the clicks and Enter issue no command.
  teszt::TesztVaros(*j, 7, {14, 10}, 1);
  j->k.Varosok[7].ToborzoOldal = 2;
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "varos"), "Semmi");
    EXPECT_EQ(Szoveg(a, "alatt"), "Semmi");
    EXPECT_TRUE(Lst(a, "toborozhato")->Sorok().empty());
    for (const char* g : {"elozo", "kovetkezo", "toboroz"}) EXPECT_FALSE(Engedett(a, g)) << g;
  });
  script->Kattint("toboroz").Kattint("kovetkezo").Billentyu(SDLK_RETURN).Billentyu(SDLK_ESCAPE);
  ToborzasAblak(*k, *j, 7, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  EXPECT_TRUE(kiadott.empty());
}

TEST_F(HadAblakTeszt, RecruitmentStepsOverTheSidesCitiesAndRecruitsTheChosenTypeInTheShownCity) {
  // Asked for city 7, which recruits for the other side, the window starts at city 5. The buttons
  // walk cities 5 and 9, wrapping from 9 back to 5, and the list leaves out the fortress battery
  // and type 2, which only side 2 raises.
  teszt::TesztVaros(*j, 5, {10, 10}, 1);
  teszt::TesztVaros(*j, 9, {12, 10}, 1);
  teszt::TesztVaros(*j, 7, {14, 10}, 1);
  j->k.Varosok[7].ToborzoOldal = 2;
  // City 9 already raises type 4 with 3 weeks left, which its label shows once reached.
  j->k.Varosok[9].ToborzasTipus = 4;
  j->k.Varosok[9].ToborzasIdo = 3;
  j->k.EzredTipusok[2].ToborzoOldal = 2;  // side 2's only
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "varos"), "Város5");  // city 7 recruits for the other side
    EXPECT_EQ(Szoveg(a, "alatt"), "Semmi");
    const auto& sorok = Lst(a, "toborozhato")->Sorok();
    ASSERT_EQ(sorok.size(), 13u);  // neither the fortress battery nor side 2's type
    EXPECT_EQ(sorok[0].cellak, (std::vector<std::string>{"tipus1", "4 hét"}));
    EXPECT_EQ(sorok[1].cellak[0], "tipus3");
  });
  script->Kattint("kovetkezo");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "varos"), "Város9");
    EXPECT_EQ(Szoveg(a, "alatt"), "tipus4 3 hét");
  });
  // Down picks the second row, type 3, and the button recruits it in city 9, replacing type 4.
  script->Billentyu(SDLK_DOWN).Kattint("toboroz");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "alatt"), "tipus3 4 hét");
    EXPECT_EQ(Lst(a, "toborozhato")->Kivalasztott(), 1);
  });
  script->Kattint("kovetkezo");
  script->Ellenoriz([](Ablak& a) { EXPECT_EQ(Szoveg(a, "varos"), "Város5"); });  // wrapped
  // Back twice from 5 leads to 9 and then to 5 again, where a double click on row 0 recruits type
  // 1.
  script->Kattint("elozo").Kattint("elozo");
  SorKatt("toborozhato", 0);
  SorKatt("toborozhato", 0);
  script->Billentyu(SDLK_ESCAPE);
  ToborzasAblak(*k, *j, 7, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  // The fifth field carries the regiment type and the sixth the city: type 3 in city 9, then type
  // 1 in city 5.
  const std::vector<Utasitas> vart = {{kToborzas, 0, 0, 1, 3, 9}, {kToborzas, 0, 0, 1, 1, 5}};
  EXPECT_EQ(kiadott, vart);
  EXPECT_EQ(j->k.Varosok[5].ToborzasTipus, 1);
  EXPECT_EQ(j->k.Varosok[9].ToborzasTipus, 3);
}

TEST_F(HadAblakTeszt, TheCityWindowOpensRecruitmentForItsCityOnlyWhileItRaisesTroopsForTheSide) {
  // The city window's recruit button is on for city 9, which side 1 holds and recruits in, and it
  // opens the recruitment window on that city. For city 7, which recruits for side 2, the button
  // is off and its click issues nothing.
  teszt::TesztVaros(*j, 5, {10, 10}, 1);
  teszt::TesztVaros(*j, 9, {12, 10}, 1);
  teszt::TesztVaros(*j, 7, {14, 10}, 1);
  j->k.Varosok[7].ToborzoOldal = 2;
  script->Ellenoriz([](Ablak& a) { EXPECT_TRUE(Engedett(a, "toboroz")); });
  script->Kattint("toboroz");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "varos"), "Város9");
    EXPECT_EQ(a.Urlapok().size(), 1u);  // the city window stepped aside
  });
  script->Billentyu(SDLK_ESCAPE);
  VarosAblak(*k, *j, 9, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  EXPECT_TRUE(ablak->Urlapok().empty());  // and closed after it
  script->Ellenoriz([](Ablak& a) { EXPECT_FALSE(Engedett(a, "toboroz")); });
  script->Kattint("toboroz").Billentyu(SDLK_ESCAPE);
  VarosAblak(*k, *j, 7, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  EXPECT_TRUE(kiadott.empty());
}

// --- the general change

TEST(CsereJeloltekTeszt, AClassThreeCorpsTakesOnlyClassThreeGeneralsAndTheOthersNone) {
  // General 1 leads corps c. Generals 5 and 6 are of class 3, 7 is unavailable and 8 already
  // commands a corps, so a class 1 corps may take 2, 3, 4, 9 and 10, while a class 3 corps may
  // take only 5 and 6. A corps number that does not exist yields no candidate.
  auto j = teszt::UresKampany();
  const int c = teszt::TesztHadtest(*j, 1, {20, 12}, {{1}});  // general 1
  KampanyAllapot& k = j->k;
  k.TB(1, 5).Nemzetiseg = 3;
  k.TB(1, 6).Nemzetiseg = 3;
  k.TB(1, 7).Elerheto = 0;
  k.TB(1, 8).Hadtest = 9;  // commands another corps
  struct Eset {
    int osztaly;
    std::vector<int> vart;
  };
  const Eset esetek[] = {{1, {2, 3, 4, 9, 10}}, {3, {5, 6}}};
  for (const Eset& e : esetek) {
    // The corps' class follows its general's Nemzetiseg, so changing general 1 switches the case.
    k.TB(1, 1).Nemzetiseg = e.osztaly;
    EXPECT_EQ(CsereJeloltek(k, 1, c), e.vart) << e.osztaly;
  }
  EXPECT_TRUE(CsereJeloltek(k, 1, c + 1).empty());
}

TEST_F(HadAblakTeszt, TheGeneralChangeTakesTheChosenRowsGeneralEvenWhenNamesRepeat) {
  // Generals 5 and 7 get the same name, so their rows read alike; the change must go by the chosen
  // row, not by the name shown.
  const Hex p{20, 12};
  const int c = teszt::TesztHadtest(*j, 1, p, {{1}});
  KampanyAllapot& ka = j->k;
  for (int g : {5, 7}) {
    ka.TB(1, g).Vezeteknev = "Kiss";
    ka.TB(1, g).Keresztnev = "János";
  }
  Kijelol(1, c);
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "cim"), "Hadvezér váltás");
    EXPECT_EQ(Szoveg(a, "figyelmeztetes"), "Tábornok leváltása: -5 morál és készenlét!");
    ASSERT_EQ(Lst(a, "valaszthato")->Sorok().size(), 9u);
    EXPECT_EQ(Lst(a, "valaszthato")->Sorok()[3].cellak[0], Lst(a, "valaszthato")->Sorok()[5].cellak[0]);
  });
  // Generals 2..10: the second "Kiss János" is row 5.
  for (int i = 0; i < 5; ++i) script->Billentyu(SDLK_DOWN);
  script->Kattint("csere");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Lst(a, "jelenlegi")->Sorok()[0].cellak[0], "Kiss János");
    EXPECT_EQ(Lst(a, "valaszthato")->Sorok().size(), 9u);  // general 1 back in the pool
  });
  script->Billentyu(SDLK_ESCAPE);
  TabornokCsereAblak(*k, *j, Kuldo());
  ASSERT_FALSE(ablak->Kilep());
  ASSERT_EQ(kiadott.size(), 1u);
  // The command names general 7, reached with five Downs from row 0, while general 5 stays free.
  EXPECT_EQ(kiadott[0], (Utasitas{kTabornokCsere, p.x, p.y, 1, c, 7}));
  EXPECT_EQ(ka.HT(1, c).Tabornok, 7);
  EXPECT_EQ(ka.TB(1, 5).Hadtest, 0);
}

// --- the biography

TEST_F(HadAblakTeszt, TheBiographyOpensWithItsFileInAnyTextSetAndShowsIt) {
  // The campaign reads files through the fixture's resolver, whose user folder receives the
  // biography written below.
  j->fajlok = fajlok;
  const int c = teszt::TesztHadtest(*j, 1, {20, 12}, {{1}});  // general 1
  KampanyAllapot& ka = j->k;
  ka.KepessegNev[4] = "Lelkesítő";
  ka.TB(1, 1).Kepesseg = 4;
  ka.TB(1, 1).Portre = 103;
  ka.SzovegKeszlet = 1;
  // EletrajzFajl gives a path relative to the data folders; the file is written at that path's
  // place in the user folder.
  EXPECT_EQ(EletrajzFajl(ka, 1, 1), "tabornok\\er111.txt");
  // No file exists yet for text set 1, so the biography cannot open.
  EXPECT_FALSE(EletrajzNyithato(*j, 1, c, true));  // no file yet
  std::filesystem::create_directories(fajlok.IrasHely("tabornok\\er111.txt").parent_path());
  AtomikusIras(fajlok.IrasHely("tabornok\\er111.txt"), SzovegFajl({"Első sor.", "Második sor."}));
  struct Eset {
    const char* mi;
    int keszlet;
    bool halozat;  // a network game while the other computer moves
    bool portre;
    bool vart;
  };
  // Text set 2, the game's own, finds the shipped biography of general 1.
  const Eset esetek[] = {{"text set 1", 1, false, true, true},
                         {"text set 2", 2, false, true, true},
                         {"text set 3 without a file", 3, false, true, false},
                         {"portrait hidden", 1, false, false, false},
                         {"the other computer moves", 1, true, true, false}};
  // Opening needs a file for the current text set and a shown portrait. A network game viewed from
  // side 2 refuses side 1's general.
  for (const Eset& e : esetek) {
    ka.SzovegKeszlet = e.keszlet;
    ka.HalozatiJatek = e.halozat ? 1 : 0;
    ka.NezoOldal = e.halozat ? 2 : 1;
    EXPECT_EQ(EletrajzNyithato(*j, 1, c, e.portre), e.vart) << e.mi;
  }
  // Back to set 1 and a local game viewed by side 1 before the window opens.
  ka.SzovegKeszlet = 1;
  ka.HalozatiJatek = 0;
  ka.NezoOldal = 1;
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "kepesseg"), "Speciális képesség: Lelkesítő");
    EXPECT_EQ(Szoveg(a, "nemhiteles"), "Nem hiteles kép!");
    auto* d = dynamic_cast<SzovegDoboz*>(Vez(a, "szoveg"));
    ASSERT_NE(d, nullptr);
    // Each file line becomes a paragraph: every line ends with a newline, with a blank line
    // between lines.
    EXPECT_EQ(d->szoveg, "Első sor.\n\nMásodik sor.\n");
  });
  script->Billentyu(SDLK_ESCAPE);
  // Opened for side 1 and general 1 directly, not through a corps.
  EletrajzAblak(*k, *j, 1, 1);
  ASSERT_FALSE(ablak->Kilep());
  // Without an ability, and with the general's own portrait.
  ka.TB(1, 1).Kepesseg = 0;
  ka.TB(1, 1).Portre = 1;
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "kepesseg"), "Speciális képesség:-");
    EXPECT_EQ(Vez(a, "nemhiteles"), nullptr);
  });
  // The close button ends the window as Escape does.
  script->Kattint("bezar");
  EletrajzAblak(*k, *j, 1, 1);
  EXPECT_FALSE(ablak->Kilep());
}

// --- opened from the map screen

TEST_F(HadAblakTeszt, AClickOnThePanelsPortraitOpensTheBiographyInTheDisplaysLanguage) {
  // The second campaign of the setup list, built from the data root, so the biography is one of
  // its files.
  j = Kampany(2);
  KampanyAllapot& ka = j->k;
  int c = 0;
  // The first corps of side 1 with regiments and a general numbered 1 to 42 is used; its general's
  // biography is read below to build the expected text.
  for (int i = 1; i <= ka.Oldal[1].HadtestSzam && !c; ++i) {
    if (ka.HT(1, i).EzredSzam > 0 && ka.HT(1, i).Tabornok >= 1 && ka.HT(1, i).Tabornok <= 42) c = i;
  }
  ASSERT_GT(c, 0);
  Kijelol(1, c);
  const int g = ka.HT(1, c).Tabornok;
  const std::vector<std::string> sorok = SzovegFajlOlvas(fajlok, EletrajzFajl(ka, 1, g));
  // At least two lines are needed so that the blank line between paragraphs shows.
  ASSERT_GE(sorok.size(), 2u);
  std::string magyar;
  // Joined as the window joins them: lines a and b give "a\n\nb\n".
  for (const std::string& s : sorok) magyar += (magyar.empty() ? "" : "\n") + s + "\n";
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);  // the week's report and the greeting
  std::vector<std::string> szovegek;
  SDL_Rect portre{};
  // Records where the portrait sits while a corps is selected; the last click aims at that spot
  // after deselection.
  script->Sajat([&](Ablak& a) -> std::vector<SDL_Event> {
    portre = Vez(a, "portre")->hely;
    return {};
  });
  // Clicks the portrait, checks that a window over the map shows a text, stores that text and
  // closes the window with Escape.
  const auto megnyitja = [&] {
    script->Kattint("portre").Ellenoriz([&](Ablak& a) {
      ASSERT_NE(dynamic_cast<TerkepKepernyo*>(a.Aktiv()), a.Aktiv()) << "no window over the map";
      auto* d = dynamic_cast<SzovegDoboz*>(Vez(a, "szoveg"));
      ASSERT_NE(d, nullptr);
      szovegek.push_back(d->szoveg);
    });
    script->Billentyu(SDLK_ESCAPE);
  };
  megnyitja();
  // Switching the catalogue between the two openings makes the second one show the English text; a
  // later step switches back.
  script->Sajat([](Ablak&) -> std::vector<SDL_Event> {
    ForditasInditas(KEL_TEST_DATA_ROOT, "en");
    return {};
  });
  megnyitja();
  script->Sajat([](Ablak&) -> std::vector<SDL_Event> {
    ForditasInditas(KEL_TEST_DATA_ROOT, "hu");
    return {};
  });
  // With no corps selected the panel shows no portrait, and its place opens nothing.
  script->Sajat([&](Ablak&) -> std::vector<SDL_Event> {
    // A selection with all fields 0 leaves no corps selected, and the redraw lets the panel drop
    // the portrait before the click.
    UtasitasVegrehajt(*j, {kKijeloles, 0, 0, 0, 0, 0});
    t.Rajzol();
    return {};
  });
  script->Sajat([&](Ablak&) -> std::vector<SDL_Event> {
    const int x = portre.x + portre.w / 2, y = portre.y + portre.h / 2;
    EXPECT_GT(portre.w, 0);
    SDL_Event le{}, fel{};
    le.type = SDL_MOUSEBUTTONDOWN;
    fel.type = SDL_MOUSEBUTTONUP;
    for (SDL_Event* e : {&le, &fel}) {
      e->button.button = SDL_BUTTON_LEFT;
      e->button.x = x;
      e->button.y = y;
    }
    return {le, fel};
  });
  // The map screen is still on top, so the click opened nothing.
  script->Ellenoriz([](Ablak& a) { EXPECT_EQ(dynamic_cast<TerkepKepernyo*>(a.Aktiv()), a.Aktiv()); });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_RETURN);
  t.Futtat();
  // Restores Hungarian after the run even if the script stopped before its own restoring step, so
  // later tests see the usual catalogue.
  ForditasInditas(KEL_TEST_DATA_ROOT, "hu");
  EXPECT_FALSE(ablak->Kilep());
  ASSERT_EQ(szovegek.size(), 2u);
  EXPECT_EQ(szovegek[0], magyar);
  // In English every line is the catalogue's: the general's name stays, the Hungarian goes.
  EXPECT_NE(szovegek[1], magyar);
  EXPECT_NE(szovegek[1].find(ka.TB(1, g).Vezeteknev), std::string::npos) << szovegek[1];
  EXPECT_NE(szovegek[1].find(" was born in "), std::string::npos) << szovegek[1];
  // One line end per paragraph, and a blank line between paragraphs.
  EXPECT_EQ(std::count(szovegek[1].begin(), szovegek[1].end(), '\n'), static_cast<long>(2 * sorok.size() - 1));
}

TEST_F(HadAblakTeszt, TheMapScreensButtonsAndSideMenuOpenTheWindows) {
  // A corps of side 1 with regiments and no garrison is selected. gomb11 opens the corps list and
  // gomb7 recruitment, then each side menu item is opened in turn through gomb1.
  j = Kampany(2);
  KampanyAllapot& ka = j->k;
  int c = 0;
  for (int i = 1; i <= ka.Oldal[1].HadtestSzam && !c; ++i) {
    if (ka.HT(1, i).EzredSzam > 0 && ka.HT(1, i).Helyorseg == 0) c = i;
  }
  ASSERT_GT(c, 0);
  Kijelol(1, c);
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);  // the week's report and the greeting
  const auto nyitva = [](const char* vezerlo) {
    return [vezerlo](Ablak& a) {
      EXPECT_NE(dynamic_cast<TerkepKepernyo*>(a.Aktiv()), a.Aktiv()) << vezerlo;
      EXPECT_NE(Vez(a, vezerlo), nullptr) << vezerlo;
    };
  };
  script->Kattint("gomb11").Ellenoriz(nyitva("hadtestek")).Billentyu(SDLK_ESCAPE);
  script->Kattint("gomb7").Ellenoriz(nyitva("toborozhato")).Billentyu(SDLK_ESCAPE);
  struct Pont {
    MenuMuvelet m;
    int bajt;
    const char* vezerlo;
  };
  // Each item is paired with the Parancsok byte set alone before the menu opens and a control its
  // window must show; the details item sets no byte.
  const Pont pontok[] = {{MenuMuvelet::UjHadtest, kPUjHadtest, "tabornokok"},
                         {MenuMuvelet::Athelyezes, kPAtadas, "valaszthato"},
                         {MenuMuvelet::Tabornok, kPTabornok, "csere"},
                         {MenuMuvelet::Reszletek, -1, "ketteoszt"}};
  for (const Pont& p : pontok) {
    // Steps run later, inside t.Futtat, after this loop has ended, so p is copied into the lambda,
    // while ka and c, which live to the end of the test, are taken by reference.
    script->Sajat([&, p](Ablak&) -> std::vector<SDL_Event> {
      // Clears every order byte before setting the item's own, so bytes of earlier items do not
      // carry over.
      ka.HT(1, c).Parancsok.fill(0);
      if (p.bajt >= 0) ka.HT(1, c).Parancsok[static_cast<std::size_t>(p.bajt)] = 1;
      return {};
    });
    script->Kattint("gomb1");
    script->Sajat([p, &ka, c](Ablak& a) -> std::vector<SDL_Event> {
      // The side menu's line of the item.
      const auto pontok = OldalMenuPontok(ka, 1, c);
      for (std::size_t i = 0; i < pontok.size(); ++i) {
        if (pontok[i].muvelet != p.m) continue;
        Vezerlo* v = Vez(a, "menu_" + std::to_string(i));
        // Without that control the loop stops, and the failure below is recorded.
        if (!v) break;
        SDL_Event le{}, fel{};
        le.type = SDL_MOUSEBUTTONDOWN;
        fel.type = SDL_MOUSEBUTTONUP;
        for (SDL_Event* e : {&le, &fel}) {
          e->button.button = SDL_BUTTON_LEFT;
          // Four pixels inside the line's top-left corner.
          e->button.x = v->hely.x + 4;
          e->button.y = v->hely.y + 4;
        }
        return {le, fel};
      }
      ADD_FAILURE() << "no menu line";
      return {};
    });
    script->Ellenoriz(nyitva(p.vezerlo)).Billentyu(SDLK_ESCAPE);
  }
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_RETURN);
  // Plays the whole queued script inside the map screen's loop.
  t.Futtat();
  EXPECT_FALSE(ablak->Kilep());
  // The opening greeting only: no window's action was refused.
  EXPECT_EQ(t.Uzenetek(), std::vector<std::string>{kMagyarKorUzenet});
}

}  // namespace
}  // namespace kel::ui
