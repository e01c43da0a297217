// The chance dialog, the participants window, the player's attack sequence and the battle
// screen, in process on SDL's offscreen driver over small campaigns built in memory.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/army/corps.h"
#include "game/battle/setup.h"
#include "game/turn/commands.h"
#include "game/ui/screens/battle_dialogs.h"
#include "game/ui/screens/battle_screen.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/side_menu.h"
#include "tests/battle/battle_fixture.h"
#include "tests/ui/screen_fixture.h"

namespace kel::ui {
namespace {

using teszt::CsataHadtest;
using teszt::EzredLeiras;

const Hex kHely{20, 15};
const Hex kErod{25, 20};

class CsataKepernyoTeszt : public KepernyoTeszt {
 protected:
  // Every order given goes through the dispatcher and is kept.
  ParancsKuldo Felvevo(Jatek& j) {
    return [this, &j](const Utasitas& u) {
      kiadott.push_back(u);
      UtasitasVegrehajt(j, u);
      return true;
    };
  }
  std::vector<int> Kodok() const {
    std::vector<int> v;
    for (const Utasitas& u : kiadott) v.push_back(u.Kod);
    return v;
  }
  std::vector<Utasitas> kiadott;
};

// --- the chance dialog

TEST(EselySzo, FourWordsByQuarter) {
  const std::pair<int, const char*> esetek[] = {{0, "Csekély"}, {25, "Csekély"}, {26, "Kicsi"}, {50, "Kicsi"},
                                               {51, "Jó"},      {75, "Jó"},      {76, "Kiváló"}, {99, "Kiváló"}};
  for (const auto& [esely, szo] : esetek) EXPECT_STREQ(EselySzo(esely), szo) << esely;
}

struct DialogEset {
  const char* nev;
  std::vector<std::string> kattintasok;  // controls clicked in turn; "" = Enter, "esc" = Escape
  bool csata;                             // "Csata!" chosen
  const char* sor12;                      // line 12 afterwards, in memory and in the file
  int ms;                                 // the battle screen's pause then
};

TEST_F(CsataKepernyoTeszt, TheChanceDialogAnswersAndKeepsTheChosenSpeedInLine12) {
  const DialogEset esetek[] = {
      {"confirm", {"csata"}, true, "1", 100},
      {"cancel", {"megse"}, false, "1", 100},
      {"enter", {""}, true, "1", 100},
      {"escape", {"esc"}, false, "1", 100},
      {"slow", {"sebesseg3", "csata"}, true, "3", 800},
      {"very fast, then cancelled", {"sebesseg4", "megse"}, false, "4", 0},
      {"medium after slow", {"sebesseg3", "sebesseg2", "csata"}, true, "2", 400},
  };
  for (const DialogEset& e : esetek) {
    SCOPED_TRACE(e.nev);
    k->beallitasok.Beallit(kCsataSebessegSor, "1");
    BeallitasIr(fajlok, k->beallitasok);
    for (const std::string& n : e.kattintasok) {
      if (n.empty()) script->Billentyu(SDLK_RETURN);
      else if (n == "esc") script->Billentyu(SDLK_ESCAPE);
      else script->Kattint(n);
    }
    EXPECT_EQ(EselyAblak(*k, 60), e.csata);
    EXPECT_EQ(k->beallitasok.Sor(kCsataSebessegSor), e.sor12);
    EXPECT_EQ(BeallitasOlvas(fajlok).Sor(kCsataSebessegSor), e.sor12);
    EXPECT_EQ(k->beallitasok.CsataKeses(), e.ms);
    EXPECT_EQ(kCsataSebessegek[CsataSebessegIndex(k->beallitasok)].ms, e.ms);
  }
}

TEST_F(CsataKepernyoTeszt, TheChanceDialogShowsTheWordOrAQuestionMarkAndTheStoredSpeed) {
  for (const auto& [esely, szo] : std::vector<std::pair<int, std::string>>{{80, "Kiváló"}, {-1, "?"}}) {
    k->beallitasok.Beallit(kCsataSebessegSor, "xyz");  // unknown: "Gyors"
    script->Ellenoriz([&, szo = szo](Ablak& a) {
      const Urlap* u = a.Aktiv();
      ASSERT_NE(u, nullptr);
      EXPECT_EQ(static_cast<const Felirat*>(u->Keres("esely"))->Szoveg(), szo);
      EXPECT_TRUE(static_cast<const Felirat*>(u->Keres("sebesseg1"))->kivalasztott);
      EXPECT_FALSE(static_cast<const Felirat*>(u->Keres("sebesseg3"))->kivalasztott);
    });
    script->Kattint("megse");
    EXPECT_FALSE(EselyAblak(*k, esely));
  }
}

// --- the participants window

struct ResztvevoEset {
  const char* nev;
  std::vector<std::string> lepesek;  // markers clicked; "ok" the button, "esc" Escape, "enter" Enter
  std::vector<int> elhagyott;        // entries dropped with order 26, in order: the empty ones too
};

TEST_F(CsataKepernyoTeszt, TheParticipantsWindowDropsEveryCorpsWhoseMarkerStayedThin) {
  const ResztvevoEset esetek[] = {
      {"nothing marked", {"ok"}, {1, 2, 3, 4, 5}},
      {"the first kept", {"shape1", "ok"}, {2, 3, 4, 5}},
      {"marked twice is thin again", {"shape1", "shape1", "ok"}, {1, 2, 3, 4, 5}},
      {"both kept", {"shape3", "shape1", "enter"}, {2, 4, 5}},
      {"escape confirms the same way", {"shape3", "esc"}, {1, 2, 4, 5}},
  };
  for (const ResztvevoEset& e : esetek) {
    SCOPED_TRACE(e.nev);
    auto j = teszt::UresKampany();
    auto& ka = j->k;
    const int a = CsataHadtest(*j, 1, kHely, {{1}, {1}});
    const int b = CsataHadtest(*j, 1, kHely, {{4}});
    const int c = CsataHadtest(*j, 1, Neighbour(kHely, 1), {{10}, {10}});
    ka.Csata.SegitoHadtestek[1] = SegitoHadtest{b, 100, kHely.x, kHely.y, 3, 0};
    ka.Csata.SegitoHadtestek[3] = SegitoHadtest{c, 42, 0, 0, 5, 0};
    kiadott.clear();
    script->Ellenoriz([](Ablak& a) {
      const Urlap* u = a.Aktiv();
      ASSERT_NE(u, nullptr);
      EXPECT_NE(u->Keres("nev1"), nullptr);
      EXPECT_EQ(u->Keres("nev2"), nullptr);  // an empty entry has no row
      EXPECT_EQ(static_cast<const Felirat*>(u->Keres("esely3"))->Szoveg(), "42 %");
    });
    for (const std::string& l : e.lepesek) {
      if (l == "ok") script->Kattint("speedbutton3");
      else if (l == "esc") script->Billentyu(SDLK_ESCAPE);
      else if (l == "enter") script->Billentyu(SDLK_RETURN);
      else script->Kattint(l);
    }
    EXPECT_TRUE(ResztvevoAblak(*k, *j, 1, a, Felvevo(*j)));
    std::vector<int> elhagyott;
    for (const Utasitas& u : kiadott) {
      EXPECT_EQ(u.Kod, kResztvevoElhagyas);
      EXPECT_EQ(u.Oldal, 1);
      EXPECT_EQ(u.Hadtest, a);
      elhagyott.push_back(u.Ertek);
    }
    EXPECT_EQ(elhagyott, e.elhagyott);
    for (int i : e.elhagyott) EXPECT_EQ(ka.Csata.SegitoHadtestek[i], SegitoHadtest{});
  }
}

TEST_F(CsataKepernyoTeszt, NoParticipantsNoWindow) {
  auto j = teszt::UresKampany();
  const int a = CsataHadtest(*j, 1, kHely, {{1}});
  EXPECT_FALSE(ResztvevoAblak(*k, *j, 1, a, Felvevo(*j)));
  EXPECT_TRUE(kiadott.empty());
}

// --- the attack sequence

struct MenetEset {
  const char* nev;
  bool roham;
  bool csata;  // "Csata!" in the chance dialog
  std::vector<int> kodok;
};

TEST_F(CsataKepernyoTeszt, TheAttackSequenceIssuesItsOrdersInTurn) {
  const MenetEset esetek[] = {
      {"attack", false, true, {kEselyVisszajatszas, kTamadasElokeszites, kEselyVisszajatszas, kTamadas}},
      {"attack cancelled", false, false, {kEselyVisszajatszas, kTamadasElokeszites, kEselyVisszajatszas}},
      {"storm", true, true, {kEselyVisszajatszas, kRoham}},
      {"storm cancelled", true, false, {kEselyVisszajatszas}},
  };
  for (const MenetEset& e : esetek) {
    SCOPED_TRACE(e.nev);
    auto j = teszt::UresKampany();
    auto& ka = j->k;
    const Hex hely = e.roham ? kErod : kHely;
    if (e.roham) teszt::TesztVaros(*j, 1, kErod, 2, kVarosTipusErod, 300);
    const int a = CsataHadtest(*j, 1, hely, std::vector<EzredLeiras>(6, EzredLeiras{10}), e.roham ? 5 : 4);
    const int v = CsataHadtest(*j, 2, e.roham ? kErod : Neighbour(kHely, 0), {{1, 40}, {14}}, 3);
    if (e.roham) {
      ka.Varosok[1].Fal = 1;
      ka.Varosok[1].FalMax = 3;
      ka.HT(2, v).Helyorseg = 1;
      HadtestFrissit(*j, 2, v);
      HadtestFrissit(*j, 1, a);
    }
    const Hex cel = e.roham ? kErod : Neighbour(kHely, 0);
    kiadott.clear();
    RogzitoKepernyo kepernyo;
    j->kepernyo = &kepernyo;
    script->Ellenoriz([&](Ablak&) {
      // The call to arms sounds once, as the chance dialog opens, whichever way it closes.
      std::vector<std::string> hangok;
      for (const std::string& sor : kepernyo.sorok) {
        if (sor.starts_with("hang ")) hangok.push_back(sor);
      }
      EXPECT_EQ(hangok, std::vector<std::string>{"hang 1"});
    });
    script->Kattint(e.csata ? "csata" : "megse");
    const TamadasEredmeny r = TamadasMenet(*k, *j, 1, a, cel, e.roham, Felvevo(*j));
    j->kepernyo = &j->csendes;
    EXPECT_EQ(r, e.csata ? TamadasEredmeny::Megtortent : TamadasEredmeny::Megse);
    EXPECT_EQ(Kodok(), e.kodok);
    for (const Utasitas& u : kiadott) {
      if (u.Kod == kEselyVisszajatszas) {
        EXPECT_EQ(u.Ertek, e.roham ? kRohamCsata : kMezeiCsata);
      }
    }
    // Whatever happened, no battle kind is left behind.
    EXPECT_EQ(ka.Csata.CsataTipus, kMezeiCsata);
  }
}

// A storm given up in the chance dialog must not make the next attack a storm: the next
// attack gathers its supporting corps and is costed as a field attack.
TEST_F(CsataKepernyoTeszt, ACancelledStormLeavesTheNextAttackAFieldAttack) {
  auto j = teszt::UresKampany();
  auto& ka = j->k;
  teszt::TesztVaros(*j, 1, kErod, 2, kVarosTipusErod, 300);
  ka.Varosok[1].Fal = 1;
  ka.Varosok[1].FalMax = 3;
  const int a = CsataHadtest(*j, 1, kErod, std::vector<EzredLeiras>(6, EzredLeiras{10}), 4);
  const int tars = CsataHadtest(*j, 1, kErod, {{4}, {4}}, 4);
  const int v = CsataHadtest(*j, 2, kErod, {{1, 40}, {14}}, 3);
  ka.HT(2, v).Helyorseg = 1;
  HadtestFrissit(*j, 2, v);
  HadtestFrissit(*j, 1, a);
  const Hex cel = Neighbour(kErod, 0);
  CsataHadtest(*j, 2, cel, {{1, 30}});
  ASSERT_FALSE(UtasitasLegalis(ka, {kRoham, kErod.x, kErod.y, 1, a, 0}).has_value());

  script->Kattint("megse");
  EXPECT_EQ(TamadasMenet(*k, *j, 1, a, kErod, true, Felvevo(*j)), TamadasEredmeny::Megse);
  EXPECT_EQ(ka.Csata.CsataTipus, kMezeiCsata);

  kiadott.clear();
  script->Ellenoriz([&](Ablak& ab) {
    // The participants window stands: the corps beside the attacker may join.
    const Urlap* u = ab.Aktiv();
    ASSERT_NE(u, nullptr);
    EXPECT_NE(u->Keres("shape1"), nullptr);
    EXPECT_EQ(ka.Csata.SegitoHadtestek[1].Hadtest, tars);
  });
  script->Kattint("shape1").Kattint("speedbutton3");
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(ka.Csata.TamadasKoltseg, kTamadasKoltseg);
    EXPECT_EQ(ka.Csata.TamadasiOsszKoltseg, kTamadasKoltseg + CsataUtKoltseg(*j, 1, a, kErod, cel));
  });
  script->Kattint("megse");
  EXPECT_EQ(TamadasMenet(*k, *j, 1, a, cel, false, Felvevo(*j)), TamadasEredmeny::Megse);
  EXPECT_EQ(Kodok(), (std::vector<int>{kEselyVisszajatszas, kTamadasElokeszites, kResztvevoElhagyas, kResztvevoElhagyas,
                                       kResztvevoElhagyas, kResztvevoElhagyas, kEselyVisszajatszas}));
}

