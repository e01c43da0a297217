/*
 * Runs the general-change window and the biography window. TabornokUrlap works on the selected
 * corps of the side to move. Its Frissit rebuilds the current-general row and the candidate rows
 * from CsereJeloltek and keeps jeloltek_ in row order, so a selected row index maps straight to a
 * general. Csere sends the change command and then refreshes from the new state. EletrajzNyithato
 * decides whether a portrait click may open a biography, and EletrajzAblak checks its indices and
 * shows a file error from building or running the window as a message.
 */
#include "game/ui/screens/general_window.h"

#include "game/army/general_choice.h"
#include "game/army/generals.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr int kCserelhetoOsztaly = 3;  // class 3 replaces and is replaced only by class 3
constexpr int kHelyettesHatar = 100;   // portrait numbers above it are substitutes

}  // namespace

// An out-of-range side or corps gives an empty list. The current general's class picks the pool:
// with a class-3 general only free class-3 generals qualify. With any other class, or no valid
// general at all, only free generals of other classes qualify.
std::vector<int> CsereJeloltek(const KampanyAllapot& k, int s, int hadtest) {
  std::vector<int> g;
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam) return g;
  const int most = k.HT(s, hadtest).Tabornok;
  // A general index outside 1..TabornokSzam counts as not class 3.
  const bool harmas = most >= 1 && most <= k.Oldal[s].TabornokSzam && k.TB(s, most).Nemzetiseg == kCserelhetoOsztaly;
  for (int t = 1; t <= k.Oldal[s].TabornokSzam; ++t) {
    const Tabornok& tb = k.TB(s, t);
    if (TabornokSzabad(tb) && (tb.Nemzetiseg == kCserelhetoOsztaly) == harmas) g.push_back(t);
  }
  return g;
}

namespace {

std::string Sz(int n) { return std::to_string(n); }

constexpr int kTabSzel = 700, kTabMag = 620;

class TabornokUrlap : public HadAblak {
 public:
  TabornokUrlap(Kornyezet& kr, Jatek& j, ParancsKuldo p)
      : HadAblak(kr, j, std::move(p), "pictures\\tabornok.bmp", kTabSzel, kTabMag, Tr("Hadvezér váltás")) {
    const KampanyAllapot& k = j.k;
    s_ = k.SorosOldal;
    // Only a corps selected by the moving side is worked on. Otherwise hadtest_ stays 0, both
    // lists stay empty and the Csere button is disabled.
    if (k.KijeloltOldal == s_ && k.KijeloltHadtest >= 1 && k.KijeloltHadtest <= k.Oldal[s_].HadtestSzam) {
      hadtest_ = k.KijeloltHadtest;
    }
    // The current general's caption as the window always wrote it.
    jelenlegi_ = &UjLista("jelenlegi", 24, 56, 600, 48,
                          {{Tr("Név"), 300}, {Tr("Kezdeméyezés"), 120}, {Tr("Támadás"), 85}, {Tr("Védekezés"), 85}}, false);
    Cimke("valaszthato_cim", Tr("Választható tábornokok"), 24, 124);
    lista_ = &UjLista("valaszthato", 24, 152, 600, 370,
                      {{Tr("Név"), 300}, {Tr("Kezdeményezés"), 120}, {Tr("Támadás"), 85}, {Tr("Védekezés"), 85}});
    // Choosing a row in the list does the same as the Csere button.
    lista_->valaszt = [this](int) { Csere(); };
    Cimke("figyelmeztetes", Tr("Tábornok leváltása: -5 morál és készenlét!"), 24, 530, 15);
    csere_ = &UjGomb("csere", Tr("Csere"), Tr("Tábornok leváltása"), 24, 562, 150, [this] { Csere(); });
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kTabSzel - 150, 562, 120, [this] { Bezar(1); });
    Frissit();
    Fokusz(lista_);
  }

 private:
  void Csere() {
    const int i = lista_->Kivalasztott();
    // Nothing is sent when there is no corps, no selected row, or an index past jeloltek_.
    if (hadtest_ == 0 || i < 0 || i >= static_cast<int>(jeloltek_.size())) return;
    const Hadtest& h = j_.k.HT(s_, hadtest_);
    // The row's own general: names repeat, so never looked up by the text shown.
    Kuld({kTabornokCsere, h.X, h.Y, s_, hadtest_, jeloltek_[static_cast<std::size_t>(i)]});
    // Both lists are rebuilt from the state the command left, so the current row and the
    // candidates show the change.
    Frissit();
  }
  void Frissit() {
    const KampanyAllapot& k = j_.k;
    std::vector<ListaSor> most;
    if (hadtest_ != 0) {
      const int g = k.HT(s_, hadtest_).Tabornok;
      if (g >= 1 && g <= k.Oldal[s_].TabornokSzam) most.push_back(TabornokSor(a_, k, s_, g));
    }
    SorokMegtartva(*jelenlegi_, std::move(most));
    jeloltek_ = CsereJeloltek(k, s_, hadtest_);
    std::vector<ListaSor> sorok;
    for (int g : jeloltek_) sorok.push_back(TabornokSor(a_, k, s_, g));
    SorokMegtartva(*lista_, std::move(sorok));
    // Csere is enabled only with a corps and at least one candidate.
    csere_->engedett = hadtest_ != 0 && !jeloltek_.empty();
  }

