// Regiments: creation, derived values, names.
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

// Stores a regiment built from a template; index 0 appends. Returns the index.
int UjEzred(Jatek& j, int oldal, int index, const Ezred& sablon);
void EzredFrissit(Jatek& j, int oldal, int ezred);
// "12. magyar huszár": serial, class name, type name; cut to 35 characters.
std::string EzredNev(const KampanyAllapot& k, int oldal, int ezred);
// The name as a parameter of a displayed line: class and type translated on their own.
Mondat EzredNevMondat(const KampanyAllapot& k, int oldal, int ezred);

}  // namespace kel
