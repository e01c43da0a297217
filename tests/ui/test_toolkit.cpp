#include <gtest/gtest.h>

#include <cstring>

#include "game/state/save_game.h"
#include "game/ui/toolkit/cursor.h"
#include "game/ui/toolkit/dialogs.h"
#include "game/ui/toolkit/form.h"
#include "tests/ui/screen_fixture.h"

namespace kel::ui {
namespace {

namespace fs = std::filesystem;

using EszkozTeszt = KepernyoTeszt;

SDL_Event Gomb(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event Szoveg(const char* s) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, s, sizeof e.text.text - 1);
  return e;
}

TEST_F(EszkozTeszt, EditFieldTypesDeletesAndMovesByCharacters) {
  SzerkesztoMezo m(*ablak, SDL_Rect{0, 0, 200, 24}, 8);
  struct Lepes {
    SDL_Event e;
    const char* szoveg;
    std::size_t kurzor;
  };
  const Lepes lepesek[] = {
      {Szoveg("ab"), "ab", 2},          {Szoveg("ő"), "abő", 4},           {Gomb(SDLK_LEFT), "abő", 2},
      {Szoveg("x"), "abxő", 3},         {Gomb(SDLK_DELETE), "abx", 3},     {Gomb(SDLK_HOME), "abx", 0},
      {Gomb(SDLK_BACKSPACE), "abx", 0}, {Gomb(SDLK_END), "abx", 3},        {Szoveg("é"), "abxé", 5},
      {Gomb(SDLK_BACKSPACE), "abx", 3}, {Szoveg("\x01\x02"), "abx", 3},    {Szoveg("123456"), "abx", 3},
      {Szoveg("12345"), "abx12345", 8},
  };
  for (const Lepes& l : lepesek) {
    EXPECT_TRUE(m.Billentyu(l.e));
    EXPECT_EQ(m.Szoveg(), l.szoveg);
    EXPECT_EQ(m.Kurzor(), l.kurzor) << m.Szoveg();
  }
}

TEST_F(EszkozTeszt, ListMovesItsSelectionWithKeysAndChoosesWithEnter) {
  Lista l(*ablak, SDL_Rect{0, 0, 300, Lista::kSorMag * 5}, {{"A", 100}});  // four rows visible
  std::vector<ListaSor> sorok;
  for (int i = 0; i < 10; ++i) sorok.push_back(ListaSor{{std::to_string(i)}, nullptr});
  int valasztott = -1;
  l.valaszt = [&](int i) { valasztott = i; };
  l.Sorok(sorok);
  struct Lepes {
    SDL_Keycode k;
    int kivalasztott, elso;
  };
  const Lepes lepesek[] = {{SDLK_DOWN, 1, 0},     {SDLK_UP, 0, 0},      {SDLK_UP, 0, 0},  {SDLK_PAGEDOWN, 4, 1},
                           {SDLK_END, 9, 6},      {SDLK_DOWN, 9, 6},    {SDLK_HOME, 0, 0}, {SDLK_PAGEUP, 0, 0}};
  for (const Lepes& s : lepesek) {
    l.Billentyu(Gomb(s.k));
    EXPECT_EQ(l.Kivalasztott(), s.kivalasztott);
    EXPECT_EQ(l.Elso(), s.elso);
  }
  EXPECT_TRUE(l.Billentyu(Gomb(SDLK_RETURN)));
  EXPECT_EQ(valasztott, 0);
  SDL_Event gorgo{};
  gorgo.type = SDL_MOUSEWHEEL;
  gorgo.wheel.y = -1;
  l.Eger(gorgo);
  EXPECT_EQ(l.Elso(), 3);
  l.Eger(gorgo);
  l.Eger(gorgo);
  EXPECT_EQ(l.Elso(), 6);  // never past the last page
}

TEST(MentesNevTeszt, PlainNamesOnly) {
  const fs::path m = "/x/save";
  struct Eset {
    const char* be;
    std::optional<fs::path> ki;
  };
  const Eset esetek[] = {
      {"elso", m / "elso.sav"},   {" masik ", m / "masik.sav"}, {"harom.SAV", m / "harom.sav"},
      {"", std::nullopt},         {"   ", std::nullopt},       {"../kint", std::nullopt},
      {"a/b", std::nullopt},      {"a\\b", std::nullopt},      {"..", std::nullopt},
      {".sav", std::nullopt},     {"tab\tnev", std::nullopt},  {"ékezetes név", m / "ékezetes név.sav"},
  };
  for (const Eset& e : esetek) EXPECT_EQ(MentesNev(m, e.be), e.ki) << e.be;
}

TEST_F(EszkozTeszt, AButtonThatIsOffTakesItsClickButDoesNothing) {
  GyorsGomb g(*ablak, "OK", "súgó", SDL_Rect{10, 10, 80, 30});
  int kattintas = 0;
  g.kattint = [&] { ++kattintas; };
  SDL_Event le{}, fel{};
  le.type = SDL_MOUSEBUTTONDOWN;
  fel.type = SDL_MOUSEBUTTONUP;
  le.button.button = fel.button.button = SDL_BUTTON_LEFT;
  for (const bool engedett : {false, true}) {
    g.engedett = engedett;
    EXPECT_TRUE(g.Eger(le));
    EXPECT_TRUE(g.Eger(fel));
    EXPECT_EQ(g.Sugo(), "súgó");  // its hint still says what it would do
  }
  EXPECT_EQ(kattintas, 1);
}

TEST_F(EszkozTeszt, SaveListShowsDateAndCampaignAndFlagsDamagedFiles) {
  const fs::path mappa = felhasznalo / "save";
  fs::create_directories(mappa);
  std::ofstream(mappa / "rovid.sav") << "xy";
  std::ofstream(mappa / "nem_mentes.txt") << "x";
  auto j = Kampany(1);
  SaveGameUtvonal(*j, mappa / "erdely.sav");
  const auto lista = MentesLista(mappa);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].nev, "erdely");
  EXPECT_EQ(lista[0].datum, DatumSzoveg(j->k.Most));
  EXPECT_EQ(lista[0].hadjarat, "Erdélyi hadjárat (1848-49)");
  EXPECT_EQ(lista[1].nev, "rovid");
  EXPECT_EQ(lista[1].datum, "?");
  EXPECT_TRUE(MentesLista(felhasznalo / "nincs").empty());
}

