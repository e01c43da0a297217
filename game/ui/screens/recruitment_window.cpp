/*
 * Shows the cities that raise troops for a side and lets the player recruit there, plus a small
 * city window that leads to it. ToborzoVaros walks the cities 1..kVarosSzam in a circle and is
 * used both to pick the first shown city and to step between cities. ToborzasUrlap keeps the shown
 * city in varos_ and, on every Frissit, rebuilds the labels, picture and list of recruitable types
 * from the campaign state. tipusok_ runs parallel to the list rows, so a chosen row maps to a
 * type. VarosUrlap shows one city's owner, value and garrison, and can hand over to the
 * recruitment window.
 */
#include "game/ui/screens/recruitment_window.h"

#include <algorithm>

#include "game/army/recruitment.h"

namespace kel::ui {

int ToborzoVaros(const KampanyAllapot& k, int s, int varos, int irany) {
  // Only sides 1 and 2 recruit; any other side finds no city.
  if (s < 1 || s > 2) return 0;
  // An out-of-range start is placed just outside the circle so the first step lands on an end:
  // forward from 0 gives city 1, backward from 1 wraps to kVarosSzam.
  int v = varos >= 1 && varos <= kVarosSzam ? varos : (irany > 0 ? 0 : 1);
  // Each city once at most: no endless search when none raises troops.
  for (int i = 0; i < kVarosSzam; ++i) {
    // With a valid start, the last of the kVarosSzam steps comes back to `varos` itself, which is
    // why it is returned when it is the only recruiting city.
    v += irany > 0 ? 1 : -1;
    if (v > kVarosSzam) v = 1;
    if (v < 1) v = kVarosSzam;
    if (VarosToborozhat(k, s, v)) return v;
  }
  return 0;
}

namespace {

std::string Het(int n) { return std::to_string(n) + " " + Tr("hét"); }

constexpr int kTobSzel = 620, kTobMag = 600;

class ToborzasUrlap : public HadAblak {
 public:
  ToborzasUrlap(Kornyezet& kr, Jatek& j, int varos, ParancsKuldo p)
      : HadAblak(kr, j, std::move(p), "pictures\\toboroz.bmp", kTobSzel, kTobMag, Tr("Toborzás")) {
    const KampanyAllapot& k = j.k;
    s_ = k.NezoOldal;
    // The requested city is kept only when it recruits for the viewing side; otherwise a forward
    // search from 0 picks the lowest-numbered one that does, or 0 when none does.
    varos_ = varos >= 1 && varos <= kVarosSzam && VarosToborozhat(k, s_, varos) ? varos : ToborzoVaros(k, s_, 0, 1);
    elozo_ = &UjGomb("elozo", "\u25C4", Tr("Előző város"), 30, 56, 44, [this] { Lep(-1); });
    kovetkezo_ = &UjGomb("kovetkezo", "\u25BA", Tr("Következő város"), kTobSzel - 74, 56, 44, [this] { Lep(1); });
    varosNev_ = &Cimke("varos", "", 0, 60, 22);
    Cimke("alatt_cim", Tr("Toborzás alatt"), 30, 108);
    alatt_ = &Cimke("alatt", "", 200, 110, 16);
    kep_ = &Hozzaad<KepVezerlo>(Hely(kTobSzel - 130, 100, 96, 72));
    kep_->nev = "kep";
    Cimke("toborozhato_cim", Tr("Toborozható"), 30, 184);
    lista_ = &UjLista("toborozhato", 30, 212, 510, 290, {{Tr("Név"), 360}, {Tr("Idő"), 120}});
    // Choosing a list row recruits at once, the same as the button.
    lista_->valaszt = [this](int) { Toboroz(); };
    toboroz_ = &UjGomb("toboroz", Tr("Kijelölt egység toborzása"), Tr("Új egység toborzása"), 30, 520, 280,
                       [this] { Toboroz(); });
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kTobSzel - 150, 520, 120, [this] { Bezar(1); });
    Frissit();
    Fokusz(lista_);
  }
  int Varos() const { return varos_; }

 private:
  void Lep(int irany) {
    const int v = ToborzoVaros(j_.k, s_, varos_, irany);
    // 0 means no city recruits, so the shown city is left as it was.
    if (v == 0) return;
    varos_ = v;
    Frissit();
  }
  void Toboroz() {
    if (varos_ == 0) return;
    const int i = lista_->Kivalasztott();
    // The index must fall inside tipusok_, whose entries match the list rows one to one; with
    // nothing selected, nothing is sent.
    if (i < 0 || i >= static_cast<int>(tipusok_.size())) return;
    // The command carries the side, the chosen type and the shown city; Frissit then redraws
    // everything from the campaign state.
    Kuld({kToborzas, 0, 0, s_, tipusok_[static_cast<std::size_t>(i)], varos_});
    Frissit();
  }
  void Frissit() {
    const KampanyAllapot& k = j_.k;
    // The city may have changed hands since it was shown.
    if (varos_ != 0 && !VarosToborozhat(k, s_, varos_)) varos_ = ToborzoVaros(k, s_, varos_, 1);
    const int kozep = Keret().x + Keret().w / 2;
    varosNev_->SzovegBeallit(varos_ ? k.Varosok[varos_].VarosNev : std::string(Tr("Semmi")));
    varosNev_->Kozepre(kozep, varosNev_->hely.y);
    int tipus = varos_ ? k.Varosok[varos_].ToborzasTipus : 0;
    // A type outside 1..EzredTipusSzam counts as none, so EzredTipusok is only indexed with a
    // valid type.
    if (tipus < 1 || tipus > k.EzredTipusSzam) tipus = 0;
    alatt_->SzovegBeallit(tipus ? Tr(k.EzredTipusok[tipus].Nev) + " " + Het(k.Varosok[varos_].ToborzasIdo)
                                : std::string(Tr("Semmi")));
    kep_->kep = nullptr;
    if (tipus) {
      const std::string nev = "Pictures\\egysegek\\" + std::to_string(tipus) + ".bmp";
      // The picture is loaded only when its file exists; otherwise the control shows no picture.
      if (a_.Fajlok().Letezik(nev)) kep_->kep = KepVagySemmi(a_, nev);
    }
    std::vector<ListaSor> sorok;
    tipusok_.clear();
    // With no city the list stays empty and tipusok_ is cleared, so Toboroz finds no valid row.
    if (varos_ != 0) {
      for (int t = 1; t <= k.EzredTipusSzam; ++t) {
        if (!ToborozhatoTipus(k, s_, t)) continue;
        sorok.push_back({{Tr(k.EzredTipusok[t].Nev), Het(k.EzredTipusok[t].ToborzasIdo)}, nullptr});
        tipusok_.push_back(t);
      }
    }
    SorokMegtartva(*lista_, std::move(sorok));
    const bool van = varos_ != 0;
    elozo_->engedett = kovetkezo_->engedett = van;
    // Recruiting also needs at least one recruitable type.
    toboroz_->engedett = van && !tipusok_.empty();
  }

