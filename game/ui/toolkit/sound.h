// The wave-file player of the menus: one sound at a time through SDL2_mixer.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <string_view>

#include "game/state/files.h"

namespace kel::ui {

class Hangszoro {
 public:
  explicit Hangszoro(const FajlFeloldo& f) : f_(f) {}
  ~Hangszoro();
  Hangszoro(const Hangszoro&) = delete;
  Hangszoro& operator=(const Hangszoro&) = delete;
  // Stops what plays and starts the file once (or looped). A missing or damaged file throws
  // FajlHiba; without a sound device nothing plays and nothing fails.
  void Lejatszik(std::string_view nev, bool ismetel = false);
  void Leallit();
  bool Szol() const;
  bool VanEszkoz() const { return nyitva_; }

 private:
  bool Nyit();
  const FajlFeloldo& f_;
  Mix_Chunk* hang_ = nullptr;
  bool nyitva_ = false;
  bool probalt_ = false;
};

}  // namespace kel::ui