TEST_F(EszkozTeszt, SaveHeaderRejectsOutOfRangeValues) {
  const fs::path ut = felhasznalo / "fej.sav";
  auto ir = [&](std::vector<std::int32_t> ertekek) {
    EgeszIro w;
    for (auto v : ertekek) w.Ir(v);
    std::ofstream ki(ut, std::ios::binary);
    ki.write(reinterpret_cast<const char*>(w.Adat().data()), static_cast<std::streamsize>(w.Adat().size()));
  };
  std::vector<std::int32_t> jo(17, 0);
  jo[1] = 2;
  jo[14] = 1849;
  jo[15] = 1;
  jo[16] = 3;
  ir(jo);
  ASSERT_TRUE(MentesFejlec(ut).has_value());
  EXPECT_EQ(MentesFejlec(ut)->datum, "1849.01.03");
  for (auto [i, v] : std::vector<std::pair<int, int>>{{1, 7}, {1, -1}, {15, 13}, {15, 0}, {16, 5}, {14, -5}}) {
    auto rossz = jo;
    rossz[static_cast<std::size_t>(i)] = v;
    ir(rossz);
    EXPECT_FALSE(MentesFejlec(ut).has_value()) << i << " = " << v;
  }
}

TEST_F(EszkozTeszt, MissingAndDamagedPicturesAreFileErrors) {
  try {
    ablak->Kep("pictures\\nincs_ilyen.bmp");
    FAIL() << "no error";
  } catch (const FajlHiba& e) {
    EXPECT_EQ(e.fajta(), FajlHiba::Fajta::Hianyzik);
  }
  fs::create_directories(felhasznalo / "pictures");
  std::ofstream(felhasznalo / "pictures" / "rossz.bmp") << "BM not really";
  std::ofstream(felhasznalo / "pictures" / "rossz.png") << "\x89PNG nope";
  for (const char* nev : {"pictures\\rossz.bmp", "pictures\\rossz.png"}) {
    try {
      if (std::string(nev).ends_with("png")) {
        ablak->PngKep(nev);
      } else {
        ablak->Kep(nev);
      }
      FAIL() << "no error for " << nev;
    } catch (const FajlHiba& e) {
      EXPECT_EQ(e.fajta(), FajlHiba::Fajta::Serult) << nev;
      EXPECT_NE(std::string(e.what()).find(nev), std::string::npos) << e.what();
    }
  }
}

