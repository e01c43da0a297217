// The wave-file player of the menus and the map screen: one sound at a time through SDL2_mixer.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <string_view>

#include "game/state/files.h"

namespace kel {

// Opens SDL2_mixer with the game's output format; SDL_mixer's status (0 = open).
int KeveroNyitas();
// A whole sound file decoded; a damaged one throws FajlHiba naming `nev`.
Mix_Chunk* HangBetolt(const std::string& ut, std::string_view nev);

class Hangszoro {
 public:
  explicit Hangszoro(const FajlFeloldo& f) : f_(f) {}
  ~Hangszoro();
  Hangszoro(const Hangszoro&) = delete;
  Hangszoro& operator=(const Hangszoro&) = delete;
  // Stops what plays and starts the file once (or looped). A missing or damaged file throws
  // FajlHiba; without a sound device nothing plays and nothing fails (one line in the log).
  void Lejatszik(std::string_view nev, bool ismetel = false);
  void Leallit();
  // A looping sound stops looping: it fades out instead of starting again.
  void IsmetlesKi();
  bool Szol() const;
  bool VanEszkoz() const { return nyitva_; }
  // Opens the sound device at the first call; false (and one line in the log) without one.
  bool Nyit();

 private:
  const FajlFeloldo& f_;
  Mix_Chunk* hang_ = nullptr;
  bool ismetel_ = false;
  bool nyitva_ = false;
  bool probalt_ = false;
};

}  // namespace kel
