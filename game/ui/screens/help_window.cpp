/*
 * Shows the help window: a fixed table of the map screen's keys and mouse actions laid out row by
 * row in a plain frame, with an OK button. Entries with an empty key field are drawn as section
 * headings. Any key except F11 closes the window.
 */
#include "game/ui/screens/help_window.h"

#include "game/ui/screens/framed_window.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace {

constexpr int kSzel = 760;
constexpr int kMag = 680;
constexpr int kSorKoz = 23;
constexpr int kBetu = 15;

struct SugoSor {
  const char* mi;    // a key or a mouse action; empty for a heading line
  const char* mit;   // what it does
};

// Every key and mouse action of the map screen.
constexpr SugoSor kSorok[] = {
    {"", "Billentyűk"},
    {"A / S", "Hadtest forgatása balra / jobbra"},
    {"U", "Utolsó parancs visszavonása"},
    {"F5", "Gyorsmentés (gyorsmentes.sav)"},
    {"T", "Oktató hadjárat: a következő tanácsok"},
    {"Szóköz", "E-mail játék: az ellenfél körének visszajátszása"},
    {"M", "Hálózati játék: üzenet küldése"},
    {"Nyilak", "A térkép görgetése"},
    {"Esc", "Menü"},
    {"F1", "Ez a súgó"},
    {"F11", "Teljes képernyő / ablak"},
    {"", "Egér"},
    {"Bal gomb", "Terület és hadtest kiválasztása"},
    {"Jobb gomb", "Mozgás vagy támadás a kiválasztott hadtesttel"},
    {"Jobb gomb a hadtesten", "Új parancs (a hadtest menüje)"},
    {"Ctrl + jobb gomb", "A hadtest a szomszédos terület felé fordul"},
    {"Jobb gomb hadtest nélkül", "A kiválasztott terület részletei"},
    {"A térkép széle", "A térkép görgetése"},
    {"Kis térkép", "Kattintás vagy húzás: a nézet oda ugrik"},
    {"Tábornok képe", "A tábornok életrajza"},
    {"Gomb fölött várni", "A gomb leírása"},
};

class SugoUrlap : public KeretesUrlap {
 public:
  // An empty picture name gives the plain parchment box.
  explicit SugoUrlap(Ablak& a) : KeretesUrlap(a, "", kSzel, kMag) {
    auto& cim = Hozzaad<Felirat>(Tr("Súgó"), Meret(24));
    cim.fejlec = true;
    cim.nev = "cim";
    cim.Kozepre(Keret().x + Keret().w / 2, Hely(0, 16, 0, 0).y);
    int y = 56;
    for (const SugoSor& s : kSorok) {
      // A heading row is drawn in larger Serif text at x 30 with 8 extra units of gap below it.
      // From y 56 the first key row lands at 87 and the next one at 110.
      if (*s.mi == '\0') {
        Sor(s.mit, 30, y + 4, true, Betu::Serif);
        y += kSorKoz + 8;
        continue;
      }
      // The key goes in the left column at x 40 and is named "billentyu:" plus the key for tests.
      // Its description goes at x 290.
      Sor(s.mi, 40, y, true, Betu::Sans).nev = std::string("billentyu:") + s.mi;
      Sor(s.mit, 290, y, false, Betu::Sans);
      y += kSorKoz;
    }
    Gomb(*this, "ok", "OK", Tr("Vissza (Esc)"), Hely((kSzel - 120) / 2, kMag - 54, 120, 36), [this] { Bezar(1); });
  }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    // F11 returns false so the full-screen toggle is handled elsewhere and the help stays open.
    // Every other key closes the window with 1.
    if (e.keysym.sym == SDLK_F11) return false;
    Bezar(1);
    return true;
  }

 private:
  Felirat& Sor(const char* szoveg, int x, int y, bool kiemelt, Betu betu) {
    // Only emphasised Serif text, the headings, gets size 18. Key text is emphasised but Sans, so
    // it gets 15.
    auto& f = Hozzaad<Felirat>(Tr(szoveg), Meret(kiemelt && betu == Betu::Serif ? kBetu + 3 : kBetu), betu);
    f.fejlec = true;
    // Descriptions, the non-emphasised text, get their own darker colour; emphasised lines keep
    // the default colour.
    if (!kiemelt) f.sajatSzin = SDL_Color{40, 30, 20, 255};
    const SDL_Rect h = Hely(x, y, 0, 0);
    f.Helyez(h.x, h.y);
    return f;
  }
};

}  // namespace

void SugoAblak(Kornyezet& k) {
  SugoUrlap u(k.ablak);
  u.Futtat();
}

}  // namespace kel::ui
