#include "game/ui/toolkit/script_events.h"

#include <cstring>

#include "game/ui/toolkit/form.h"

namespace kel::ui {

namespace {

SDL_Event Gomb(Uint32 tipus, int x, int y, Uint8 gomb) {
  SDL_Event e{};
  e.type = tipus;
  e.button.button = gomb;
  e.button.state = tipus == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  e.button.timestamp = SDL_GetTicks();
  return e;
}

SDL_Event Mozgas(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

}  // namespace

ForgatokonyvForras& ForgatokonyvForras::Sajat(Lepes l) {
  lepesek_.push_back(std::move(l));
  return *this;
}

ForgatokonyvForras& ForgatokonyvForras::Kattint(std::string nev, Uint8 gomb) {
  return Sajat([this, nev, gomb](Ablak& a) -> std::vector<SDL_Event> {
    Urlap* u = a.Aktiv();
    Vezerlo* v = u ? u->Keres(nev) : nullptr;
    if (!v || !v->lathato) {
      hibak_.push_back("no visible control '" + nev + "' on the top form");
      return {};
    }
    const int x = v->hely.x + v->hely.w / 2, y = v->hely.y + v->hely.h / 2;
    return {Mozgas(x, y), Gomb(SDL_MOUSEBUTTONDOWN, x, y, gomb), Gomb(SDL_MOUSEBUTTONUP, x, y, gomb)};
  });
}

ForgatokonyvForras& ForgatokonyvForras::KattintHely(int x, int y, Uint8 gomb) {
  return Sajat([x, y, gomb](Ablak&) -> std::vector<SDL_Event> {
    return {Mozgas(x, y), Gomb(SDL_MOUSEBUTTONDOWN, x, y, gomb), Gomb(SDL_MOUSEBUTTONUP, x, y, gomb)};
  });
}

ForgatokonyvForras& ForgatokonyvForras::Mozgat(int x, int y) {
  return Sajat([x, y](Ablak&) -> std::vector<SDL_Event> { return {Mozgas(x, y)}; });
}

ForgatokonyvForras& ForgatokonyvForras::Billentyu(SDL_Keycode k, Uint16 mod) {
  return Sajat([k, mod](Ablak&) -> std::vector<SDL_Event> {
    SDL_Event le{};
    le.type = SDL_KEYDOWN;
    le.key.state = SDL_PRESSED;
    le.key.keysym.sym = k;
    le.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    le.key.keysym.mod = mod;
    SDL_Event fel = le;
    fel.type = SDL_KEYUP;
    fel.key.state = SDL_RELEASED;
    return {le, fel};
  });
}

ForgatokonyvForras& ForgatokonyvForras::Gepel(const std::string& szoveg) {
  return Sajat([szoveg](Ablak&) -> std::vector<SDL_Event> {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, szoveg.c_str(), sizeof e.text.text - 1);
    return {e};
  });
}

ForgatokonyvForras& ForgatokonyvForras::Gorget(int y) {
  return Sajat([y](Ablak&) -> std::vector<SDL_Event> {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return {e};
  });
}

ForgatokonyvForras& ForgatokonyvForras::Ellenoriz(std::function<void(Ablak&)> f) {
  return Sajat([f = std::move(f)](Ablak& a) -> std::vector<SDL_Event> {
    f(a);
    return {};
  });
}

bool ForgatokonyvForras::Var(SDL_Event& e, int) {
  while (fuggo_.empty() && !lepesek_.empty()) {
    Lepes l = std::move(lepesek_.front());
    lepesek_.pop_front();
    for (const SDL_Event& uj : l(a_)) fuggo_.push_back(uj);
    if (!hibak_.empty()) {
      lepesek_.clear();
      fuggo_.clear();
    }
  }
  if (!fuggo_.empty()) {
    e = fuggo_.front();
    fuggo_.pop_front();
    return true;
  }
  e = SDL_Event{};
  e.type = SDL_QUIT;
  return true;
}

}  // namespace kel::ui
