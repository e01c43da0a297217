/*
 * Provides four modal corps windows, each built on HadAblak and run by the matching free function
 * at the end. The windows never change the campaign state themselves: every action sends an order
 * through Kuld and then rebuilds its lists from the state with Frissit. A corps is found again
 * through its general, with Vezerelt, because a dissolution can renumber corps between orders.
 * Each list keeps a parallel vector of general or regiment numbers, and Sorbol turns the selected
 * row into one of them; heading and missing rows yield 0.
 */
#include "game/ui/screens/corps_windows.h"

#include "game/army/corps_operations.h"
#include "game/army/general_choice.h"
#include "game/army/generals.h"
#include "game/army/regiment.h"
#include "game/map/hex_corps.h"
#include "game/map/path_search.h"

namespace kel::ui {

namespace {

std::string Sz(int n) { return std::to_string(n); }

// A regiment's row: its name, then men, experience, morale and, in the order asked, readiness
// and supply.
ListaSor EzredSor(const KampanyAllapot& k, int s, int r, bool ellatmanyElobb = false) {
  // Columns: name, men, experience, morale, then readiness and supply. The details window passes
  // true to swap the last two to match its own headings.
  const Ezred& e = k.EZ(s, r);
  ListaSor sor{{EzredNev(k, s, r), Sz(e.Letszam), Sz(e.Tapasztalat), Sz(e.Moral)}, nullptr};
  if (ellatmanyElobb) {
    sor.cellak.push_back(Sz(e.Ellatmany));
    sor.cellak.push_back(Sz(e.Keszenlet));
  } else {
    sor.cellak.push_back(Sz(e.Keszenlet));
    sor.cellak.push_back(Sz(e.Ellatmany));
  }
  return sor;
}

// The corps a general commands now: a dissolution elsewhere may have renumbered it.
int Vezerelt(const KampanyAllapot& k, int s, int tabornok) {
  // Returns 0 unless the general is in range and his recorded corps, also in range, names him as
  // its general.
  if (tabornok < 1 || tabornok > k.Oldal[s].TabornokSzam) return 0;
  const int c = k.TB(s, tabornok).Hadtest;
  return c >= 1 && c <= k.Oldal[s].HadtestSzam && k.HT(s, c).Tabornok == tabornok ? c : 0;
}

// The selected corps when it is one of the side to move, else 0.
int KijeloltSoros(const KampanyAllapot& k) {
  const int s = k.SorosOldal;
  // Returns 0 when the selection belongs to the other side or the side to move is outside 1..2.
  if (k.KijeloltOldal != s || s < 1 || s > 2) return 0;
  const int c = k.KijeloltHadtest;
  return c >= 1 && c <= k.Oldal[s].HadtestSzam ? c : 0;
}

// The regiments of the side's corps in the hex other than `kiveve`, each corps under a heading
// row "-Tábornok: <name>" when `fejlec`; the regiment of every row (0 for a heading).
void HexEzredei(const KampanyAllapot& k, int s, Hex hex, int kiveve, bool fejlec, std::vector<ListaSor>& sorok,
                std::vector<int>& ezredek) {
  for (int c : HexHadtestLista(k, s, hex, true)) {
    if (c == kiveve) continue;
    const Hadtest& h = k.HT(s, c);
    if (fejlec) {
      // The heading name is left empty when the corps' general number is out of range.
      const std::string nev = h.Tabornok >= 1 && h.Tabornok <= k.Oldal[s].TabornokSzam ? Tr(TabornokNevMondat(k, s, h.Tabornok)) : "";
      sorok.push_back({{std::string("-") + Tr("Tábornok: ") + nev}, nullptr});
      // A heading row maps to regiment 0, which every caller ignores.
      ezredek.push_back(0);
    }
    for (int i = 1; i <= h.EzredSzam; ++i) {
      sorok.push_back(EzredSor(k, s, h.EzredLista[i]));
      ezredek.push_back(h.EzredLista[i]);
    }
  }
}

int Sorbol(const Lista& l, const std::vector<int>& ertekek) {
  const int i = l.Kivalasztott();
  // No selection, or a row beyond the vector, gives 0.
  return i >= 0 && i < static_cast<int>(ertekek.size()) ? ertekek[static_cast<std::size_t>(i)] : 0;
}

// --- the new corps

constexpr int kUjSzel = 700, kUjMag = 640;

class UjHadtestUrlap : public HadAblak {
 public:
  UjHadtestUrlap(Kornyezet& kr, Jatek& j, ParancsKuldo p)
      : HadAblak(kr, j, std::move(p), "pictures\\ujhad.bmp", kUjSzel, kUjMag, Tr("Új hadtest")) {
    const KampanyAllapot& k = j.k;
    // The corps is raised in the selected hex for the side to move. The general of the corps
    // selected before is kept so that it can be selected again.
    s_ = k.SorosOldal;
    hex_ = k.KijeloltHex;
    if (const int c = KijeloltSoros(k)) elozoTabornok_ = k.HT(s_, c).Tabornok;
    Cimke("tabornok_cim", Tr("Tábornok választás"), 30, 52);
    tabornokok_ = &UjLista("tabornokok", 30, 80, 590, 200, {{Tr("Név"), 440}, {"K", 50}, {"T", 50}, {"V", 50}});
    // Picking a row does the same as the choose button.
    tabornokok_->valaszt = [this](int) { TabornokValaszt(); };
    valaszt_ = &UjGomb("valaszt", Tr("Választ"), Tr("Tábornok választás"), 30, 290, 150, [this] { TabornokValaszt(); });
    Cimke("ezred_cim", Tr("Ezred kiválasztása"), 30, 338);
    Cimke("valaszthato_cim", Tr("Választható ezredek"), 300, 342, 14);
    ezredek_ = &UjLista("ezredek", 30, 366, 590, 190,
                        {{Tr("Név"), 330}, {"L", 60}, {"T", 50}, {"M", 50}, {"K", 50}, {"E", 50}});
    ezredek_->valaszt = [this](int) { EzredAthelyez(); };
    athelyez_ = &UjGomb("athelyez", Tr("Áthelyez"), Tr("Ezred áthelyezése az új hadtestbe"), 30, 566, 150,
                        [this] { EzredAthelyez(); });
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kUjSzel - 180, 566, 150, [this] { Bezaras(); });
    Frissit();
    Fokusz(tabornokok_);
  }

