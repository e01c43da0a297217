#include <gtest/gtest.h>

#include "game/campaign/campaign_base.h"
#include "game/state/save_game.h"
#include "game/ui/screens/campaign_setup.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/menu.h"
#include "game/ui/screens/setup_screen.h"
#include "game/ui/toolkit/dialogs.h"
#include "tests/ui/screen_fixture.h"

namespace kel::ui {
namespace {

Felirat* Cimke(Ablak& a, const char* nev) {
  Urlap* u = a.Aktiv();
  return u ? dynamic_cast<Felirat*>(u->Keres(nev)) : nullptr;
}

// --- campaign setup screen

using KampanyBeallitasTeszt = KepernyoTeszt;

TEST_F(KampanyBeallitasTeszt, LabelClicksStoreTheirLinesInOnesetup) {
  struct Eset {
    const char* mi;
    std::vector<std::string> kezdet;
    std::vector<std::string> kattintasok;
    std::vector<std::string> vart;
  };
  const Eset esetek[] = {
      {"the tutorial forces Hungary person, Austria computer, captain",
       {"2", "2", "3", "1", "1", "1", "4"}, {"hadjarat_0"}, {"2", "1", "2", "1", "1", "1", "0"}},
      {"the tutorial after Austria was set to person",
       {"2", "1", "2", "2", "2", "2", "6"}, {"osztrak_2", "hadjarat_0"}, {"2", "1", "2", "2", "2", "2", "0"}},
      {"Haladó beállítás after other choices",
       {"2", "1", "2", "2", "2", "2", "3"},
       {"magyar_1", "osztrak_2", "nehezseg_3", "orosz_1", "lengyel_3", "felderites_1", "halado"},
       {"2", "1", "2", "2", "2", "2", "3"}},
      {"each option stores its own value",
       {"2", "1", "2", "2", "2", "2", "6"},
       {"magyar_1", "osztrak_2", "nehezseg_3", "orosz_3", "lengyel_1", "felderites_1", "hadjarat_4"},
       {"1", "2", "3", "3", "1", "1", "4"}},
      {"a later campaign choice keeps the options",
       {"1", "2", "1", "3", "3", "1", "3"}, {"hadjarat_5"}, {"1", "2", "1", "3", "3", "1", "5"}},
      {"opening on the tutorial selects it, with its forcing",
       {"1", "2", "1", "3", "3", "1", "0"}, {}, {"2", "1", "2", "3", "3", "1", "0"}},
      {"unreadable lines fall back to their defaults",
       {"x", "9", "", "0", "4", "2", "17"}, {}, {"2", "1", "2", "2", "2", "2", "6"}},
  };
  for (const Eset& e : esetek) {
    Ir("Data\\onesetup.dat", e.kezdet);
    KampanyUrlap s(*k, false);
    for (const std::string& nev : e.kattintasok) script->Kattint(nev);
    script->Billentyu(SDLK_ESCAPE);
    EXPECT_EQ(s.Futtat(), KampanyUrlap::kVissza) << e.mi;
    EXPECT_EQ(Sorok("Data\\onesetup.dat"), e.vart) << e.mi;
    EXPECT_EQ(s.JatekAllapot(), nullptr) << e.mi;
  }
}

TEST_F(KampanyBeallitasTeszt, ChoicesLightTheirLabelsAndTheDescriptionFollowsThePersonsSide) {
  Ir("Data\\onesetup.dat", {"2", "1", "2", "2", "2", "2", "2"});
  KampanyUrlap s(*k, false);
  const std::string magyarLeiras = s.Leiras();
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_TRUE(Cimke(a, "hadjarat_2")->kivalasztott);
    EXPECT_FALSE(Cimke(a, "hadjarat_3")->kivalasztott);
    EXPECT_TRUE(Cimke(a, "magyar_2")->kivalasztott);
    EXPECT_FALSE(Cimke(a, "magyar_1")->kivalasztott);
    EXPECT_EQ(Cimke(a, "magyar_2")->Szin().r, 255);
    EXPECT_EQ(Cimke(a, "magyar_1")->Szin().r, 128);
  });
  script->Kattint("magyar_1");
  script->Ellenoriz([&](Ablak& a) {
    EXPECT_TRUE(Cimke(a, "magyar_1")->kivalasztott);
    EXPECT_FALSE(Cimke(a, "magyar_2")->kivalasztott);
    EXPECT_NE(s.Leiras(), magyarLeiras);  // side 2's text now
    EXPECT_FALSE(s.Leiras().empty());
  });
  script->Billentyu(SDLK_ESCAPE);
  s.Futtat();
}

