// Victory points, the campaign-end check and the figures of the results screen.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

// Thresholds of the outcome table; 1.15 and 0.87 compare as 80-bit constants.
inline constexpr long double kMagyarGyozelem = 1.15L;
inline constexpr long double kDontetlen = 0.87L;

struct Vegeredmeny {
  int Sor = 0;            // 1 total Hungarian victory .. 5 total Austrian victory
  std::string Felirat;    // the outcome text
  std::string Kep;        // "pictures\\gy1.bmp"
  std::string SzovegFajl; // "data\\gy<S><V><row>.txt"
};

// OsszPont = battle victory points + city points, both sides.
void OsszPontSzamol(KampanyAllapot& k);
// The outcome row for the two totals (ratio p1 / (p2 + 1)).
int EredmenySor(int pont1, int pont2);
Vegeredmeny EredmenyLeiras(const KampanyAllapot& k, int sor);
// Whether the campaign ends this week: end date, 1850-1-1, or a side without city points.
bool KampanyVegeFeltetel(const KampanyAllapot& k);
// The campaign-end check of the weekly upkeep and of command 18. When the campaign has
// ended, the end window is requested (outcome text and closing text as the message) and
// the outcome row is kept in Kor.Eredmeny; returns the row, 0 while the campaign goes on.
// A missing, damaged or empty closing text closes the map screen (Kor.FoKepernyoZarva).
int KampanyVegeVizsgalat(Jatek& j);

// The results screen: OsszPont recomputed, then each figure of both sides under its caption,
// in the order the screen shows them, grouped under the three headings of kEredmenyCsoportok.
struct EredmenyErtek {
  int Csoport = 0;      // index into kEredmenyCsoportok
  std::string Felirat;  // the caption beside the figures ("Engagements won")
  int Ertek1 = 0;       // side 1
  int Ertek2 = 0;       // side 2
};
inline constexpr std::array<const char*, 3> kEredmenyCsoportok = {"Harcok", "Gyôzelmi pontok", "Veszteségek"};
std::vector<EredmenyErtek> EredmenyMutat(Jatek& j);

}  // namespace kel