TEST_F(EszkozTeszt, CursorStripsMustHoldWholeFrames) {
  struct Eset {
    int w, h;
    bool jo;
    int kockak;
  };
  for (const Eset& e : {Eset{128, 32, true, 4}, Eset{256, 32, true, 8}, Eset{100, 32, false, 0},
                        Eset{128, 16, false, 0}, Eset{16, 32, false, 0}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, e.w, e.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    if (e.jo) {
      AniKurzor k(s, "x.ani", 32, 2, 2, 100);
      EXPECT_EQ(k.Kockak(), e.kockak);
    } else {
      EXPECT_THROW(AniKurzor(s, "x.ani", 32, 2, 2, 100), FajlHiba) << e.w << "x" << e.h;
    }
    SDL_FreeSurface(s);
  }
}

TEST(MegjelenoSzovegTeszt, StripsControlCharactersAtTheEndsAndBreaksAtCarriageReturns) {
  EXPECT_EQ(MegjelenoSzoveg("\rMinimum felbontás 1024 x 768"), "Minimum felbontás 1024 x 768");
  EXPECT_EQ(MegjelenoSzoveg("egy\rketto\r\nharom\n"), "egy\nketto\nharom");
  EXPECT_EQ(MegjelenoSzoveg(""), "");
}

TEST_F(EszkozTeszt, MessageWindowClosesWithEnterEscapeOrOk) {
  for (int mod = 0; mod < 3; ++mod) {
    if (mod == 0) script->Billentyu(SDLK_RETURN);
    if (mod == 1) script->Billentyu(SDLK_ESCAPE);
    if (mod == 2) script->Kattint("ok");
    Uzenet(*ablak, "Próba");
    EXPECT_FALSE(ablak->Kilep()) << mod;
  }
  script->Billentyu(SDLK_RETURN);
  EXPECT_TRUE(Kerdes(*ablak, "Igen?"));
  script->Billentyu(SDLK_ESCAPE);
  EXPECT_FALSE(Kerdes(*ablak, "Nem?"));
  script->Kattint("megse");
  EXPECT_FALSE(Kerdes(*ablak, "Nem?"));
}

TEST_F(EszkozTeszt, FileChooserLoadAcceptsOnlyListedSaves) {
  const fs::path mappa = felhasznalo / "save";
  fs::create_directories(mappa);
  std::ofstream(mappa / "Meglevo.sav") << "x";
  script->Sajat([](Ablak& a) -> std::vector<SDL_Event> {
    auto* m = dynamic_cast<SzerkesztoMezo*>(a.Aktiv()->Keres("fajlnev"));
    EXPECT_EQ(m->Szoveg(), "Meglevo");  // the first save is preselected
    m->SzovegBeallit("");
    return {};
  });
  script->Gepel("masik").Billentyu(SDLK_RETURN);
  script->Ellenoriz([](Ablak& a) { EXPECT_TRUE(a.Aktiv()->Nyitva()); });  // not listed: stays open
  script->Sajat([](Ablak& a) -> std::vector<SDL_Event> {
    dynamic_cast<SzerkesztoMezo*>(a.Aktiv()->Keres("fajlnev"))->SzovegBeallit("meglevo");
    return {};
  });
  script->Billentyu(SDLK_RETURN);
  EXPECT_EQ(FajlValasztas(*ablak, mappa, false), mappa / "Meglevo.sav");
  script->Gepel("uj").Billentyu(SDLK_RETURN);
  const fs::path masik = felhasznalo / "mas";
  EXPECT_EQ(FajlValasztas(*ablak, masik, true), masik / "uj.sav");
  EXPECT_TRUE(fs::is_directory(masik));
}

TEST_F(EszkozTeszt, SavingOverAnExistingSaveAsksFirst) {
  const fs::path mappa = felhasznalo / "save";
  fs::create_directories(mappa);
  std::ofstream(mappa / "regi.sav") << "x";
  // The existing save is preselected: Enter asks, Escape answers no and the chooser stays.
  script->Billentyu(SDLK_RETURN);
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(a.Aktiv()->Keres("szoveg"), nullptr); });
  script->Billentyu(SDLK_ESCAPE);
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(a.Aktiv()->Keres("fajlnev"), nullptr); });
  script->Billentyu(SDLK_RETURN).Billentyu(SDLK_RETURN);  // now yes
  EXPECT_EQ(FajlValasztas(*ablak, mappa, true), mappa / "regi.sav");
  EXPECT_FALSE(ablak->Kilep());
}

}  // namespace
}  // namespace kel::ui
