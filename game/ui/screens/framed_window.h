// The windows over the map screen share this frame: a box in the middle of the window with
// its own background picture. A missing or damaged picture is logged and a plain box stands
// in, so that a report, a message or the end of a campaign always shows.
#pragma once
#include <string>

#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

// A picture by its game name; nullptr (and a line on stderr) when missing or damaged.
KepPtr KepVagySemmi(Ablak& a, const std::string& nev);

class KeretesUrlap : public Urlap {
 public:
  // szel x mag in the 1024 x 768 layout, centred; `kep` the background picture
  // (none: the plain box).
  KeretesUrlap(Ablak& a, const std::string& kep, int szel, int mag);
  const SDL_Rect& Keret() const { return keret_; }
  bool HatterHianyzik() const { return !hatterKep_; }
  // A point of the box in layout units from its top-left corner.
  SDL_Rect Hely(int x, int y, int w, int h) const;
  int Meret(int m) const { return Elrendezes(a_).Meret(m); }

 protected:
  void RajzolHatter() override;

 private:
  SDL_Rect keret_;
  KepPtr hatterKep_;
};

// A framed window that Enter answers with 1 and Escape with 0 (a question, a prompt).
class ValaszKeret : public KeretesUrlap {
 public:
  using KeretesUrlap::KeretesUrlap;

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override;
};

// A button of these windows (and of any form): its caption, its hint, its name for tests and what it does.
GyorsGomb& Gomb(Urlap& u, const char* nev, const std::string& felirat, const std::string& sugo, SDL_Rect hely,
                std::function<void()> kattint);

}  // namespace kel::ui
