/*
 * Builds and runs the campaign-end window and the save step behind its main-menu button. VegeUrlap
 * picks an outcome row and shows its caption, picture and closing text with three buttons, and
 * VegeAblak returns the close code it ends with. In a network game every close goes through a
 * KozosZaras made from the game's Menete, and each timer tick calls its Figyel. VegeFomenu writes
 * the settings and an autosave, and a failure becomes a message and a false answer rather than an
 * exception.
 */
#include "game/ui/screens/end_window.h"

#include <cstdio>
#include <optional>

#include "game/state/files.h"
#include "game/state/save_game.h"
#include "game/turn/victory.h"
#include "game/ui/screens/framed_window.h"
#include "game/ui/screens/results_window.h"
#include "game/ui/screens/shared_window.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr const char* kVegeKep = "pictures\\vege.bmp";
constexpr int kSzel = 760;
constexpr int kMag = 600;
constexpr SDL_Color kHianySzin{200, 188, 160, 255};

// The closing text's lines joined; a note in its place (and a line on stderr) when missing.
std::string ZaroSzoveg(const Jatek& j, const std::string& fajl) {
  try {
    std::string s;
    // Lines are joined with a newline only between them: "a" and "b" give "a\nb", with no trailing
    // newline.
    for (const std::string& sor : SzovegOlvasNemUres(j.fajlok, fajl)) s += (s.empty() ? "" : "\n") + sor;
    return s;
  } catch (const FajlHiba& e) {
    std::fprintf(stderr, "kelmoria: %s; the end window shows without its closing text\n", e.what());
    // The error text in parentheses becomes the shown text, so the window still opens without its
    // closing text.
    return "(" + std::string(e.what()) + ")";
  }
}

class VegeUrlap : public KeretesUrlap {
 public:
  VegeUrlap(Kornyezet& k, Jatek& j) : KeretesUrlap(k.ablak, kVegeKep, kSzel, kMag), k_(k), j_(j) {
    const KampanyAllapot& ka = j.k;
    // Kor.Eredmeny values 1 to 5 are used as the row directly. Any other value, such as 0, falls
    // back to EredmenySor on the total points of side 1 and then side 2.
    const int sor = ka.Kor.Eredmeny >= 1 && ka.Kor.Eredmeny <= 5
                        ? ka.Kor.Eredmeny
                        : EredmenySor(ka.Oldal[1].OsszPont, ka.Oldal[2].OsszPont);
    const Vegeredmeny v = EredmenyLeiras(ka, sor);
    auto& cim = Hozzaad<Felirat>(Tr(v.Felirat), Meret(28));
    cim.fejlec = true;
    cim.nev = "felirat";
    cim.Kozepre(Keret().x + Keret().w / 2, Hely(0, 18, 0, 0).y);
    kep_ = &Hozzaad<KepVezerlo>(Hely(28, 76, 320, 400));
    kep_->nev = "kep";
    kep_->kep = KepVagySemmi(a_, v.Kep);
    auto& szoveg = Hozzaad<SzovegDoboz>(Hely(372, 76, 360, 400), Meret(15), Betu::Serif);
    szoveg.nev = "szoveg";
    szoveg.szoveg = MegjelenoSzoveg(ZaroSzoveg(j, v.SzovegFajl));
    const int y = kMag - 70;
    menu_ = &Gomb(*this, "menu", Tr("Fomenü"), Tr("Menü"), Hely(70, y, 180, 40), [this] { Bezaras(kVegeFomenu); });
    folytatas_ = &Gomb(*this, "folytatas", Tr("Játék folytatása"), Tr("Következo kör"), Hely(290, y, 180, 40),
                       [this] { Bezaras(kVegeFolytatas); });
    Gomb(*this, "eredmeny", Tr("Eredmény"), Tr("Jelenlegi állás / veszteségek"), Hely(510, y, 180, 40), [this] {
      EredmenyAblak(k_, j_);
      Ervenytelen();
    });
    // Only network games get a shared close. Otherwise zaras_ stays empty and Bezaras closes the
    // form directly.
    if (ka.HalozatiJatek) zaras_.emplace(*this, Menete(j), KozosAblak::Vege);
  }
  bool KepHianyzik() const { return !kep_->kep; }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    // Only Escape is handled here, and it means "play on". Other keys return false so they go on
    // to other handling.
    if (e.keysym.sym != SDLK_ESCAPE) return false;
    Bezaras(kVegeFolytatas);
    return true;
  }
  void Idozito(Uint32) override {
    if (zaras_) zaras_->Figyel();
  }
  void RajzolFelette() override {
    // With a loaded picture nothing extra is drawn. Without one, a filled kHianySzin box with a
    // black outline takes the picture's place.
    if (kep_->kep) return;
    a_.Teglalap(kep_->hely, kHianySzin, true);
    a_.Teglalap(kep_->hely, kFekete, false);
  }

 private:
  void Bezaras(int eredmeny) {
    // In a network game the close code goes to zaras_ together with the two closing buttons. The
    // last argument is true only for the main-menu choice.
    if (zaras_) zaras_->Bezar(eredmeny, {menu_, folytatas_}, eredmeny == kVegeFomenu);
    else Bezar(eredmeny);
  }
  Kornyezet& k_;
  Jatek& j_;
  KepVezerlo* kep_ = nullptr;
  Vezerlo* menu_ = nullptr;
  Vezerlo* folytatas_ = nullptr;
  std::optional<KozosZaras> zaras_;
};

}  // namespace

int VegeAblak(Kornyezet& k, Jatek& j) {
  VegeUrlap u(k, j);
  return u.Futtat();
}

// The settings are written before the autosave. Any std::exception from either stops there, its
// text is shown and false is returned.
bool VegeFomenu(Kornyezet& k, Jatek& j) {
  try {
    BeallitasIr(k.fajlok, k.beallitasok);
    SaveGame(j, "save\\autosave.sav");
  } catch (const std::exception& e) {
    Uzenet(k.ablak, e.what());
    return false;
  }
  return true;
}

}  // namespace kel::ui
