#include "game/ui/toolkit/cursor.h"

#include "game/ui/toolkit/data_files.h"

namespace kel::ui {

AniKurzor::AniKurzor(SDL_Surface* csik, const std::string& nev, int meret, int hotX, int hotY, int keses)
    : keses_(keses) {
  KurzorCsikEllenoriz(csik, nev, meret);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(csik, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) throw FajlHiba(FajlHiba::Fajta::Serult, nev, SDL_GetError());
  kockak_ = argb->w / meret;
  for (int i = 0; i < kockak_; ++i) {
    SDL_Surface* kocka = SDL_CreateRGBSurfaceWithFormat(0, meret, meret, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!kocka) continue;
    SDL_Rect forras{i * meret, 0, meret, meret};
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(argb, &forras, kocka, nullptr);
    if (SDL_Cursor* c = SDL_CreateColorCursor(kocka, hotX, hotY)) kurzorok_.push_back(c);
    SDL_FreeSurface(kocka);
  }
  SDL_FreeSurface(argb);
}

AniKurzor::~AniKurzor() {
  for (SDL_Cursor* c : kurzorok_) SDL_FreeCursor(c);
}

void AniKurzor::Mutat() {
  if (kurzorok_.empty()) return;
  SDL_SetCursor(kurzorok_[static_cast<std::size_t>(kocka_) % kurzorok_.size()]);
}

void AniKurzor::Leptet(Uint32 most) {
  if (kurzorok_.size() < 2 || most - utolso_ < static_cast<Uint32>(keses_)) return;
  utolso_ = most;
  kocka_ = (kocka_ + 1) % static_cast<int>(kurzorok_.size());
  Mutat();
}

}  // namespace kel::ui