 protected:
  void Bezaras() override {
    Lezar();
    Bezar(1);
  }

 public:
  // What closing leaves behind; also run when the window ends without closing (the program quits).
  void Lezar() {
    // Runs once only: the close button and UjHadtestAblak both call it.
    if (lezarva_) return;
    lezarva_ = true;
    KampanyAllapot& k = j_.k;
    if (const int uj = Vezerelt(k, s_, tabornok_)) {
      if (k.HT(s_, uj).EzredSzam == 0) {
        // Nothing joined it: the empty corps goes, and the corps selected before is selected again.
        const Hadtest& h = k.HT(s_, uj);
        // The corps is dissolved by order. The previous corps is looked up afterwards through its
        // general, since the dissolution may have renumbered it.
        Kuld({kFeloszlatas, h.X, h.Y, s_, uj, 0});
        if (const int elozo = Vezerelt(k, s_, elozoTabornok_)) {
          const Hadtest& e = k.HT(s_, elozo);
          Kuld({kKijeloles, e.X, e.Y, s_, elozo, 0});
        }
      } else if (k.KijeloltOldal != s_ || k.KijeloltHadtest != uj) {
        const Hadtest& h = k.HT(s_, uj);
        Kuld({kKijeloles, h.X, h.Y, s_, uj, 0});
      }
    }
  }

