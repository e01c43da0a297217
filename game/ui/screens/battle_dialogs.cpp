/*
 * Runs what comes before the player's attack or storm. TamadasMenet sends orders through the given
 * ParancsKuldo in a fixed sequence. For a field attack, the attack's own chance is tested first.
 * Next come the preparation order that gathers supporting corps and the participants window that
 * drops those left unmarked. Then the gathered attack is tested again, and finally the chance
 * dialog leads to the attack or storm order. The orders return only success; the chance itself is
 * read back from fields of j.k.Csata that they set. A storm on an unguarded fortress skips all of
 * this. The chance dialog also writes a newly chosen battle speed to the settings file at once.
 */
#include "game/ui/screens/battle_dialogs.h"

#include <algorithm>

#include "game/army/fortress.h"
#include "game/ui/screens/shared_window.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr const char* kResztvevoKep = "pictures\\pszihologia.bmp";
constexpr const char* kEselyKep = "pictures\\uzenet.bmp";
constexpr SDL_Color kJeloloSzin{200, 0, 0, 255};
constexpr int kVekony = 3;   // the marker's pen: the corps is dropped
constexpr int kVastag = 10;  // the corps stays in the attack
constexpr int kEselyHang = 1;  // the call to arms as the chance dialog opens

// --- the chance dialog

class EselyUrlap : public ValaszKeret {
 public:
  EselyUrlap(Kornyezet& k, int esely) : ValaszKeret(k.ablak, kEselyKep, 460, 330), k_(k) {
    const int kozep = Keret().x + Keret().w / 2;
    auto& cim = Hozzaad<Felirat>(Tr("Victory chance:"), Meret(22));
    cim.fejlec = true;
    cim.nev = "cim";
    cim.Kozepre(kozep, Hely(0, 20, 0, 0).y);
    // A negative chance shows "?"; a network game passes -1 because the local side does not know
    // the number.
    auto& szo = Hozzaad<Felirat>(esely < 0 ? std::string("?") : Tr(EselySzo(esely)), Meret(30));
    szo.fejlec = true;
    szo.nev = "esely";
    szo.Kozepre(kozep, Hely(0, 56, 0, 0).y);
    auto& fej = Hozzaad<Felirat>(Tr("Csata sebessége"), Meret(16));
    fej.fejlec = true;
    fej.nev = "sebesseg";
    fej.Kozepre(kozep, Hely(0, 118, 0, 0).y);
    // The dialog opens on the saved speed. A value not in the table falls back to index 1.
    valasztott_ = CsataSebessegIndex(k.beallitasok);
    int szelek = 0;
    for (int i = 0; i < 4; ++i) {
      auto& f = Hozzaad<Felirat>(Tr(kCsataSebessegek[i].felirat), Meret(16), Betu::Sans);
      f.nev = std::string("sebesseg") + kCsataSebessegek[i].kod;
      f.kattint = [this, i] { Valaszt(i); };
      sebessegek_[i] = &f;
      // Widths are read after each caption is made, so they are the translated widths.
      szelek += f.hely.w;
    }
    // Spread by their widths: the captions differ in length in each language.
    const int belso = Hely(0, 0, 460 - 2 * 24, 0).w;
    // The space left over is split into three gaps between the four captions, each at least 8
    // units. For example, 412 inner pixels and captions totalling 300 give gaps of 37. The row is
    // then centred in the frame.
    const int koz = std::max(Meret(8), (belso - szelek) / 3);
    int x = Keret().x + (Keret().w - szelek - 3 * koz) / 2;
    for (Felirat* f : sebessegek_) {
      f->Helyez(x, Hely(0, 150, 0, 0).y);
      x += f->hely.w + koz;
    }
    // With the saved speed this marks the caption and writes nothing. If the settings held an
    // unknown value, the stored text differs from the "1" code, so the fallback is written back.
    Valaszt(valasztott_);
    // "Csata!" closes with 1 and "Mégse" with 0; EselyAblak treats only 1 as an attack.
    Gomb(*this, "csata", Tr("Csata!"), Tr("Csata!"), Hely(70, 240, 140, 44), [this] { Bezar(1); });
    Gomb(*this, "megse", Tr("Mégse"), Tr("Mégse"), Hely(250, 240, 140, 44), [this] { Bezar(0); });
  }

