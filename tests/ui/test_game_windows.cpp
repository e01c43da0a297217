// The windows over the map screen: the start-of-turn report, the message window, the end of
// a campaign, the results and the help, each opened over a started campaign and closed by
// its buttons and keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/state/save_game.h"
#include "game/turn/victory.h"
#include "game/ui/screens/end_window.h"
#include "game/ui/screens/help_window.h"
#include "game/ui/screens/menu.h"
#include "game/ui/screens/message_window.h"
#include "game/ui/screens/results_window.h"
#include "game/ui/screens/turn_report.h"
#include "tests/ui/screen_fixture.h"

namespace kel::ui {
namespace {

// Searches only the active (top) form, so a control on a form beneath it is not found; with no
// form open it returns null instead of dereferencing.
Vezerlo* Vez(Ablak& a, const std::string& nev) {
  Urlap* u = a.Aktiv();
  return u ? u->Keres(nev) : nullptr;
}
// With KEL_ABLAK_KEPEK set to a folder, the top window as drawn is saved there as <nev>.bmp
// for a person to look at.
void Kepernyokep(Ablak& a, const std::string& nev) {
  // With the variable unset, or with no form open, nothing is drawn or written, so ordinary runs
  // leave no files behind.
  const char* mappa = std::getenv("KEL_ABLAK_KEPEK");
  if (!mappa || !a.Aktiv()) return;
  // The top form is drawn first so that the pixels read back show its current state rather than
  // whatever the renderer last held.
  a.Aktiv()->Rajzol();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(a.R(), &w, &h);
  // The surface and the read below share the ARGB8888 format and the surface's own pitch, so the
  // pixels copy row for row; 32 bits match that format's four bytes per pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(SDL_RenderReadPixels(a.R(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0) << SDL_GetError();
  // The file is named after the check, e.g. koreleje.bmp for the turn report, inside the folder
  // the variable names.
  EXPECT_EQ(SDL_SaveBMP(s, (std::filesystem::path(mappa) / (nev + ".bmp")).c_str()), 0);
  SDL_FreeSurface(s);
}

// A missing control, or one that is not a label, yields a placeholder that names it, so a failed
// comparison shows which name was absent instead of crashing on a null cast.
std::string Szoveg(Ablak& a, const std::string& nev) {
  auto* f = dynamic_cast<Felirat*>(Vez(a, nev));
  return f ? f->Szoveg() : "<no label " + nev + ">";
}

using AblakokTeszt = KepernyoTeszt;

// --- start-of-turn report

TEST(EsemenyIkonokTeszt, EachLineTakesItsStoredSideInOrder) {
  // Each stored event keeps its side, its private flag, the text rendered in Hungarian and the
  // sentence it came from.
  auto esemeny = [](int oldal, int privat, const Mondat& sor) { return KorEsemeny{oldal, privat, Magyarul(sor), sor}; };
  // The city is filled with Buda; the fourth case fills the same words with Pest to show that only
  // the whole filled sentence matches.
  const Mondat titkos("{varos}: titkos osztrák hír", {{"varos", Mondat::Szo("Buda")}});
  // Five stored events: side 1, a private side 2 line, a shared side 0 line, side 2, and side 1
  // again.
  const std::vector<KorEsemeny> tarolt = {esemeny(1, 0, "Magyar hír"), esemeny(2, 1, titkos), esemeny(0, 0, "Közös hír"),
                                          esemeny(2, 0, "Osztrák hír"), esemeny(1, 0, "Magyar hír")};
  struct Eset {
    const char* mi;
    std::vector<Mondat> sorok;
    std::vector<int> ikonok;
  };
  // Going by the cases, a line matched to a side 2 event gets icon 1, while lines from side 1,
  // side 0 or no stored event get 0; e.g. the "all shown" list gives 0, 1, 0, 1, 0.
  const Eset esetek[] = {
      {"all shown", {"Magyar hír", titkos, "Közös hír", "Osztrák hír", "Magyar hír"}, {0, 1, 0, 1, 0}},
      {"a private line skipped", {"Magyar hír", "Közös hír", "Osztrák hír"}, {0, 0, 1}},
      {"a line beyond the stored fifty", {"Osztrák hír", "Nem tárolt sor"}, {1, 0}},
      {"the same words of another city", {Mondat("{varos}: titkos osztrák hír", {{"varos", Mondat::Szo("Pest")}})}, {0}},
      {"none", {}, {}},
  };
  // Every case runs against the same stored list, and the case name is printed on a failure.
  for (const Eset& e : esetek) EXPECT_EQ(EsemenyIkonok(e.sorok, tarolt), e.ikonok) << e.mi;
}

TEST_F(AblakokTeszt, TheReportShowsTheDateTheWeatherAndTheEventsAndClosesWithItsButton) {
  auto j = Kampany(2);
  auto& ka = j->k;
  // Two stored events with side 2 first, so the first shown line takes side 2's flag and the
  // second takes side 1's.
  ka.Kor.Esemenyek = {{2, 0, "Osztrák erősítés érkezett", "Osztrák erősítés érkezett"},
                      {1, 0, "Forradalom Bécsben!", "Forradalom Bécsben!"}};
  // The third line matches no stored event, yet the check below expects it to carry the same flag
  // as the second.
  const std::vector<Mondat> sorok = {"Osztrák erősítés érkezett", "Forradalom Bécsben!", "Harmadik sor"};
  script->Ellenoriz([&](Ablak& a) {
    // The year is shown followed by a dot.
    EXPECT_EQ(Szoveg(a, "ev"), std::to_string(ka.Most.Ev) + ".");
    // The month is always two digits, so month 3 reads "03"; stoi then checks its value.
    EXPECT_EQ(Szoveg(a, "honap").size(), 2u);
    EXPECT_EQ(std::stoi(Szoveg(a, "honap")), ka.Most.Honap);
    // The week gets a single leading zero, e.g. week 2 reads "02".
    EXPECT_EQ(Szoveg(a, "het"), "0" + std::to_string(ka.Most.Het));
    // Each weather label is the campaign's name table indexed by the current value.
    EXPECT_EQ(Szoveg(a, "ido"), ka.IdojarasNev[ka.Idojaras]);
    EXPECT_EQ(Szoveg(a, "homerseklet"), ka.HomersekletNev[ka.Homerseklet]);
    EXPECT_EQ(Szoveg(a, "talaj"), ka.TalajNev[ka.Talaj]);
    EXPECT_EQ(Szoveg(a, "folyo"), ka.FolyoNev[ka.Folyok]);
    EXPECT_EQ(Szoveg(a, "duna"), ka.DunaNev[ka.Duna]);
    EXPECT_EQ(Szoveg(a, "tortenelmi"), "Történelmi események");
    EXPECT_EQ(Szoveg(a, "esemenyek"), "Események");
    EXPECT_EQ(Vez(a, "cim"), nullptr);  // the review's title only
    // The weather, ground, river and Danube pictures and the thermometer must all be present.
    for (const char* anim : {"anim:ido", "anim:talaj", "anim:folyo", "anim:duna", "homero"}) {
      EXPECT_NE(Vez(a, anim), nullptr) << anim;
    }
    auto* l = dynamic_cast<Lista*>(Vez(a, "lista"));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Sorok().size(), 3u);
    // Event text sits in the first cell behind two spaces.
    EXPECT_EQ(l->Sorok()[1].cellak[0], "  Forradalom Bécsben!");
    // Side 2's flag on the first line, side 1's on the others.
    ASSERT_TRUE(l->Sorok()[0].ikon && l->Sorok()[1].ikon);
    EXPECT_NE(l->Sorok()[0].ikon, l->Sorok()[1].ikon);
    EXPECT_EQ(l->Sorok()[1].ikon, l->Sorok()[2].ikon);
    Kepernyokep(a, "koreleje");
  });
  // The two buttons move the selection by a line.
  script->Kattint("le").Kattint("le").Kattint("fel");
  // Two steps down and one up from the first line leave the selection at index 1.
  script->Ellenoriz([](Ablak& a) { EXPECT_EQ(dynamic_cast<Lista*>(Vez(a, "lista"))->Kivalasztott(), 1); });
  script->Kattint("ok");
  // The scripted steps are queued first; the window then runs its own loop over them, and false
  // opens the plain report, which has no title.
  EXPECT_EQ(KorelejeAblak(*k, *j, sorok, false), kKorelejeBezarva);
  // Kilep stays false, so the window closed before the queued events ran out.
  EXPECT_FALSE(ablak->Kilep());
}

TEST_F(AblakokTeszt, TheReviewHasItsTitleAndEscapeOrEnterCloseItExceptInANetworkGame) {
  auto j = Kampany(2);
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "cim"), "Kör eseményei");
    Kepernyokep(a, "koreleje-attekintes");
  });
  script->Billentyu(SDLK_ESCAPE);
  // True opens the review, which carries the title checked above; Escape closes it.
  EXPECT_EQ(KorelejeAblak(*k, *j, {Mondat("Egy sor")}, true), kKorelejeBezarva);
  EXPECT_FALSE(ablak->Kilep());
  script->Billentyu(SDLK_RETURN);  // Enter presses the close button
  EXPECT_EQ(KorelejeAblak(*k, *j, {Mondat("Egy sor")}, false), kKorelejeBezarva);
  EXPECT_FALSE(ablak->Kilep());

  // With the network flag set, neither Escape nor Enter closes the window, and only the button
  // does.
  j->k.HalozatiJatek = 1;
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_RETURN);
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(Vez(a, "lista"), nullptr); });  // still open
  script->Kattint("ok");
  EXPECT_EQ(KorelejeAblak(*k, *j, {}, true), kKorelejeBezarva);
  EXPECT_FALSE(ablak->Kilep());
}

