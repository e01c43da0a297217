#include <gtest/gtest.h>

#include "game/opponent/opponent.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

// A shipped campaign with both sides played by the computer.
std::unique_ptr<Jatek> Kampany(int tipus, int mutato, int lepes, int nehezseg = 2) {
  auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, ""));
  NewCampaignBase(*j);
  j->k.VeletlenMutato = mutato;
  j->k.VeletlenLepes = lepes;
  KampanyBeallitas b;
  b.Tipus = tipus;
  b.Jatekos1 = b.Jatekos2 = 2;
  b.Nehezseg = nehezseg;
  StartCampaign(*j, 1, b);
  return j;
}

void Hetek(Jatek& j, int hetek) {
  for (int i = 0; i < 2 * hetek && j.k.Kor.Eredmeny == 0; ++i) ASSERT_TRUE(GepiLep(j));
}

TEST(ComputerCampaigns, TheSameSeedGivesTheSameWarAndAnotherSeedAnother) {
  auto a = Kampany(1, 4711, 3);
  auto b = Kampany(1, 4711, 3);
  auto c = Kampany(1, 12, 5);
  Hetek(*a, 6);
  Hetek(*b, 6);
  Hetek(*c, 6);
  EXPECT_EQ(AllapotHash(a->k, false), AllapotHash(b->k, false));
  EXPECT_NE(AllapotHash(a->k, false), AllapotHash(c->k, false));
}

// Every campaign at every difficulty for some weeks, the invariant checker after every
// command the two computers give.
TEST(ComputerCampaigns, EveryCampaignStaysConsistentAfterEveryCommand) {
  for (int t = 0; t <= 6; ++t) {
    auto j = Kampany(t, 100 + 37 * t, 1 + t, 1 + t % 3);
    long parancs = 0;
    j->utasitasUtan = [&](int kod) {
      ++parancs;
      auto hibak = Konzisztencia(j->k);
      ASSERT_TRUE(hibak.empty()) << "campaign " << t << ", command " << parancs << " (code " << kod << "): " << hibak.front();
    };
    Hetek(*j, 10);
    EXPECT_GT(parancs, 40) << t;  // the computers did more than end their turns
  }
}

// A computer side that a load hands back keeps playing: targets whose column the save
// shortened are restored from their cities.
TEST(ComputerCampaigns, AGameSavedAndLoadedPlaysOn) {
  auto j = Kampany(5, 999, 7);
  Hetek(*j, 4);
  auto adat = MentesAdat(j->k);
  auto m = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, ""));
  NewCampaignBase(*m);
  LoadGameAdat(*m, adat, "teszt.sav");
  long parancs = 0;
  m->utasitasUtan = [&](int) {
    ++parancs;
    auto hibak = Konzisztencia(m->k);
    ASSERT_TRUE(hibak.empty()) << hibak.front();
  };
  Hetek(*m, 4);
  EXPECT_GT(parancs, 8);
}

}  // namespace
}  // namespace kel
