// Animated colour cursors from the .ani pictures: a 32-bit BMP with alpha holding square
// frames side by side, shown one after another.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace kel::ui {

class AniKurzor {
 public:
  // Cuts the strip into frames of `meret` pixels; throws FajlHiba (named `nev`) when the
  // picture is not a strip of such frames. Cursors the platform refuses are left out.
  AniKurzor(SDL_Surface* csik, const std::string& nev, int meret, int hotX, int hotY, int keses);
  ~AniKurzor();
  AniKurzor(const AniKurzor&) = delete;
  AniKurzor& operator=(const AniKurzor&) = delete;
  int Kockak() const { return kockak_; }
  void Mutat();              // shows the current frame
  void Leptet(Uint32 most);  // next frame when its time is up

 private:
  std::vector<SDL_Cursor*> kurzorok_;
  int kockak_ = 0;
  int kocka_ = 0;
  int keses_;
  Uint32 utolso_ = 0;
};

}  // namespace kel::ui