 private:
  void TabornokValaszt() {
    // One corps per window: a second choice makes none.
    if (tabornok_ != 0) return;
    const int g = Sorbol(*tabornokok_, tabornokIdk_);
    if (g == 0) return;
    // The general is kept only if the order was accepted and he now commands a corps.
    if (Kuld({kUjHadtest, hex_.x, hex_.y, s_, 0, g}) && Vezerelt(j_.k, s_, g) != 0) tabornok_ = g;
    Frissit();
    if (tabornok_ != 0) Fokusz(ezredek_);
  }
  void EzredAthelyez() {
    const int uj = Vezerelt(j_.k, s_, tabornok_);
    const int r = Sorbol(*ezredek_, ezredIdk_);
    if (uj == 0 || r == 0) return;
    // Moves the selected regiment from another corps in the hex into the new corps.
    Kuld({kAthelyezes, hex_.x, hex_.y, s_, uj, r});
    Frissit();
  }
  void Frissit() {
    const KampanyAllapot& k = j_.k;
    std::vector<ListaSor> sorok;
    tabornokIdk_.clear();
    // Before the choice, every free general is listed; afterwards only the chosen one.
    if (tabornok_ == 0) {
      for (int g = 1; g <= k.Oldal[s_].TabornokSzam; ++g) {
        if (!TabornokSzabad(k.TB(s_, g))) continue;
        sorok.push_back(TabornokSor(a_, k, s_, g));
        tabornokIdk_.push_back(g);
      }
    } else {
      sorok.push_back(TabornokSor(a_, k, s_, tabornok_));
      tabornokIdk_.push_back(tabornok_);
    }
    SorokMegtartva(*tabornokok_, std::move(sorok));
    const int uj = Vezerelt(k, s_, tabornok_);
    std::vector<ListaSor> ezredSorok;
    ezredIdk_.clear();
    // No heading rows here, so every row maps to a real regiment number.
    if (uj != 0) HexEzredei(k, s_, hex_, uj, false, ezredSorok, ezredIdk_);
    SorokMegtartva(*ezredek_, std::move(ezredSorok));
    // Choosing is possible only once and only with a candidate; transferring needs the new corps
    // and a regiment to take.
    valaszt_->engedett = tabornok_ == 0 && !tabornokIdk_.empty();
    athelyez_->engedett = uj != 0 && !ezredIdk_.empty();
  }

  int s_ = 1;
  Hex hex_{};
  int elozoTabornok_ = 0;
  int tabornok_ = 0;  // the general of the corps this window made
  bool lezarva_ = false;
  Lista* tabornokok_ = nullptr;
  Lista* ezredek_ = nullptr;
  GyorsGomb* valaszt_ = nullptr;
  GyorsGomb* athelyez_ = nullptr;
  std::vector<int> tabornokIdk_;
  std::vector<int> ezredIdk_;
};

// --- the regiment transfer

constexpr int kAtSzel = 720, kAtMag = 640;

class AthelyezesUrlap : public HadAblak {
 public:
  AthelyezesUrlap(Kornyezet& kr, Jatek& j, ParancsKuldo p)
      : HadAblak(kr, j, std::move(p), "pictures\\ezredmozgat.bmp", kAtSzel, kAtMag, Tr("Ezred áthelyezés")) {
    const KampanyAllapot& k = j.k;
    s_ = k.SorosOldal;
    // With no selected corps of the side to move, the general stays 0. Both lists then stay empty
    // and the button stays disabled.
    if (const int c = KijeloltSoros(k)) {
      tabornok_ = k.HT(s_, c).Tabornok;
      hex_ = {k.HT(s_, c).X, k.HT(s_, c).Y};
    }
    const std::vector<Oszlop> oszlopok = {{Tr("Név"), 250},   {Tr("Letszam"), 70},   {Tr("Tapasztalat"), 95},
                                          {Tr("Moral"), 60}, {Tr("Keszenlet"), 80}, {Tr("Ellatmany"), 75}};
    Cimke("jelenlegi_cim", Tr("Jelenlegi ezredek"), 24, 52);
    jelenlegi_ = &UjLista("jelenlegi", 24, 80, 630, 180, oszlopok);
    Cimke("valaszthato_cim", Tr("Választható ezredek"), 24, 272);
    valaszthato_ = &UjLista("valaszthato", 24, 300, 630, 230, oszlopok);
    valaszthato_->valaszt = [this](int) { Athelyez(); };
    athelyez_ = &UjGomb("athelyez", Tr("Áthelyez"), Tr("Ezred áthelyezése az aktív hadtestbe (felül)"), 24, 570, 150,
                        [this] { Athelyez(); });
    Cimke("keszenlet",
          Tr("Az áthelyezett ezred készenléte -10 ha a célhad formáció nem pihenés vagy visszavonulás!"), 24, 540, 13);
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kAtSzel - 150, 570, 120, [this] { Bezar(1); });
    Frissit();
    Fokusz(valaszthato_);
  }