TEST_F(AblakokTeszt, AReportOfADamagedSaveShowsUnknownWeatherNamesInsteadOfStopping) {
  auto j = Kampany(2);
  // Both indices fall outside their name tables, one above and one below, and each label shows "?"
  // instead.
  j->k.Idojaras = 9;
  j->k.Homerseklet = -1;
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "ido"), "?");
    EXPECT_EQ(Szoveg(a, "homerseklet"), "?");
  });
  script->Kattint("ok");
  EXPECT_EQ(KorelejeAblak(*k, *j, {}, false), kKorelejeBezarva);
}

// --- message window

TEST_F(AblakokTeszt, TheMessageWindowShowsItsTextAndClosesWithItsButtonEnterOrEscape) {
  // The three ways tried in turn to close the same message.
  const std::function<void()> zarok[] = {
      [this] { script->Kattint("ok"); },
      [this] { script->Billentyu(SDLK_RETURN); },
      [this] { script->Billentyu(SDLK_ESCAPE); },
  };
  for (const auto& zar : zarok) {
    script->Ellenoriz([](Ablak& a) {
      auto* d = dynamic_cast<SzovegDoboz*>(Vez(a, "szoveg"));
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->szoveg, "A magyar seregek parancsára várnak.\nMásodik sor");
      Kepernyokep(a, "uzenet");
    });
    zar();
    // The text is given with a carriage return, and the box shows it as the newline the check
    // above expects.
    UzenetAblak(*k, "A magyar seregek parancsára várnak.\rMásodik sor");
    EXPECT_FALSE(ablak->Kilep());  // closed before the script ran out
  }
}

