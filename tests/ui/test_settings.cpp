#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "game/ui/settings.h"
#include "tests/state/save_fixture.h"

namespace kel::ui {
namespace {

namespace fs = std::filesystem;

std::string Tartalom(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Ir(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

BeallitasSorok Sorok(std::vector<std::string> s) { return BeallitasSorok{std::move(s)}; }

// A data root and a user folder in a fresh temporary folder.
struct Mappapar {
  proba::Mappa m{"ui_settings"};
  fs::path adat = m.Ut() / "root";
  fs::path felh = m.Ut() / "user";
  Mappapar() {
    fs::create_directories(adat / "Data");
    fs::create_directories(felh);
  }
  FajlFeloldo f() const { return FajlFeloldo(adat, felh); }
};

// --- setup.dat ---

struct SetupEset {
  std::string sor;
  int gorgetes, felbontas, animacio;
};

TEST(SetupSzoveg, ReadsTheThreeFieldsAndKeepsTheDefaultOfEachBadOne) {
  const SetupEset esetek[] = {
      {"101004", 10, 10, 4},
      {"301208", 30, 12, 8},
      {"081002", 8, 10, 2},
      {"200806", 20, 10, 6},        // 08 is no resolution
      {"301208 and more", 30, 12, 8},
      {"", 10, 10, 4},
      {"30", 30, 10, 4},
      {"3012", 30, 12, 4},
      {"30120", 30, 12, 4},
      {"3x1208", 10, 12, 8},
      {"991099", 10, 10, 4},
      {" 301208", 10, 10, 4},       // shifted: no field is a valid value
      {"-1-1-1", 10, 10, 4},
      {"\xff\xfe\x01\x02\x03\x04", 10, 10, 4},
  };
  for (const auto& e : esetek) {
    const auto s = SetupSzoveg::Olvas(e.sor);
    EXPECT_EQ(s.Gorgetes, e.gorgetes) << e.sor;
    EXPECT_EQ(s.Felbontas, e.felbontas) << e.sor;
    EXPECT_EQ(s.Animacio, e.animacio) << e.sor;
  }
}

TEST(SetupSzoveg, WritesTwoDigitsPerFieldAndGivesTheScreenSize) {
  SetupSzoveg s;
  EXPECT_EQ(s.Szoveg(), "101004");
  EXPECT_EQ(s.Szelesseg(), 1024);
  EXPECT_EQ(s.Magassag(), 768);
  s.Gorgetes = 8;
  s.Felbontas = 12;
  s.Animacio = 2;
  EXPECT_EQ(s.Szoveg(), "081202");
  EXPECT_EQ(s.Szelesseg(), 1280);
  EXPECT_EQ(s.Magassag(), 1024);
  EXPECT_EQ(SetupSzoveg::Olvas(s.Szoveg()).Szoveg(), "081202");
}

TEST(SetupSzoveg, TheLargestChoicesStartWithScroll30At1280x1024AndTheDelayOfLine8) {
  const auto s = SetupSzoveg::Olvas("301208");
  const auto b = Sorok({"", "", "250", "", "120", "", "60", "", "20"});
  EXPECT_EQ(s.Gorgetes, 30);  // the scroll step at game start
  EXPECT_EQ(s.Szelesseg(), 1280);
  EXPECT_EQ(s.Magassag(), 1024);
  EXPECT_EQ(AnimacioSor(s, false), 8);
  EXPECT_EQ(b.AnimacioKeses(AnimacioSor(s, false)), 20);
  EXPECT_EQ(b.AnimacioKeses(AnimacioSor(s, true)), 60);  // a network game uses line 6
}

// --- beallitasok.dat ---

TEST(BeallitasSorok, NumbersAreTheFirstFourCharactersTrimmed) {
  const std::pair<std::string, int> esetek[] = {
      {"250", 250}, {"  25", 25}, {"12345", 1234}, {"0", 0},   {"", 0},      {"abc", 0},
      {"-5", 0},    {" 7 x", 0},  {"20ms", 0},     {"\t60\t", 60}, {"9999", 9999}, {"12 4", 0},
  };
  for (const auto& [sor, ertek] : esetek) EXPECT_EQ(Sorok({sor}).Szam4(0), ertek) << sor;
  EXPECT_EQ(Sorok({"5"}).Szam4(3), 0);  // past the end
  EXPECT_EQ(Sorok({"5"}).Szam4(-1), 0);
}

TEST(BeallitasSorok, FramePeriodIsAThousandDividedByTheRate) {
  const std::pair<std::string, int> esetek[] = {
      {"50", 20}, {"100", 10}, {"3", 333}, {"0", 100}, {"", 100}, {"x", 100}, {"2000", 1}, {"1000", 1},
  };
  for (const auto& [sor, ms] : esetek) {
    BeallitasSorok b;
    b.Beallit(10, sor);
    EXPECT_EQ(b.KepKockaIdo(), ms) << sor;
  }
  EXPECT_EQ(BeallitasSorok{}.KepKockaIdo(), 100);
}

TEST(BeallitasSorok, BattleSpeedLine12) {
  const std::pair<std::string, int> esetek[] = {
      {"1", 100}, {"2", 400}, {"3", 800}, {"4", 0}, {"5", 100}, {"0", 100}, {"x", 100}, {"", 100}, {" 2", 400},
  };
  for (const auto& [sor, ms] : esetek) {
    BeallitasSorok b;
    b.Beallit(12, sor);
    EXPECT_EQ(b.CsataKeses(), ms) << sor;
  }
  EXPECT_EQ(BeallitasSorok{}.CsataKeses(), 100);
}

TEST(BeallitasSorok, MusicAndSoundsAreOnOnlyForI) {
  const std::pair<std::string, bool> esetek[] = {
      {"I", true}, {"i", true}, {" I ", true}, {"N", false}, {"n", false}, {"", false}, {"Igen", false}, {"1", false},
  };
  for (const auto& [sor, be] : esetek) {
    BeallitasSorok b;
    b.Beallit(14, sor);
    b.Beallit(16, sor);
    EXPECT_EQ(b.Zene(), be) << sor;
    EXPECT_EQ(b.Hangok(), be) << sor;
  }
  BeallitasSorok b;
  b.Beallit(14, "I");
  EXPECT_TRUE(b.Zene());
  EXPECT_FALSE(b.Hangok());  // line 16 missing
}

TEST(BeallitasSorok, LinesPastTheEndAreEmptyAndSettingGrowsTheList) {
  BeallitasSorok b = Sorok({"a", "b"});
  EXPECT_EQ(b.Sor(1), "b");
  EXPECT_EQ(b.Sor(2), "");
  EXPECT_EQ(b.Sor(-1), "");
  b.Beallit(5, "x");
  ASSERT_EQ(b.Sorok.size(), 6u);
  EXPECT_EQ(b.Sor(5), "x");
  EXPECT_EQ(b.Sor(0), "a");
  EXPECT_EQ(b.Sor(3), "");
  b.Beallit(-2, "y");
  EXPECT_EQ(b.Sorok.size(), 6u);
}

// --- onesetup.dat and the campaign list ---

TEST(OneSetup, CampaignListGivesTypePictureAndLabel) {
  struct Eset {
    int pozicio, tipus;
    std::string kep, felirat;
  };
  const Eset esetek[] = {
      {0, 0, "tanulo.bmp", "Oktató hadjárat"},
      {1, 6, "erdely.bmp", "Erdélyi hadjárat (1848-49)"},
      {2, 1, "osz.bmp", "Ôszi hadjárat (1848)"},
      {3, 2, "tel.bmp", "Téli hadjárat (1848-49)"},
      {4, 3, "tavasz.bmp", "Tavaszi hadjárat (1849)"},
      {5, 4, "nyar.bmp", "Nyári hadjárat (1849)"},
      {6, 5, "teljes.bmp", "Teljes hadjárat (1848-49)"},
      {7, -1, "", "Kimentett állás"},
      {8, -1, "", ""},
      {-1, -1, "", ""},
  };
  for (const auto& e : esetek) {
    EXPECT_EQ(OneSetup::Tipus(e.pozicio), e.tipus) << e.pozicio;
    EXPECT_EQ(std::string(OneSetup::Kep(e.pozicio)), e.kep) << e.pozicio;
    EXPECT_EQ(std::string(OneSetup::Felirat(e.pozicio)), e.felirat) << e.pozicio;
  }
}

TEST(OneSetup, RecommendedChoiceAfterOtherChoicesResetsLinesZeroToFive) {
  OneSetup o;
  o.Sorok = {"1", "2", "3", "3", "1", "1", "4"};
  o.HaladoBeallitas();
  EXPECT_EQ(o.Sorok, (std::vector<std::string>{"2", "1", "2", "2", "2", "2", "4"}));
}

TEST(OneSetup, ChoosingTheTutorialForcesHungaryPersonAustriaComputerCaptain) {
  OneSetup o;
  o.Sorok = {"1", "2", "3", "3", "1", "1", "4"};  // Austria played by a person
  o.KampanyValaszt(0);
  EXPECT_EQ(o.Sorok, (std::vector<std::string>{"2", "1", "2", "3", "1", "1", "0"}));
  // Other campaigns leave the players and the difficulty alone.
  o.Sorok = {"1", "2", "3", "3", "1", "1", "4"};
  o.KampanyValaszt(2);
  EXPECT_EQ(o.Sorok, (std::vector<std::string>{"1", "2", "3", "3", "1", "1", "2"}));
  o.KampanyValaszt(7);  // not a campaign
  o.KampanyValaszt(-1);
  EXPECT_EQ(o.Sorok[6], "2");
}

TEST(OneSetup, CancelledSavedGameDialogStoresSix) {
  OneSetup o;
  o.Sorok = {"2", "1", "2", "2", "2", "2", "3"};
  o.MentettMegse();
  EXPECT_EQ(o.Sorok, (std::vector<std::string>{"2", "1", "2", "2", "2", "2", "6"}));
  EXPECT_EQ(o.Pozicio(), 6);
}

TEST(OneSetup, NetworkGameMakesHungaryPersonAndAustriaTheOtherComputer) {
  OneSetup o;
  o.Sorok = {"1", "2", "3", "1", "1", "1", "0"};
  o.Halozati();
  EXPECT_EQ(o.Sorok, (std::vector<std::string>{"2", "1", "3", "1", "1", "1", "0"}));
  const auto b = o.Beallitas(false, true);
  EXPECT_EQ(b.Jatekos1, 1);
  EXPECT_EQ(b.Jatekos2, 3);
}

TEST(OneSetup, OptionsHandedToTheCampaignStart) {
  struct Eset {
    std::vector<std::string> sorok;
    bool email, halozat;
    KampanyBeallitas vart;  // Tipus, Jatekos1, Jatekos2, Email, Felderites, Lengyel, Orosz, Nehezseg
  };
  const Eset esetek[] = {
      {{"2", "1", "2", "2", "2", "2", "6"}, false, false, {5, 1, 2, 0, 1, 1, 1, 2}},
      {{"1", "2", "3", "3", "1", "1", "4"}, false, false, {3, 2, 1, 0, 0, 0, 2, 3}},
      {{"1", "1", "1", "1", "3", "2", "1"}, true, false, {6, 2, 2, 1, 1, 2, 0, 1}},
      {{"2", "2", "2", "2", "2", "2", "0"}, false, false, {0, 1, 1, 0, 1, 1, 1, 2}},
      {{"2", "1", "2", "2", "2", "2", "2"}, false, true, {1, 1, 3, 0, 1, 1, 1, 2}},
      // Unreadable lines count as their defaults.
      {{"x", "", "9", "0", "4", "yes", "7"}, false, false, {5, 1, 2, 0, 1, 1, 1, 2}},
      {{}, false, false, {5, 1, 2, 0, 1, 1, 1, 2}},
  };
  for (const auto& e : esetek) {
    OneSetup o;
    o.Sorok = e.sorok;
    const auto b = o.Beallitas(e.email, e.halozat);
    const std::string nev = ::testing::PrintToString(e.sorok);
    EXPECT_EQ(b.Tipus, e.vart.Tipus) << nev;
    EXPECT_EQ(b.Jatekos1, e.vart.Jatekos1) << nev;
    EXPECT_EQ(b.Jatekos2, e.vart.Jatekos2) << nev;
    EXPECT_EQ(b.Email, e.vart.Email) << nev;
    EXPECT_EQ(b.Felderites, e.vart.Felderites) << nev;
    EXPECT_EQ(b.Lengyel, e.vart.Lengyel) << nev;
    EXPECT_EQ(b.Orosz, e.vart.Orosz) << nev;
    EXPECT_EQ(b.Nehezseg, e.vart.Nehezseg) << nev;
  }
}

TEST(OneSetup, PositionAndDescribedSide) {
  const std::pair<std::vector<std::string>, std::pair<int, int>> esetek[] = {
      {{"2", "1", "2", "2", "2", "2", "3"}, {3, 1}},
      {{"1", "2", "2", "2", "2", "2", "0"}, {0, 2}},
      {{"1", "1", "2", "2", "2", "2", "9"}, {6, 2}},
      {{"2", "1", "2", "2", "2", "2", "x"}, {6, 1}},
      {{"2"}, {6, 1}},
      {{}, {6, 1}},
  };
  for (const auto& [sorok, vart] : esetek) {
    OneSetup o;
    o.Sorok = sorok;
    EXPECT_EQ(o.Pozicio(), vart.first) << ::testing::PrintToString(sorok);
    EXPECT_EQ(o.LeiroOldal(), vart.second) << ::testing::PrintToString(sorok);
  }
}

// --- files ---

TEST(SettingsFiles, ReadersGiveDefaultsForDamagedFiles) {
  struct Eset {
    std::string setup, beallitas, onesetup;
    std::string setupVart;
    std::vector<std::string> onesetupVart;
  };
  const std::vector<std::string> alap = {"2", "1", "2", "2", "2", "2", "6"};
  const Eset esetek[] = {
      {"", "", "", "101004", alap},
      {"30", "1\r\n2", "1\r\n2", "301004", {"1", "2", "2", "2", "2", "2", "6"}},
      {std::string("\0\0\0\0\0\0", 6), std::string("\0\xff\r\r\n", 5), std::string("\xff\xfe\0", 3), "101004", alap},
      {"081202\r\n301208\r\n", "x", "3\n3\n3\n3\n3\n3\n3\n3\n", "081202", {"2", "1", "3", "3", "3", "2", "3"}},
      {"\r\n301208", "", "-1\n+2\n 3 \n\n2\n2\n06", "101004", {"2", "1", "3", "2", "2", "2", "6"}},
  };
  for (const auto& e : esetek) {
    Mappapar m;
    Ir(m.adat / "Data" / "setup.dat", e.setup);
    Ir(m.adat / "Data" / "beallitasok.dat", e.beallitas);
    Ir(m.adat / "Data" / "onesetup.dat", e.onesetup);
    EXPECT_EQ(SetupOlvas(m.f()).Szoveg(), e.setupVart) << e.setup;
    EXPECT_EQ(OneSetupOlvas(m.f()).Sorok, e.onesetupVart) << e.onesetup;
    const auto b = BeallitasOlvas(m.f());
    EXPECT_FALSE(b.Zene());
    EXPECT_EQ(b.KepKockaIdo(), 100);
    EXPECT_EQ(b.AnimacioKeses(8), 0);
  }
}

TEST(SettingsFiles, MissingFilesAreFileErrors) {
  Mappapar m;
  EXPECT_THROW(SetupOlvas(m.f()), FajlHiba);
  EXPECT_THROW(BeallitasOlvas(m.f()), FajlHiba);
  EXPECT_THROW(OneSetupOlvas(m.f()), FajlHiba);
}

TEST(SettingsFiles, UserCopyComesBeforeTheDataRoot) {
  Mappapar m;
  Ir(m.adat / "Data" / "setup.dat", "101004\r\n");
  Ir(m.felh / "data" / "SETUP.DAT", "301208\r\n");
  EXPECT_EQ(SetupOlvas(m.f()).Szoveg(), "301208");
}

TEST(SettingsFiles, WritersWriteTheUserFolderInCodePage1250) {
  Mappapar m;
  Ir(m.adat / "Data" / "beallitasok.dat", "shipped\r\n");
  SetupSzoveg s;
  s.Gorgetes = 20;
  SetupIr(m.f(), s);
  BeallitasIr(m.f(), Sorok({"Beállítás ô", "", "250"}));
  OneSetup o;
  o.Sorok = {"1", "x"};
  OneSetupIr(m.f(), o);

  EXPECT_EQ(Tartalom(m.felh / "Data" / "setup.dat"), "201004\r\n");
  EXPECT_EQ(Tartalom(m.felh / "Data" / "beallitasok.dat"), "Be\xe1ll\xedt\xe1s \xf4\r\n\r\n250\r\n");
  EXPECT_EQ(Tartalom(m.felh / "Data" / "onesetup.dat"), "1\r\n1\r\n2\r\n2\r\n2\r\n2\r\n6\r\n");
  EXPECT_EQ(Tartalom(m.adat / "Data" / "beallitasok.dat"), "shipped\r\n");  // the data root stays
  EXPECT_EQ(BeallitasOlvas(m.f()).Sor(0), "Beállítás ô");
}

// --- the settings screen's choices ---

TEST(BeallitasValasztas, OpensWithTheFilesChoicesAndNothingLit) {
  const auto v = BeallitasValasztas::Megnyit(SetupSzoveg::Olvas("201206"), Sorok({"", "", "", "", "", "", "", "", "", "", "",
                                                                                  "", "", "", "N", "", "I"}));
  EXPECT_EQ(v.setup.Szoveg(), "201206");
  EXPECT_FALSE(v.zene);
  EXPECT_TRUE(v.hangok);
  EXPECT_FALSE(v.vilagit);
}

TEST(BeallitasValasztas, OnlyANewChoiceLightsApply) {
  struct Eset {
    const char* nev;
    std::function<void(BeallitasValasztas&)> katt;
    bool vilagit;
    std::string setup;
  };
  const Eset esetek[] = {
      {"same scroll", [](auto& v) { v.Gorgetes(10); }, false, "101004"},
      {"other scroll", [](auto& v) { v.Gorgetes(30); }, true, "301004"},
      {"unknown scroll", [](auto& v) { v.Gorgetes(15); }, false, "101004"},
      {"same resolution", [](auto& v) { v.Felbontas(10); }, false, "101004"},
      {"other resolution", [](auto& v) { v.Felbontas(12); }, true, "101204"},
      {"unknown resolution", [](auto& v) { v.Felbontas(11); }, false, "101004"},
      {"same animation", [](auto& v) { v.Animacio(4); }, false, "101004"},
      {"other animation", [](auto& v) { v.Animacio(8); }, true, "101008"},
      {"unknown animation", [](auto& v) { v.Animacio(3); }, false, "101004"},
      {"music on again", [](auto& v) { v.Zene(true); }, false, "101004"},
      {"music off", [](auto& v) { v.Zene(false); }, true, "101004"},
      {"sounds on again", [](auto& v) { v.Hangok(true); }, false, "101004"},
      {"sounds off", [](auto& v) { v.Hangok(false); }, true, "101004"},
  };
  for (const auto& e : esetek) {
    BeallitasValasztas v;
    e.katt(v);
    EXPECT_EQ(v.vilagit, e.vilagit) << e.nev;
    EXPECT_EQ(v.setup.Szoveg(), e.setup) << e.nev;
  }
}

TEST(BeallitasValasztas, ApplyDoesNothingWhenNotLit) {
  Mappapar m;
  BeallitasValasztas v;
  auto b = Sorok({"a"});
  EXPECT_FALSE(v.Alkalmaz(m.f(), b));
  EXPECT_FALSE(fs::exists(m.felh / "Data"));
  EXPECT_EQ(b.Sorok, std::vector<std::string>{"a"});
}

TEST(BeallitasValasztas, ApplyWritesSetupAsOneLineAndLines14And16KeepingTheOthers) {
  Mappapar m;
  std::vector<std::string> eredeti;
  for (int i = 0; i <= 18; ++i) eredeti.push_back("line " + std::to_string(i));
  BeallitasSorok b{eredeti};
  BeallitasValasztas v;
  v.Gorgetes(30);
  v.Felbontas(12);
  v.Animacio(8);
  v.Zene(false);
  EXPECT_TRUE(v.Alkalmaz(m.f(), b));
  EXPECT_FALSE(v.vilagit);

  EXPECT_EQ(Tartalom(m.felh / "Data" / "setup.dat"), "301208\r\n");
  auto vart = eredeti;
  vart[14] = "N";
  vart[16] = "I";
  EXPECT_EQ(b.Sorok, vart);
  EXPECT_EQ(BeallitasOlvas(m.f()).Sorok, vart);
  EXPECT_EQ(SetupOlvas(m.f()).Szoveg(), "301208");
  // Nothing lit any more: a second apply writes nothing.
  fs::remove(m.felh / "Data" / "setup.dat");
  EXPECT_FALSE(v.Alkalmaz(m.f(), b));
  EXPECT_FALSE(fs::exists(m.felh / "Data" / "setup.dat"));
}

TEST(BeallitasValasztas, ApplyGrowsAShortSettingsList) {
  Mappapar m;
  auto b = Sorok({"0"});
  BeallitasValasztas v;
  v.Hangok(false);
  ASSERT_TRUE(v.Alkalmaz(m.f(), b));
  ASSERT_EQ(b.Sorok.size(), 17u);
  EXPECT_TRUE(b.Zene());
  EXPECT_FALSE(b.Hangok());
  EXPECT_EQ(b.Sor(0), "0");
}

TEST(Gorgetes, GameModeApplyStepsAreOneNotchFasterThanTheStartValue) {
  const std::pair<int, int> esetek[] = {{8, 10}, {10, 20}, {20, 30}, {30, 40}, {0, 20}, {99, 20}};
  for (const auto& [ertek, lepes] : esetek) EXPECT_EQ(JatekGorgetesLepes(ertek), lepes) << ertek;
  // "normal": 20 after applying in game mode, 10 read from setup.dat at game start.
  BeallitasValasztas v;
  v.Gorgetes(10);
  EXPECT_EQ(JatekGorgetesLepes(v.setup.Gorgetes), 20);
  EXPECT_EQ(SetupSzoveg::Olvas("101004").Gorgetes, 10);
}

// --- folders ---

class KornyezetValtozo {
 public:
  KornyezetValtozo(const char* nev, const char* ertek) : nev_(nev) {
    if (const char* r = std::getenv(nev)) regi_ = r;
    if (ertek) ::setenv(nev, ertek, 1);
    else ::unsetenv(nev);
  }
  ~KornyezetValtozo() {
    if (regi_) ::setenv(nev_, regi_->c_str(), 1);
    else ::unsetenv(nev_);
  }

 private:
  const char* nev_;
  std::optional<std::string> regi_;
};

TEST(Mappak, UserFolderFollowsXdgDataHomeOrHome) {
  KornyezetValtozo home("HOME", "/home/tester");
  struct Eset {
    const char* xdg;
    fs::path vart;
  };
  const Eset esetek[] = {
      {"/xdg/data", "/xdg/data/kelmoria"},
      {nullptr, "/home/tester/.local/share/kelmoria"},
      {"", "/home/tester/.local/share/kelmoria"},
      {"relative/data", "/home/tester/.local/share/kelmoria"},
  };
  for (const auto& e : esetek) {
    KornyezetValtozo xdg("XDG_DATA_HOME", e.xdg);
    const auto m = Mappak::Alap();
    EXPECT_EQ(m.Felhasznalo, e.vart) << (e.xdg ? e.xdg : "(unset)");
    EXPECT_TRUE(m.Adat.is_absolute());
    EXPECT_EQ(m.Feloldo().Felhasznalo(), e.vart);
  }
}

struct Elokeszites : ::testing::Test {
  Mappapar p;
  Mappak m{p.adat, p.felh / "kelmoria"};
  void SetUp() override {
    Ir(p.adat / "Data" / "setup.dat", "101004\n");
    Ir(p.adat / "Data" / "beallitasok.dat", "x\n\n250\n");
    Ir(p.adat / "Data" / "onesetup.dat", "2\n1\n2\n2\n2\n2\n6\n");
  }
};

TEST_F(Elokeszites, CreatesTheFoldersAndCopiesTheThreeFiles) {
  m.Elokeszit();
  EXPECT_TRUE(fs::is_directory(m.Felhasznalo / "save"));
  EXPECT_TRUE(fs::is_directory(m.Felhasznalo / "Data"));
  for (const char* f : {"setup.dat", "beallitasok.dat", "onesetup.dat"}) {
    EXPECT_EQ(Tartalom(m.Felhasznalo / "Data" / f), Tartalom(p.adat / "Data" / f)) << f;
  }
  m.Elokeszit();  // again: nothing changes, nothing fails
  EXPECT_EQ(Tartalom(m.Felhasznalo / "Data" / "setup.dat"), "101004\n");
}

TEST_F(Elokeszites, NeverOverwritesTheUsersCopies) {
  Ir(m.Felhasznalo / "data" / "SETUP.DAT", "301208\r\n");
  fs::create_directories(m.Felhasznalo / "Save");
  m.Elokeszit();
  EXPECT_EQ(Tartalom(m.Felhasznalo / "data" / "SETUP.DAT"), "301208\r\n");
  // The user's own spellings of the folders are kept, and the missing files join them.
  EXPECT_FALSE(fs::exists(m.Felhasznalo / "Data"));
  EXPECT_FALSE(fs::exists(m.Felhasznalo / "save"));
  EXPECT_EQ(Tartalom(m.Felhasznalo / "data" / "onesetup.dat"), "2\n1\n2\n2\n2\n2\n6\n");
  EXPECT_EQ(SetupOlvas(m.Feloldo()).Szoveg(), "301208");
}

TEST_F(Elokeszites, AMissingShippedFileIsAFileError) {
  fs::remove(p.adat / "Data" / "onesetup.dat");
  try {
    m.Elokeszit();
    FAIL() << "no error";
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajl(), "Data\\onesetup.dat");
  }
  // A user copy makes the shipped one unnecessary.
  Ir(m.Felhasznalo / "Data" / "onesetup.dat", "1\n");
  EXPECT_NO_THROW(m.Elokeszit());
}

TEST_F(Elokeszites, AUserFolderThatIsAFileIsAFileError) {
  Ir(m.Felhasznalo, "not a folder");
  EXPECT_THROW(m.Elokeszit(), FajlHiba);
}

}  // namespace
}  // namespace kel::ui
