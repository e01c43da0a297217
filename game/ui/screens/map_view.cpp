#include "game/ui/screens/map_view.h"

#include <algorithm>

#include "game/core/hex.h"
#include "game/state/core_data.h"
#include "game/ui/screens/setup_screen.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr SDL_Color kSav{58, 44, 28, 255};
constexpr SDL_Color kSavSzoveg{240, 228, 200, 255};
constexpr int kOktato = 0;
constexpr int kBuda = 31;  // the view opens over the capital

int VarosokSzama(const KampanyAllapot& k, int oldal) {
  int n = 0;
  for (int v = 1; v <= kVarosSzam; ++v) {
    if (k.Varosok[v].Tulajdonos == oldal) ++n;
  }
  return n;
}

}  // namespace

TerkepNezet::TerkepNezet(Kornyezet& k, Jatek& j) : Urlap(k.ablak), k_(k), j_(j) {
  terkep_ = a_.PngKep(kTerkepKep);
  varakozas_ = 10;
  datum_ = &Hozzaad<Felirat>(" ", 18, Betu::Sans);
  datum_->nev = "datum";
  magyar_ = &Hozzaad<Felirat>(" ", 18, Betu::Sans);
  magyar_->nev = "magyar";
  osztrak_ = &Hozzaad<Felirat>(" ", 18, Betu::Sans);
  osztrak_->nev = "osztrak";
  for (Felirat* f : {datum_, magyar_, osztrak_}) {
    f->fejlec = true;
    f->sajatSzin = kSavSzoveg;
  }
  auto& beallit = Hozzaad<GyorsGomb>(Tr("Beállítások"), Tr("Beállítások, mentés, kilépés"), SDL_Rect{0, 3, 130, 30});
  beallit.nev = "beallitasok";
  beallit.kattint = [this] { Beallitasok(); };
  auto& menu = Hozzaad<GyorsGomb>(Tr("Fômenü"), Tr("Vissza a fômenübe (Esc)"), SDL_Rect{0, 3, 110, 30});
  menu.nev = "fomenu";
  menu.kattint = [this] { Kilep(); };
}

SDL_Rect TerkepNezet::Nezet() const { return SDL_Rect{0, kSavMag, a_.Szel(), a_.Mag() - kSavMag}; }

void TerkepNezet::Megnyitas() {
  a_.LogikaiMeret(k_.setup.Szelesseg(), k_.setup.Magassag());
  auto* beallit = Keres("beallitasok");
  auto* menu = Keres("fomenu");
  menu->hely.x = a_.Szel() - menu->hely.w - 6;
  beallit->hely.x = menu->hely.x - beallit->hely.w - 8;
  utolso_ = SDL_GetTicks();
  const Varos& buda = j_.k.Varosok[kBuda];
  const Pixel p = HexToPixel(Hex{buda.X, buda.Y});
  const SDL_Rect n = Nezet();
  eltolas_ = SDL_Point{p.x - n.w / 2, p.y - n.h / 2};
  Gorget(0, 0);
  SavFrissit();
}

void TerkepNezet::SavFrissit() {
  const KampanyAllapot& k = j_.k;
  datum_->SzovegBeallit(DatumSzoveg(k.Most));
  magyar_->SzovegBeallit(std::string(Tr("Magyarország")) + ": " + std::to_string(VarosokSzama(k, 1)) + " " + Tr("város"));
  osztrak_->SzovegBeallit(std::string(Tr("Ausztria")) + ": " + std::to_string(VarosokSzama(k, 2)) + " " + Tr("város"));
  const int y = (kSavMag - datum_->hely.h) / 2;
  datum_->Helyez(12, y);
  magyar_->Helyez(datum_->hely.x + datum_->hely.w + 40, y);
  osztrak_->Helyez(magyar_->hely.x + magyar_->hely.w + 40, y);
  Ervenytelen();
}

void TerkepNezet::Gorget(int dx, int dy) {
  const SDL_Rect n = Nezet();
  const int maxX = std::max(0, terkep_->Szel() - n.w), maxY = std::max(0, terkep_->Mag() - n.h);
  const SDL_Point uj{std::clamp(eltolas_.x + dx, 0, maxX), std::clamp(eltolas_.y + dy, 0, maxY)};
  if (uj.x != eltolas_.x || uj.y != eltolas_.y) Ervenytelen();
  eltolas_ = uj;
}

void TerkepNezet::RajzolHatter() {
  const SDL_Rect n = Nezet();
  const SDL_Rect forras{eltolas_.x, eltolas_.y, std::min(n.w, terkep_->Szel()), std::min(n.h, terkep_->Mag())};
  const SDL_Rect hova{n.x, n.y, forras.w, forras.h};
  SDL_RenderCopy(a_.R(), terkep_->Textura(), &forras, &hova);
  a_.Teglalap(SDL_Rect{0, 0, a_.Szel(), kSavMag}, kSav, true);
}

bool TerkepNezet::Billentyu(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    case SDLK_ESCAPE: Kilep(); return true;
    case SDLK_LEFT: Gorget(-lepes_, 0); break;
    case SDLK_RIGHT: Gorget(lepes_, 0); break;
    case SDLK_UP: Gorget(0, -lepes_); break;
    case SDLK_DOWN: Gorget(0, lepes_); break;
    case SDLK_t:
      if (j_.k.HadjaratTipus == kOktato) ShowNextTutorialGroup(j_);
      return true;
    default: return false;
  }
  utolso_ = SDL_GetTicks();
  return true;
}

void TerkepNezet::EgerMozgas(int x, int y) {
  const SDL_Rect n = Nezet();
  egerDx_ = egerDy_ = 0;
  if (y < n.y) return;  // over the top bar
  if (x < kSzel) egerDx_ = -1;
  if (x >= n.w - kSzel) egerDx_ = 1;
  if (y < n.y + kSzel) egerDy_ = -1;
  if (y >= n.y + n.h - kSzel) egerDy_ = 1;
}

void TerkepNezet::Idozito(Uint32 most) {
  if (most - utolso_ < static_cast<Uint32>(k_.beallitasok.KepKockaIdo())) return;
  utolso_ = most;
  int dx = egerDx_, dy = egerDy_;
  const Uint8* bill = SDL_GetKeyboardState(nullptr);
  if (bill[SDL_SCANCODE_LEFT]) dx = -1;
  if (bill[SDL_SCANCODE_RIGHT]) dx = 1;
  if (bill[SDL_SCANCODE_UP]) dy = -1;
  if (bill[SDL_SCANCODE_DOWN]) dy = 1;
  if (dx || dy) Gorget(dx * lepes_, dy * lepes_);
}

void TerkepNezet::Beallitasok() {
  JatekMod mod{j_};
  mod.gorgetesLepes = lepes_;
  try {
    BeallitasUrlap s(k_, &mod);
    s.Futtat();
  } catch (const FajlHiba& e) {
    Uzenet(a_, e.what());
    return;
  }
  lepes_ = mod.gorgetesLepes;
  SavFrissit();
  if (mod.kilepett) Bezar();
}

void TerkepNezet::Kilep() {
  if (Kerdes(a_, Tr("Kilépsz a hadjáratból a fômenübe?"))) Bezar();
}

}  // namespace kel::ui