 protected:
  void Megnyitas() override { Jelzes("odds dialog open"); }
  // The chosen speed is framed: its red alone reads like the one under the mouse.
  void RajzolFelette() override {
    // The frame has a 4-unit margin at the sides and half that above and below.
    const SDL_Rect& h = sebessegek_[valasztott_]->hely;
    const int m = Meret(4);
    a_.Teglalap(SDL_Rect{h.x - m, h.y - m / 2, h.w + 2 * m, h.h + m}, kSotetPiros, false);
  }

 private:
  void Valaszt(int i) {
    for (int n = 0; n < 4; ++n) sebessegek_[n]->kivalasztott = n == i;
    // Re-choosing the current speed, when it is already saved, skips the file write.
    if (i == valasztott_ && k_.beallitasok.Sor(kCsataSebessegSor) == kCsataSebessegek[i].kod) return;
    valasztott_ = i;
    k_.beallitasok.Beallit(kCsataSebessegSor, kCsataSebessegek[i].kod);
    try {
      BeallitasIr(k_.fajlok, k_.beallitasok);
    } catch (const FajlHiba& e) {
      // A failed write is shown, but the speed stays chosen in the in-memory settings.
      Uzenet(a_, e.what());
    }
  }
  Kornyezet& k_;
  int valasztott_ = 1;
  Felirat* sebessegek_[4] = {};
};

// --- the participants window

// The red square of a row: its pen is thin (the corps is dropped) or thick (it stays).
class Jelolo : public Vezerlo {
 public:
  Jelolo(Ablak& a, SDL_Rect h) : Vezerlo(a) { hely = h; }
  // Each marker starts thin, so a corps is dropped unless the player clicks it.
  int toll = kVekony;
  void Rajzol() override {
    for (int i = 0; i < toll; ++i) {
      a_.Teglalap(SDL_Rect{hely.x + i, hely.y + i, hely.w - 2 * i, hely.h - 2 * i}, kJeloloSzin, false);
    }
  }
  bool Eger(const SDL_Event& e) override {
    // A press of any button is claimed without change; only a left release toggles the pen.
    if (e.type != SDL_MOUSEBUTTONUP || e.button.button != SDL_BUTTON_LEFT) return e.type == SDL_MOUSEBUTTONDOWN;
    toll = toll == kVekony ? kVastag : kVekony;
    return true;
  }
};