 private:
  void Athelyez() {
    const int c = Vezerelt(j_.k, s_, tabornok_);
    const int r = Sorbol(*valaszthato_, ezredIdk_);
    if (c == 0 || r == 0) return;  // a heading row
    // Moves the regiment into the active corps, which is found again through its general.
    Kuld({kAthelyezes, hex_.x, hex_.y, s_, c, r});
    Frissit();
  }
  void Frissit() {
    const KampanyAllapot& k = j_.k;
    const int c = Vezerelt(k, s_, tabornok_);
    std::vector<ListaSor> sorok;
    if (c != 0) {
      const Hadtest& h = k.HT(s_, c);
      // The top list holds the active corps' regiments; the bottom one holds the other corps in
      // its hex under their heading rows.
      for (int i = 1; i <= h.EzredSzam; ++i) sorok.push_back(EzredSor(k, s_, h.EzredLista[i]));
    }
    SorokMegtartva(*jelenlegi_, std::move(sorok));
    std::vector<ListaSor> tobbi;
    ezredIdk_.clear();
    if (c != 0) HexEzredei(k, s_, hex_, c, true, tobbi, ezredIdk_);
    SorokMegtartva(*valaszthato_, std::move(tobbi));
    athelyez_->engedett = c != 0 && !ezredIdk_.empty();
  }

  int s_ = 1;
  int tabornok_ = 0;  // the active corps is found again through its general
  Hex hex_{};
  Lista* jelenlegi_ = nullptr;
  Lista* valaszthato_ = nullptr;
  GyorsGomb* athelyez_ = nullptr;
  std::vector<int> ezredIdk_;
};

// --- the details of a corps

constexpr int kReszSzel = 720, kReszMag = 620;

