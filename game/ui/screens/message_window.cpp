#include "game/ui/screens/message_window.h"

#include <algorithm>

#include "game/ui/screens/framed_window.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/launch.h"

namespace kel::ui {

namespace {

constexpr const char* kUzenetKep = "pictures\\uzenet.bmp";
constexpr int kSzel = 520;
constexpr int kBetu = 18;

// A window of the message picture that Enter and Escape close like its button.
class UzenetKeret : public KeretesUrlap {
 public:
  using KeretesUrlap::KeretesUrlap;

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    switch (e.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_ESCAPE: Bezar(1); return true;
      default: return false;
    }
  }
};

class UzenetUrlap : public UzenetKeret {
 public:
  UzenetUrlap(Ablak& a, const std::string& szoveg) : UzenetKeret(a, kUzenetKep, kSzel, Magassag(a, szoveg)) {
    auto& doboz = Hozzaad<SzovegDoboz>(Hely(28, 24, kSzel - 56, Keret().h * 768 / a.Mag() - 100), Meret(kBetu));
    doboz.szoveg = MegjelenoSzoveg(szoveg);
    doboz.nev = "szoveg";
    const int alja = Keret().h * 768 / a.Mag();
    Gomb(*this, "ok", "OK", "", Hely((kSzel - 120) / 2, alja - 58, 120, 36), [this] { Bezar(1); });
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

class BekeroUrlap : public KeretesUrlap {
 public:
  BekeroUrlap(Ablak& a, const std::string& kerdes, bool rejtett) : KeretesUrlap(a, kUzenetKep, kSzel, kMag) {
    auto& doboz = Hozzaad<SzovegDoboz>(Hely(28, 24, kSzel - 56, 56), Meret(kBetu));
    doboz.szoveg = MegjelenoSzoveg(kerdes);
    doboz.nev = "szoveg";
    mezo_ = &Hozzaad<SzerkesztoMezo>(Hely(28, 88, kSzel - 56, 30), kMaxHossz);
    mezo_->nev = "mezo";
    mezo_->rejtett = rejtett;
    mezo_->enter = [this] { Kesz(); };
    Fokusz(mezo_);
    Gomb(*this, "ok", "OK", "", Hely((kSzel - 120) / 2, kMag - 58, 120, 36), [this] { Kesz(); });
  }
  ~BekeroUrlap() override { mezo_->Torol(); }
  std::string Szoveg() const { return mezo_->Szoveg(); }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    switch (e.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_ESCAPE: Kesz(); return true;
      default: return false;
    }
  }

 private:
  static constexpr int kMag = 200;
  static constexpr std::size_t kMaxHossz = 64;
  void Kesz() {
    if (!mezo_->Szoveg().empty()) Bezar(1);
  }
  SzerkesztoMezo* mezo_ = nullptr;
};

class CsevegoUrlap : public ValaszKeret {
 public:
  CsevegoUrlap(Ablak& a, const std::vector<std::string>& sorok) : ValaszKeret(a, kUzenetKep, kSzel, kMag) {
    auto& cim = Hozzaad<Felirat>(Tr("Üzenetek"), Meret(20));
    cim.fejlec = true;
    cim.nev = "cim";
    cim.Kozepre(Keret().x + Keret().w / 2, Hely(0, 14, 0, 0).y);
    std::string szoveg;
    const std::size_t tol = sorok.size() > kSorok ? sorok.size() - kSorok : 0;
    for (std::size_t i = tol; i < sorok.size(); ++i) szoveg += sorok[i] + "\n";
    auto& doboz = Hozzaad<SzovegDoboz>(Hely(28, 48, kSzel - 56, 170), Meret(15));
    doboz.szoveg = szoveg.empty() ? Tr("Még nem érkezett üzenet.") : szoveg;
    doboz.nev = "sorok";
    auto& sugo = Hozzaad<SzovegDoboz>(Hely(28, 222, kSzel - 56, 24), Meret(13));
    sugo.szoveg = Tr("Enter: küldés; üres sorral vagy Esc-kel bezárás");
    sugo.nev = "sugo";
    mezo_ = &Hozzaad<SzerkesztoMezo>(Hely(28, 250, kSzel - 56, 30), kMaxHossz);
    mezo_->nev = "mezo";
    mezo_->enter = [this] { Bezar(1); };
    Fokusz(mezo_);
    Gomb(*this, "kuldes", Tr("Küldés"), "", Hely((kSzel - 120) / 2, kMag - 58, 120, 36), [this] { Bezar(1); });
  }
  // The typed line when it was sent, else empty.
  std::string Szoveg(int eredmeny) const { return eredmeny == 1 ? mezo_->Szoveg() : std::string(); }