// --- the battle screen

// Corps 1 of side 1 beside corps 1 of side 2.
std::unique_ptr<Jatek> Szomszedok() {
  auto j = teszt::UresKampany();
  CsataHadtest(*j, 1, kHely, {{10}, {10}, {4}, {11}});
  CsataHadtest(*j, 2, Neighbour(kHely, 0), {{1}, {1}, {3}});
  return j;
}

// Both sides gathered as the attack order gathers them before the screen opens.
std::unique_ptr<Jatek> Gyujtott() {
  auto j = Szomszedok();
  EXPECT_GE(teszt::Elokeszit(*j, 1, 1, Neighbour(kHely, 0)), 0);
  return j;
}

TEST_F(CsataKepernyoTeszt, UnitSlotsSumTheRegimentTypesInOrderAtMostEleven) {
  auto j = teszt::UresKampany();
  std::vector<EzredLeiras> ezredek;
  for (int t = 12; t >= 1; --t) ezredek.push_back({t});
  ezredek.push_back({10});
  const int c = CsataHadtest(*j, 1, kHely, ezredek);
  Hadtest sereg = j->k.HT(1, c);
  const auto helyek = EgysegOsszegzes(j->k, 1, sereg);
  ASSERT_EQ(helyek.size(), static_cast<std::size_t>(kEgysegHelyek));
  for (int i = 0; i < kEgysegHelyek; ++i) {
    const int t = i + 1;
    int db = 0;
    for (int r = 1; r <= sereg.EzredSzam; ++r) {
      const Ezred& e = j->k.EZ(1, sereg.EzredLista[r]);
      if (e.Tipus == t) db += e.Letszam;
    }
    EXPECT_EQ(helyek[static_cast<std::size_t>(i)], (EgysegHely{t, db})) << t;
  }
  // A regiment number no table holds is passed over.
  sereg.EzredLista[1] = 999;
  EXPECT_EQ(EgysegOsszegzes(j->k, 1, sereg).size(), static_cast<std::size_t>(kEgysegHelyek));
  EXPECT_TRUE(EgysegOsszegzes(j->k, 3, sereg).empty());
}