  int s_ = 1;
  int hadtest_ = 0;
  std::vector<int> jeloltek_;
  Lista* jelenlegi_ = nullptr;
  Lista* lista_ = nullptr;
  GyorsGomb* csere_ = nullptr;
};

}  // namespace

void TabornokCsereAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs) {
  TabornokUrlap u(k, j, parancs);
  u.Futtat();
}

bool EletrajzNyithato(const Jatek& j, int oldal, int hadtest, bool portreLathato) {
  const KampanyAllapot& k = j.k;
  // In a network game the biography stays closed while the side to move is not the viewing side.
  if (k.HalozatiJatek && k.SorosOldal != k.NezoOldal) return false;
  if (!portreLathato) return false;
  if (oldal < 1 || oldal > 2 || hadtest < 1 || hadtest > k.Oldal[oldal].HadtestSzam) return false;
  const int t = k.HT(oldal, hadtest).Tabornok;
  // The corps needs a general within range, and his biography file must exist.
  return t >= 1 && t <= k.Oldal[oldal].TabornokSzam && j.fajlok.Letezik(EletrajzFajl(k, oldal, t));
}

namespace {

constexpr int kEletSzel = 640, kEletMag = 600;

class EletrajzUrlap : public HadAblak {
 public:
  EletrajzUrlap(Kornyezet& kr, Jatek& j, int s, int t)
      : HadAblak(kr, j, ParancsKuldo{}, "pictures\\Eletrajz.bmp", kEletSzel, kEletMag, Nev(j.k, s, t)) {
    const KampanyAllapot& k = j.k;
    const Tabornok& tb = k.TB(s, t);
    auto& kep = Hozzaad<KepVezerlo>(Hely(30, 60, 96, 120));
    kep.nev = "portre";
    const std::string portre = PortreFajl(s, tb.Portre, false);
    // The portrait is loaded only when its file exists. A missing file leaves the control without
    // a picture, and a damaged one is logged by KepVagySemmi.
    if (a_.Fajlok().Letezik(portre)) kep.kep = KepVagySemmi(a_, portre);
    // Portrait numbers above kHelyettesHatar (100) are substitutes, so the warning caption is
    // added under the picture.
    if (tb.Portre > kHelyettesHatar) Cimke("nemhiteles", Tr("Nem hiteles kép!"), 30, 186, 13);
    Cimke("kezdemenyezes", std::string(Tr("Kezdeményezés")) + ": " + Sz(tb.Kezdemenyezes), 150, 64, 16);
    Cimke("tamadas", std::string(Tr("Támadás")) + ": " + Sz(tb.Tamadas), 150, 92, 16);
    Cimke("vedekezes", std::string(Tr("Védekezés")) + ": " + Sz(tb.Vedekezes), 150, 120, 16);
    // An ability of 0, or one that Tabla<std::string, 0, 30>::Benne rejects, shows the caption
    // with "-" instead of a name.
    const bool van = tb.Kepesseg != 0 && Tabla<std::string, 0, 30>::Benne(tb.Kepesseg);
    Cimke("kepesseg", van ? std::string(Tr("Speciális képesség: ")) + Tr(k.KepessegNev[tb.Kepesseg])
                          : std::string(Tr("Speciális képesség:-")),
          150, 148, 16);
    auto& doboz = Hozzaad<SzovegDoboz>(Hely(30, 212, kEletSzel - 60, 320), Meret(15));
    doboz.nev = "szoveg";
    std::string szoveg;
    // Each line is a paragraph and a whole entry of the catalogue, so a player reads his own
    // language; a blank line sets the paragraphs apart.
    for (const std::string& sor : SzovegFajlOlvas(j.fajlok, EletrajzFajl(k, s, t))) {
      // Each line is followed by "\n", and every line after the first is also preceded by one: "a"
      // and "b" give "a\n\nb\n".
      szoveg += (szoveg.empty() ? "" : "\n") + Tr(sor) + "\n";
    }
    doboz.szoveg = szoveg;
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), (kEletSzel - 120) / 2, kEletMag - 56, 120, [this] { Bezar(1); });
  }

 private:
  static std::string Nev(const KampanyAllapot& k, int s, int t) { return Tr(TabornokNevMondat(k, s, t)); }
};

}  // namespace

void EletrajzAblak(Kornyezet& k, Jatek& j, int oldal, int tabornok) {
  // An out-of-range side or general returns without opening anything.
  if (oldal < 1 || oldal > 2 || tabornok < 1 || tabornok > j.k.Oldal[oldal].TabornokSzam) return;
  try {
    EletrajzUrlap u(k, j, oldal, tabornok);
    u.Futtat();
  } catch (const FajlHiba& e) {
    Uzenet(k.ablak, e.what());
  }
}

}  // namespace kel::ui