  int s_ = 1;
  int varos_ = 0;
  std::vector<int> tipusok_;
  Felirat* varosNev_ = nullptr;
  Felirat* alatt_ = nullptr;
  KepVezerlo* kep_ = nullptr;
  Lista* lista_ = nullptr;
  GyorsGomb* elozo_ = nullptr;
  GyorsGomb* kovetkezo_ = nullptr;
  GyorsGomb* toboroz_ = nullptr;
};

constexpr int kVarSzel = 420, kVarMag = 300;

class VarosUrlap : public HadAblak {
 public:
  VarosUrlap(Kornyezet& kr, Jatek& j, int varos, ParancsKuldo p)
      : HadAblak(kr, j, std::move(p), "pictures\\varosmenu.bmp", kVarSzel, kVarMag,
                 varos >= 1 && varos <= kVarosSzam ? j.k.Varosok[varos].VarosNev : std::string("?")),
        varos_(varos) {
    const KampanyAllapot& k = j.k;
    const bool van = varos >= 1 && varos <= kVarosSzam;
    const Varos* v = van ? &k.Varosok[varos] : nullptr;
    // Owner 1 and 2 are named; any other owner reads as neutral.
    const char* tulaj = !v ? "" : v->Tulajdonos == 1 ? "Magyar" : v->Tulajdonos == 2 ? "Osztrák" : "Semleges";
    Cimke("tulajdonos", std::string(Tr("Tulajdonos: ")) + Tr(tulaj), 30, 70, 16);
    Cimke("ertek", std::string(Tr("Érték: ")) + (v ? std::to_string(v->Ertek) : "-"), 30, 100, 16);
    std::string helyorseg = "-";
    // The garrison is shown only when its corps number is valid for an owning side, and either the
    // viewer owns the city or Felderites is 0; otherwise "-" is shown.
    if (v && v->HelyorsegHadtest >= 1 && v->Tulajdonos >= 1 && v->Tulajdonos <= 2 &&
        v->HelyorsegHadtest <= k.Oldal[v->Tulajdonos].HadtestSzam &&
        (v->Tulajdonos == k.NezoOldal || k.Felderites == 0)) {
      const Hadtest& h = k.HT(v->Tulajdonos, v->HelyorsegHadtest);
      // Infantry and cavalry are added together; guns follow the slash.
      helyorseg = std::to_string(h.Gyalogsag + h.Lovassag) + " / " + std::to_string(h.Agyu);
    }
    Cimke("helyorseg", std::string(Tr("Helyõrség: ")) + helyorseg, 30, 130, 16);
    auto& g = UjGomb("toboroz", Tr("Toboroz"), Tr("Új egység toborzása"), 30, kVarMag - 60, 150, [this] { Toboroz(); });
    // The button works only when the viewing side is the side to move and the city recruits for
    // it.
    g.engedett = van && k.SorosOldal == k.NezoOldal && VarosToborozhat(k, k.NezoOldal, varos);
    UjGomb("bezar", Tr("Bezár"), Tr("Vissza (Esc)"), kVarSzel - 150, kVarMag - 60, 120, [this] { Bezar(1); });
  }

 private:
  // This window steps aside for the recruitment window and closes after it.
  void Toboroz() {
    auto& verem = a_.Urlapok();
    // Every occurrence of this form is removed from the form stack while the recruitment window
    // runs.
    verem.erase(std::remove(verem.begin(), verem.end(), this), verem.end());
    ToborzasAblak(kor_, j_, varos_, parancs_);
    verem.push_back(this);
    Bezar(1);
  }
  int varos_;
};

}  // namespace

void ToborzasAblak(Kornyezet& k, Jatek& j, int varos, const ParancsKuldo& parancs) {
  // The form lives only for the Futtat call.
  ToborzasUrlap u(k, j, varos, parancs);
  u.Futtat();
}

void VarosAblak(Kornyezet& k, Jatek& j, int varos, const ParancsKuldo& parancs) {
  VarosUrlap u(k, j, varos, parancs);
  u.Futtat();
}

}  // namespace kel::ui