TEST_F(CsataKepernyoTeszt, SpaceSkipsThisAndEveryLaterPause) {
  auto j = Gyujtott();
  CsataUrlap u(*k, *j, 800);
  Felul f(u);
  script->Billentyu(SDLK_SPACE).Ellenoriz([](Ablak&) {});
  u.Sor("Görgey teljesítmény: 3", 1);
  u.Szunet();
  EXPECT_TRUE(u.Kihagyva());
  EXPECT_EQ(u.Varakozasok(), 1);
  for (int i = 0; i < 5; ++i) {
    u.Sor("line " + std::to_string(i), 2);
    u.Szunet();
  }
  EXPECT_EQ(u.Varakozasok(), 1);
  EXPECT_FALSE(script->Elfogyott());  // the later pauses read no event
  EXPECT_EQ(u.Esemenyek().Sorok().size(), 6u);
  EXPECT_EQ(u.Esemenyek().Kivalasztott(), 5);  // scrolled to the last line
}

TEST_F(CsataKepernyoTeszt, AtSpeedZeroTheBattleShowsWithoutPauses) {
  auto j = Gyujtott();
  CsataUrlap u(*k, *j, 0);
  Felul f(u);
  script->Ellenoriz([](Ablak&) {});
  for (int i = 0; i < 3; ++i) {
    u.Sor("line", 1);
    u.Szunet();
  }
  EXPECT_EQ(u.Varakozasok(), 0);
  EXPECT_FALSE(script->Elfogyott());
}

