// The error window of last resort: shown when the game cannot start, it needs no data file.
// The system's message box is tried first; where it fails (a bare X server without a window
// manager or a dialog helper) a plain SDL window draws the text with the built-in font and
// an OK button that a click, Enter or Escape closes.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kel::ui {

// Lines of at most `oszlop` characters: broken at spaces, a longer word cut, '\n' kept;
// other control characters count as spaces. Never empty.
std::vector<std::string> Tordel(std::string_view utf8, std::size_t oszlop);

// Where everything of the window goes, in window pixels.
struct UzenetKep {
  int nagyitas = 1;  // window pixels per font pixel
  int szel = 0, mag = 0;
  std::string cim;
  std::vector<std::string> sorok;
  SDL_Rect fejlec{};  // the band with the caption
  SDL_Point szoveg{};  // top left of the first line
  SDL_Rect gomb{};
};
// The layout of a text for a screen of the given size: as large as reads well, no wider or
// higher than the screen (lines that do not fit end in "...").
UzenetKep UzenetElrendez(const std::string& cim, const std::string& szoveg, int kepernyoSzel, int kepernyoMag);
// Draws the window onto a surface of its size.
void UzenetRajzol(SDL_Surface* s, const UzenetKep& k, bool lenyomva);
// Draws a line of text with the built-in font; returns its width in pixels.
int BeepitettSzoveg(SDL_Surface* s, std::string_view utf8, int x, int y, int nagyitas, SDL_Color szin);

// One event of the window: true when it closes the window (Enter, Escape, space, a click on
// the button, closing the window); `lenyomva` follows the button held down.
bool UzenetEsemeny(const UzenetKep& k, const SDL_Event& e, bool& lenyomva);
// The plain window: waits until it is closed; false when no window could be opened.
bool EgyszeruUzenet(const std::string& cim, const std::string& szoveg);
// The system's message box, or the plain window when the system cannot show one.
// SDL's video must be initialised.
void HibaAblak(const std::string& cim, const std::string& szoveg);

}  // namespace kel::ui