TEST_F(KampanyBeallitasTeszt, CancellingTheSavedGameDialogStoresSixAndStartsNothing) {
  Ir("Data\\onesetup.dat", {"2", "1", "2", "2", "2", "2", "3"});
  KampanyUrlap s(*k, false);
  script->Kattint("mentett");
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(a.Aktiv()->Keres("fajlnev"), nullptr); });  // the chooser is open
  script->Billentyu(SDLK_ESCAPE);                                                          // cancel it
  script->Ellenoriz([](Ablak& a) { EXPECT_TRUE(Cimke(a, "hadjarat_6")->kivalasztott); });
  script->Billentyu(SDLK_ESCAPE);  // leave the screen
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kVissza);
  EXPECT_EQ(s.JatekAllapot(), nullptr);
  EXPECT_EQ(Sorok("Data\\onesetup.dat")[6], "6");
}

TEST_F(KampanyBeallitasTeszt, EnterStartsTheCampaignAndFillsTheState) {
  Ir("Data\\onesetup.dat", {"2", "1", "3", "1", "2", "1", "2"});
  KampanyUrlap s(*k, false);
  script->Billentyu(SDLK_RETURN);
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kIndul);
  ASSERT_NE(s.JatekAllapot(), nullptr);
  const KampanyAllapot& ka = s.JatekAllapot()->k;
  EXPECT_EQ(ka.HadjaratTipus, 1);
  EXPECT_EQ(ka.Most, (Datum{1848, 9, 1}));
  EXPECT_EQ(ka.Nehezseg, 3);
  EXPECT_EQ(ka.OroszBeavatkozas, 0);
  EXPECT_EQ(ka.LengyelBeavatkozas, 1);
  EXPECT_EQ(ka.Felderites, 0);
  EXPECT_EQ(ka.Oldal[1].JatekosTipus, kEmberJatekos);
  EXPECT_EQ(ka.Oldal[2].JatekosTipus, kGepiJatekos);
  EXPECT_GT(ka.Oldal[1].HadtestSzam, 0);
  EXPECT_EQ(Sorok("Data\\onesetup.dat"), (std::vector<std::string>{"2", "1", "3", "1", "2", "1", "2"}));
  ASSERT_NE(s.Terkep(), nullptr);
  EXPECT_EQ(s.Terkep()->GorgetesLepes(), 10);  // "10" of setup.dat
}

TEST_F(KampanyBeallitasTeszt, AnEmailCampaignAsksForThePasswordAndSavesTheStartOfTheTurn) {
  KampanyUrlap s(*k, true);
  script->Billentyu(SDLK_RETURN);  // start
  script->Ellenoriz([](Ablak& a) {
    auto* szoveg = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("szoveg"));
    ASSERT_NE(szoveg, nullptr);
    EXPECT_EQ(szoveg->szoveg, "Add meg a jelszót!");
    auto* mezo = dynamic_cast<SzerkesztoMezo*>(a.Aktiv()->Keres("mezo"));
    ASSERT_NE(mezo, nullptr);
    EXPECT_TRUE(mezo->rejtett);
  });
  // An empty password is not taken: the prompt stays.
  script->Billentyu(SDLK_RETURN).Billentyu(SDLK_ESCAPE);
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(a.Aktiv()->Keres("mezo"), nullptr); });
  script->Gepel("titkos ő").Billentyu(SDLK_RETURN);
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kIndul);
  ASSERT_NE(s.JatekAllapot(), nullptr);
  const KampanyAllapot& ka = s.JatekAllapot()->k;
  EXPECT_EQ(ka.EmailJatek, 1);
  EXPECT_EQ(ka.Oldal[1].JatekosTipus, kEmberJatekos);
  EXPECT_EQ(ka.Oldal[2].JatekosTipus, kEmberJatekos);
  EXPECT_EQ(ka.Oldal[1].JelszoBeallitva, 1);
  EXPECT_EQ(ka.Oldal[1].Jelszo, "titkos \xF5");  // code page 1250
  EXPECT_TRUE(std::filesystem::exists(felhasznalo / "save" / "PBEM.sav"));
  EXPECT_TRUE(std::filesystem::exists(felhasznalo / "save" / "PBEM.paf"));
}