 private:
  static constexpr int kMag = 350;
  static constexpr std::size_t kSorok = 8;
  static constexpr std::size_t kMaxHossz = 200;
  SzerkesztoMezo* mezo_ = nullptr;
};

class LevelKeszUrlap : public UzenetKeret {
 public:
  LevelKeszUrlap(Ablak& a, const std::filesystem::path& ut) : UzenetKeret(a, kUzenetKep, kSzel, kMag), ut_(ut) {
    auto& fej = Hozzaad<SzovegDoboz>(Hely(28, 20, kSzel - 56, 44), Meret(kBetu));
    fej.szoveg = MegjelenoSzoveg(Tr("A levélfájl elkészült. Küldd el a másik játékosnak:"));
    fej.nev = "szoveg";
    auto& hely = Hozzaad<SzovegDoboz>(Hely(28, 66, kSzel - 56, 60), Meret(14));
    hely.szoveg = ut.string();
    hely.nev = "ut";
    allapot_ = &Hozzaad<SzovegDoboz>(Hely(28, 128, kSzel - 56, 40), Meret(14));
    allapot_->nev = "allapot";
    const int y = kMag - 58, w = (kSzel - 56 - 2 * 12) / 3;
    Gomb(*this, "mappa", Tr("Mappa megnyitása"), "", Hely(28, y, w, 36), [this] {
      Indit({"xdg-open", ut_.parent_path().string()});
    });
    Gomb(*this, "kuldes", Tr("Küldés e-mailben"), "", Hely(28 + w + 12, y, w, 36), [this] {
      Indit({"xdg-email", "--subject", "Kelmoria", "--attach", ut_.string()});
    });
    Gomb(*this, "ok", "OK", "", Hely(28 + 2 * (w + 12), y, w, 36), [this] { Bezar(1); });
  }


 private:
  static constexpr int kMag = 260;
  // The helper runs on its own: the game goes on at once, and the path stays in the window.
  void Indit(const std::vector<std::string>& argv) {
    const std::string hiba = KulsoIndit(argv);
    allapot_->szoveg = hiba.empty() ? std::string(Tr("Elindítva.")) : std::string(Tr("Nem indítható: ")) + hiba;
    Ervenytelen();
  }
  std::filesystem::path ut_;
  SzovegDoboz* allapot_ = nullptr;
};

}  // namespace

void LevelKeszAblak(Kornyezet& k, const std::filesystem::path& ut) {
  LevelKeszUrlap u(k.ablak, ut);
  u.Futtat();
}

std::string SzovegBekeres(Kornyezet& k, const std::string& kerdes, bool rejtett) {
  BekeroUrlap u(k.ablak, kerdes, rejtett);
  u.Futtat();
  std::string szoveg = u.Szoveg();
  return szoveg;
}

std::string CsevegesBekeres(Kornyezet& k, const std::vector<std::string>& sorok) {
  CsevegoUrlap u(k.ablak, sorok);
  return u.Szoveg(u.Futtat());
}

void UzenetAblak(Kornyezet& k, const std::string& szoveg) {
  UzenetUrlap u(k.ablak, szoveg);
  u.Futtat();
}

}  // namespace kel::ui