// --- end window

TEST_F(AblakokTeszt, TheEndWindowShowsTheOutcomeAndItsButtonsAnswer) {
  auto j = Kampany(2);
  // Outcome 3 gives the caption "Döntetlen" and selects the closing text file read in the check.
  j->k.Kor.Eredmeny = 3;
  struct Eset {
    const char* mit;
    bool gomb;
    int vart;
  };
  // Escape, listed with no button, answers like the continue button.
  const Eset esetek[] = {{"menu", true, kVegeFomenu}, {"folytatas", true, kVegeFolytatas}, {"", false, kVegeFolytatas}};
  for (const Eset& e : esetek) {
    script->Ellenoriz([&](Ablak& a) {
      EXPECT_EQ(Szoveg(a, "felirat"), "Döntetlen");
      auto* d = dynamic_cast<SzovegDoboz*>(Vez(a, "szoveg"));
      ASSERT_NE(d, nullptr);
      // The closing text written for the viewing side, its lines joined.
      const auto sorok = SzovegOlvasNemUres(fajlok, EredmenyLeiras(j->k, 3).SzovegFajl);
      ASSERT_FALSE(sorok.empty());
      // Only the first non-empty line of the closing text is checked, and the box must begin with
      // it.
      EXPECT_EQ(d->szoveg.find(MegjelenoSzoveg(sorok.front())), 0u) << d->szoveg;
      for (const char* g : {"menu", "folytatas", "eredmeny"}) EXPECT_NE(Vez(a, g), nullptr) << g;
      EXPECT_EQ(Vez(a, "menu")->Sugo(), "Menü");
      Kepernyokep(a, "vege");
    });
    if (e.gomb) {
      script->Kattint(e.mit);
    } else {
      script->Billentyu(SDLK_ESCAPE);
    }
    EXPECT_EQ(VegeAblak(*k, *j), e.vart) << e.mit;
    EXPECT_FALSE(ablak->Kilep());
  }
}

