// Two computers of an e-mail game in one process: each a game context with its own user folder
// and e-mail session.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/campaign/campaign_start.h"
#include "game/multiplayer/email_game.h"

namespace kel::teszt {

struct Gep {
  std::filesystem::path felhasznalo;
  std::unique_ptr<Jatek> j;
  std::unique_ptr<EmailMenet> m;
};

// A computer with an empty user folder (its save folder made) under the test's temporary folder.
Gep UjGep(const std::string& nev);
// Starts an e-mail campaign of the type on the computer as side 1, at a fixed random position.
void EmailKampany(Gep& g, int tipus, const std::string& jelszo);
// The side to move plays its turn with the computer opponent's orders and ends it.
void GepiKorJatszik(Gep& g);
// The file's bytes.
std::vector<std::uint8_t> Bajtok(const std::filesystem::path& p);

}  // namespace kel::teszt
