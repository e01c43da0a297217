// An event source that plays a script against whatever form is on top: clicks on named
// controls, keys, typed text and checks. When the script runs out it asks the program to quit,
// so a form under test never waits forever.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/toolkit/window.h"

namespace kel::ui {

class ForgatokonyvForras : public EsemenyForras {
 public:
  explicit ForgatokonyvForras(Ablak& a) : a_(a) {}
  using Lepes = std::function<std::vector<SDL_Event>(Ablak&)>;  // evaluated when reached

  ForgatokonyvForras& Sajat(Lepes l);
  ForgatokonyvForras& Kattint(std::string nev, Uint8 gomb = SDL_BUTTON_LEFT);  // a control of the top form
  ForgatokonyvForras& KattintHely(int x, int y, Uint8 gomb = SDL_BUTTON_LEFT);
  ForgatokonyvForras& Mozgat(int x, int y);
  ForgatokonyvForras& Billentyu(SDL_Keycode k, Uint16 mod = KMOD_NONE);
  ForgatokonyvForras& Gepel(const std::string& szoveg);
  ForgatokonyvForras& Gorget(int y);
  ForgatokonyvForras& Ellenoriz(std::function<void(Ablak&)> f);

  bool Var(SDL_Event& e, int ms) override;
  bool Elfogyott() const { return lepesek_.empty() && fuggo_.empty(); }
  // Steps that could not run (a control not found); a test expects none.
  const std::vector<std::string>& Hibak() const { return hibak_; }

 private:
  Ablak& a_;
  std::deque<Lepes> lepesek_;
  std::deque<SDL_Event> fuggo_;
  std::vector<std::string> hibak_;
};

}  // namespace kel::ui
