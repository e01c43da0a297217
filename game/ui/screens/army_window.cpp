/*
 * Shared pieces of the army, recruitment and general windows. SorokMegtartva rebuilds a list while
 * keeping its selected index. KisPortre and TabornokSor build a general's list row, with a
 * portrait only when the file loads. HadAblak is a framed window with a centred title that places
 * headings, lists with up/down stepping buttons and buttons at layout coordinates. It sends
 * commands through the ParancsKuldo it was given, and Escape closes it through the overridable
 * Bezaras.
 */
#include "game/ui/screens/army_window.h"

#include "game/army/generals.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

void SorokMegtartva(Lista& l, std::vector<ListaSor> sorok) {
  // The index is read before the rows are replaced. A value below 0 (nothing selected) is left
  // unselected.
  const int volt = l.Kivalasztott();
  l.Sorok(std::move(sorok));
  if (volt >= 0) l.Kivalaszt(volt);
}

KepPtr KisPortre(Ablak& a, int oldal, const Tabornok& t) {
  const std::string nev = PortreFajl(oldal, t.Portre, true);
  // The existence check avoids an exception for the common case of no picture. A file that exists
  // but fails to load also gives nullptr.
  if (!a.Fajlok().Letezik(nev)) return nullptr;
  try {
    return a.Kep(nev);
  } catch (const FajlHiba&) {
    return nullptr;
  }
}

ListaSor TabornokSor(Ablak& a, const KampanyAllapot& k, int s, int g) {
  const Tabornok& t = k.TB(s, g);
  return {{Tr(TabornokNevMondat(k, s, g)), std::to_string(t.Kezdemenyezes), std::to_string(t.Tamadas), std::to_string(t.Vedekezes)},
          KisPortre(a, s, t)};
}

HadAblak::HadAblak(Kornyezet& k, Jatek& j, ParancsKuldo parancs, const char* kep, int szel, int mag,
                   const std::string& cim)
    : KeretesUrlap(k.ablak, kep, szel, mag), kor_(k), j_(j), parancs_(std::move(parancs)) {
  auto& f = Hozzaad<Felirat>(cim, Meret(24));
  f.fejlec = true;
  f.nev = "cim";
  // The title is centred across the frame's width, 14 layout units below its top.
  f.Kozepre(Keret().x + Keret().w / 2, Hely(0, 14, 0, 0).y);
}

bool HadAblak::Billentyu(const SDL_KeyboardEvent& e) {
  // Any other key returns false, leaving it unhandled by this window.
  if (e.keysym.sym != SDLK_ESCAPE) return false;
  Bezaras();
  return true;
}

Felirat& HadAblak::Cimke(std::string nev, const std::string& szoveg, int x, int y, int meret) {
  auto& f = Hozzaad<Felirat>(szoveg.empty() ? std::string(" ") : szoveg, Meret(meret));
  f.fejlec = true;
  f.nev = std::move(nev);
  const SDL_Rect h = Hely(x, y, 0, 0);
  f.Helyez(h.x, h.y);
  return f;
}

Lista& HadAblak::UjLista(const std::string& nev, int x, int y, int w, int h, std::vector<Oszlop> oszlopok,
                         bool leptetok) {
  const Elrendezes e(a_);
  // Column widths are converted from layout units to window pixels before the list is created.
  for (Oszlop& o : oszlopok) o.szel = e.X(o.szel);
  auto& l = Hozzaad<Lista>(Hely(x, y, w, h), std::move(oszlopok));
  l.nev = nev;
  if (!leptetok) return l;
  // The step buttons keep a raw pointer to the list, so the list must live as long as the buttons
  // do.
  Lista* lp = &l;
  // The buttons sit 6 units right of the list. The down button starts 36 units lower: its 30-unit
  // height plus a 6-unit gap.
  auto& fel = Hozzaad<GyorsGomb>("\u25B2", "", Hely(x + w + 6, y, 30, 30));
  fel.nev = nev + "_fel";
  fel.kattint = [lp] { lp->Kivalaszt(lp->Kivalasztott() - 1); };
  auto& le = Hozzaad<GyorsGomb>("\u25BC", "", Hely(x + w + 6, y + 36, 30, 30));
  le.nev = nev + "_le";
  // Stepping only passes the selection ±1 to Kivalaszt; any limit at either end is left to the
  // list.
  le.kattint = [lp] { lp->Kivalaszt(lp->Kivalasztott() + 1); };
  return l;
}

GyorsGomb& HadAblak::UjGomb(const char* nev, const std::string& felirat, const std::string& sugo, int x, int y, int w,
                            std::function<void()> kattint) {
  // Every button of these windows is 34 layout units high.
  return Gomb(*this, nev, felirat, sugo, Hely(x, y, w, 34), std::move(kattint));
}

// The text is translated before it is shown.
void HadAblak::Uzen(const std::string& szoveg) { Uzenet(a_, Tr(szoveg)); }

}  // namespace kel::ui