TEST_F(CsataKepernyoTeszt, LinesShowTheirClassGroupPictureButSeparatorsAndZeroNone) {
  auto j = Gyujtott();
  CsataUrlap u(*k, *j, 0);
  u.Sor("Hátba támadás!", 1);
  u.Sor(std::string(66, '-'), 2);
  u.Sor("Döntetlen", 0);
  const auto& sorok = u.Esemenyek().Sorok();
  ASSERT_EQ(sorok.size(), 3u);
  EXPECT_NE(sorok[0].ikon, nullptr);
  EXPECT_EQ(sorok[0].cellak[0], "  Hátba támadás!");
  EXPECT_EQ(sorok[1].ikon, nullptr);
  EXPECT_EQ(sorok[2].ikon, nullptr);
  // The slots: the attacker's hussars, honvéd and battery, the defender's line and cuirassiers.
  std::vector<int> tipusok;
  for (const EgysegHely& h : u.Helyek(1)) tipusok.push_back(h.tipus);
  EXPECT_EQ(tipusok, (std::vector<int>{4, 10, 11}));
  tipusok.clear();
  for (const EgysegHely& h : u.Helyek(2)) tipusok.push_back(h.tipus);
  EXPECT_EQ(tipusok, (std::vector<int>{1, 3}));
}

