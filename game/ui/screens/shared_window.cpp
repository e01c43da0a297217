#include "game/ui/screens/shared_window.h"

#include "game/ui/settings.h"

namespace kel::ui {

HalozatiMenet* Menete(const Jatek& j) {
  if (!j.k.HalozatiJatek) return nullptr;
  return dynamic_cast<HalozatiMenet*>(j.halozat);
}

KozosZaras::KozosZaras(Urlap& u, HalozatiMenet* m, KozosAblak a) : u_(u), m_(m), a_(a) {
  if (!Fut()) {
    m_ = nullptr;
    return;
  }
  m_->AblakNyit(a_);
  jel_ = &u_.Hozzaad<Felirat>(Tr(kTarsraVar), 18, Betu::Sans);
  jel_->nev = "tarsravar";
  jel_->fejlec = true;
  jel_->lathato = false;
}

bool KozosZaras::Fut() const { return m_ && m_->Allapot() == MenetAllapot::Jatek; }

void KozosZaras::Bezar(int eredmeny, std::initializer_list<Vezerlo*> gombok, bool menu) {
  if (eredmeny_) return;
  if (!Fut()) {
    u_.Bezar(eredmeny);
    return;
  }
  m_->AblakBezar(a_, menu);
  eredmeny_ = eredmeny;
  bool elso = true;
  for (Vezerlo* g : gombok) {
    if (!g) continue;
    if (elso) jel_->Helyez(g->hely.x, g->hely.y + (g->hely.h - jel_->hely.h) / 2);
    elso = false;
    g->lathato = false;
  }
  jel_->lathato = true;
  u_.Ervenytelen();
  Figyel();
}

bool KozosZaras::Zarhato() const {
  // An ended session has nobody to wait for.
  return eredmeny_ && (!Fut() || m_->AblakZarhato(a_));
}

void KozosZaras::Figyel() {
  if (u_.Nyitva() && Zarhato()) u_.Bezar(*eredmeny_);
}

}  // namespace kel::ui
