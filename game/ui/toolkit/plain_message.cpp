#include "game/ui/toolkit/plain_message.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/state/text.h"
#include "game/ui/toolkit/builtin_font.h"

namespace kel::ui {

namespace {

// In font pixels.
constexpr int kMargo = 8;
constexpr int kFejlecMag = kCellaMag + 6;
constexpr int kGombSzel = 12 * kCellaSzel;
constexpr int kGombMag = kCellaMag + 8;
constexpr int kMinOszlop = 30;  // below this the window draws its font at single size
constexpr std::size_t kMaxOszlop = 72;
constexpr std::size_t kMinSzovegOszlop = 24;

constexpr SDL_Color kHatter{236, 233, 224, 255};
constexpr SDL_Color kFejlec{128, 24, 24, 255};
constexpr SDL_Color kFejlecSzoveg{255, 255, 255, 255};
constexpr SDL_Color kSzoveg{0, 0, 0, 255};
constexpr SDL_Color kGomb{208, 204, 192, 255};
constexpr SDL_Color kGombLenyomva{168, 164, 152, 255};
constexpr SDL_Color kKeret{64, 64, 64, 255};

constexpr const char* kFolytatas = "...";
constexpr Uint32 kUjraRajzolas = 250;  // ms
constexpr Uint32 kVarakozas = 10;      // ms between looks at the event queue

// The characters of a text, each as its UTF-8 bytes.
std::vector<std::string> Karakterek(std::string_view s) {
  std::vector<std::string> ki;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t eleje = i;
    const std::uint32_t cp = KodpontOlvas(s, i);
    ki.push_back(cp < 0x20 || cp == 0x7F ? std::string(" ") : std::string(s.substr(eleje, i - eleje)));
  }
  return ki;
}

std::string Osszefuz(const std::vector<std::string>& k, std::size_t eleje, std::size_t vege) {
  std::string s;
  for (std::size_t i = eleje; i < vege; ++i) s += k[i];
  return s;
}

// One paragraph broken into lines; a word longer than a line is cut, after a '/' when one
// falls in the second half of the line, so that paths stay readable.
void Bekezdes(std::string_view s, std::size_t oszlop, std::vector<std::string>& ki) {
  const std::vector<std::string> k = Karakterek(s);
  std::string sor;
  std::size_t sorHossz = 0;
  auto lezar = [&] {
    ki.push_back(sor);
    sor.clear();
    sorHossz = 0;
  };
  const std::size_t elotte = ki.size();
  std::size_t i = 0;
  while (i < k.size()) {
    if (k[i] == " ") {
      ++i;
      continue;
    }
    std::size_t vege = i;
    while (vege < k.size() && k[vege] != " ") ++vege;
    std::size_t hossz = vege - i;
    if (sorHossz > 0 && sorHossz + 1 + hossz <= oszlop) {
      sor += " " + Osszefuz(k, i, vege);
      sorHossz += 1 + hossz;
      i = vege;
      continue;
    }
    if (sorHossz > 0) lezar();
    while (hossz > oszlop) {
      std::size_t vag = oszlop;
      for (std::size_t j = oszlop; j > oszlop / 2; --j) {
        if (k[i + j - 1] == "/") {
          vag = j;
          break;
        }
      }
      sor = Osszefuz(k, i, i + vag);
      lezar();
      i += vag;
      hossz -= vag;
    }
    sor = Osszefuz(k, i, vege);
    sorHossz = hossz;
    i = vege;
  }
  if (sorHossz > 0 || ki.size() == elotte) lezar();
}

Uint32 Szin(const SDL_Surface* s, SDL_Color c) { return SDL_MapRGB(s->format, c.r, c.g, c.b); }

bool Gombon(const UzenetKep& k, const SDL_MouseButtonEvent& e) {
  const SDL_Point p{e.x, e.y};
  return SDL_PointInRect(&p, &k.gomb) == SDL_TRUE;
}

}  // namespace

std::vector<std::string> Tordel(std::string_view s, std::size_t oszlop) {
  oszlop = std::max<std::size_t>(oszlop, 1);
  std::vector<std::string> ki;
  std::size_t eleje = 0;
  while (true) {
    const std::size_t vege = std::min(s.find('\n', eleje), s.size());
    Bekezdes(s.substr(eleje, vege - eleje), oszlop, ki);
    if (vege == s.size()) break;
    eleje = vege + 1;
  }
  return ki;
}

UzenetKep UzenetElrendez(const std::string& cim, const std::string& szoveg, int kepernyoSzel, int kepernyoMag) {
  UzenetKep k;
  auto oszlopok = [&](int n) { return (kepernyoSzel / n - 2 * kMargo) / kCellaSzel; };
  k.nagyitas = oszlopok(2) >= kMinOszlop ? 2 : 1;
  const int n = k.nagyitas;
  const std::size_t oszlop = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(oszlopok(n), 1)), 1, kMaxOszlop);
  k.sorok = Tordel(szoveg, oszlop);
  const int keret = kFejlecMag + 3 * kMargo + kGombMag;
  const std::size_t fer = static_cast<std::size_t>(std::max(1, (kepernyoMag / n - keret) / kCellaMag));
  if (k.sorok.size() > fer) {
    k.sorok.resize(fer);
    std::string& utolso = k.sorok.back();
    utolso = Vag(utolso, oszlop > 3 ? oszlop - 3 : 0) + kFolytatas;
  }
  k.cim = Vag(cim, oszlop);
  std::size_t szeles = std::max(kMinSzovegOszlop, Hossz(k.cim));
  for (const std::string& s : k.sorok) szeles = std::max(szeles, Hossz(s));
  szeles = std::min(szeles, oszlop);
  k.szel = (static_cast<int>(szeles) * kCellaSzel + 2 * kMargo) * n;
  k.mag = (keret + static_cast<int>(k.sorok.size()) * kCellaMag) * n;
  k.fejlec = SDL_Rect{0, 0, k.szel, kFejlecMag * n};
  k.szoveg = SDL_Point{kMargo * n, (kFejlecMag + kMargo) * n};
  k.gomb = SDL_Rect{(k.szel - kGombSzel * n) / 2, k.mag - (kMargo + kGombMag) * n, kGombSzel * n, kGombMag * n};
  return k;
}

