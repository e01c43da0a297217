#include "game/ui/screens/window_screen.h"

#include "game/ui/settings.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

void AblakKepernyo::Uzenet(const Mondat& sor) { ui::Uzenet(a_, Tr(sor)); }

void AblakKepernyo::Figyelmeztetes(const std::string& szoveg) { ui::Uzenet(a_, Tr(szoveg)); }

}  // namespace kel::ui
