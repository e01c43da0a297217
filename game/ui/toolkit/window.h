// The game window: an SDL window whose logical surface (1024 x 768 or 1280 x 1024) is scaled
// to any window size, with the pictures, fonts, text and cursors every form draws with.
// Events come in through EsemenyForras so tests can drive the forms without a display.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/state/files.h"

namespace kel::ui {

inline constexpr SDL_Color kPiros{255, 0, 0, 255};
inline constexpr SDL_Color kSotetPiros{128, 0, 0, 255};
inline constexpr SDL_Color kFekete{0, 0, 0, 255};
inline constexpr SDL_Color kFeher{255, 255, 255, 255};

// Where events come from.
class EsemenyForras {
 public:
  virtual ~EsemenyForras() = default;
  // Waits at most `ms` for the next event; false when none came.
  virtual bool Var(SDL_Event& e, int ms) = 0;
};

class SdlForras : public EsemenyForras {
 public:
  bool Var(SDL_Event& e, int ms) override { return SDL_WaitEventTimeout(&e, ms) == 1; }
};

// A picture on the renderer.
class Kep {
 public:
  Kep(SDL_Texture* t, int w, int h) : t_(t), w_(w), h_(h) {}
  ~Kep() { SDL_DestroyTexture(t_); }
  Kep(const Kep&) = delete;
  Kep& operator=(const Kep&) = delete;
  SDL_Texture* Textura() const { return t_; }
  int Szel() const { return w_; }
  int Mag() const { return h_; }

 private:
  SDL_Texture* t_;
  int w_;
  int h_;
};
using KepPtr = std::shared_ptr<Kep>;

enum class Betu { Serif = 1, Sans = 2 };  // "Data\\1.dat", "Data\\2.dat"

class Urlap;
class AniKurzor;

struct AblakBeallitas {
  int szel = 1024;  // logical surface
  int mag = 768;
  bool ablakos = false;
  std::string cim = "Vorlanda";
};

class Ablak {
 public:
  // Opens the window and the two fonts; throws FajlHiba for a missing font file and
  // std::runtime_error when SDL refuses.
  Ablak(FajlFeloldo fajlok, const AblakBeallitas& b);
  ~Ablak();
  Ablak(const Ablak&) = delete;
  Ablak& operator=(const Ablak&) = delete;

  SDL_Renderer* R() const { return r_; }
  SDL_Window* W() const { return w_; }
  int Szel() const { return szel_; }
  int Mag() const { return mag_; }
  void LogikaiMeret(int szel, int mag);
  void TeljesKepernyoValt();
  bool TeljesKepernyo() const { return teljes_; }
  const FajlFeloldo& Fajlok() const { return fajlok_; }

  // A BMP picture by its game name ("pictures\\menu.bmp"), cached; FajlHiba when missing or damaged.
  KepPtr Kep(std::string_view nev);
  // A PNG picture by its game name, through Cairo; FajlHiba when missing or damaged.
  KepPtr PngKep(std::string_view nev);
  KepPtr Feluletbol(SDL_Surface* s);  // does not free s

  TTF_Font* Font(Betu b, int meret);
  // Text as a picture (cached); nullptr for empty text.
  KepPtr Szoveg(const std::string& s, Betu b, int meret, SDL_Color szin);
  KepPtr TobbsorosSzoveg(const std::string& s, Betu b, int meret, SDL_Color szin, int szel);
  int SzovegSzel(const std::string& s, Betu b, int meret);
  void Rajzol(const KepPtr& k, int x, int y);
  void Rajzol(const KepPtr& k, const SDL_Rect& hova);
  void Teglalap(const SDL_Rect& r, SDL_Color szin, bool kitolt);

  // Events: SDL's queue unless a test sets its own source.
  EsemenyForras& Forras() { return *forras_; }
  void ForrasBeallit(EsemenyForras* f) { forras_ = f ? f : &sdl_; }
  // Window-wide keys and quitting; true when the event was taken.
  bool AblakEsemeny(const SDL_Event& e);
  bool Kilep() const { return kilep_; }
  void KilepKer() { kilep_ = true; }

  // Cursor 1 (pistol) and 2 (hourglass); without loaded cursors the system arrow stays.
  void KurzorBetolt();
  void Kurzor(int melyik);
  int AktivKurzor() const { return kurzor_; }
  void Ido();  // advances the cursor animation
  // Work every modal loop does at each turn besides its own (a network game's session), so
  // that the peer is served whichever window is on top.
  std::function<void()> hatterMunka;
  void Hatter() {
    if (hatterMunka) hatterMunka();
  }

  // The open forms, innermost last.
  std::vector<Urlap*>& Urlapok() { return urlapok_; }
  Urlap* Aktiv() const { return urlapok_.empty() ? nullptr : urlapok_.back(); }
  // Draws the forms from the bottom up to the given one (dialogs draw over their parent).
  void RajzolAlatta(const Urlap* u);

 private:
  FajlFeloldo fajlok_;
  SDL_Window* w_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  int szel_;
  int mag_;
  int ablakSzel_ = 0;  // the window's size when not full screen
  int ablakMag_ = 0;
  bool teljes_;
  bool kilep_ = false;
  SdlForras sdl_;
  EsemenyForras* forras_ = &sdl_;
  std::string fontUt_[2];
  std::map<std::pair<int, int>, TTF_Font*> fontok_;
  std::map<std::string, KepPtr> kepek_;
  std::map<std::tuple<std::string, int, int, Uint32, int>, KepPtr> szovegek_;
  std::unique_ptr<AniKurzor> kurzorok_[2];
  int kurzor_ = 0;
  std::vector<Urlap*> urlapok_;
};

// Removes control characters at the ends ("\rMinimum ...") and turns CR into line breaks.
std::string MegjelenoSzoveg(const std::string& s);

}  // namespace kel::ui