TEST_F(KampanyBeallitasTeszt, TheStartButtonAndTheBackButtonDoWhatEnterAndEscapeDo) {
  {
    KampanyUrlap s(*k, false);
    script->Kattint("vissza");
    EXPECT_EQ(s.Futtat(), KampanyUrlap::kVissza);
    EXPECT_EQ(s.JatekAllapot(), nullptr);
  }
  KampanyUrlap s(*k, false);
  script->Kattint("inditas");
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kIndul);
  EXPECT_NE(s.JatekAllapot(), nullptr);
}

TEST_F(KampanyBeallitasTeszt, ASavedGameChosenInTheDialogStartsAtOnce) {
  auto forras = Kampany(4);
  SaveGame(*forras, "save\\tavasz.sav");

  KampanyUrlap s(*k, false);
  script->Kattint("mentett");
  script->Ellenoriz([](Ablak& a) {
    auto* lista = dynamic_cast<Lista*>(a.Aktiv()->Keres("lista"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->Sorok().size(), 1u);
    EXPECT_EQ(lista->Sorok()[0].cellak, (std::vector<std::string>{"tavasz", "1849.03.01", "Tavaszi hadjárat (1849)"}));
  });
  script->Billentyu(SDLK_RETURN);
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kIndul);
  ASSERT_NE(s.JatekAllapot(), nullptr);
  EXPECT_EQ(s.JatekAllapot()->k.HadjaratTipus, 3);
  EXPECT_EQ(s.JatekAllapot()->k.Most, forras->k.Most);
  EXPECT_EQ(Sorok("Data\\onesetup.dat")[6], "6");
}

TEST_F(KampanyBeallitasTeszt, ADamagedSaveIsReportedAndTheScreenStays) {
  std::filesystem::create_directories(felhasznalo / "save");
  std::ofstream(felhasznalo / "save" / "rossz.sav") << "not a saved game";
  KampanyUrlap s(*k, false);
  script->Kattint("mentett");
  script->Billentyu(SDLK_RETURN);  // chooses the listed damaged file
  script->Ellenoriz([](Ablak& a) {
    auto* szoveg = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("szoveg"));
    ASSERT_NE(szoveg, nullptr);  // the message window
    EXPECT_NE(szoveg->szoveg.find("rossz.sav"), std::string::npos) << szoveg->szoveg;
  });
  script->Billentyu(SDLK_RETURN);  // OK
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(a.Aktiv()->Keres("inditas"), nullptr); });
  script->Billentyu(SDLK_ESCAPE);
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kVissza);
  EXPECT_EQ(s.JatekAllapot(), nullptr);
}

TEST_F(KampanyBeallitasTeszt, AMissingCampaignPictureAbandonsOnlyThatChoice) {
  Ir("Data\\onesetup.dat", {"2", "1", "2", "2", "2", "2", "2"});
  // A damaged copy in the user folder comes before the data root's picture.
  std::filesystem::create_directories(felhasznalo / "pictures");
  std::ofstream(felhasznalo / "pictures" / "nyar.bmp") << "damaged";
  KampanyUrlap s(*k, false);
  script->Kattint("hadjarat_5");
  script->Ellenoriz([](Ablak& a) {
    auto* szoveg = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("szoveg"));
    ASSERT_NE(szoveg, nullptr);
    EXPECT_NE(szoveg->szoveg.find("nyar.bmp"), std::string::npos) << szoveg->szoveg;
  });
  script->Billentyu(SDLK_RETURN);  // OK: back on the screen, the choice unchanged
  script->Ellenoriz([](Ablak& a) {
    EXPECT_TRUE(Cimke(a, "hadjarat_2")->kivalasztott);
    EXPECT_FALSE(Cimke(a, "hadjarat_5")->kivalasztott);
  });
  script->Kattint("hadjarat_3");
  script->Billentyu(SDLK_ESCAPE);
  EXPECT_EQ(s.Futtat(), KampanyUrlap::kVissza);
  EXPECT_FALSE(ablak->Kilep());
  EXPECT_EQ(Sorok("Data\\onesetup.dat")[6], "3");
}

