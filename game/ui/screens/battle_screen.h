// The battle screen of an attack or a storm: both sides' captions, generals and flags, the
// regiment types still in the fight, and the battle log line by line with a pause after each
// line. The rules fight the battle while it stands; it closes only once the battle is decided.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/state/game.h"
#include "game/ui/screens/framed_window.h"
#include "game/ui/screens/shared_window.h"
#include "game/ui/screens/shell.h"

namespace kel::ui {

inline constexpr const char* kCsataKep = "pictures\\csata.bmp";
inline constexpr int kEgysegHelyek = 11;  // unit slots per side
// The picture of a regiment type under pictures\egysegek\.
std::string EgysegKep(int tipus);

// One unit slot: a regiment type of the side's battle record and its men (guns) now.
struct EgysegHely {
  int tipus = 0;
  int letszam = 0;
  bool operator==(const EgysegHely&) const = default;
};
// The regiments of a combined battle record (`sereg`, whose regiments belong to side `oldal`)
// summed by type, the types in their order, at most kEgysegHelyek of them. Regiment numbers
// outside the side's table are skipped.
std::vector<EgysegHely> EgysegOsszegzes(const KampanyAllapot& k, int oldal, const Hadtest& sereg);

class CsataUrlap : public KeretesUrlap {
 public:
  // `sebesseg`: the pause after each line in ms (the settings' battle speed).
  CsataUrlap(Kornyezet& k, const Jatek& j, int sebesseg);
  // A battle log line: shown with its class-group picture (none for 0 and for lines that
  // begin with "-"), scrolled to, and the unit slots redrawn.
  void Sor(const std::string& szoveg, int kep);
  // Waits the battle speed, serving the window; Space skips this and every later pause.
  void Szunet();
  // The battle is decided: the close button and Escape work from now on.
  void Eldolt();
  // A numbered sound the rules asked for while the screen stands.
  void HangKeres(int szam) { hangok_.push_back(szam); }

  bool Eldontve() const { return eldolt_; }
  bool Kihagyva() const { return kihagy_; }
  int Varakozasok() const { return varakozasok_; }  // pauses that waited
  const std::vector<int>& Hangok() const { return hangok_; }
  const std::vector<EgysegHely>& Helyek(int oldal) const { return helyek_[oldal == 1 ? 0 : 1]; }
  const Lista& Esemenyek() const { return *lista_; }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void RajzolFelette() override;
  void Idozito(Uint32 most) override;

 private:
  void Oldal(int i, int oldal, const Hadtest& sereg, bool tamado);
  void EgysegekFrissit();
  KepPtr Egyseg(int tipus);
  void Bezaras();

  const Jatek& j_;
  int sebesseg_;
  bool halozati_;
  std::optional<KozosZaras> zaras_;  // a network game's battle closes on both computers together
  bool eldolt_ = false;
  bool kihagy_ = false;
  int varakozasok_ = 0;
  Uint32 rajzolva_ = 0;  // when the screen was last drawn
  std::vector<int> hangok_;
  Lista* lista_ = nullptr;
  std::vector<ListaSor> sorok_;
  KepPtr ikonok_[5];  // class-group flags 1..4
  std::vector<EgysegHely> helyek_[2];
  KepVezerlo* egysegKepek_[2][kEgysegHelyek] = {};
  Felirat* szamok_[2][kEgysegHelyek] = {};
  Felirat* nevek_[2][kEgysegHelyek] = {};
  std::vector<KepPtr> egysegKepCache_;
  std::vector<bool> egysegKepProbalt_;
  KepVezerlo* portrek_[2] = {};
};

}  // namespace kel::ui