int BeepitettSzoveg(SDL_Surface* s, std::string_view utf8, int x, int y, int nagyitas, SDL_Color szin) {
  const Uint32 tinta = Szin(s, szin);
  int bal = x;
  for (std::size_t i = 0; i < utf8.size();) {
    const Jel& jel = BeepitettJel(KodpontOlvas(utf8, i));
    for (int sor = 0; sor < kJelMag; ++sor) {
      for (int o = 0; o < kJelSzel; ++o) {
        if ((jel[static_cast<std::size_t>(sor)] >> (kJelSzel - 1 - o)) & 1) {
          SDL_Rect p{bal + o * nagyitas, y + sor * nagyitas, nagyitas, nagyitas};
          SDL_FillRect(s, &p, tinta);
        }
      }
    }
    bal += kCellaSzel * nagyitas;
  }
  return bal - x;
}

void UzenetRajzol(SDL_Surface* s, const UzenetKep& k, bool lenyomva) {
  const int n = k.nagyitas;
  SDL_FillRect(s, nullptr, Szin(s, kHatter));
  SDL_FillRect(s, &k.fejlec, Szin(s, kFejlec));
  BeepitettSzoveg(s, k.cim, kMargo * n, (kFejlecMag - kCellaMag + 2) / 2 * n, n, kFejlecSzoveg);
  int y = k.szoveg.y;
  for (const std::string& sor : k.sorok) {
    BeepitettSzoveg(s, sor, k.szoveg.x, y, n, kSzoveg);
    y += kCellaMag * n;
  }
  SDL_FillRect(s, &k.gomb, Szin(s, kKeret));
  const SDL_Rect belso{k.gomb.x + n, k.gomb.y + n, k.gomb.w - 2 * n, k.gomb.h - 2 * n};
  SDL_FillRect(s, &belso, Szin(s, lenyomva ? kGombLenyomva : kGomb));
  const int okSzel = 2 * kCellaSzel * n;
  BeepitettSzoveg(s, "OK", k.gomb.x + (k.gomb.w - okSzel) / 2 + n / 2, k.gomb.y + (k.gomb.h - kCellaMag * n) / 2 + n, n,
                  kSzoveg);
}

bool UzenetEsemeny(const UzenetKep& k, const SDL_Event& e, bool& lenyomva) {
  switch (e.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
        case SDLK_SPACE: return true;
        default: return false;
      }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && Gombon(k, e.button)) lenyomva = true;
      return false;
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      // A click is a press and a release both on the button.
      const bool kattintas = lenyomva && Gombon(k, e.button);
      lenyomva = false;
      return kattintas;
    }
    default: return false;
  }
}

bool EgyszeruUzenet(const std::string& cim, const std::string& szoveg) {
  int sw = 1024, sh = 768;
  SDL_DisplayMode dm;
  if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.w > 0 && dm.h > 0) {
    sw = dm.w;
    sh = dm.h;
  }
  const UzenetKep k = UzenetElrendez(cim, szoveg, sw, sh);
  SDL_Window* w = SDL_CreateWindow(cim.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k.szel, k.mag, SDL_WINDOW_SHOWN);
  if (!w) return false;
  // What the closed game window left in the queue must not close this one.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  bool lenyomva = false;
  auto rajzol = [&] {
    if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
      UzenetRajzol(s, k, lenyomva);
      SDL_UpdateWindowSurface(w);
    }
  };
  rajzol();
  SDL_RaiseWindow(w);
  // Polled, not waited for: SDL 2.26 wakes a waiting X11 loop through a second connection,
  // whose error arriving after the window is gone would end the program with status 1.
  bool vege = false;
  Uint32 rajzolva = SDL_GetTicks();
  while (!vege) {
    SDL_Event e;
    while (!vege && SDL_PollEvent(&e)) {
      const bool elotte = lenyomva;
      vege = UzenetEsemeny(k, e, lenyomva);
      if (!vege && (lenyomva != elotte || e.type == SDL_WINDOWEVENT)) rajzol();
    }
    if (vege) break;
    // Without a window manager nobody may tell the window it was covered: draw it again now and then.
    if (SDL_GetTicks() - rajzolva >= kUjraRajzolas) {
      rajzol();
      rajzolva = SDL_GetTicks();
    }
    SDL_Delay(kVarakozas);
  }
  SDL_DestroyWindow(w);
  return true;
}

void HibaAblak(const std::string& cim, const std::string& szoveg) {
  // KELMORIA_EGYSZERU_UZENET=1 skips the system's box, so that tests see the plain window
  // whatever dialog helpers the machine has.
  const char* egyszeru = std::getenv("KELMORIA_EGYSZERU_UZENET");
  const bool rendszer = !(egyszeru && std::strcmp(egyszeru, "1") == 0);
  if (rendszer && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, cim.c_str(), szoveg.c_str(), nullptr) == 0) return;
  EgyszeruUzenet(cim, szoveg);
}

}  // namespace kel::ui
