// What comes before a battle: the corps that may join the attack, the chance dialog with the
// battle speed, and the sequence of orders that runs them for the player's attack or storm.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/command.h"
#include "game/state/game.h"
#include "game/ui/screens/framed_window.h"
#include "game/ui/screens/shell.h"

namespace kel::ui {

// Gives an order through the dispatcher; false when it was refused (and shown).
using ParancsKuldo = std::function<bool(const Utasitas&)>;

// The word the chance dialog shows for a chance 0..99.
const char* EselySzo(int esely);

// The battle speeds of the chance dialog: caption, the settings' line 12 text, the pause in ms.
struct CsataSebesseg {
  const char* felirat;
  const char* kod;
  int ms;
};
inline constexpr CsataSebesseg kCsataSebessegek[4] = {
    {"Nagyon gyors", "4", 0}, {"Gyors", "1", 100}, {"Közepes", "2", 400}, {"Lassú", "3", 800}};
inline constexpr int kCsataSebessegSor = 12;
// The speed line 12 holds, as an index of kCsataSebessegek; an unknown value is "Gyors".
int CsataSebessegIndex(const BeallitasSorok& b);

// The chance dialog: "Victory chance:" with its word ("?" when `esely` is below 0, the network
// game's answer), the four speeds, "Csata!" (Enter) and "Mégse" (Escape). A speed chosen is
// written to line 12 of the settings at once. True for "Csata!".
bool EselyAblak(Kornyezet& k, int esely);

// The participants window over the supporting corps chosen for the attack: a row per used
// entry, each with a marker the player thickens to keep the corps in the attack. Confirming
// (its button, Enter or Escape) drops every entry whose marker stayed thin with order 26.
// Shown only when an entry is used; returns whether it was shown.
bool ResztvevoAblak(Kornyezet& k, const Jatek& j, int s, int c, const ParancsKuldo& parancs);

// The player's attack of corps c of side s on hex `cel`, or the storm of the fortress in its
// own hex: the chance test for the attack's cost, the supporting corps (order 25 and the
// participants window), the chance test of the gathered attack (order 24, or 29 in a network
// game), the chance dialog and, on "Csata!", order 1 or 3. The battle kind of a storm lives
// only inside the orders that carry it, so a cancelled storm leaves none behind.
enum class TamadasEredmeny { NemLehetseges, Megse, Megtortent };
TamadasEredmeny TamadasMenet(Kornyezet& k, Jatek& j, int s, int c, Hex cel, bool roham, const ParancsKuldo& parancs);

}  // namespace kel::ui
