// The windows both players of a network game close before either does (the week's report,
// the battle screen, the end window). This player's close hides the button and says who is
// awaited; the window closes once the other player has closed his too, or the session ended.
#pragma once
#include <optional>

#include "game/multiplayer/net_session.h"
#include "game/state/game.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

inline constexpr const char* kTarsraVar = "Várakozás a másik játékosra...";

// The running network session of a game, null outside one.
HalozatiMenet* Menete(const Jatek& j);

class KozosZaras {
 public:
  // Opens the shared window `a` in the session; without a running session (null, or ended)
  // the window closes alone.
  KozosZaras(Urlap& u, HalozatiMenet* m, KozosAblak a);
  bool Kozos() const { return m_ != nullptr; }
  // This player closes the window with `eredmeny`: at once when alone; otherwise `gombok`
  // hide, the awaiting line shows where the first of them stood, and the window waits.
  void Bezar(int eredmeny, std::initializer_list<Vezerlo*> gombok, bool menu = false);
  bool Var() const { return eredmeny_.has_value(); }
  // Whether this player has closed it and the window may go (the other player closed it too,
  // or the session ended).
  bool Zarhato() const;
  // From the window's timer: closes it once it may.
  void Figyel();

 private:
  bool Fut() const;
  Urlap& u_;
  HalozatiMenet* m_;
  KozosAblak a_;
  std::optional<int> eredmeny_;
  Felirat* jel_ = nullptr;
};

}  // namespace kel::ui
