#include "game/ui/toolkit/window.h"

#include <algorithm>
#include <stdexcept>

#include "game/ui/toolkit/cursor.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

namespace {

constexpr std::size_t kSzovegTar = 512;  // cached text pictures before the cache is emptied
constexpr int kKurzorKeses = 100;  // ms a frame

Uint32 SzinKod(SDL_Color c) { return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a; }

}  // namespace

std::string MegjelenoSzoveg(const std::string& s) {
  std::size_t eleje = 0, vege = s.size();
  while (eleje < vege && static_cast<unsigned char>(s[eleje]) < 32) ++eleje;
  while (vege > eleje && static_cast<unsigned char>(s[vege - 1]) < 32) --vege;
  std::string ki;
  for (std::size_t i = eleje; i < vege; ++i) {
    if (s[i] == '\r') {
      if (i + 1 < vege && s[i + 1] == '\n') continue;
      ki += '\n';
    } else {
      ki += s[i];
    }
  }
  return ki;
}

Ablak::Ablak(FajlFeloldo fajlok, const AblakBeallitas& b)
    : fajlok_(std::move(fajlok)), szel_(b.szel), mag_(b.mag), teljes_(!b.ablakos) {
  // Fonts first: without them nothing can be shown, and the error names the file.
  fontUt_[0] = AblakUtvonal(fajlok_, kSerifBetu);
  fontUt_[1] = AblakUtvonal(fajlok_, kSansBetu);
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  for (const std::string& ut : fontUt_) BetuEllenoriz(ut);
  int w = szel_, h = mag_;
  SDL_Rect hasznos;
  if (SDL_GetDisplayUsableBounds(0, &hasznos) == 0 && hasznos.w > 0 && hasznos.h > 0 &&
      (hasznos.w < w || hasznos.h < h)) {
    // Keep the aspect while fitting the usable area.
    const double arany = std::min(double(hasznos.w) / w, double(hasznos.h) / h);
    w = std::max(1, int(w * arany));
    h = std::max(1, int(h * arany));
  }
  ablakSzel_ = w;
  ablakMag_ = h;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_DisplayMode dm;
  if (teljes_ && SDL_GetDesktopDisplayMode(0, &dm) == 0) {
    // Covering the display already: without a window manager the full-screen flag alone
    // leaves the window at its windowed size.
    x = y = 0;
    w = dm.w;
    h = dm.h;
  }
  Uint32 jelzok = SDL_WINDOW_RESIZABLE | (teljes_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w_ = SDL_CreateWindow(b.cim.c_str(), x, y, w, h, jelzok);
  if (!w_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  r_ = SDL_CreateRenderer(w_, -1, 0);
  if (!r_) r_ = SDL_CreateRenderer(w_, -1, SDL_RENDERER_SOFTWARE);
  if (!r_) {
    SDL_DestroyWindow(w_);
    throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
  }
  SDL_RenderSetLogicalSize(r_, szel_, mag_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Ablak::~Ablak() {
  SDL_SetCursor(SDL_GetDefaultCursor());
  kurzorok_[0].reset();
  kurzorok_[1].reset();
  szovegek_.clear();
  kepek_.clear();
  for (auto& [k, f] : fontok_) TTF_CloseFont(f);
  if (r_) SDL_DestroyRenderer(r_);
  if (w_) SDL_DestroyWindow(w_);
}

void Ablak::LogikaiMeret(int szel, int mag) {
  szel_ = szel;
  mag_ = mag;
  SDL_RenderSetLogicalSize(r_, szel_, mag_);
}

void Ablak::TeljesKepernyoValt() {
  teljes_ = !teljes_;
  SDL_DisplayMode dm;
  if (teljes_) {
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
      SDL_SetWindowPosition(w_, 0, 0);
      SDL_SetWindowSize(w_, dm.w, dm.h);
    }
    SDL_SetWindowFullscreen(w_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(w_, 0);
    SDL_SetWindowSize(w_, ablakSzel_, ablakMag_);
    SDL_SetWindowPosition(w_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

KepPtr Ablak::Feluletbol(SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  if (!t) return nullptr;
  return std::make_shared<kel::ui::Kep>(t, s->w, s->h);
}

KepPtr Ablak::Kep(std::string_view nev) {
  const std::string kulcs(nev);
  if (auto it = kepek_.find(kulcs); it != kepek_.end()) return it->second;
  KepPtr k = Feluletbol(BmpBetolt(fajlok_, nev).get());
  if (!k) throw FajlHiba(FajlHiba::Fajta::Serult, kulcs, SDL_GetError());
  kepek_[kulcs] = k;
  return k;
}

KepPtr Ablak::PngKep(std::string_view nev) {
  const std::string kulcs(nev);
  if (auto it = kepek_.find(kulcs); it != kepek_.end()) return it->second;
  KepPtr k = Feluletbol(PngBetolt(fajlok_, nev).get());
  if (!k) throw FajlHiba(FajlHiba::Fajta::Serult, kulcs, SDL_GetError());
  kepek_[kulcs] = k;
  return k;
}

TTF_Font* Ablak::Font(Betu b, int meret) {
  meret = std::clamp(meret, 6, 200);
  const auto kulcs = std::make_pair(static_cast<int>(b), meret);
  if (auto it = fontok_.find(kulcs); it != fontok_.end()) return it->second;
  const std::string& ut = fontUt_[b == Betu::Serif ? 0 : 1];
  TTF_Font* f = BetuNyit(ut, meret);
  fontok_[kulcs] = f;
  return f;
}

KepPtr Ablak::TobbsorosSzoveg(const std::string& s, Betu b, int meret, SDL_Color szin, int szel) {
  if (s.empty()) return nullptr;
  auto kulcs = std::make_tuple(s, static_cast<int>(b) * 1000 + meret, szel, SzinKod(szin), 0);
  if (auto it = szovegek_.find(kulcs); it != szovegek_.end()) return it->second;
  if (szovegek_.size() > kSzovegTar) szovegek_.clear();
  TTF_Font* f = Font(b, meret);
  SDL_Surface* felulet = szel > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), szin, static_cast<Uint32>(szel))
                                  : TTF_RenderUTF8_Blended(f, s.c_str(), szin);
  if (!felulet) return nullptr;
  KepPtr k = Feluletbol(felulet);
  SDL_FreeSurface(felulet);
  szovegek_[kulcs] = k;
  return k;
}

KepPtr Ablak::Szoveg(const std::string& s, Betu b, int meret, SDL_Color szin) {
  return TobbsorosSzoveg(s, b, meret, szin, 0);
}

int Ablak::SzovegSzel(const std::string& s, Betu b, int meret) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(Font(b, meret), s.c_str(), &w, &h) != 0) return 0;
  return w;
}

void Ablak::Rajzol(const KepPtr& k, int x, int y) {
  if (!k) return;
  SDL_Rect hova{x, y, k->Szel(), k->Mag()};
  SDL_RenderCopy(r_, k->Textura(), nullptr, &hova);
}

void Ablak::Rajzol(const KepPtr& k, const SDL_Rect& hova) {
  if (k) SDL_RenderCopy(r_, k->Textura(), nullptr, &hova);
}

void Ablak::Teglalap(const SDL_Rect& r, SDL_Color szin, bool kitolt) {
  SDL_SetRenderDrawColor(r_, szin.r, szin.g, szin.b, szin.a);
  if (kitolt) {
    SDL_RenderFillRect(r_, &r);
  } else {
    SDL_RenderDrawRect(r_, &r);
  }
}

bool Ablak::AblakEsemeny(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    kilep_ = true;
    return true;
  }
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
    TeljesKepernyoValt();
    return true;
  }
  return false;
}

void Ablak::KurzorBetolt() {
  for (int i = 0; i < 2; ++i) {
    const KurzorLeiras& l = kKurzorok[i];
    const Felulet s = KurzorCsikBetolt(fajlok_, l.nev);
    kurzorok_[i] = std::make_unique<AniKurzor>(s.get(), l.nev, kKurzorMeret, l.hotX, l.hotY, kKurzorKeses);
  }
  Kurzor(1);
}

void Ablak::Kurzor(int melyik) {
  kurzor_ = melyik;
  if (melyik >= 1 && melyik <= 2 && kurzorok_[melyik - 1]) {
    kurzorok_[melyik - 1]->Mutat();
  } else {
    SDL_SetCursor(SDL_GetDefaultCursor());
  }
}

void Ablak::Ido() {
  if (kurzor_ >= 1 && kurzor_ <= 2 && kurzorok_[kurzor_ - 1]) kurzorok_[kurzor_ - 1]->Leptet(SDL_GetTicks());
}

void Ablak::RajzolAlatta(const Urlap* u) {
  // The form just below draws itself, and a dialog there draws what lies below it.
  auto it = std::find(urlapok_.begin(), urlapok_.end(), u);
  if (it != urlapok_.begin() && it != urlapok_.end()) (*(it - 1))->Rajzol();
}

}  // namespace kel::ui
