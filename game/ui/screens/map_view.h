// A plain view of the campaign map until the full map screen exists: the map picture,
// scrolled with the arrow keys or the mouse at the edges, and a top bar with the date and
// each side's cities.
#pragma once
#include <set>

#include "game/state/game.h"
#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

class TerkepNezet : public Urlap {
 public:
  // Loads the map picture; FajlHiba when missing or damaged.
  TerkepNezet(Kornyezet& k, Jatek& j);
  void GorgetesLepes(int lepes) { lepes_ = lepes; }
  int GorgetesLepes() const { return lepes_; }
  SDL_Point Eltolas() const { return eltolas_; }
  // Pixels of the view below the top bar.
  SDL_Rect Nezet() const;
  static constexpr int kSavMag = 36;   // top bar
  static constexpr int kSzel = 24;     // mouse edge zone that scrolls

 protected:
  void Megnyitas() override;
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void EgerMozgas(int x, int y) override;
  void Idozito(Uint32 most) override;
  void RajzolHatter() override;

 private:
  void SavFrissit();
  void Gorget(int dx, int dy);
  void Beallitasok();
  void Kilep();
  Kornyezet& k_;
  Jatek& j_;
  KepPtr terkep_;
  SDL_Point eltolas_{0, 0};
  int lepes_ = 10;
  int egerDx_ = 0;
  int egerDy_ = 0;
  Uint32 utolso_ = 0;
  std::set<SDL_Keycode> lenyomva_;
  Felirat* datum_ = nullptr;
  Felirat* magyar_ = nullptr;
  Felirat* osztrak_ = nullptr;
};

}  // namespace kel::ui