// --- settings screen

using BeallitasTeszt = KepernyoTeszt;

TEST_F(BeallitasTeszt, ApplyWritesSetupAndMusicLines) {
  Ir("Data\\setup.dat", {"081004"});
  k->setup = SetupOlvas(fajlok);
  BeallitasUrlap s(*k, nullptr);
  script->Ellenoriz([](Ablak& a) {
    EXPECT_FALSE(Cimke(a, "beallit")->kivalasztott);
    EXPECT_FALSE(Cimke(a, "mentes")->lathato);
    EXPECT_FALSE(Cimke(a, "kilepes")->lathato);
    EXPECT_TRUE(Cimke(a, "felbontas_12")->lathato);
    EXPECT_TRUE(Cimke(a, "gorgetes_08")->kivalasztott);
  });
  script->Kattint("gorgetes_08");  // already chosen: nothing to apply
  script->Ellenoriz([](Ablak& a) { EXPECT_FALSE(Cimke(a, "beallit")->kivalasztott); });
  script->Kattint("gorgetes_30").Kattint("felbontas_12").Kattint("animacio_08").Kattint("zene_00").Kattint("hangok_00");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_TRUE(Cimke(a, "beallit")->kivalasztott);
    EXPECT_EQ(Cimke(a, "beallit")->Szin().r, 255);
    EXPECT_TRUE(Cimke(a, "gorgetes_30")->kivalasztott);
    EXPECT_FALSE(Cimke(a, "gorgetes_08")->kivalasztott);
  });
  script->Kattint("beallit");
  script->Ellenoriz([](Ablak& a) { EXPECT_FALSE(Cimke(a, "beallit")->kivalasztott); });
  script->Billentyu(SDLK_ESCAPE);
  s.Futtat();
  EXPECT_EQ(Sorok("Data\\setup.dat"), (std::vector<std::string>{"301208"}));
  const auto b = Sorok("Data\\beallitasok.dat");
  ASSERT_GT(b.size(), 16u);
  EXPECT_EQ(b[14], "N");
  EXPECT_EQ(b[16], "N");
  EXPECT_EQ(k->setup.Gorgetes, 30);
  EXPECT_FALSE(k->beallitasok.Zene());
}

TEST_F(BeallitasTeszt, EscapeAndBackCloseWithoutApplying) {
  for (const char* kilepes : {"esc", "vissza"}) {
    Ir("Data\\setup.dat", {"101004"});
    k->setup = SetupOlvas(fajlok);
    BeallitasUrlap s(*k, nullptr);
    script->Kattint("gorgetes_30").Kattint("zene_00");
    if (std::string(kilepes) == "esc") {
      script->Billentyu(SDLK_ESCAPE);
    } else {
      script->Kattint("vissza");
    }
    s.Futtat();
    EXPECT_FALSE(ablak->Kilep()) << kilepes;  // closed by the screen, not by the end of the script
    EXPECT_EQ(Sorok("Data\\setup.dat"), (std::vector<std::string>{"101004"})) << kilepes;
    EXPECT_TRUE(k->beallitasok.Zene()) << kilepes;
  }
}

TEST_F(BeallitasTeszt, NormalScrollingIsTwentyInGameModeButTenAtGameStart) {
  Ir("Data\\setup.dat", {"081004"});
  k->setup = SetupOlvas(fajlok);
  auto j = Kampany(2);
  JatekMod mod{*j};
  {
    BeallitasUrlap s(*k, &mod);
    script->Ellenoriz([](Ablak& a) {
      EXPECT_FALSE(Cimke(a, "felbontas_10")->lathato);
      EXPECT_TRUE(Cimke(a, "mentes")->lathato);
      EXPECT_TRUE(Cimke(a, "kilepes")->lathato);
    });
    script->Kattint("gorgetes_10").Kattint("beallit").Billentyu(SDLK_ESCAPE);
    s.Futtat();
  }
  EXPECT_EQ(mod.gorgetesLepes, 20);
  EXPECT_EQ(mod.animacioKeses, k->beallitasok.AnimacioKeses(4));
  EXPECT_FALSE(mod.kilepett);
  EXPECT_EQ(Sorok("Data\\setup.dat"), (std::vector<std::string>{"101004"}));

  KampanyUrlap s(*k, false);
  script->Billentyu(SDLK_RETURN);
  ASSERT_EQ(s.Futtat(), KampanyUrlap::kIndul);
  EXPECT_EQ(s.Terkep()->GorgetesLepes(), 10);
}

