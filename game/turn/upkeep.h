// The weekly upkeep: supply, readiness and morale of every regiment, standing orders,
// resupply, the campaign-end check and the new week's weather.
#pragma once
#include "game/state/game.h"

namespace kel {

// Entrenchments the whole map may hold.
inline constexpr int kMaxSanc = 100;
// Morale and zeal drift: zeal pulls morale when it differs by more than this factor.
inline constexpr long double kLelkesedesSzorzo = 1.15L;

void HetiKarbantartas(Jatek& j);
// Completes a corps' standing order (pending formation, entrenchment, fortress repair).
void ParancsTeljesit(Jatek& j, int oldal, int hadtest);
// The weekly resupply of both sides.
void Utanpotlas(Jatek& j);
// Entrenchments standing on the map.
int SancSzam(const KampanyAllapot& k);

}  // namespace kel
