// The rules' view of the game window: messages in the message window, the window kept alive
// during long work. Sprites, sounds and the battle log belong to the map screen.
#pragma once
#include "game/core/screen.h"
#include "game/ui/toolkit/window.h"

namespace kel::ui {

class AblakKepernyo : public Kepernyo {
 public:
  explicit AblakKepernyo(Ablak& a) : a_(a) {}
  void Uzenet(const Mondat& sor) override;
  void Figyelmeztetes(const std::string& szoveg) override;
  void Eletben() override { SDL_PumpEvents(); }

 private:
  Ablak& a_;
};

}  // namespace kel::ui
