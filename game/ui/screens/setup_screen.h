// The settings screen, from the menu (menu mode) or from the map screen (game mode).
#pragma once

#include "game/state/game.h"
#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

// What the settings screen reads and changes of the running game in game mode.
struct JatekMod {
  Jatek& jatek;
  int gorgetesLepes = 20;    // scroll step after "Beállít"
  int animacioKeses = 0;     // animation delay after "Beállít"
  bool zene = false;
  bool hangok = false;
  bool kilepett = false;     // "Kilépés": the map screen closes too
};

class BeallitasUrlap : public Urlap {
 public:
  // `jatek` null: menu mode. FajlHiba when the background is missing.
  BeallitasUrlap(Kornyezet& k, JatekMod* jatek);
  const BeallitasValasztas& Valasztas() const { return v_; }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override;

 private:
  struct Valasztek {
    Felirat* felirat;
    std::function<bool()> kivalasztva;
  };
  void Csoport(int x, int y, const std::string& cim, const std::vector<std::pair<std::string, std::string>>& elemek,
               const std::vector<std::function<void()>>& valaszt, const std::vector<std::function<bool()>>& kivalasztva);
  void Frissit();
  void Alkalmaz();
  void Mentes();
  void Kilepes();
  Kornyezet& k_;
  JatekMod* jatek_;
  BeallitasValasztas v_;
  std::vector<Valasztek> valasztekok_;
  Felirat* beallit_ = nullptr;
  std::vector<Vezerlo*> felbontas_;
};

}  // namespace kel::ui