TEST_F(BeallitasTeszt, GameModeSaveAndLeave) {
  auto j = Kampany(2);
  {
    JatekMod mod{*j};
    BeallitasUrlap s(*k, &mod);
    script->Kattint("mentes").Gepel("elso").Billentyu(SDLK_RETURN);
    s.Futtat();
    EXPECT_FALSE(mod.kilepett);
    auto info = MentesFejlec(felhasznalo / "save" / "elso.sav");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->datum, "1848.09.01");
  }
  JatekMod mod{*j};
  BeallitasUrlap s(*k, &mod);
  script->Kattint("kilepes");
  s.Futtat();
  EXPECT_TRUE(mod.kilepett);
  EXPECT_TRUE(std::filesystem::exists(felhasznalo / "save" / "autosave.sav"));
}

TEST_F(BeallitasTeszt, TheTutorialCannotBeSaved) {
  auto j = Kampany(0);
  JatekMod mod{*j};
  BeallitasUrlap s(*k, &mod);
  script->Kattint("mentes");
  script->Ellenoriz([](Ablak& a) {
    auto* szoveg = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("szoveg"));
    ASSERT_NE(szoveg, nullptr);
    EXPECT_EQ(szoveg->szoveg, "Oktató hadjárat esetén nem lehet menteni!");
  });
  script->Billentyu(SDLK_RETURN);
  s.Futtat();
  EXPECT_FALSE(std::filesystem::exists(felhasznalo / "save" / "elso.sav"));
}

// --- main menu and map view

using MenuTeszt = KepernyoTeszt;

TEST_F(MenuTeszt, EmailOpensTheSetupScreenForAnEmailCampaignAndGoesBack) {
  MenuUrlap m(*k);
  script->Kattint("tobbjatek").Kattint("egyjatek");
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(dynamic_cast<KampanyUrlap*>(a.Aktiv()), nullptr); });
  script->Billentyu(SDLK_ESCAPE);
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Cimke(a, "egyjatek")->Szoveg(), "Egyjátékos mód");
    EXPECT_TRUE(Cimke(a, "kilepes")->lathato);
  });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_SPACE);  // quit through the closing picture
  m.Futtat();
}

TEST_F(MenuTeszt, TcpIpOpensTheNetworkWindowAndGoesBack) {
  MenuUrlap m(*k);
  script->Kattint("tobbjatek");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Cimke(a, "egyjatek")->Szoveg(), "Email");
    EXPECT_EQ(Cimke(a, "tobbjatek")->Szoveg(), "TCP/IP");
    EXPECT_FALSE(Cimke(a, "beallitasok")->lathato);
    EXPECT_FALSE(Cimke(a, "kilepes")->lathato);
  });
  script->Kattint("tobbjatek");
  script->Ellenoriz([](Ablak& a) {
    ASSERT_TRUE(a.Aktiv()->Keres("szerver")) << "the network window";
    auto* cimek = dynamic_cast<SzovegDoboz*>(a.Aktiv()->Keres("cimek"));
    ASSERT_NE(cimek, nullptr);
    EXPECT_EQ(cimek->szoveg.rfind("IP címeid:", 0), 0u);
    auto* nev = dynamic_cast<SzerkesztoMezo*>(a.Aktiv()->Keres("jatekosnev"));
    ASSERT_NE(nev, nullptr);
    EXPECT_EQ(nev->Szoveg(), "játékos");
  });
  script->Kattint("kilep");
  script->Ellenoriz([](Ablak& a) {
    EXPECT_EQ(Cimke(a, "egyjatek")->Szoveg(), "Egyjátékos mód");
    EXPECT_EQ(Cimke(a, "tobbjatek")->Szoveg(), "Többjátékos mód");
    EXPECT_TRUE(Cimke(a, "beallitasok")->lathato);
    EXPECT_TRUE(Cimke(a, "kilepes")->lathato);
    EXPECT_FALSE(Cimke(a, "enciklopedia")->lathato);
  });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_SPACE);  // quit through the closing picture
  m.Futtat();
  EXPECT_FALSE(ablak->Kilep());
  // The player's name is kept for the next time.
  EXPECT_EQ(Sorok("Data\\beallitasok.dat").at(17), "játékos");
}

