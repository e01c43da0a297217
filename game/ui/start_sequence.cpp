/*
 * Builds the text of a campaign description and runs the two start paths of a game: a new campaign
 * from the setup screen's choices, or a saved game. Both paths reset the state to the campaign
 * base and call the progress callback once after each of their two steps, so a loading window
 * counts two steps either way.
 */
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace {

constexpr int kPalyaSzam = 1;

// Lets callers pass an empty callback when nothing counts the steps.
void Lep(const std::function<void()>& lepes) {
  if (lepes) lepes();
}

}  // namespace

std::string KampanyLeiras(const FajlFeloldo& f, int szovegKeszlet, int oldal, int tipus) {
  const std::string nev = "Data\\" + std::to_string(szovegKeszlet) + std::to_string(oldal) + std::to_string(tipus) + ".txt";
  // Out-of-range parts raise the same missing-file error as an absent file, named after the built
  // path; set 1, side 2, type 3 gives "Data\\123.txt".
  if (szovegKeszlet < 0 || szovegKeszlet > 9 || oldal < 1 || oldal > 2 || tipus < 0 || tipus > 6) {
    throw FajlHiba(FajlHiba::Fajta::Hianyzik, nev, "no such campaign description");
  }
  std::string ki;
  for (const auto& sor : SzovegOlvasNemUres(f, nev)) {
    // Lines are joined with no newline after the last one.
    if (!ki.empty()) ki += '\n';
    ki += sor;
  }
  return ki;
}

void KampanyInditas(Jatek& j, const OneSetup& o, bool email, const std::function<void()>& lepes) {
  const KampanyBeallitas b = o.Beallitas(email, false);
  // Without its file the campaign would silently stay an empty base state.
  const std::string fajl = KampanyFajlNev(kPalyaSzam, b.Tipus);
  if (!j.fajlok.Letezik(fajl)) throw FajlHiba(FajlHiba::Fajta::Hianyzik, fajl);
  NewCampaignBase(j, kPalyaSzam);
  Lep(lepes);
  StartCampaign(j, kPalyaSzam, b);
  Lep(lepes);
}

void MentettInditas(Jatek& j, const std::filesystem::path& mentes, const std::function<void()>& lepes) {
  // Read first: a file that cannot be read leaves the current state alone.
  auto adat = FajlBeolvas(mentes, mentes.string());
  NewCampaignBase(j, kPalyaSzam);
  Lep(lepes);
  LoadGameAdat(j, std::move(adat), mentes.string());
  Lep(lepes);
}

}  // namespace kel::ui
