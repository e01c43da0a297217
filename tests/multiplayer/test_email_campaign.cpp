// An e-mail campaign played to its end by two computers in one process, each side's orders
// planned by the computer opponent: the receiver's replay reaches the sender's state after
// every command, and the campaign ends as the same game played on one computer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/multiplayer/computer_orders.h"
#include "game/state/invariants.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"
#include "game/turn/turn_cycle.h"
#include "tests/multiplayer/email_fixture.h"

namespace kel {
namespace {

using teszt::Gep;

std::uint64_t Hash(const Gep& g) { return AllapotHash(g.j->k, true); }

// The same campaign on one computer: the orders carried out where they are given, the turn
// end too; the next turn starts from the start-of-turn save as in the e-mail game.
struct EgyGep {
  Gep g = teszt::UjGep("egy");
  EgyGep() { teszt::EmailKampany(g, kOsziHadjarat, "egy"); }
  void Kor() {
    teszt::GepiKorJatszik(g);
    KorVege(*g.j);
    g.j->k.NezoOldal = g.j->k.SorosOldal;
    g.j->k.NezoEllenfel = MasOldal(g.j->k.SorosOldal);
    g.m->KorKezdesMentesbol();
  }
};

TEST(EmailKampany, TheReplayFollowsTheSenderCommandByCommandToTheCampaignsEnd) {
  Gep a = teszt::UjGep("a"), b = teszt::UjGep("b");
  teszt::EmailKampany(a, kOsziHadjarat, "magyar jelszó");
  EgyGep egy;
  ASSERT_EQ(Hash(egy.g), Hash(a));
  Gep* kuldo = &a;
  Gep* fogado = &b;
  int korok = 0, parancsok = 0, lepesek = 0;
  while (korok < 200) {
    // The sender plays, noting the state after each of its commands.
    std::vector<std::uint64_t> utana;
    const std::uint64_t kezdet = Hash(*kuldo);
    kuldo->j->utasitasUtan = [&](int) { utana.push_back(Hash(*kuldo)); };
    teszt::GepiKorJatszik(*kuldo);
    kuldo->j->utasitasUtan = nullptr;
    ASSERT_TRUE(kuldo->m->Lezarva());
    const Rendelesek& sajat = kuldo->m->SajatRendelesek();
    ASSERT_EQ(sajat.rekordok.size(), utana.size()) << "turn " << korok;
    ASSERT_EQ(sajat.rekordok.back().u.Kod, kKorVege);
    const std::vector<std::uint8_t> level = kuldo->m->LevelAdat();
    // On one computer the same orders give the same state.
    egy.Kor();

    // The receiver starts from the sender's start of turn and replays, command by command.
    fogado->m->LevelBetolt(level, "PBEM_kor.sav", fogado == &a ? "magyar jelszó" : "osztrák");
    ASSERT_EQ(Hash(*fogado), kezdet) << "turn " << korok << ": the start of the turn";
    std::size_t n = 0;
    fogado->m->visszajatszasElott = [&](const Utasitas& u) {
      // The turn end is carried out only here: the sender's state is the one before it.
      if (u.Kod == kKorVege) {
        EXPECT_EQ(Hash(*fogado), utana.size() >= 2 ? utana[utana.size() - 2] : kezdet) << "turn " << korok << " before its end";
      }
    };
    fogado->m->visszajatszasUtan = [&](const Utasitas& u) {
      ASSERT_LT(n, utana.size());
      if (u.Kod != kKorVege) {
        EXPECT_EQ(Hash(*fogado), utana[n]) << "turn " << korok << ", command " << n << " code " << u.Kod;
        auto hibak = Konzisztencia(fogado->j->k);
        EXPECT_TRUE(hibak.empty()) << hibak.front();
      }
      ++n;
    };
    while (fogado->m->Folyik()) {
      ASSERT_FALSE(fogado->m->Lepes().empty());
      ++lepesek;
    }
    ASSERT_EQ(n, utana.size()) << "turn " << korok;
    if (::testing::Test::HasFailure()) return;
    parancsok += static_cast<int>(n);
    ++korok;
    // Both computers and the one-computer game are at the start of the next turn alike.
    ASSERT_EQ(Hash(*fogado), Hash(egy.g)) << "turn " << korok;
    if (fogado->j->k.Kor.Eredmeny != 0) break;
    std::swap(kuldo, fogado);
  }
  EXPECT_NE(fogado->j->k.Kor.Eredmeny, 0) << "the campaign did not end";
  EXPECT_EQ(fogado->j->k.Kor.Eredmeny, egy.g.j->k.Kor.Eredmeny);
  EXPECT_GT(korok, 10);
  // The computer gave orders, and the receiver watched some of them one key press each.
  EXPECT_GT(parancsok, 5 * korok);
  EXPECT_GT(lepesek, korok);
}

}  // namespace
}  // namespace kel
