/*
 * Builds the results screen: a title, right-aligned column captions for the two sides, then one
 * row per value from EredmenyMutat. Values arrive grouped by Csoport; each time the group changes
 * a larger serif caption is placed before its rows. Every row has a label and two figures whose
 * right edges sit at kErtekX1 and kErtekX2. The OK button, Escape or Enter closes it.
 */
#include "game/ui/screens/results_window.h"

#include "game/turn/victory.h"
#include "game/ui/screens/framed_window.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace {

constexpr const char* kEredmenyKep = "pictures\\eredmeny.bmp";
constexpr int kSzel = 620;
constexpr int kMag = 600;
constexpr int kFelirat = 17;
constexpr int kSorKoz = 30;
constexpr int kErtekX1 = 400;  // right edges of the two sides' figures
constexpr int kErtekX2 = 540;

class EredmenyUrlap : public KeretesUrlap {
 public:
  EredmenyUrlap(Ablak& a, Jatek& j) : KeretesUrlap(a, kEredmenyKep, kSzel, kMag) {
    auto& cim = Hozzaad<Felirat>(Tr("Jelenlegi állás / veszteségek"), Meret(24));
    cim.fejlec = true;
    cim.nev = "cim";
    cim.Kozepre(Keret().x + Keret().w / 2, Hely(0, 18, 0, 0).y);
    Fejlec("magyar", Tr("Magyar"), kErtekX1, 64);
    Fejlec("osztrak", Tr("Osztrák"), kErtekX2, 64);
    int y = 64;
    // Starting at -1 makes the first value always open a group.
    int csoport = -1;
    for (const EredmenyErtek& v : EredmenyMutat(j)) {
      if (v.Csoport != csoport) {
        csoport = v.Csoport;
        // A group caption takes an extra 6 pixels of gap: from y = 64 the first caption sits at
        // 100 and its first row at 130.
        y += kSorKoz + 6;
        Cimke(kEredmenyCsoportok.at(static_cast<std::size_t>(csoport)), 36, y, true);
      }
      y += kSorKoz;
      Cimke(v.Felirat, 60, y, false);
      // The "1:" and "2:" prefixes keep the two figures of a row apart by name.
      Ertek("1:" + v.Felirat, std::to_string(v.Ertek1), kErtekX1, y);
      Ertek("2:" + v.Felirat, std::to_string(v.Ertek2), kErtekX2, y);
    }
    Gomb(*this, "ok", "OK", Tr("Vissza (Esc)"), Hely((kSzel - 120) / 2, kMag - 56, 120, 36), [this] { Bezar(1); });
  }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    // Other keys are left unhandled.
    if (e.keysym.sym != SDLK_ESCAPE && e.keysym.sym != SDLK_RETURN && e.keysym.sym != SDLK_KP_ENTER) return false;
    Bezar(1);
    return true;
  }

 private:
  void Cimke(const std::string& szoveg, int x, int y, bool csoport) {
    // Group captions are two sizes larger and serif; row labels use the sans font.
    auto& f = Hozzaad<Felirat>(Tr(szoveg), Meret(csoport ? kFelirat + 2 : kFelirat), csoport ? Betu::Serif : Betu::Sans);
    f.fejlec = true;
    f.nev = "felirat:" + szoveg;
    const SDL_Rect h = Hely(x, y, 0, 0);
    f.Helyez(h.x, h.y);
  }
  void Fejlec(const char* nev, const std::string& szoveg, int jobb, int y) {
    auto& f = Hozzaad<Felirat>(szoveg, Meret(kFelirat + 1));
    f.fejlec = true;
    f.nev = nev;
    const SDL_Rect h = Hely(jobb, y, 0, 0);
    f.JobbraIgazit(h.x, h.y);
  }
  void Ertek(std::string nev, const std::string& szoveg, int jobb, int y) {
    auto& f = Hozzaad<Felirat>(szoveg, Meret(kFelirat), Betu::Sans);
    f.fejlec = true;
    f.nev = std::move(nev);
    const SDL_Rect h = Hely(jobb, y, 0, 0);
    f.JobbraIgazit(h.x, h.y);
  }
};

}  // namespace

void EredmenyAblak(Kornyezet& k, Jatek& j) {
  EredmenyUrlap u(k.ablak, j);
  u.Futtat();
}

}  // namespace kel::ui
