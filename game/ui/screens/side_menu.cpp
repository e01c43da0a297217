#include "game/ui/screens/side_menu.h"

#include <algorithm>

#include "game/army/recruitment.h"
#include "game/core/records.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace {

bool Bajt(const Hadtest& h, int b) { return h.Parancsok[static_cast<std::size_t>(b)] != 0; }

}  // namespace

bool ToborzasNyitva(const KampanyAllapot& k, int s, int hadtest) {
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam) return false;
  const Hadtest& h = k.HT(s, hadtest);
  if (!k.InsideMap({h.X, h.Y})) return false;
  const int v = k.HexRef({h.X, h.Y}).HexVaros;
  return v >= 1 && v <= kVarosSzam && s == k.SorosOldal && VarosToborozhat(k, s, v);
}

std::vector<MenuPont> OldalMenuPontok(const KampanyAllapot& k, int s, int hadtest) {
  std::vector<MenuPont> p;
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam) return p;
  const Hadtest& h = k.HT(s, hadtest);
  p.push_back({"Új hadtest", "Új hadtest létrehozása", MenuMuvelet::UjHadtest,
               Bajt(h, kPUjHadtest) && k.Oldal[s].HadtestSzam <= kMenuHadtestHatar});
  p.push_back({"Ezred áthelyez", "Ezred áthelyezése az aktív hadtestbe", MenuMuvelet::Athelyezes, Bajt(h, kPAtadas)});
  p.push_back({"Felállás váltás", "Más formációra váltás", MenuMuvelet::Alakzat, Bajt(h, kPAlakzat)});
  p.push_back({"Taktika váltás", "Mennyire küzdjön a hadtest (túlero ellen kockázatos a vakmero taktika)",
               MenuMuvelet::Taktika, Bajt(h, kPTaktika)});
  p.push_back({"Tábornok", "Tábornok leváltása", MenuMuvelet::Tabornok, Bajt(h, kPTabornok)});
  p.push_back({"Sáncot épít", "Feltétel: min. 3000 gyalogos, >70 ellátmány, védekezés felállás, 30 mp",
               MenuMuvelet::Sancolas, Bajt(h, kPSancolas)});
  p.push_back({"Bombard fort", "Feltétel: ellenséges erod a területen, ostromágyúk, ostrom felállás",
               MenuMuvelet::Agyuzas, Bajt(h, kPAgyuzas)});
  p.push_back({"Repair fort", "Feltétel: saját erod a területen, min. 1000 gyalogos, >30 ellátmány",
               MenuMuvelet::Javitas, Bajt(h, kPJavitas)});
  p.push_back({"Roham", "Feltétel: ellenséges erod, fal szintje=1, 1000 gyalogos", MenuMuvelet::Roham, Bajt(h, kPRoham)});
  p.push_back({"Hadtest részletek", "Egységek listája", MenuMuvelet::Reszletek, true});
  if (k.InsideMap({h.X, h.Y}) && k.HexRef({h.X, h.Y}).HexVaros > 0) {
    p.push_back({"Toboroz", "Új egység toborzása", MenuMuvelet::Toborzas, ToborzasNyitva(k, s, hadtest)});
  }
  return p;
}

std::vector<std::pair<std::string, bool>> AlakzatPontok(const KampanyAllapot& k, int s, int hadtest) {
  std::vector<std::pair<std::string, bool>> p;
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam) return p;
  const Hadtest& h = k.HT(s, hadtest);
  for (int f = 1; f <= kMenuAlakzatok; ++f) {
    p.emplace_back(std::string(kAlakzatJelek[f - 1]) + "  " + Tr(k.Formaciok[f].Nev),
                   f != kOstromAlakzat || h.OstromKeszenlet != 0);
  }
  return p;
}

std::vector<std::pair<std::string, bool>> TaktikaPontok(const KampanyAllapot& k) {
  std::vector<std::pair<std::string, bool>> p;
  for (int t = 1; t <= 3; ++t) p.emplace_back(std::string(kTaktikaJelek[t - 1]) + "  " + Tr(k.TaktikaNev[t]), true);
  return p;
}

std::vector<std::pair<std::string, bool>> MenuSorok(const std::vector<MenuPont>& pontok) {
  std::vector<std::pair<std::string, bool>> sorok;
  for (const MenuPont& p : pontok) sorok.emplace_back(Tr(p.felirat), p.engedelyezett);
  return sorok;
}

ValasztoMenu::ValasztoMenu(Ablak& a, const std::vector<std::pair<std::string, bool>>& sorok, int x, int y) : Urlap(a) {
  parbeszed_ = true;
  const int mag = static_cast<int>(sorok.size()) * kSorMag + 8;
  doboz_ = SDL_Rect{std::clamp(x, 0, std::max(0, a.Szel() - kSzel)), std::clamp(y, 0, std::max(0, a.Mag() - mag)), kSzel,
                    mag};
  int y0 = doboz_.y + 4;
  for (std::size_t i = 0; i < sorok.size(); ++i) {
    auto& f = Hozzaad<Felirat>(sorok[i].first.empty() ? std::string("?") : sorok[i].first, 12, Betu::Sans);
    f.nev = "menu_" + std::to_string(i);
    f.Helyez(doboz_.x + 8, y0);
    f.hely.w = kSzel - 16;
    if (sorok[i].second) {
      f.kattint = [this, i] {
        valasztott_ = static_cast<int>(i);
        Bezar(1);
      };
    } else {
      f.sajatSzin = SDL_Color{140, 140, 140, 255};
    }
    y0 += kSorMag;
  }
}

bool ValasztoMenu::Billentyu(const SDL_KeyboardEvent& e) {
  if (e.keysym.sym == SDLK_ESCAPE) {
    Bezar(0);
    return true;
  }
  return false;
}

void ValasztoMenu::Kattintas(int, int, int) { Bezar(0); }

void ValasztoMenu::RajzolHatter() {
  a_.Teglalap(doboz_, SDL_Color{236, 226, 200, 255}, true);
  a_.Teglalap(doboz_, kFekete, false);
}

}  // namespace kel::ui
