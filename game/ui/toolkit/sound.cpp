#include "game/ui/toolkit/sound.h"

#include <cstdio>
#include <string>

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
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    std::fprintf(stderr, "kelmoria: no sound: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  nyitva_ = true;
  return true;
}

void Hangszoro::Lejatszik(std::string_view nev, bool ismetel) {
  auto ut = f_.Keres(nev);
  if (!ut) throw FajlHiba(FajlHiba::Fajta::Hianyzik, std::string(nev));
  if (!Nyit()) return;
  Leallit();
  hang_ = Mix_LoadWAV(ut->string().c_str());
  if (!hang_) throw FajlHiba(FajlHiba::Fajta::Serult, std::string(nev), Mix_GetError());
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