class ReszletekUrlap : public HadAblak {
 public:
  ReszletekUrlap(Kornyezet& kr, Jatek& j, int s, int c, ParancsKuldo p)
      : HadAblak(kr, j, std::move(p), "pictures\\ezredlistazas.bmp", kReszSzel, kReszMag, Tr("Hadtest részletek")),
        s_(s) {
    const KampanyAllapot& k = j.k;
    // The general is taken only for a valid side and corps number. Otherwise the window shows
    // nothing and allows no order.
    if (s >= 1 && s <= 2 && c >= 1 && c <= k.Oldal[s].HadtestSzam) tabornok_ = k.HT(s, c).Tabornok;
    tabornok_lista_ = &UjLista("tabornok", 24, 56, 630, 48,
                               {{Tr("Név"), 330}, {Tr("Kezdeményezés"), 120}, {Tr("Támadás"), 85}, {Tr("Védekezés"), 85}},
                               false);
    ezredek_ = &UjLista("ezredek", 24, 124, 630, 420,
                        {{Tr("Név"), 250}, {Tr("Létszám"), 70}, {Tr("Tapasztalat"), 95}, {Tr("Morál"), 60},
                         {Tr("Ellátmány"), 85}, {Tr("Készenlét"), 70}});
    beolvaszt_ = &UjGomb("beolvaszt", Tr("Beolvaszt"), Tr("Beolvasztás másik egységekbe"), 24, 560, 140,
                         [this] { Beolvaszt(); });
    ketteoszt_ = &UjGomb("ketteoszt", Tr("Kettéoszt"), Tr("Egység kettéosztása (-5 morál !)"), 176, 560, 140,
                         [this] { Ketteoszt(); });
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kReszSzel - 150, 560, 120, [this] { Bezar(1); });
    Frissit();
    Fokusz(ezredek_);
  }

 private:
  // The regiment of the selected row, when the window may give it orders.
  int Ezred() const {
    const KampanyAllapot& k = j_.k;
    // Orders are possible only when the shown side is both the side to move and the viewing side,
    // and the general still commands a corps.
    if (s_ != k.SorosOldal || s_ != k.NezoOldal || Vezerelt(k, s_, tabornok_) == 0) return 0;
    return Sorbol(*ezredek_, ezredIdk_);
  }
  void Beolvaszt() {
    const int r = Ezred();
    if (r == 0) return;
    // Checked before sending, so the player gets a reason instead of a refused order.
    if (!Beolvaszthato(j_.k, s_, r)) {
      Uzen("Ez az ezred nem olvasztható be: az azonos típusú ezredeknek nincs elég hiányuk.");
      return;
    }
    Kuld({kBeolvasztas, 0, 0, s_, Vezerelt(j_.k, s_, tabornok_), r});
    Frissit();
  }
  void Ketteoszt() {
    const int r = Ezred();
    if (r == 0) return;
    // A non-empty string is the reason the split is not possible; it is shown and nothing is sent.
    if (const std::string akadaly = KetteosztasAkadaly(j_.k, s_, r); !akadaly.empty()) {
      Uzen(akadaly);
      return;
    }
    Kuld({kKetteosztas, 0, 0, s_, Vezerelt(j_.k, s_, tabornok_), r});
    Frissit();
  }
  void Frissit() {
    const KampanyAllapot& k = j_.k;
    const int c = Vezerelt(k, s_, tabornok_);
    std::vector<ListaSor> fej;
    if (c != 0) fej.push_back(TabornokSor(a_, k, s_, tabornok_));
    SorokMegtartva(*tabornok_lista_, std::move(fej));
    std::vector<ListaSor> sorok;
    ezredIdk_.clear();
    if (c != 0) {
      const Hadtest& h = k.HT(s_, c);
      for (int i = 1; i <= h.EzredSzam; ++i) {
        // Supply before readiness, to match this window's column headings.
        sorok.push_back(EzredSor(k, s_, h.EzredLista[i], true));
        ezredIdk_.push_back(h.EzredLista[i]);
      }
    }
    SorokMegtartva(*ezredek_, std::move(sorok));
    const bool parancsolhato = c != 0 && s_ == k.SorosOldal && s_ == k.NezoOldal && !ezredIdk_.empty();
    beolvaszt_->engedett = ketteoszt_->engedett = parancsolhato;
  }

  int s_;
  int tabornok_ = 0;
  Lista* tabornok_lista_ = nullptr;
  Lista* ezredek_ = nullptr;
  GyorsGomb* beolvaszt_ = nullptr;
  GyorsGomb* ketteoszt_ = nullptr;
  std::vector<int> ezredIdk_;
};

// --- all corps

constexpr int kOsszSzel = 960, kOsszMag = 640;

