// The message window of a running campaign: one text over pictures\uzenet.bmp and its
// button; Enter and Escape close it too.
#pragma once
#include <string>

#include "game/ui/screens/shell.h"

namespace kel::ui {

void UzenetAblak(Kornyezet& k, const std::string& szoveg);

}  // namespace kel::ui
