#include "game/ui/screens/message_window.h"

#include <algorithm>

#include "game/ui/screens/framed_window.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace {

constexpr const char* kUzenetKep = "pictures\\uzenet.bmp";
constexpr int kSzel = 520;
constexpr int kBetu = 18;

class UzenetUrlap : public KeretesUrlap {
 public:
  UzenetUrlap(Ablak& a, const std::string& szoveg) : KeretesUrlap(a, kUzenetKep, kSzel, Magassag(a, szoveg)) {
    auto& doboz = Hozzaad<SzovegDoboz>(Hely(28, 24, kSzel - 56, Keret().h * 768 / a.Mag() - 100), Meret(kBetu));
    doboz.szoveg = MegjelenoSzoveg(szoveg);
    doboz.nev = "szoveg";
    const int alja = Keret().h * 768 / a.Mag();
    Gomb(*this, "ok", "OK", "", Hely((kSzel - 120) / 2, alja - 58, 120, 36), [this] { Bezar(1); });
  }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    switch (e.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_ESCAPE: Bezar(1); return true;
      default: return false;
    }
  }

 private:
  // The height in layout units that holds the wrapped text and the button.
  static int Magassag(Ablak& a, const std::string& szoveg) {
    const Elrendezes e(a);
    KepPtr k = a.TobbsorosSzoveg(MegjelenoSzoveg(szoveg), Betu::Sans, e.Meret(kBetu), kFekete, e.X(kSzel - 56));
    const int szovegMag = k ? k->Mag() * 768 / a.Mag() : 20;
    return std::clamp(szovegMag + 110, 180, 700);
  }
};

}  // namespace

void UzenetAblak(Kornyezet& k, const std::string& szoveg) {
  UzenetUrlap u(k.ablak, szoveg);
  u.Futtat();
}

}  // namespace kel::ui
