// Fortresses changing hands: the capture after a won storm, or when nobody defends it any more.
#pragma once
#include <vector>

#include "game/state/game.h"

namespace kel {

// The colour of the siege lines of the message log.
constexpr int kSzinOstrom = 0x99FFFF;

// Whether the hex holds a fortress of the side's enemy.
bool EllensegesErod(const KampanyAllapot& k, int s, Hex p);
// Whether the hex holds a fortress of the side's enemy that no regiment of the enemy holds:
// its garrison is gone (or is an empty shell). The first corps of the side that enters or
// storms it takes it.
bool ErodOrizetlen(const KampanyAllapot& k, int s, Hex p);
// Corps c of side a takes the fortress in p: a new garrison of the captured fortress guns,
// the city, its points and zeal change hands, the old garrison goes.
void ErodBevetel(Jatek& j, int a, int c, Hex p);
// The batteries captured fortress guns make: eight guns each, the last one partial.
std::vector<int> ErodUtegSzazalekok(int n);
// A captured battery's morale, experience, readiness and supply, in that order: its type's
// values, each moved by up to 20 either way.
void ZsakmanyUtegErtekek(KampanyAllapot& k, const EzredAlap& t, Ezred& e);

}  // namespace kel
