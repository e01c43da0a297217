/*
 * Drives the map screen through the screen fixture's scripted event queue, and also calls the
 * screen's free functions directly on the campaign state. SetUp builds a two-side campaign in
 * which side 1 both moves and views. The helpers select the first movable corps through the
 * command dispatcher and find a free neighbouring hex and its cost with the same path search the
 * screen uses, so the expectations follow from game data rather than fixed numbers. Check steps
 * queued with Ellenoriz run only inside the screen's loop, which Bezar starts after queuing Escape
 * and Return. The last test builds a second game in its own folder to produce an email turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/core/records.h"
#include "game/multiplayer/email_game.h"
#include "game/map/path_search.h"
#include "game/turn/commands.h"
#include "game/turn/turn_cycle.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/side_menu.h"
#include "tests/ui/screen_fixture.h"

namespace kel::ui {
namespace {

class TerkepKepernyoTeszt : public KepernyoTeszt {
 protected:
  void SetUp() override {
    KepernyoTeszt::SetUp();
    j = Kampany(2);
    // Later tests rely on side 1 both moving and viewing: Kijelol(1), enabled input and F5 saving
    // all depend on it.
    ASSERT_EQ(j->k.SorosOldal, 1);
    ASSERT_EQ(j->k.NezoOldal, 1);
  }

  // The first field corps of the side that can move, selected through the dispatcher.
  int Kijelol(int s) {
    const KampanyAllapot& k = j->k;
    // Corps are scanned from number 1 upward, so the same corps is chosen on every call while the
    // state is unchanged.
    for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
      const Hadtest& h = k.HT(s, c);
      if (h.EzredSzam > 0 && h.Helyorseg == 0 && h.Mozgaspont > 0) {
        // Selection goes through the dispatcher with the corps' own hex, the same path a click
        // takes, so KijeloltHex and KijeloltHadtest are set as in play.
        UtasitasVegrehajt(*j, {kKijeloles, h.X, h.Y, s, c, 0});
        return c;
      }
    }
    ADD_FAILURE() << "side " << s << " has no corps that can move";
    return 0;
  }

  // A neighbour of the corps' hex with no corps in it that the corps can step into, and its cost.
  std::pair<Hex, int> UresSzomszed(int s, int c) {
    const KampanyAllapot& k = j->k;
    const Hadtest& h = k.HT(s, c);
    KeresesiTerulet t(nullptr);
    for (int d = 0; d < 6; ++d) {
      const Hex n = Neighbour({h.X, h.Y}, d);
      // Off-map hexes and hexes holding any corps are skipped, so a right click on the result is a
      // plain move, never a stack or an attack.
      if (!k.InsideMap(n) || k.HexRef(n).HadtestekSzama > 0) continue;
      const LepesKornyezet lk{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c};
      const int koltseg = FindPath(k, lk, {h.X, h.Y}, n, kNincsUt - 1, t).Koltseg();
      // A cost of 0 or of kNincsUt or more is taken as no step, and the next direction is tried.
      if (koltseg > 0 && koltseg < kNincsUt) return {n, koltseg};
    }
    ADD_FAILURE() << "no free neighbour";
    return {{-1, -1}, 0};
  }

  void Bezar(TerkepKepernyo& t) {
    // Escape asks to leave and Return answers the question, so the loop ends after every earlier
    // queued step.
    script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_RETURN);
    // Futtat plays the whole queue, so checks queued before Bezar run here, not where they were
    // written.
    t.Futtat();
  }

  std::unique_ptr<Jatek> j;
};

TEST_F(TerkepKepernyoTeszt, MovingWithinOneHexSearchesThePathOnce) {
  const int c = Kijelol(1);
  const auto [celHex, celKoltseg] = UresSzomszed(1, c);
  const Hex cel = celHex;
  const int koltseg = celKoltseg;
  TerkepKepernyo t(*k, *j);
  // The two windows that open over the screen at its start are closed, so the following steps
  // reach the map.
  AblakokatBezar(2);
  script->Ellenoriz([&](Ablak&) {
    t.Kozepre(cel);
    const SDL_Point p = t.HexPont(cel);
    const int elotte = t.Utkeresesek();
    // Each offset stays inside the target hex (at most 6 pixels), so only the first motion may
    // start a search; the rest must reuse it.
    for (const SDL_Point d : {SDL_Point{0, 0}, {3, 2}, {-5, 4}, {6, -6}, {1, 1}}) t.EgerMozgasTeszt(p.x + d.x, p.y + d.y);
    EXPECT_EQ(t.EgerHex(), cel);
    EXPECT_EQ(t.Utkeresesek(), elotte + 1);
    EXPECT_EQ(t.Cel().jel, Celjelzes::Mehet);
    EXPECT_EQ(t.Cel().koltseg, koltseg);
    // Another hex: one more search.
    const Hex h = j->k.KijeloltHex;
    const SDL_Point q = t.HexPont(h);
    t.EgerMozgasTeszt(q.x, q.y);
    // A second motion 2 pixels away in the same hex must not search again, so the count rises by
    // exactly two in all.
    t.EgerMozgasTeszt(q.x + 2, q.y);
    EXPECT_EQ(t.Utkeresesek(), elotte + 2);
    EXPECT_EQ(t.Cel().jel, Celjelzes::Semmi);  // the corps' own hex
  });
  Bezar(t);
}

TEST_F(TerkepKepernyoTeszt, AMarchGlidesStepByStepAndAPlacedCorpsJumps) {
  const int c = Kijelol(1);
  const Hex cel = UresSzomszed(1, c).first;
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);
  script->Ellenoriz([&](Ablak&) {
    t.Kozepre(cel);
    const SDL_Point p = t.HexPont(cel);
    // A right click on the free neighbour moves the corps at once in the state, while the sprite
    // glides over several frames.
    t.KattintasTeszt(p.x, p.y, SDL_BUTTON_RIGHT);
    EXPECT_EQ((Hex{j->k.HT(1, c).X, j->k.HT(1, c).Y}), cel);
    EXPECT_GT(t.CsuszasKockak(), 0);
    // Set down two hexes away (a renumbered slot, an arrival): drawn there at once.
    const int elotte = t.CsuszasKockak();
    Hadtest& h = j->k.HT(1, c);
    h.X += 2;
    ASSERT_TRUE(j->k.InsideMap({h.X, h.Y}));
    // Menetel is set only for the HadtestFrissites call and then reset; a move of two hexes under
    // it must be drawn at the new place with no extra glide frames.
    h.Menetel = 1;
    t.HadtestFrissites(1, c);
    h.Menetel = 0;
    EXPECT_EQ(t.CsuszasKockak(), elotte);
  });
  Bezar(t);
  EXPECT_TRUE(script->Hibak().empty());
}

TEST_F(TerkepKepernyoTeszt, TheMarkIsMehetAtTheMovementPointsAndTiltAtOneLess) {
  const int c = Kijelol(1);
  const auto [celHex, celKoltseg] = UresSzomszed(1, c);
  const Hex cel = celHex;
  const int koltseg = celKoltseg;
  struct Eset {
    int mozgaspont;
    Celjelzes vart;
  };
  // With a cost of 3 the cases are 3 points Mehet, 2 Tilt, 8 Mehet and 0 Tilt: the mark is Mehet
  // exactly when the points reach the cost.
  const Eset esetek[] = {{koltseg, Celjelzes::Mehet}, {koltseg - 1, Celjelzes::Tilt}, {koltseg + 5, Celjelzes::Mehet}, {0, Celjelzes::Tilt}};
  KeresesiTerulet terulet(nullptr);
  for (const Eset& e : esetek) {
    j->k.HT(1, c).Mozgaspont = e.mozgaspont;
    // The mark is computed without a screen, from the state and the shared search area.
    const EgerCel m = EgerCelSzamit(*j, 1, c, cel, terulet);
    EXPECT_EQ(m.jel, e.vart) << "movement points " << e.mozgaspont << ", cost " << koltseg;
    if (e.vart == Celjelzes::Mehet) {
      EXPECT_EQ(m.koltseg, koltseg);
    }
  }
}

TEST_F(TerkepKepernyoTeszt, F5SavesOncePerPress) {
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);
  const auto ismetles = [](Ablak&) -> std::vector<SDL_Event> {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // A repeat flag of 1 marks a held key's auto-repeat, which must not save again.
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_F5;
    e.key.keysym.scancode = SDL_SCANCODE_F5;
    return {e};
  };
  // One real press and two repeats give one save; the next real press gives the second.
  script->Billentyu(SDLK_F5).Sajat(ismetles).Sajat(ismetles);
  script->Ellenoriz([&](Ablak&) { EXPECT_EQ(t.Mentesek(), 1); });
  script->Billentyu(SDLK_F5);
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(t.Mentesek(), 2);
    EXPECT_TRUE(std::filesystem::exists(fajlok.IrasHely("save\\gyorsmentes.sav")));
    const auto& hirek = j->k.Oldal[1].Hirek;
    ASSERT_FALSE(hirek.empty());
    // The save also leaves a news line for side 1, read from the end of its news list.
    EXPECT_EQ(hirek.back().Szoveg, "Játék mentve: gyorsmentes.sav");
    EXPECT_EQ(hirek.back().Szin, 0xFFFF00);
    EXPECT_EQ(hirek.back().Extra, 14);
  });
  Bezar(t);
}

TEST_F(TerkepKepernyoTeszt, InputIsIgnoredWhileItIsNotThisPlayersTurn) {
  const int c = Kijelol(1);
  const Hex cel = UresSzomszed(1, c).first;
  KampanyAllapot& ka = j->k;
  const Hex elotte = ka.KijeloltHex;
  // This screen shows side 2 while side 1 moves (the other computer's or person's turn).
  ka.NezoOldal = 2;
  ka.NezoEllenfel = 1;
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);
  SDL_Point p{};
  script->Ellenoriz([&](Ablak&) {
    EXPECT_FALSE(t.BemenetEngedett());
    t.Kozepre(cel);
    p = t.HexPont(cel);
  });
  // Raw mouse events are queued directly: a motion onto the free neighbour, then a right press and
  // release there.
  script->Sajat([&](Ablak&) -> std::vector<SDL_Event> {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = p.x;
    m.motion.y = p.y;
    SDL_Event le{}, fel{};
    le.type = SDL_MOUSEBUTTONDOWN;
    fel.type = SDL_MOUSEBUTTONUP;
    for (SDL_Event* e : {&le, &fel}) {
      e->button.x = p.x;
      e->button.y = p.y;
      e->button.button = SDL_BUTTON_RIGHT;
    }
    return {m, le, fel};
  });
  // F5, Ctrl+E and a plain key are each expected to do nothing while input is refused.
  script->Billentyu(SDLK_F5).Billentyu(SDLK_e, KMOD_LCTRL).Billentyu(SDLK_a);
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(t.Utkeresesek(), 0);
    EXPECT_EQ(t.Mentesek(), 0);
    EXPECT_EQ(ka.KijeloltHex, elotte);
    EXPECT_EQ(ka.SorosOldal, 1);
    // The corps still stands on the hex that was selected before the attempts, so no move was
    // made.
    EXPECT_EQ(ka.HT(1, c).X, elotte.x);
  });
  Bezar(t);
}

TEST_F(TerkepKepernyoTeszt, SideMenuItemsFollowTheCommandBytes) {
  const int c = Kijelol(1);
  KampanyAllapot& ka = j->k;
  struct Eset {
    const char* mi;
    std::vector<int> bajtok;
    int hadtestSzam;  // 0: as it is
    std::vector<MenuMuvelet> engedett;
  };
  const Eset esetek[] = {
      {"no byte: the details only", {}, 0, {MenuMuvelet::Reszletek}},
      {"entrench", {kPSancolas}, 0, {MenuMuvelet::Sancolas, MenuMuvelet::Reszletek}},
      {"formation and tactic", {kPAlakzat, kPTaktika}, 0,
       {MenuMuvelet::Alakzat, MenuMuvelet::Taktika, MenuMuvelet::Reszletek}},
      {"bombard, storm, repair", {kPAgyuzas, kPRoham, kPJavitas}, 0,
       {MenuMuvelet::Agyuzas, MenuMuvelet::Javitas, MenuMuvelet::Roham, MenuMuvelet::Reszletek}},
      {"new corps and transfer, general", {kPUjHadtest, kPAtadas, kPTabornok}, 0,
       {MenuMuvelet::UjHadtest, MenuMuvelet::Athelyezes, MenuMuvelet::Tabornok, MenuMuvelet::Reszletek}},
      {"no new corps beyond 200 corps", {kPUjHadtest}, kMenuHadtestHatar + 1, {MenuMuvelet::Reszletek}},
  };
  const int eredeti = ka.Oldal[1].HadtestSzam;
  for (const Eset& e : esetek) {
    // Every command byte is cleared before the case's bytes are set to 1, so no case inherits an
    // earlier case's bytes.
    ka.HT(1, c).Parancsok.fill(0);
    for (int b : e.bajtok) ka.HT(1, c).Parancsok[static_cast<std::size_t>(b)] = 1;
    // A corps count of kMenuHadtestHatar + 1 must hide the new-corps item even when its byte is
    // set.
    ka.Oldal[1].HadtestSzam = e.hadtestSzam ? e.hadtestSzam : eredeti;
    std::vector<MenuMuvelet> engedett;
    const auto pontok = OldalMenuPontok(ka, 1, c);
    for (const MenuPont& p : pontok) {
      // Toborzas is left out of the comparison, so its enabled state does not affect any case.
      if (p.engedelyezett && p.muvelet != MenuMuvelet::Toborzas) engedett.push_back(p.muvelet);
    }
    EXPECT_EQ(engedett, e.engedett) << e.mi;
    const bool varos = ka.HexRef({ka.HT(1, c).X, ka.HT(1, c).Y}).HexVaros > 0;
    // The bytes only enable or disable items: the menu always has 10 items, or 11 on a city hex.
    EXPECT_EQ(pontok.size(), varos ? 11u : 10u) << e.mi;
  }
  ka.Oldal[1].HadtestSzam = eredeti;
}

TEST_F(TerkepKepernyoTeszt, TheSiegeFormationNeedsAnEnemyFortressAndSiegeGuns) {
  const int c = Kijelol(1);
  // Both values of the siege readiness flag are tried on the same corps.
  for (const std::uint8_t ostrom : {std::uint8_t{0}, std::uint8_t{1}}) {
    j->k.HT(1, c).OstromKeszenlet = ostrom;
    const auto sorok = AlakzatPontok(j->k, 1, c);
    // Formation 7 is the routed corps', never offered.
    ASSERT_EQ(sorok.size(), 6u);
    const char* jelek[] = {"P", "M", "V", "T", "O", "Vi"};
    for (int f = 1; f <= 6; ++f) {
      // Each label is the formation's letter, two spaces, then its name from the campaign's
      // formation table.
      EXPECT_EQ(sorok[static_cast<std::size_t>(f - 1)].first, std::string(jelek[f - 1]) + "  " + j->k.Formaciok[f].Nev);
      // Every formation but kOstromAlakzat is offered; that one is offered only when the flag is
      // 1.
      EXPECT_EQ(sorok[static_cast<std::size_t>(f - 1)].second, f != kOstromAlakzat || ostrom) << f;
    }
  }
}

TEST_F(TerkepKepernyoTeszt, AnEnemyCorpsShowsWhatReconnaissanceAllows) {
  KampanyAllapot& ka = j->k;
  int c = 0;
  for (int i = 1; i <= ka.Oldal[2].HadtestSzam && !c; ++i) {
    // The first side-2 corps with regiments and infantry is used, so its own infantry figure
    // differs from the estimate row.
    if (ka.HT(2, i).EzredSzam > 0 && ka.HT(2, i).Gyalogsag > 0) c = i;
  }
  ASSERT_GT(c, 0);
  Hadtest& h = ka.HT(2, c);
  // Distinct estimates make it visible which figure each panel row shows.
  h.BecsultLovas = 111;
  h.BecsultGyalogos = 2222;
  h.BecsultAgyu = 33;
  const std::string lovas = std::string(Tr("Lovas")) + ": ", gyalog = std::string(Tr("Gyalog")) + ": ",
                    agyu = std::string(Tr("Ágyú")) + ": ", fej = Tr("Ellenséges hadtest");
  struct Eset {
    int felderites;
    int szint;
    bool lathato;
    std::vector<std::string> sorok;
  };
  // With reconnaissance on, level 0 hides the corps, 1 shows only unknown strength, 2 shows the
  // estimates with a tilde and 3 shows them plain; with it off, even level 0 shows everything.
  const Eset esetek[] = {
      {1, 0, false, {}},
      {1, 1, true, {fej, Tr("Ereje ismeretlen")}},
      {1, 2, true, {fej, lovas + "~111", gyalog + "~2222", agyu + "~33"}},
      {1, 3, true, {fej, lovas + "111", gyalog + "2222", agyu + "33"}},
      {0, 0, true, {fej, lovas + "111", gyalog + "2222", agyu + "33"}},
  };
  for (const Eset& e : esetek) {
    ka.Felderites = e.felderites;
    h.Felderitettseg = e.szint;
    EXPECT_EQ(HadtestLathato(ka, 2, c), e.lathato) << e.felderites << "/" << e.szint;
    EXPECT_EQ(HadtestPanelSorok(ka, 2, c), e.sorok) << e.felderites << "/" << e.szint;
    std::vector<TerkepSprite> s;
    TerkepSpriteok(ka, s);
    const bool rajta = std::any_of(s.begin(), s.end(), [&](const TerkepSprite& t) {
      return t.fajta == SpriteFajta::Hadtest && t.oldal == 2 && t.hex == Hex{h.X, h.Y};
    });
    // The sprite check is made only for a lone corps, since another corps in the hex would also
    // draw a side-2 sprite there.
    if (ka.HexRef({h.X, h.Y}).HadtestekSzama == 1) {
      EXPECT_EQ(rajta, e.lathato) << e.felderites << "/" << e.szint;
    }
  }
  // The own side sees everything of its corps.
  const int sajat = Kijelol(1);
  const auto sorok = HadtestPanelSorok(ka, 1, sajat);
  EXPECT_TRUE(std::find(sorok.begin(), sorok.end(), gyalog + std::to_string(ka.HT(1, sajat).Gyalogsag)) != sorok.end());
}

// Within a stack the corps are drawn by their place in it, the top last; the selected corps
// is drawn over the whole stack, and the rest keep their order.
TEST_F(TerkepKepernyoTeszt, TheSelectedCorpsIsDrawnOverItsStack) {
  const KampanyAllapot& ka = j->k;
  // A stack of three: two corps formed in the hex of a field corps, a regiment each.
  const int c = Kijelol(1);
  const Hex hely{ka.HT(1, c).X, ka.HT(1, c).Y};
  for (int n = 1; n <= 2; ++n) {
    int tabornok = 0;
    // A general is taken only if free and available, the first such in number order.
    for (int t = 1; t <= ka.Oldal[1].TabornokSzam && tabornok == 0; ++t) {
      if (ka.TB(1, t).Hadtest == 0 && ka.TB(1, t).Elerheto) tabornok = t;
    }
    ASSERT_GT(tabornok, 0);
    ASSERT_NO_THROW(UtasitasVegrehajt(*j, {kUjHadtest, hely.x, hely.y, 1, 0, tabornok}));
    // Each new corps receives regiment EzredLista[1] of the selected corps, so the stack grows to
    // three.
    ASSERT_NO_THROW(UtasitasVegrehajt(*j, {kAthelyezes, 0, 0, 1, ka.TB(1, tabornok).Hadtest, ka.HT(1, c).EzredLista[1]}));
  }
  std::map<Hex, std::vector<int>> hexek;
  for (int c = 1; c <= ka.Oldal[1].HadtestSzam; ++c) {
    if (HadtestLathato(ka, 1, c)) hexek[{ka.HT(1, c).X, ka.HT(1, c).Y}].push_back(c);
  }
  const auto verem = hexek.find(hely);
  ASSERT_NE(verem, hexek.end());
  ASSERT_EQ(verem->second.size(), 3u);
  const Hex hex = verem->first;
  // The corps of the hex in drawing order, and where the shadow stands among them.
  const auto rajzolt = [&](int* arnyek = nullptr) {
    std::vector<TerkepSprite> s;
    TerkepSpriteok(ka, s);
    std::vector<int> ki;
    for (const TerkepSprite& t : s) {
      if (t.hex != hex) continue;
      if (t.fajta == SpriteFajta::Hadtest) ki.push_back(t.hadtest);
      // The shadow's place is the number of the hex's corps sprites drawn before it, so 0 means
      // beneath them all.
      if (t.fajta == SpriteFajta::Arnyek && arnyek) *arnyek = static_cast<int>(ki.size());
    }
    return ki;
  };
  // Selected elsewhere: the stack's own order.
  std::vector<int> alap = verem->second;
  // Higher Sorrend is drawn first, and stable_sort keeps the list order for equal values.
  std::stable_sort(alap.begin(), alap.end(), [&](int a, int b) { return ka.HT(1, a).Sorrend > ka.HT(1, b).Sorrend; });
  const auto mas = std::find_if(hexek.begin(), hexek.end(), [&](const auto& h) { return h.first != hex; });
  ASSERT_NE(mas, hexek.end());
  // A corps in another hex is selected, so no member of the stack is selected.
  UtasitasVegrehajt(*j, {kKijeloles, mas->first.x, mas->first.y, 1, mas->second.front(), 0});
  ASSERT_EQ(rajzolt(), alap);
  for (const int v : verem->second) {
    SCOPED_TRACE(v);
    UtasitasVegrehajt(*j, {kKijeloles, hex.x, hex.y, 1, v, 0});
    ASSERT_EQ(ka.KijeloltHadtest, v);
    std::vector<int> vart = alap;
    // The expected order is the base order with the selected corps moved to the end, drawn last.
    std::erase(vart, v);
    vart.push_back(v);
    int arnyek = -1;
    EXPECT_EQ(rajzolt(&arnyek), vart);
    EXPECT_EQ(arnyek, 0);  // the shadow under the whole stack
  }
}

TEST_F(TerkepKepernyoTeszt, HotSeatHandsTheScreenToTheOtherPersonWithOneMessage) {
  KampanyAllapot& ka = j->k;
  // With side 2 set to a human player, both sides play at this one screen in turns.
  ka.Oldal[2].JatekosTipus = kEmberJatekos;
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);
  // gomb5 ends the turn; the six windows it opens are closed before the check.
  script->Kattint("gomb5");
  AblakokatBezar(6);
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_EQ(a.Aktiv(), &t);
    EXPECT_EQ(ka.SorosOldal, 2);
    EXPECT_EQ(ka.NezoOldal, 2);
    EXPECT_TRUE(t.BemenetEngedett());
    // The rules greet each side by name; the screen adds no second message.
    ASSERT_EQ(t.Uzenetek().size(), 2u);
    EXPECT_EQ(t.Uzenetek()[1], kOsztrakKorUzenet);
  });
  script->Kattint("gomb5");
  AblakokatBezar(6);
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(ka.SorosOldal, 1);
    EXPECT_EQ(ka.NezoOldal, 1);
    // The week's news, the report, then Hungary's greeting last.
    const auto& u = t.Uzenetek();
    EXPECT_EQ(std::count(u.begin(), u.end(), std::string(kOsztrakKorUzenet)), 1);
    EXPECT_EQ(std::count(u.begin(), u.end(), std::string(kMagyarKorUzenet)), 2);
    EXPECT_EQ(u.back(), kMagyarKorUzenet);
  });
  Bezar(t);
  EXPECT_TRUE(script->Hibak().empty());
}

// Side 1 has played a turn on another computer; this one, side 2, replays it with Space and
// sends its own turn as a mail file.
TEST_F(TerkepKepernyoTeszt, AnEmailTurnIsReplayedStepByStepAndSentAsAMailFile) {
  // The other computer's game writes to its own folder under the user folder, so its saves do not
  // mix with this game's.
  const std::filesystem::path masikMappa = felhasznalo / "masik";
  std::filesystem::create_directories(masikMappa / "save");
  auto a = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, masikMappa));
  NewCampaignBase(*a);
  EmailMenet am(*a);
  KampanyBeallitas b;
  // Campaign type 2 with email play on, started for side 1 and named "elso".
  b.Tipus = 2;
  b.Email = 1;
  StartCampaign(*a, 1, b);
  am.KampanyKezdes("elso");
  // Side 1 selects its first field corps, turns it and ends its turn.
  int c = 1;
  while (a->k.HT(1, c).Helyorseg) ++c;
  const Hadtest& h = a->k.HT(1, c);
  UtasitasVegrehajt(*a, {kKattintas, h.X, h.Y, 1, 0, 0});
  // The new facing is one step on, wrapping from 5 to 0 among the six directions.
  UtasitasVegrehajt(*a, {kFordulas, 0, 0, 1, a->k.KijeloltHadtest, (h.Irany + 1) % 6});
  UtasitasVegrehajt(*a, {kKorVege, 0, 0, 1, 0, 0});

  // The fixture's game is replaced by a fresh one on the fixture's own files, which loads the
  // other game's mail data.
  j = Jatek::Uj(fajlok);
  NewCampaignBase(*j);
  EmailMenet m(*j);
  m.LevelBetolt(am.LevelAdat(), "PBEM_elso.sav", "masodik");
  ASSERT_TRUE(m.Folyik());
  TerkepKepernyo t(*k, *j);
  t.EmailBeallit(&m);
  AblakokatBezar(2);  // the report, the notice
  script->Ellenoriz([&](Ablak&) {
    ASSERT_FALSE(t.Uzenetek().empty());
    EXPECT_EQ(t.Uzenetek().back(), "SZÓKÖZ billentyüvel kell visszajátszani az ellenfél körének eseményeit!");
    EXPECT_FALSE(t.BemenetEngedett());
  });
  // Four presses of Space, each followed by closing two windows, play the other side's turn
  // through to the end.
  for (int i = 0; i < 4; ++i) {
    script->Billentyu(SDLK_SPACE);
    AblakokatBezar(2);
  }
  script->Ellenoriz([&](Ablak&) {
    EXPECT_FALSE(m.Folyik());
    EXPECT_EQ(j->k.SorosOldal, 2);
    EXPECT_EQ(j->k.NezoOldal, 2);
    EXPECT_TRUE(t.BemenetEngedett());
  });
  // The turn end asks for the mail file's name until it is a bare file name.
  script->Kattint("gomb5");
  script->Ellenoriz([](Ablak& a) {
    auto* szoveg = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("szoveg"));
    ASSERT_NE(szoveg, nullptr);
    EXPECT_EQ(szoveg->szoveg, "Add meg a mentés nevét!");
  });
  // "../kint" is refused and its notice closed with the second Return before the bare name
  // "valasz" is given.
  script->Gepel("../kint").Billentyu(SDLK_RETURN).Billentyu(SDLK_RETURN);
  script->Gepel("valasz").Billentyu(SDLK_RETURN);
  const std::filesystem::path level = felhasznalo / "save" / "PBEM_valasz.sav";
  script->Ellenoriz([&](Ablak& a) {
    auto* ut = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("ut"));
    ASSERT_NE(ut, nullptr);
    EXPECT_EQ(ut->szoveg, level.string());
    // Without the desktop's helper the path stays shown, with the reason.
    setenv("PATH", (felhasznalo / "nincs").c_str(), 1);
  });
  script->Kattint("kuldes");
  script->Ellenoriz([&](Ablak& a) {
    auto* allapot = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("allapot"));
    ASSERT_NE(allapot, nullptr);
    EXPECT_NE(allapot->szoveg.find("xdg-email"), std::string::npos) << allapot->szoveg;
    EXPECT_NE(a.Aktiv()->Keres("ut"), nullptr);
  });
  script->Billentyu(SDLK_RETURN);
  // PATH is read here before Futtat runs the step that changes it, so the original value is
  // restored afterwards.
  const std::string utvonal = getenv("PATH") ? getenv("PATH") : "";
  t.Futtat();
  setenv("PATH", utvonal.c_str(), 1);
  // The refused name must leave no file outside the save folder.
  EXPECT_FALSE(std::filesystem::exists(felhasznalo / "kint.sav"));
  ASSERT_TRUE(std::filesystem::exists(level));
  // The written mail file holds exactly the email session's current mail data.
  EXPECT_EQ(FajlBeolvas(level, level.string()), m.LevelAdat());
}

}  // namespace
}  // namespace kel::ui