TEST_F(MenuTeszt, LabelsAreRightAlignedOnRowsOfASixteenth) {
  MenuUrlap m(*k);
  const int h = ablak->Mag() / 16;
  const char* sorok[] = {"egyjatek", "tobbjatek", "beallitasok", "enciklopedia", "kilepes"};
  int jobb = -1;
  for (int i = 0; i < 5; ++i) {
    auto* f = dynamic_cast<Felirat*>(m.Keres(sorok[i]));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->hely.y, (i + 2) * h) << sorok[i];
    if (jobb < 0) jobb = f->hely.x + f->hely.w;
    EXPECT_EQ(f->hely.x + f->hely.w, jobb) << sorok[i];
  }
  EXPECT_EQ(dynamic_cast<Felirat*>(m.Keres("verzio"))->Szoveg(), "Verzió: 1.3");
}

TEST_F(MenuTeszt, HoverLightsOneLabelAndThePictureNone) {
  MenuUrlap m(*k);
  auto* egy = dynamic_cast<Felirat*>(m.Keres("egyjatek"));
  auto* tobb = dynamic_cast<Felirat*>(m.Keres("tobbjatek"));
  const int x = egy->hely.x + 4, y = egy->hely.y + 4;
  script->Mozgat(x, y);
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(egy->Szin().r, 255);
    EXPECT_EQ(tobb->Szin().r, 128);
  });
  script->Mozgat(20, 20);
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(egy->Szin().r, 128);
    EXPECT_EQ(tobb->Szin().r, 128);
  });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_SPACE);
  m.Futtat();
}

TEST_F(MenuTeszt, SinglePlayerRunsSetupStartAndMapViewBackToTheMenu) {
  Ir("Data\\setup.dat", {"201004"});
  MenuUrlap m(*k);
  script->Kattint("egyjatek");
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(a.Aktiv()->Keres("inditas"), nullptr); });
  script->Billentyu(SDLK_RETURN);
  AblakokatBezar(2);  // the week's report and the greeting
  script->Ellenoriz([](Ablak& a) {
    auto* t = dynamic_cast<TerkepKepernyo*>(a.Aktiv());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GorgetesLepes(), 20);
    const SDL_Point p = t->Eltolas();
    EXPECT_GT(p.x + p.y, 0);  // opens over the capital, not at the corner
  });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_ESCAPE);  // asked first; Escape answers no
  script->Ellenoriz([](Ablak& a) { EXPECT_NE(dynamic_cast<TerkepKepernyo*>(a.Aktiv()), nullptr); });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_RETURN);  // yes
  script->Ellenoriz([&](Ablak& a) { EXPECT_EQ(a.Aktiv(), &m); });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_SPACE);
  m.Futtat();
  EXPECT_FALSE(ablak->Kilep());
}

TEST_F(MenuTeszt, MapViewScrollsByTheStepWithinTheMap) {
  auto j = Kampany(2);
  TerkepKepernyo t(*k, *j);
  AblakokatBezar(2);
  t.GorgetesLepes(30);
  SDL_Point kezdet{};
  script->Ellenoriz([&](Ablak&) { kezdet = t.Eltolas(); });
  script->Billentyu(SDLK_RIGHT).Billentyu(SDLK_DOWN);
  script->Ellenoriz([&](Ablak&) {
    EXPECT_EQ(t.Eltolas().x, kezdet.x + 30);
    EXPECT_EQ(t.Eltolas().y, kezdet.y + 30);
  });
  for (int i = 0; i < 400; ++i) script->Billentyu(SDLK_LEFT);
  script->Ellenoriz([&](Ablak&) { EXPECT_EQ(t.Eltolas().x, 0); });
  script->Billentyu(SDLK_ESCAPE).Billentyu(SDLK_RETURN);
  t.Futtat();
  EXPECT_FALSE(ablak->Kilep());
}

}  // namespace
}  // namespace kel::ui
