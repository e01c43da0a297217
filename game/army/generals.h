// Generals: generated generals and substitute portraits.
#pragma once
#include <array>

#include "game/state/game.h"

namespace kel {

// Creates a generated general of the class's group; returns its index, 0 when the table is full.
int UjTabornok(Jatek& j, int oldal, int osztaly, bool ertesit);
// Substitute portraits of class group 1..3: kHelyettesPortreElso[g] onwards, kHelyettesPortreDb[g]
// of them (a general without a picture of his own shows one of his group's).
inline constexpr std::array<int, 4> kHelyettesPortreElso = {0, 100, 100, 200};
inline constexpr std::array<int, 4> kHelyettesPortreDb = {0, 7, 5, 3};
// The substitute portrait of general `index` of the group; 0 for no group.
int HelyettesPortre(const KampanyAllapot& k, int index, int csoport);
// The portrait file of a side's portrait number: Tabornok\<side><number>.bmp, or the small one
// for lists, Tabornok\<side><number>K.bmp.
std::string PortreFajl(int oldal, int szam, bool kicsi);
// A named general's biography: tabornok\er<text set><side><general>.txt.
std::string EletrajzFajl(const KampanyAllapot& k, int oldal, int tabornok);
// General t of a side, or nullptr when the index names none.
const Tabornok* TabornokHa(const KampanyAllapot& k, int oldal, int t);
// His family name, as messages name him; "" when the index names none.
std::string Csaladnev(const KampanyAllapot& k, int oldal, int t);
// "Family Given (ability)" for side 1, "Given Family (ability)" for side 2.
Mondat TabornokNevMondat(const KampanyAllapot& k, int oldal, int tabornok);

}  // namespace kel