TEST_F(AblakokTeszt, TheEndWindowShowsWithoutItsPictureOrClosingTextAndOpensTheResults) {
  auto j = Kampany(2);
  j->k.Oldal[1].CsataGyozelmiPont = 5000;  // no check fired: the totals choose the outcome
  j->k.Oldal[2].CsataGyozelmiPont = 0;
  // The totals are recomputed from the points just set, so 5000 against 0 gives the total
  // Hungarian victory caption.
  OsszPontSzamol(j->k);
  j->k.SzovegKeszlet = 7;  // no closing texts of this set
  // A damaged end picture in the user's folder stands before the shipped one: it cannot be drawn.
  std::filesystem::create_directories(felhasznalo / "pictures");
  // The short file written here sits in the user's pictures folder; the window must still open,
  // only without a picture.
  AtomikusIras(felhasznalo / "pictures" / "gy1.bmp", {0x42, 0x4d, 0x00});
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Szoveg(a, "felirat"), "Totális magyar gyözelem!");
    auto* kep = dynamic_cast<KepVezerlo*>(Vez(a, "kep"));
    ASSERT_NE(kep, nullptr);
    // The picture control exists but holds no image.
    EXPECT_FALSE(kep->kep);
    auto* d = dynamic_cast<SzovegDoboz*>(Vez(a, "szoveg"));
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->szoveg.find("gy7"), std::string::npos) << d->szoveg;  // the missing file named
    Kepernyokep(a, "vege-hianyos");
  });
  // The results open over the end window; Escape then returns to it, and "menu" ends it.
  script->Kattint("eredmeny");
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(Vez(a, "felirat:Megnyert ütközetek"), nullptr); });
  script->Billentyu(SDLK_ESCAPE);
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(Vez(a, "eredmeny"), nullptr); });  // back at the end window
  script->Kattint("menu");
  EXPECT_EQ(VegeAblak(*k, *j), kVegeFomenu);
  EXPECT_FALSE(ablak->Kilep());
}

TEST_F(AblakokTeszt, TheEndWindowUsesItsPictureWhenTheDataHasIt) {
  auto j = Kampany(2);
  j->k.Kor.Eredmeny = 5;
  // A 40 by 30 picture saved as gy5.bmp for outcome 5; the width of 40 read back shows that this
  // user file was loaded.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(s, nullptr);
  std::filesystem::create_directories(felhasznalo / "pictures");
  ASSERT_EQ(SDL_SaveBMP(s, (felhasznalo / "pictures" / "gy5.bmp").c_str()), 0);
  SDL_FreeSurface(s);
  script->Ellenoriz([](Ablak& a) {
    auto* kep = dynamic_cast<KepVezerlo*>(Vez(a, "kep"));
    ASSERT_NE(kep, nullptr);
    ASSERT_TRUE(kep->kep);
    EXPECT_EQ(kep->kep->Szel(), 40);
  });
  script->Kattint("folytatas");
  EXPECT_EQ(VegeAblak(*k, *j), kVegeFolytatas);
}

TEST_F(AblakokTeszt, LeavingForTheMenuWritesTheSettingsAndTheAutosave) {
  auto j = Kampany(2);
  // Going to the main menu returns true, and the files checked next must exist afterwards.
  EXPECT_TRUE(VegeFomenu(*k, *j));
  // The save is looked up through the game's file layer with its backslash path, and the settings
  // through the real user folder.
  EXPECT_TRUE(fajlok.Letezik("save\\autosave.sav"));
  EXPECT_TRUE(std::filesystem::exists(felhasznalo / "Data" / "beallitasok.dat"));
}

// --- results