TEST_F(CsataKepernyoTeszt, CloseIsInertUntilTheBattleIsDecided) {
  auto j = Gyujtott();
  CsataUrlap u(*k, *j, 0);
  script->Kattint("bezar").Billentyu(SDLK_ESCAPE);
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_TRUE(u.Nyitva());
    EXPECT_EQ(a.Aktiv(), &u);
  });
  script->Sajat([&](Ablak&) -> std::vector<SDL_Event> {
    u.Eldolt();
    return {};
  });
  script->Kattint("bezar");
  EXPECT_EQ(u.Futtat(), 1);
  EXPECT_FALSE(ablak->Kilep());
}

// The whole attack from the map: a right click on the enemy, the chance dialog, the battle
// screen to its result, and the map again.
TEST_F(CsataKepernyoTeszt, ARightClickOnTheEnemyFightsTheBattleOnTheBattleScreen) {
  auto j = Szomszedok();
  auto& ka = j->k;
  const int a = 1;
  int gyoztes = -1;
  const Hex cel = Neighbour(kHely, 0);
  UtasitasVegrehajt(*j, {kKijeloles, kHely.x, kHely.y, 1, a, 0});
  k->beallitasok.Beallit(kCsataSebessegSor, "3");
  TerkepKepernyo t(*k, *j);
  t.Elrendez();
  t.Kozepre(cel);
  const SDL_Point p = t.HexPont(cel);
  script->Kattint("csata");
  script->Ellenoriz([&](Ablak& ab) {
    ASSERT_NE(t.Csata(), nullptr);
    EXPECT_EQ(ab.Aktiv(), t.Csata());
    EXPECT_FALSE(t.Csata()->Eldontve());
    EXPECT_EQ(t.Csata()->Varakozasok(), 1);
  });
  script->Billentyu(SDLK_SPACE);
  script->Ellenoriz([&](Ablak& ab) {
    // Skipped to the end: decided, waiting to be closed, the consequences not yet applied.
    ASSERT_NE(t.Csata(), nullptr);
    EXPECT_EQ(ab.Aktiv(), t.Csata());
    EXPECT_TRUE(t.Csata()->Eldontve());
    EXPECT_EQ(t.Csata()->Varakozasok(), 1);
    EXPECT_GE(ka.Csata.Gyoztes + (ka.Csata.Dontetlen ? 1 : 0), 1);
    gyoztes = ka.Csata.Dontetlen ? 0 : ka.Csata.Gyoztes;
  });
  script->Kattint("bezar");
  t.KattintasTeszt(p.x, p.y, SDL_BUTTON_RIGHT);
  EXPECT_EQ(t.Csata(), nullptr);
  EXPECT_EQ(ka.Csata.CsataTipus, kMezeiCsata);
  EXPECT_EQ(ka.Csata.Gyoztes, 0);  // the aftermath has run and cleared the battle
  // The chance dialog's sound came first, before the battle's own.
  ASSERT_FALSE(t.Hangok().empty());
  EXPECT_EQ(t.Hangok().front(), 1);
  // The result's sound: 8 when the viewing side won, 15 when it lost, none for a draw.
  ASSERT_GE(gyoztes, 0);
  ASSERT_FALSE(t.CsataHangok().empty());
  if (gyoztes > 0) {
    EXPECT_EQ(t.CsataHangok().back(), gyoztes == ka.NezoOldal ? 8 : 15);
  } else {
    EXPECT_NE(t.CsataHangok().back(), 8);
  }
  EXPECT_TRUE(script->Elfogyott());
  EXPECT_FALSE(ablak->Kilep());
}

