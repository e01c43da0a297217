/*
 * Supplies the frame shared by the map-screen windows. KeretesUrlap centres a box in the 1024 x
 * 768 layout and maps box-relative layout coordinates to window pixels. It draws a background
 * picture, or a parchment fill when there is none, inside a double outline. KepVagySemmi turns a
 * failed picture load into nullptr, ValaszKeret turns Enter and Escape into close codes 1 and 0,
 * and Gomb adds a named button to any form.
 */
#include "game/ui/screens/framed_window.h"

#include <cstdio>

namespace kel::ui {

namespace {

constexpr SDL_Color kPergamen{232, 218, 186, 255};
constexpr SDL_Color kKeretSzin{90, 60, 30, 255};

}  // namespace

KepPtr KepVagySemmi(Ablak& a, const std::string& nev) {
  try {
    return a.Kep(nev);
  } catch (const FajlHiba& e) {
    std::fprintf(stderr, "kelmoria: %s; a plain box stands in\n", e.what());
    return nullptr;
  }
}

KeretesUrlap::KeretesUrlap(Ablak& a, const std::string& kep, int szel, int mag) : Urlap(a) {
  parbeszed_ = true;
  const Elrendezes e(a);
  // The box is centred in layout units: a 760 x 600 box starts at (132, 84) before Elrendezes
  // scales it.
  keret_ = e.Teglalap((1024 - szel) / 2, (768 - mag) / 2, szel, mag);
  // An empty name skips loading and leaves hatterKep_ null, so RajzolHatter fills the box plain.
  if (!kep.empty()) hatterKep_ = KepVagySemmi(a, kep);
}

SDL_Rect KeretesUrlap::Hely(int x, int y, int w, int h) const {
  const Elrendezes e(a_);
  const SDL_Rect r = e.Teglalap(x, y, w, h);
  // The scaled position is offset by the box's already-scaled corner, so Hely(0, 0, ...) is the
  // box's top-left.
  return SDL_Rect{keret_.x + r.x, keret_.y + r.y, r.w, r.h};
}

void KeretesUrlap::RajzolHatter() {
  if (hatterKep_) {
    a_.Rajzol(hatterKep_, keret_);
  } else {
    a_.Teglalap(keret_, kPergamen, true);
  }
  a_.Teglalap(keret_, kKeretSzin, false);
  // A second outline 3 pixels inside the first makes the double frame.
  const SDL_Rect belso{keret_.x + 3, keret_.y + 3, keret_.w - 6, keret_.h - 6};
  a_.Teglalap(belso, kKeretSzin, false);
}

bool ValaszKeret::Billentyu(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: Bezar(1); return true;
    case SDLK_ESCAPE: Bezar(0); return true;
    default: return false;
  }
}

GyorsGomb& Gomb(Urlap& u, const char* nev, const std::string& felirat, const std::string& sugo, SDL_Rect hely,
                std::function<void()> kattint) {
  auto& g = u.Hozzaad<GyorsGomb>(felirat, sugo, hely);
  g.nev = nev;
  g.kattint = std::move(kattint);
  return g;
}

}  // namespace kel::ui
