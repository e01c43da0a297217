// The campaign layer wires the game context to the layers above the rules: the lower layers
// reach the computer opponent and the e-mail order file only through it.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/campaign/load_game.h"
#include "game/opponent/opponent.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

std::unique_ptr<Jatek> Kampany(const KampanyBeallitas& b, EmailRendelesek* email = nullptr,
                               const std::filesystem::path& felhasznalo = {}) {
  auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, felhasznalo));
  NewCampaignBase(*j);
  j->k.VeletlenMutato = 4711;
  j->k.VeletlenLepes = 3;
  j->email = email;
  StartCampaign(*j, 1, b);
  return j;
}

// Passes every call on to the computer opponent and counts them.
class SzamloEllenfel : public GepiEllenfel {
 public:
  int ujHadtest = 0, erod = 0;
  void ErositesKonyveles(Jatek& j, int oldal, int e) override { SzamitogepEllenfel().ErositesKonyveles(j, oldal, e); }
  void UjHadtest(Jatek& j, int oldal, int h) override {
    ++ujHadtest;
    SzamitogepEllenfel().UjHadtest(j, oldal, h);
  }
  void ErodElfoglalva(Jatek& j, int v, int oldal, int h) override {
    ++erod;
    SzamitogepEllenfel().ErodElfoglalva(j, v, oldal, h);
  }
};

TEST(JatekKapcsolatok, ABareContextHasTheIdleOpponentAndACampaignBaseTheComputer) {
  auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, ""));
  EXPECT_EQ(j->gepi, &j->nincsGepi);
  NewCampaignBase(*j);
  EXPECT_EQ(j->gepi, &SzamitogepEllenfel());
}

TEST(JatekKapcsolatok, TheRulesReachTheComputerOpponentThroughTheContextAlone) {
  KampanyBeallitas b;
  b.Tipus = 5;
  b.Jatekos1 = b.Jatekos2 = 2;
  auto egyenes = Kampany(b);
  auto figyelt = Kampany(b);
  SzamloEllenfel szamlalo;
  figyelt->gepi = &szamlalo;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(GepiLep(*egyenes));
    ASSERT_TRUE(GepiLep(*figyelt));
  }
  // The reinforcements' new corps call out through it...
  EXPECT_GT(szamlalo.ujHadtest, 0);
  // ...and passing the calls on changes nothing.
  EXPECT_EQ(AllapotHash(egyenes->k, false), AllapotHash(figyelt->k, false));
}

class NaploRendelesek : public EmailRendelesek {
 public:
  int uj = 0, megnyit = 0, sajatVege = 0;
  std::vector<std::int32_t> kapott;
  void UjRendelesFajl(Jatek&) override { ++uj; }
  void Megnyit(Jatek&, std::vector<std::int32_t> r) override {
    ++megnyit;
    kapott = std::move(r);
  }
  void SajatKorVege(Jatek&) override { ++sajatVege; }
};

TEST(JatekKapcsolatok, AnEmailGameOpensItsOrderFilesThroughTheContext) {
  const auto felhasznalo = std::filesystem::path(::testing::TempDir()) / "kel_links_email";
  std::filesystem::remove_all(felhasznalo);
  std::filesystem::create_directories(felhasznalo / "save");
  KampanyBeallitas b;
  b.Tipus = 1;
  b.Jatekos1 = b.Jatekos2 = 1;
  b.Email = 1;
  NaploRendelesek naplo;
  auto j = Kampany(b, &naplo, felhasznalo);
  EXPECT_EQ(naplo.uj, 1);  // the first turn's order file
  // The local side's turn end only completes its orders...
  UtasitasVegrehajt(*j, {kKorVege, 0, 0, j->k.SorosOldal, 0, 0});
  EXPECT_EQ(naplo.sajatVege, 1);
  EXPECT_EQ(naplo.uj, 1);
  EXPECT_EQ(j->k.SorosOldal, 1);
  // ...the other computer, replaying it, carries it out and starts the next side's orders.
  j->k.NezoOldal = 2;
  j->k.NezoEllenfel = 1;
  UtasitasVegrehajt(*j, {kKorVege, 0, 0, j->k.SorosOldal, 0, 0});
  EXPECT_EQ(naplo.uj, 2);
  EXPECT_EQ(j->k.SorosOldal, 2);
  EXPECT_TRUE(std::filesystem::exists(felhasznalo / "save" / "PBEM.sav"));
  EXPECT_EQ(naplo.megnyit, 0);

  // The values after the passwords are the orders, handed over as read.
  std::vector<std::uint8_t> adat = MentesAdat(j->k);
  for (std::uint8_t x : {7, 0, 0, 0, 255, 255, 255, 255}) adat.push_back(x);
  auto betoltott = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, felhasznalo));
  NewCampaignBase(*betoltott);
  betoltott->email = &naplo;
  LoadGameAdat(*betoltott, adat, "save\\links.sav");
  EXPECT_EQ(naplo.megnyit, 1);
  EXPECT_EQ(naplo.kapott, (std::vector<std::int32_t>{7, -1}));
  std::filesystem::remove_all(felhasznalo);
}

}  // namespace
}  // namespace kel
