/*
 * Makes one step of a network side run here: plans the turn once, then carries out one legal
 * command of the plan per call, and ends the turn once the plan runs out.
 */
#include "game/multiplayer/net_play.h"

#include "game/multiplayer/computer_orders.h"
#include "game/turn/commands.h"

namespace kel {

bool HalozatiGepiJatekos::Lep() {
  if (!m_.Lephet() || j_.k.Kor.Eredmeny != 0) return false;
  if (!terv_) {
    // With gepi_ false the plan is empty, so the first step ends the turn.
    terv_ = gepi_ ? GepiTerv(j_) : std::vector<Utasitas>{};
    poz_ = 0;
  }
  while (poz_ < terv_->size()) {
    const Utasitas u = (*terv_)[poz_++];
    const std::optional<std::string> ok = UtasitasLegalis(j_.k, u);
    if (jelent) jelent(u, ok);
    if (ok) continue;  // the rules for a person's corps differ from the computer's
    UtasitasVegrehajt(j_, u);
    return true;
  }
  const Utasitas vege{kKorVege, 0, 0, j_.k.SorosOldal, 0, 0};
  if (jelent) jelent(vege, std::nullopt);
  // The plan is dropped before the turn ends, so the next turn plans afresh.
  terv_.reset();
  UtasitasVegrehajt(j_, vege);
  return true;
}

}  // namespace kel
