// Starting a campaign: its file read onto the base state, then the start rules.
#pragma once
#include <optional>
#include <string>

#include "game/state/game.h"

namespace kel {

struct KampanyBeallitas {
  int Tipus = kTeljesHadjarat;  // HadjaratFajta
  int Jatekos1 = kEmberJatekos;  // JatekosFajta of Hungary
  int Jatekos2 = kGepiJatekos;   // JatekosFajta of Austria
  int Email = 0;
  int Felderites = 1;
  int Lengyel = 1;        // Polish intervention 0..2
  int Orosz = 1;          // Russian intervention 0..2
  int Nehezseg = 2;
};

// "data\kampany<N><T>.dat"
std::string KampanyFajlNev(int n, int tipus);
// Applies a campaign file and the start rules to the base state of NewCampaignBase. The base
// state's seed stands: the file's random position is not the new game's.
void StartCampaign(Jatek& j, int n, const KampanyBeallitas& b);
// The start of a new month: week 1 and fair weather, movement costs to match.
void UjHonap(KampanyAllapot& k, int honap);

}  // namespace kel
