#include "game/ui/toolkit/form.h"

#include <algorithm>

#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr Uint32 kSugoKeses = 600;  // ms the mouse rests before a hint shows
constexpr SDL_Color kSugoHatter{255, 255, 225, 255};
constexpr SDL_Color kHomalyos{0, 0, 0, 110};

}  // namespace

Vezerlo* Urlap::Keres(std::string_view nev) const {
  for (const auto& v : vezerlok_) {
    if (v->nev == nev) return v.get();
  }
  return nullptr;
}

Vezerlo* Urlap::Alatta(int x, int y) const {
  // The last added lies on top.
  for (auto it = vezerlok_.rbegin(); it != vezerlok_.rend(); ++it) {
    if ((*it)->Tartalmaz(x, y)) return it->get();
  }
  return nullptr;
}

void Urlap::Bezar(int eredmeny) {
  eredmeny_ = eredmeny;
  nyitva_ = false;
}

int Urlap::Futtat() {
  nyitva_ = true;
  eredmeny_ = 0;
  rajzolni_ = true;
  auto& verem = a_.Urlapok();
  verem.push_back(this);
  struct Levesz {
    std::vector<Urlap*>& v;
    Urlap* u;
    ~Levesz() { v.erase(std::remove(v.begin(), v.end(), u), v.end()); }
  } levesz{verem, this};
  Megnyitas();
  while (nyitva_ && !a_.Kilep()) {
    if (rajzolni_) Mutat();
    SDL_Event e;
    if (a_.Forras().Var(e, varakozas_)) {
      Kezel(e);
      while (nyitva_ && !a_.Kilep() && a_.Forras().Var(e, 0)) Kezel(e);
    }
    const Uint32 most = SDL_GetTicks();
    a_.Ido();
    a_.Hatter();
    if (nyitva_) Idozito(most);
    if (folotte_ && !folotte_->Sugo().empty() && most - folotteOta_ >= kSugoKeses &&
        most - folotteOta_ < kSugoKeses + 2 * static_cast<Uint32>(varakozas_) + 50) {
      rajzolni_ = true;
    }
  }
  nyitva_ = false;
  return eredmeny_;
}

void Urlap::Mutat() {
  SDL_SetRenderDrawColor(a_.R(), 0, 0, 0, 255);
  SDL_RenderClear(a_.R());
  Rajzol();
  SDL_RenderPresent(a_.R());
  rajzolni_ = false;
}

void Urlap::RajzolHatter() {
  if (hatter) a_.Rajzol(hatter, SDL_Rect{0, 0, a_.Szel(), a_.Mag()});
}

void Urlap::Rajzol() {
  if (parbeszed_) {
    a_.RajzolAlatta(this);
    a_.Teglalap(SDL_Rect{0, 0, a_.Szel(), a_.Mag()}, kHomalyos, true);
  }
  RajzolHatter();
  for (const auto& v : vezerlok_) {
    if (v->lathato) v->Rajzol();
  }
  RajzolFelette();
  if (folotte_ && folotte_->lathato && SDL_GetTicks() - folotteOta_ >= kSugoKeses) {
    const std::string sugo = folotte_->Sugo();
    if (KepPtr k = a_.Szoveg(sugo, Betu::Sans, 14, kFekete)) {
      SDL_Rect r{egerX_ + 4, egerY_ + 22, k->Szel() + 8, k->Mag() + 4};
      r.x = std::min(r.x, a_.Szel() - r.w - 1);
      r.y = std::min(r.y, a_.Mag() - r.h - 1);
      a_.Teglalap(r, kSugoHatter, true);
      a_.Teglalap(r, kFekete, false);
      a_.Rajzol(k, r.x + 4, r.y + 2);
    }
  }
}

void Urlap::Kezel(const SDL_Event& e) {
  rajzolni_ = true;
  if (a_.AblakEsemeny(e)) return;
  // A file an action needs that is missing or damaged abandons that action, not the program.
  try {
    Kuld(e);
  } catch (const FajlHiba& hiba) {
    Uzenet(a_, hiba.what());
  }
}

void Urlap::Kuld(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      egerX_ = e.motion.x;
      egerY_ = e.motion.y;
      Vezerlo* v = Alatta(egerX_, egerY_);
      if (v != folotte_) {
        if (folotte_) folotte_->Folotte(false);
        if (v) v->Folotte(true);
        folotte_ = v;
        folotteOta_ = SDL_GetTicks();
      }
      if (!v || !v->Eger(e)) {
        if (!v) EgerMozgas(egerX_, egerY_);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      egerX_ = e.button.x;
      egerY_ = e.button.y;
      if (Vezerlo* v = Alatta(egerX_, egerY_)) {
        if (v->Fokuszalhato()) fokusz_ = v;
        v->Eger(e);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      egerX_ = e.button.x;
      egerY_ = e.button.y;
      Vezerlo* v = Alatta(egerX_, egerY_);
      if (!v || !v->Eger(e)) Kattintas(egerX_, egerY_, e.button.button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      Vezerlo* v = Alatta(egerX_, egerY_);
      if (!v) v = fokusz_;
      if (v && v->lathato) v->Eger(e);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      if (fokusz_ && fokusz_->lathato && fokusz_->Billentyu(e)) break;
      if (e.type == SDL_KEYDOWN) Billentyu(e.key);
      break;
    default: break;
  }
}

}  // namespace kel::ui
