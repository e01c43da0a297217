#include <gtest/gtest.h>

#include <fstream>

#include "game/campaign/campaign_start.h"
#include "game/state/save_game.h"
#include "game/ui/settings.h"
#include "tests/state/save_fixture.h"

namespace kel::ui {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Jatek> UjJatek(const fs::path& felhasznalo = {}) {
  return Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, felhasznalo));
}

OneSetup Valasztas(std::vector<std::string> sorok) {
  OneSetup o;
  o.Sorok = std::move(sorok);
  return o;
}

int HadtestSzam(const KampanyAllapot& k) { return k.Oldal[1].HadtestSzam + k.Oldal[2].HadtestSzam; }

TEST(KampanyInditas, EveryCampaignOfTheListStartsFilled) {
  struct Eset {
    int pozicio, tipus;
    Datum kezdo;
  };
  const Eset esetek[] = {
      {0, 0, {1848, 12, 1}}, {1, 6, {1848, 12, 1}}, {2, 1, {1848, 9, 1}}, {3, 2, {1848, 12, 1}},
      {4, 3, {1849, 3, 1}},  {5, 4, {1849, 6, 1}},  {6, 5, {1848, 9, 1}},
  };
  for (const auto& e : esetek) {
    auto j = UjJatek();
    OneSetup o;
    o.KampanyValaszt(e.pozicio);
    int lepesek = 0;
    KampanyInditas(*j, o, false, [&] { ++lepesek; });
    const KampanyAllapot& k = j->k;
    EXPECT_EQ(lepesek, 2) << e.pozicio;
    EXPECT_EQ(k.HadjaratTipus, e.tipus) << e.pozicio;
    EXPECT_EQ(k.Most.Ev, e.kezdo.Ev) << e.pozicio;
    EXPECT_EQ(k.Most.Honap, e.kezdo.Honap) << e.pozicio;
    EXPECT_EQ(k.KezdoDatum, e.kezdo) << e.pozicio;
    EXPECT_EQ(k.Oldal[1].JatekosTipus, kEmberJatekos) << e.pozicio;
    EXPECT_EQ(k.Oldal[2].JatekosTipus, kGepiJatekos) << e.pozicio;
    EXPECT_EQ(k.Nehezseg, 2) << e.pozicio;
    EXPECT_GT(k.Oldal[1].HadtestSzam, 0) << e.pozicio;
    EXPECT_GT(k.Oldal[2].HadtestSzam, 0) << e.pozicio;
  }
}

TEST(KampanyInditas, TheScreensOptionsReachTheCampaign) {
  struct Eset {
    std::vector<std::string> sorok;
    bool email;
    int jatekos1, jatekos2, nehezseg, orosz, lengyel, felderites, email_, nezo;
  };
  const Eset esetek[] = {
      {{"1", "2", "3", "3", "1", "1", "4"}, false, 2, 1, 3, 2, 0, 0, 0, 2},
      {{"2", "1", "1", "1", "3", "2", "5"}, false, 1, 2, 1, 0, 2, 1, 0, 1},
      {{"1", "1", "2", "2", "2", "2", "6"}, false, 2, 2, 2, 1, 1, 1, 0, 2},
      // An e-mail game is played by persons on both sides.
      {{"2", "1", "2", "2", "2", "2", "2"}, true, 1, 1, 2, 1, 1, 1, 1, 1},
  };
  for (const auto& e : esetek) {
    auto j = UjJatek();
    KampanyInditas(*j, Valasztas(e.sorok), e.email, {});
    const KampanyAllapot& k = j->k;
    const auto nev = ::testing::PrintToString(e.sorok);
    EXPECT_EQ(k.Oldal[1].JatekosTipus, e.jatekos1) << nev;
    EXPECT_EQ(k.Oldal[2].JatekosTipus, e.jatekos2) << nev;
    EXPECT_EQ(k.Nehezseg, e.nehezseg) << nev;
    EXPECT_EQ(k.OroszBeavatkozas, e.orosz) << nev;
    EXPECT_EQ(k.LengyelBeavatkozas, e.lengyel) << nev;
    EXPECT_EQ(k.Felderites, e.felderites) << nev;
    EXPECT_EQ(k.EmailJatek, e.email_) << nev;
    EXPECT_EQ(k.NezoOldal, e.nezo) << nev;
    EXPECT_EQ(k.HadjaratTipus, OneSetup::Tipus(std::stoi(e.sorok[6]))) << nev;
    EXPECT_GT(HadtestSzam(k), 0) << nev;
  }
}

TEST(KampanyInditas, AMissingCampaignFileIsAFileErrorNotAnEmptyCampaign) {
  proba::Mappa m("ui_start");
  fs::copy(fs::path(KEL_TEST_DATA_ROOT) / "Data", m.Ut() / "Data");
  fs::remove(m.Ut() / "Data" / "kampany13.dat");
  auto j = Jatek::Uj(FajlFeloldo(m.Ut(), {}));
  int lepesek = 0;
  try {
    KampanyInditas(*j, Valasztas({"2", "1", "2", "2", "2", "2", "4"}), false, [&] { ++lepesek; });
    FAIL() << "no error";
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajl(), KampanyFajlNev(1, 3));
  }
  EXPECT_EQ(lepesek, 0);
  // The other campaigns still start.
  EXPECT_NO_THROW(KampanyInditas(*j, Valasztas({"2", "1", "2", "2", "2", "2", "3"}), false, {}));
  EXPECT_GT(HadtestSzam(j->k), 0);
}