TEST_F(AblakokTeszt, TheResultsShowTheThirteenCaptionsWithBothSidesFigures) {
  auto j = Kampany(2);
  auto& ka = j->k;
  ka.Oldal[1].NyertUtkozet = 3;
  ka.Oldal[2].NyertCsata = 2;
  ka.DontetlenCsata = 4;
  ka.Oldal[1].Vesztesegek[3] = 12;
  ka.Oldal[2].Vesztesegek[1] = 640;
  const char* feliratok[] = {"Harcok",  "Megnyert ütközetek", "Megnyert csaták", "Döntetlen ütközetek", "Döntetlen csaták",
                             "Gyôzelmi pontok", "Csaták", "Városok és erödök", "Összesen", "Veszteségek",
                             "Lovasság", "Gyalogság", "Ágyúk"};
  script->Ellenoriz([&](Ablak& a) {
    for (const char* f : feliratok) EXPECT_EQ(Szoveg(a, std::string("felirat:") + f), f);
    EXPECT_EQ(Szoveg(a, "1:Megnyert ütközetek"), "3");
    EXPECT_EQ(Szoveg(a, "2:Megnyert csaták"), "2");
    // Drawn battles are a single count shared by both sides, so 4 appears in both columns.
    EXPECT_EQ(Szoveg(a, "1:Döntetlen csaták"), "4");
    EXPECT_EQ(Szoveg(a, "2:Döntetlen csaták"), "4");
    // Loss index 3 shows under "Ágyúk" and index 1 under "Lovasság".
    EXPECT_EQ(Szoveg(a, "1:Ágyúk"), "12");
    EXPECT_EQ(Szoveg(a, "2:Lovasság"), "640");
    // The totals recomputed as the screen opened.
    EXPECT_EQ(Szoveg(a, "1:Összesen"), std::to_string(ka.Oldal[1].CsataGyozelmiPont + ka.Oldal[1].VarosPont));
    EXPECT_EQ(Szoveg(a, "2:Városok és erödök"), std::to_string(ka.Oldal[2].VarosPont));
    Kepernyokep(a, "eredmeny");
  });
  script->Kattint("ok");
  // Closed first with its button, then below with Escape; each call must return before the script
  // runs dry.
  EredmenyAblak(*k, *j);
  EXPECT_FALSE(ablak->Kilep());
  script->Billentyu(SDLK_ESCAPE);
  EredmenyAblak(*k, *j);
  EXPECT_FALSE(ablak->Kilep());
}

// --- help

TEST_F(AblakokTeszt, TheHelpListsTheMapScreensKeysAndMouseAndClosesWithAnyKey) {
  script->Ellenoriz([](Ablak& a) {
    for (const char* b : {"A / S", "U", "F5", "T", "Szóköz", "M", "Nyilak", "Esc", "F1", "F11", "Bal gomb", "Jobb gomb",
                          "Ctrl + jobb gomb", "Kis térkép"}) {
      EXPECT_NE(Vez(a, std::string("billentyu:") + b), nullptr) << b;
    }
    Kepernyokep(a, "sugo");
  });
  // Space closes the help just as the ok button does below.
  script->Billentyu(SDLK_SPACE);
  SugoAblak(*k);
  EXPECT_FALSE(ablak->Kilep());
  script->Kattint("ok");
  SugoAblak(*k);
  EXPECT_FALSE(ablak->Kilep());
}

// --- a saved game opened from the command line

TEST_F(AblakokTeszt, ASavedGameOpensStraightIntoTheMapScreenAndABadFileIsShown) {
  auto j = Kampany(2);
  const std::filesystem::path ut = felhasznalo / "tel.sav";
  // The campaign is saved to a path in the user folder that the menu then opens.
  SaveGameUtvonal(*j, ut);
  MenuUrlap m(*k);
  Urlap* terkep = nullptr;
  AblakokatBezar(2);  // the week's report and the greeting
  script->Ellenoriz([&](Ablak& a) {
    terkep = a.Aktiv();
    ASSERT_NE(terkep, nullptr);
    EXPECT_NE(terkep, &m);
    EXPECT_EQ(a.Urlapok().size(), 1u);  // the map screen alone, no setup screen below it
  });
  // Whatever the map screen's own keys are, it closes like any form.
  script->Sajat([](Ablak& a) -> std::vector<SDL_Event> {
    // Closing the top form and returning one empty user event ends the map screen's loop without
    // relying on any key of its own.
    a.Aktiv()->Bezar();
    SDL_Event semmi{};
    semmi.type = SDL_USEREVENT;
    return {semmi};
  });
  // Opening the save goes straight to the map screen, with the two windows above it closed first.
  m.MentettJatek(ut);
  EXPECT_NE(terkep, nullptr);
  EXPECT_FALSE(ablak->Kilep());

  // Not a save: the reason in a message, and no map screen.
  std::ofstream(felhasznalo / "rossz.sav") << "nem mentes";
  // The message box must stand for a file that is not a save, and Enter closes it.
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(Vez(a, "szoveg"), nullptr); });
  script->Billentyu(SDLK_RETURN);
  m.MentettJatek(felhasznalo / "rossz.sav");
  EXPECT_FALSE(ablak->Kilep());
}

}  // namespace
}  // namespace kel::ui