class ResztvevoUrlap : public KeretesUrlap {
 public:
  ResztvevoUrlap(Kornyezet& k, const Jatek& j, int s, int c, const ParancsKuldo& parancs)
      : KeretesUrlap(k.ablak, kResztvevoKep, 640, 380), oldal_(s), hadtest_(c), parancs_(parancs) {
    const KampanyAllapot& ka = j.k;
    auto& cim = Hozzaad<Felirat>(Tr("Csatlakozó hadtestek"), Meret(22));
    cim.fejlec = true;
    cim.nev = "cim";
    cim.Kozepre(Keret().x + Keret().w / 2, Hely(0, 16, 0, 0).y);
    struct Oszlop {
      const char* cim;
      int x;
    };
    const Oszlop oszlopok[] = {{"Hadtest", 64}, {"Mozgáspont", 300}, {"Lovas", 400}, {"Gyalog", 470}, {"Ágyú", 540}, {"Esély", 600}};
    // Every column except the name column (x 64) is right-aligned on its x.
    for (const Oszlop& o : oszlopok) Cimke(std::string("fej:") + o.cim, Tr(o.cim), o.x, 64, o.x != 64);
    int y = 96;
    for (int i = 1; i <= kSegitoSzam; ++i) {
      const SegitoHadtest& sh = ka.Csata.SegitoHadtestek[i];
      // Entries whose corps number is out of range get no row and no marker, and y does not
      // advance, so the rows shown stay packed.
      if (sh.Hadtest < 1 || sh.Hadtest > ka.Oldal[s].HadtestSzam) continue;
      const Hadtest& h = ka.HT(s, sh.Hadtest);
      const std::string n = std::to_string(i);
      auto& jel = Hozzaad<Jelolo>(Hely(26, y, 24, 24));
      jel.nev = "shape" + n;
      jelolok_[i] = &jel;
      // An unnamed corps is shown by its number and the translated word.
      Cimke("nev" + n, h.Nev.empty() ? std::to_string(sh.Hadtest) + ". " + Tr("hadtest") : h.Nev, 64, y, false);
      Cimke("mozgas" + n, std::to_string(h.Mozgaspont), 300, y, true);
      Cimke("lovas" + n, std::to_string(h.Lovassag), 400, y, true);
      Cimke("gyalog" + n, std::to_string(h.Gyalogsag), 470, y, true);
      Cimke("agyu" + n, std::to_string(h.Agyu), 540, y, true);
      Cimke("esely" + n, std::to_string(sh.Esely) + " %", 600, y, true);
      y += 34;
    }
    Gomb(*this, "speedbutton3", "OK", Tr("Csata!"), Hely(250, 320, 140, 40), [this] { Megerosit(); });
  }

 protected:
  void Megnyitas() override { Jelzes("participants open"); }
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    switch (e.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      // Escape confirms like Enter; there is no way out that keeps an unmarked corps.
      case SDLK_ESCAPE: Megerosit(); return true;
      default: return false;
    }
  }

 private:
  void Cimke(std::string nev, const std::string& szoveg, int x, int y, bool jobbra) {
    auto& f = Hozzaad<Felirat>(szoveg, Meret(15), Betu::Sans);
    f.fejlec = true;
    f.nev = std::move(nev);
    const SDL_Rect h = Hely(x, y, 0, 0);
    if (jobbra) f.JobbraIgazit(h.x, h.y);
    else f.Helyez(h.x, h.y);
  }
  // Only the corps whose marker the player thickened stay in the attack.
  void Megerosit() {
    for (int i = 1; i <= kSegitoSzam; ++i) {
      // An entry that got no row has no marker, so it is sent the drop order as well.
      if (jelolok_[i] && jelolok_[i]->toll == kVastag) continue;
      // A drop accepted once is remembered and not sent again; a refused one stays false.
      if (!elhagyva_[i]) elhagyva_[i] = parancs_({kResztvevoElhagyas, 0, 0, oldal_, hadtest_, i});
    }
    Bezar(1);
  }

  int oldal_;
  int hadtest_;
  // A reference to the caller's sender, not a copy.
  const ParancsKuldo& parancs_;
  Jelolo* jelolok_[kSegitoSzam + 1] = {};
  bool elhagyva_[kSegitoSzam + 1] = {};
};

bool VanSegito(const KampanyAllapot& k, int s) {
  for (const SegitoHadtest& sh : k.Csata.SegitoHadtestek) {
    // The same range test the window uses to decide which entries get a row.
    if (sh.Hadtest >= 1 && sh.Hadtest <= k.Oldal[s].HadtestSzam) return true;
  }
  return false;
}

}  // namespace

const char* EselySzo(int esely) {
  // The bounds are inclusive: 25 gives "Csekély", 26 gives "Kicsi" and 76 gives "Kiváló".
  if (esely <= 25) return "Csekély";
  if (esely <= 50) return "Kicsi";
  if (esely <= 75) return "Jó";
  return "Kiváló";
}

int CsataSebessegIndex(const BeallitasSorok& b) {
  const int ms = b.CsataKeses();
  for (int i = 0; i < 4; ++i) {
    if (kCsataSebessegek[i].ms == ms) return i;
  }
  return 1;
}