TEST(MentettInditas, ASavedGameLoadsBackToTheSameState) {
  proba::Mappa m("ui_saved");
  auto a = UjJatek(m.Ut());
  KampanyInditas(*a, Valasztas({"1", "2", "3", "3", "1", "1", "1"}), false, {});
  const fs::path mentes = m.Ut() / "mine.sav";
  SaveGameUtvonal(*a, mentes);

  // A second game that has played another campaign before.
  auto b = UjJatek(m.Ut());
  KampanyInditas(*b, OneSetup{}, false, {});
  int lepesek = 0;
  MentettInditas(*b, mentes, [&] { ++lepesek; });
  EXPECT_EQ(lepesek, 2);
  EXPECT_EQ(MentesAdat(b->k), MentesAdat(a->k));
  EXPECT_EQ(b->k.HadjaratTipus, 6);
  EXPECT_EQ(b->k.Oldal[1].JatekosTipus, kGepiJatekos);
  EXPECT_EQ(b->k.Oldal[2].JatekosTipus, kEmberJatekos);
  EXPECT_EQ(b->k.Nehezseg, 3);
}

TEST(MentettInditas, MissingOrDamagedSavesAreFileErrors) {
  proba::Mappa m("ui_saved_bad");
  auto a = UjJatek();
  KampanyInditas(*a, OneSetup{}, false, {});
  SaveGameUtvonal(*a, m.Ut() / "good.sav");
  std::ifstream in(m.Ut() / "good.sav", std::ios::binary);
  const std::string jo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::pair<const char*, std::string> esetek[] = {
      {"empty", ""},
      {"truncated", jo.substr(0, jo.size() / 2)},
      {"one byte", "x"},
      {"flipped", [&] { auto s = jo; s[s.size() / 3] ^= 0x5a; return s; }()},
      {"text", "not a saved game at all\r\n"},
  };
  for (const auto& [nev, tartalom] : esetek) {
    const fs::path p = m.Ut() / (std::string(nev) + ".sav");
    std::ofstream(p, std::ios::binary) << tartalom;
    auto j = UjJatek();
    EXPECT_THROW(MentettInditas(*j, p, {}), FajlHiba) << nev;
  }
  auto j = UjJatek();
  int lepesek = 0;
  EXPECT_THROW(MentettInditas(*j, m.Ut() / "none.sav", [&] { ++lepesek; }), FajlHiba);
  EXPECT_EQ(lepesek, 0);
}

TEST(KampanyLeiras, JoinsTheLinesOfTheSidesDescription) {
  proba::Mappa m("ui_desc");
  fs::create_directories(m.Ut() / "Data");
  std::ofstream(m.Ut() / "Data" / "215.txt", std::ios::binary) << "Els\xf4 sor\r\n\r\nharmadik \xe1\r\n";
  std::ofstream(m.Ut() / "Data" / "326.txt", std::ios::binary) << "egy\nketto";
  const FajlFeloldo f(m.Ut(), {});
  EXPECT_EQ(KampanyLeiras(f, 2, 1, 5), "Elsô sor\n\nharmadik á");
  EXPECT_EQ(KampanyLeiras(f, 3, 2, 6), "egy\nketto");
  EXPECT_THROW(KampanyLeiras(f, 2, 2, 5), FajlHiba);   // missing
  EXPECT_THROW(KampanyLeiras(f, 2, 0, 5), FajlHiba);   // no such side
  EXPECT_THROW(KampanyLeiras(f, 2, 1, 7), FajlHiba);   // no such campaign
  EXPECT_THROW(KampanyLeiras(f, 2, 1, -1), FajlHiba);
}

TEST(KampanyLeiras, TheShippedDescriptionsExistForBothSidesAndEveryCampaign) {
  const FajlFeloldo f(KEL_TEST_DATA_ROOT, {});
  for (int s = 1; s <= 2; ++s) {
    for (int t = 0; t <= 6; ++t) {
      const auto leiras = KampanyLeiras(f, 2, s, t);
      EXPECT_FALSE(leiras.empty()) << s << t;
      EXPECT_EQ(leiras.find('\r'), std::string::npos) << s << t;
    }
  }
}

TEST(ShippedSettings, TheDefaultFilesReadAsIntended) {
  const FajlFeloldo f(KEL_TEST_DATA_ROOT, {});
  EXPECT_EQ(SetupOlvas(f).Szoveg(), "101004");
  const auto b = BeallitasOlvas(f);
  EXPECT_EQ(b.AnimacioKeses(2), 250);
  EXPECT_EQ(b.AnimacioKeses(4), 120);
  EXPECT_EQ(b.AnimacioKeses(6), 60);
  EXPECT_EQ(b.AnimacioKeses(8), 20);
  EXPECT_EQ(b.KepKockaIdo(), 20);
  EXPECT_EQ(b.CsataKeses(), 100);
  EXPECT_TRUE(b.Zene());
  EXPECT_TRUE(b.Hangok());
  EXPECT_EQ(OneSetupOlvas(f).Sorok, OneSetup{}.Sorok);
  EXPECT_EQ(SzovegSorok(f.Beolvas("Data\\onesetup.dat")), OneSetup{}.Sorok);  // no line needed a default
}

}  // namespace
}  // namespace kel::ui
