// What every screen of the game window shares for the whole run.
#pragma once
#include <memory>

#include "game/ui/settings.h"
#include "game/ui/toolkit/picture_archive.h"
#include "game/ui/toolkit/form.h"
#include "game/audio/wave_player.h"
#include "game/ui/toolkit/window.h"

namespace kel::ui {

struct Kornyezet {
  Ablak& ablak;
  FajlFeloldo fajlok;
  Hangszoro& hang;
  SetupSzoveg setup;           // the first line of Data\setup.dat
  BeallitasSorok beallitasok;  // Data\beallitasok.dat, kept for the whole run
  int szovegKeszlet = 2;
  int palyaSzam = 1;
  // The picture archive, read once for the whole run by the first screen that needs it.
  std::shared_ptr<const KepArchivum> grafika;
  bool grafikaOlvasva = false;
};

// The picture archive of the run; nullptr (logged once) when it is missing or damaged, and the
// screens draw markers in place of its pictures.
const KepArchivum* Grafika(Kornyezet& k);

// Screens are laid out for a 1024 x 768 surface and scaled to the window's logical size.
struct Elrendezes {
  explicit Elrendezes(const Ablak& a) : szel(a.Szel()), mag(a.Mag()) {}
  int X(int x) const { return x * szel / 1024; }
  int Y(int y) const { return y * mag / 768; }
  int Meret(int m) const { return m * mag / 768; }
  SDL_Rect Teglalap(int x, int y, int w, int h) const { return SDL_Rect{X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y)}; }
  int szel;
  int mag;
};

// The title of a screen in its picture's cartouche, shrunk until it fits.
Felirat& Cim(Urlap& u, const std::string& szoveg);

// Plays a sound of the menus; a missing file is reported in a message, never fatal.
void MenuHang(Kornyezet& k, const char* nev);

// A line on the error output when KELMORIA_IDOMERES=1: the end-to-end runs wait for these
// rather than for guessed times.
void Jelzes(const char* mi);

}  // namespace kel::ui