// The game music on the map screen: started with it, paused while the battle screen stands
// when the effects are on (the battle's noise loops on the effects player meanwhile), resumed
// after it, and shut down with the screen, the library unloaded. With the effects off the music
// plays on and nothing is heard from the battle.
TEST_F(CsataKepernyoTeszt, TheMusicPausesForTheBattleAndEndsWithTheMapScreen) {
  const std::string konyvtar = std::string(KEL_TEST_DATA_ROOT) + "/dll/libzendor.so";
  auto betoltve = [&konyvtar] {
    void* h = dlopen(konyvtar.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
  };
  for (const bool hatasok : {true, false}) {
    SCOPED_TRACE(hatasok ? "effects on" : "effects off");
    auto j = Szomszedok();
    const Hex cel = Neighbour(kHely, 0);
    UtasitasVegrehajt(*j, {kKijeloles, kHely.x, kHely.y, 1, 1, 0});
    k->beallitasok.Beallit(kCsataSebessegSor, "3");
    k->beallitasok.Beallit(14, "I");
    k->beallitasok.Beallit(16, hatasok ? "I" : "N");
    {
      TerkepKepernyo t(*k, *j);
      t.Elrendez();
      t.Kozepre(cel);
      t.ZeneIndit();
      ASSERT_TRUE(t.ZeneAllapot().Szol()) << t.ZeneAllapot().Hiba();
      EXPECT_TRUE(betoltve());
      const SDL_Point p = t.HexPont(cel);
      script->Kattint("csata");
      script->Ellenoriz([&](Ablak&) {
        ASSERT_NE(t.Csata(), nullptr);
        EXPECT_EQ(t.ZeneAllapot().Szol(), !hatasok);
        EXPECT_TRUE(t.ZeneAllapot().Betoltve());
        const PresetRec& zene = t.ZeneAllapot().Konyvtar().Preset[0];
        EXPECT_EQ((zene.flags & ZENDOR_PRE_PAUSED) != 0, hatasok);
        EXPECT_EQ(k->hang.Szol(), hatasok);  // the call to arms or the battle's noise
        if (!hatasok) {
          EXPECT_EQ(t.HatasAllapot().Nev(), "");
        }
      });
      script->Billentyu(SDLK_SPACE);
      script->Kattint("bezar");
      t.KattintasTeszt(p.x, p.y, SDL_BUTTON_RIGHT);
      EXPECT_EQ(t.Csata(), nullptr);
      EXPECT_TRUE(t.ZeneAllapot().Szol());
      EXPECT_FALSE(t.HatasAllapot().Ismetel());  // the noise's loop ended with the battle
      if (hatasok) {
        // A looping battle noise was asked for, and the player holds the last sound asked for
        // (the aftermath's retreat may have come after the result's music).
        ASSERT_FALSE(t.CsataHangok().empty());
        EXPECT_TRUE(std::any_of(t.CsataHangok().begin(), t.CsataHangok().end(), [](int n) {
          const KatalogusHang* h = KatalogusKeres(n);
          return h && h->ismetel;
        }));
        const KatalogusHang* utolso = KatalogusKeres(t.Hangok().back());
        ASSERT_NE(utolso, nullptr);
        EXPECT_EQ(t.HatasAllapot().Nev(), std::string(utolso->nev) + kHatasKiterjesztes);
      }
      EXPECT_TRUE(script->Elfogyott());
    }
    EXPECT_FALSE(betoltve());
  }
}

}  // namespace
}  // namespace kel::ui
