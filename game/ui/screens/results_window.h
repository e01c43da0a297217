// The results screen: the totals recomputed, then both sides' battles, victory points and
// losses under their captions. Its button or Escape closes it.
#pragma once
#include "game/state/game.h"
#include "game/ui/screens/shell.h"

namespace kel::ui {

void EredmenyAblak(Kornyezet& k, Jatek& j);

}  // namespace kel::ui