class HadtestListaUrlap : public HadAblak {
 public:
  HadtestListaUrlap(Kornyezet& kr, Jatek& j, ParancsKuldo p, std::function<void(Hex)> kozepre)
      : HadAblak(kr, j, std::move(p), "pictures\\osszhad.bmp", kOsszSzel, kOsszMag, Tr("Hadseregek")),
        kozepre_(std::move(kozepre)) {
    // Lists the viewing side's corps. Row i is corps i + 1, so the selected corps' row is its
    // number minus one.
    s_ = j.k.NezoOldal;
    lista_ = &UjLista("hadtestek", 20, 56, 880, 490,
                      {{Tr("Tabornok"), 280}, {Tr("Mozgaspont"), 92}, {Tr("Morál"), 55}, {Tr("Ellátmány"), 82},
                       {Tr("Készenlét"), 80}, {Tr("Hely"), 150}, {Tr("Lovas"), 50}, {Tr("Gyalog"), 58}, {Tr("Agyu"), 40}});
    lista_->valaszt = [this](int) { Kivalaszt(); };
    UjGomb("kivalaszt", Tr("Kiválaszt"), Tr("Hadtest kiválasztása"), 20, 560, 150, [this] { Kivalaszt(); });
    UjGomb("reszletek", Tr("Hadtest részletek"), Tr("Hadtest összetétele"), 182, 560, 190, [this] { Reszletek(); });
    jelzes_ = &Cimke("jelzes", "", 390, 568, 15);
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kOsszSzel - 150, 560, 120, [this] { Bezar(1); });
    Frissit();
    // The selected corps' row first.
    const KampanyAllapot& k = j.k;
    if (k.KijeloltOldal == s_ && k.KijeloltHadtest >= 1) lista_->Kivalaszt(k.KijeloltHadtest - 1);
    Fokusz(lista_);
  }

 private:
  int Hadtest() const {
    const int i = lista_->Kivalasztott();
    // Turns the selected row back into a corps number, or 0 when no row or an out-of-range row is
    // selected.
    return i >= 0 && i < j_.k.Oldal[s_].HadtestSzam ? i + 1 : 0;
  }
  void Kivalaszt() {
    const int c = Hadtest();
    if (c == 0) return;
    const kel::Hadtest& h = j_.k.HT(s_, c);
    const Hex hely{h.X, h.Y};
    // The map is centred and the label updated only when the selection order was accepted. Corps 3
    // at hex 12;7 shows "Hex:12;7 3".
    if (!Kuld({kKijeloles, h.X, h.Y, s_, c, 0})) return;
    if (kozepre_) kozepre_(hely);
    jelzes_->SzovegBeallit("Hex:" + Sz(hely.x) + ";" + Sz(hely.y) + " " + Sz(c));
    Frissit();
  }
  void Reszletek() {
    const int c = Hadtest();
    if (c == 0) return;
    // Opens the details window with the same order sender. The list is rebuilt afterwards because
    // a merge or a split may have changed the corps.
    HadtestReszletekAblak(kor_, j_, s_, c, parancs_);
    Frissit();
  }
  void Frissit() {
    const KampanyAllapot& k = j_.k;
    std::vector<ListaSor> sorok;
    for (int c = 1; c <= k.Oldal[s_].HadtestSzam; ++c) {
      const kel::Hadtest& h = k.HT(s_, c);
      // A corps without a valid general shows "-" as its name.
      const std::string nev = h.Tabornok >= 1 && h.Tabornok <= k.Oldal[s_].TabornokSzam ? Tr(TabornokNevMondat(k, s_, h.Tabornok)) : "-";
      sorok.push_back({{nev, Sz(h.Mozgaspont), Sz(h.Moral), Sz(h.Ellatmany), Sz(h.Keszenlet), HelySzoveg(k, s_, c),
                        Sz(h.Lovassag), Sz(h.Gyalogsag), Sz(h.Agyu)},
                       nullptr});
    }
    SorokMegtartva(*lista_, std::move(sorok));
  }

  int s_ = 1;
  std::function<void(Hex)> kozepre_;
  Lista* lista_ = nullptr;
  Felirat* jelzes_ = nullptr;
};

}  // namespace

void UjHadtestAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs) {
  UjHadtestUrlap u(k, j, parancs);
  u.Futtat();
  // Lezar runs again after Futtat, so the empty corps is dissolved even when the window ended
  // without its close button. Its guard keeps the orders from being sent twice.
  u.Lezar();
}

void AthelyezesAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs) {
  AthelyezesUrlap u(k, j, parancs);
  u.Futtat();
}

void HadtestReszletekAblak(Kornyezet& k, Jatek& j, int oldal, int hadtest, const ParancsKuldo& parancs) {
  ReszletekUrlap u(k, j, oldal, hadtest, parancs);
  u.Futtat();
}

void HadtestListaAblak(Kornyezet& k, Jatek& j, const ParancsKuldo& parancs, const std::function<void(Hex)>& kozepre) {
  HadtestListaUrlap u(k, j, parancs, kozepre);
  u.Futtat();
}

}  // namespace kel::ui
