#include "game/ui/toolkit/sound.h"

#include <cstdio>
#include <string>

#include "game/ui/toolkit/data_files.h"

namespace kel::ui {

Hangszoro::~Hangszoro() {
  Leallit();
  if (nyitva_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Hangszoro::Nyit() {
  if (probalt_) return nyitva_;
  probalt_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "kelmoria: no sound: %s\n", SDL_GetError());
    return false;
  }
  if (KeveroNyitas() != 0) {
    std::fprintf(stderr, "kelmoria: no sound: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  nyitva_ = true;
  return true;
}

void Hangszoro::Lejatszik(std::string_view nev, bool ismetel) {
  const std::string ut = AblakUtvonal(f_, nev);
  if (!Nyit()) return;
  Leallit();
  hang_ = HangBetolt(ut, nev);
  Mix_PlayChannel(0, hang_, ismetel ? -1 : 0);
}

void Hangszoro::Leallit() {
  if (!nyitva_) return;
  Mix_HaltChannel(-1);
  if (hang_) Mix_FreeChunk(hang_);
  hang_ = nullptr;
}

bool Hangszoro::Szol() const { return nyitva_ && Mix_Playing(0) != 0; }

}  // namespace kel::ui
