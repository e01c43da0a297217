// The end of a campaign: the outcome, its picture and the closing text written for the
// viewing side, with three buttons: to the main menu, play on, the results.
#pragma once
#include "game/state/game.h"
#include "game/ui/screens/shell.h"

namespace kel::ui {

// What VegeAblak returns.
inline constexpr int kVegeKilepes = 0;    // the program is quitting
inline constexpr int kVegeFomenu = 1;     // "Fomenü": VegeFomenu(), then close the map screen
inline constexpr int kVegeFolytatas = 2;  // "Játék folytatása": play on

// Shows the end window for the outcome of the last campaign-end check (Kor.Eredmeny; the
// current totals when none fired). A missing picture or closing text is logged and a plain
// box or a note stands in: the window always shows. The results button opens EredmenyAblak
// and comes back; Escape plays on. The caller acts on the answer once the end-of-turn command has returned.
int VegeAblak(Kornyezet& k, Jatek& j);

// What "Fomenü" asks before the map screen closes: the settings file and save\autosave.sav.
// False (and the reason shown in a message) when either could not be written: leaving then
// would lose the campaign, so the caller stays on the map screen.
bool VegeFomenu(Kornyezet& k, Jatek& j);

}  // namespace kel::ui