bool EselyAblak(Kornyezet& k, int esely) {
  EselyUrlap u(k, esely);
  return u.Futtat() == 1;
}

bool ResztvevoAblak(Kornyezet& k, const Jatek& j, int s, int c, const ParancsKuldo& parancs) {
  // An out-of-range side, or a side with no usable entry, shows nothing and returns false.
  if (s < 1 || s > 2 || !VanSegito(j.k, s)) return false;
  ResztvevoUrlap u(k, j, s, c, parancs);
  // The window's result is not needed: confirming has already sent the drops.
  u.Futtat();
  return true;
}

TamadasEredmeny TamadasMenet(Kornyezet& k, Jatek& j, int s, int c, Hex cel, bool roham, const ParancsKuldo& parancs) {
  const int fajta = roham ? kRohamCsata : kMezeiCsata;
  const bool halozati = j.k.HalozatiJatek != 0;
  // The chance of this attack as the state now stands, through the dispatcher so that a
  // replay draws alike; the network game asks its peer and shows "?".
  constexpr int kNemLehet = -1, kElutasitva = -2, kIsmeretlen = -3;
  // In a network game only whether an attack is possible is known: EselyResult at 0 or above means
  // possible but unknown, shown as "?". Locally, the replay order leaves the number in
  // UtolsoEsely, where a negative value means the attack is impossible.
  auto esely = [&]() -> int {
    if (halozati) {
      if (!parancs({kCsataEsely, cel.x, cel.y, s, c, fajta})) return kElutasitva;
      return j.k.Csata.EselyEredmeny >= 0 ? kIsmeretlen : kNemLehet;
    }
    if (!parancs({kEselyVisszajatszas, cel.x, cel.y, s, c, fajta})) return kElutasitva;
    return j.k.Csata.UtolsoEsely < 0 ? kNemLehet : j.k.Csata.UtolsoEsely;
  };
  // A refused order was already shown, so it counts as a cancel; an impossible attack is reported
  // as NemLehetseges.
  auto megszakit = [](int e) { return e == kElutasitva ? TamadasEredmeny::Megse : TamadasEredmeny::NemLehetseges; };
  // A fortress nobody holds is taken by the storm order itself: there is nobody to weigh.
  if (roham && ErodOrizetlen(j.k, s, cel)) {
    return parancs({kRoham, cel.x, cel.y, s, c, 0}) ? TamadasEredmeny::Megtortent : TamadasEredmeny::Megse;
  }
  if (!roham) {
    // The supporting corps are chosen against this attack's own cost.
    if (const int e = esely(); e == kNemLehet || e == kElutasitva) return megszakit(e);
    if (!parancs({kTamadasElokeszites, cel.x, cel.y, s, c, 0})) return TamadasEredmeny::Megse;
    ResztvevoAblak(k, j, s, c, parancs);
  }
  // Tested again because the participants window may have dropped corps and changed the chance.
  const int e = esely();
  if (e == kNemLehet || e == kElutasitva) return megszakit(e);
  // The orders weigh the attack silently, as a replay does; the sound is the dialog's.
  j.kepernyo->Hang(kEselyHang);
  // The other computer of a network game shows the battle animation at the target meanwhile.
  HalozatiMenet* menet = Menete(j);
  if (menet) menet->EselyAnimacio(s, c, cel);
  const bool tamad = EselyAblak(k, e == kIsmeretlen ? -1 : e);
  // EselyVege runs whichever button was pressed, so the peer's animation always ends before
  // TamadasMenet returns.
  if (menet) menet->EselyVege();
  if (!tamad) return TamadasEredmeny::Megse;
  // The storm or attack order itself can still be refused, which counts as a cancel.
  if (!parancs({roham ? kRoham : kTamadas, cel.x, cel.y, s, c, 0})) return TamadasEredmeny::Megse;
  return TamadasEredmeny::Megtortent;
}

}  // namespace kel::ui
