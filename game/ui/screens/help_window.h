// The keys and mouse actions of the map screen, in a window; any key or its button closes it.
#pragma once
#include "game/ui/screens/shell.h"

namespace kel::ui {

void SugoAblak(Kornyezet& k);

}  // namespace kel::ui
