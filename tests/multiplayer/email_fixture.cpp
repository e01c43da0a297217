/*
 * Sets up the e-mail tests' computers. Each gets a fresh user folder, a new campaign base and an
 * e-mail session bound to its game. It can then start a campaign at a fixed random position and
 * play a turn with the computer opponent's orders.
 */
#include "tests/multiplayer/email_fixture.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "game/campaign/campaign_base.h"
#include "game/multiplayer/computer_orders.h"
#include "game/turn/commands.h"

namespace kel::teszt {

Gep UjGep(const std::string& nev) {
  Gep g;
  // ctest runs the cases of one file side by side: each process has folders of its own.
  g.felhasznalo = std::filesystem::path(::testing::TempDir()) / ("kel_email_" + nev + "_" + std::to_string(::getpid()));
  // The folder is emptied first, so files left under the same name do not leak into the case.
  std::filesystem::remove_all(g.felhasznalo);
  std::filesystem::create_directories(g.felhasznalo / "save");
  g.j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, g.felhasznalo));
  NewCampaignBase(*g.j);
  g.m = std::make_unique<EmailMenet>(*g.j);
  return g;
}

void EmailKampany(Gep& g, int tipus, const std::string& jelszo) {
  // Every computer starts from this same random position, so their state hashes can be compared.
  g.j->k.VeletlenMutato = 4711;
  g.j->k.VeletlenLepes = 3;
  KampanyBeallitas b;
  b.Tipus = tipus;
  b.Jatekos1 = b.Jatekos2 = kEmberJatekos;
  b.Email = 1;
  StartCampaign(*g.j, 1, b);
  // The session starts only after StartCampaign has set up the campaign it records.
  g.m->KampanyKezdes(jelszo);
}

void GepiKorJatszik(Gep& g) {
  TervVegrehajt(*g.j, GepiTerv(*g.j));
  // The turn end is given for whichever side is to move.
  UtasitasVegrehajt(*g.j, {kKorVege, 0, 0, g.j->k.SorosOldal, 0, 0});
}

std::vector<std::uint8_t> Bajtok(const std::filesystem::path& p) { return FajlBeolvas(p, p.string()); }

}  // namespace kel::teszt
