#include "game/ui/screens/shell.h"

#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

Felirat& Cim(Urlap& u, const std::string& szoveg) {
  const Ablak& a = u.Abl();
  const Elrendezes e(a);
  int meret = e.Meret(34);
  auto& f = u.Hozzaad<Felirat>(szoveg, meret);
  while (f.hely.w > e.X(360) && meret > 12) f.MeretBeallit(--meret);
  f.fejlec = true;
  f.Kozepre(a.Szel() / 2, e.Y(40) - f.hely.h / 2);
  return f;
}

void MenuHang(Kornyezet& k, const char* nev) {
  try {
    k.hang.Lejatszik(nev);
  } catch (const FajlHiba& e) {
    Uzenet(k.ablak, e.what());
  }
}

}  // namespace kel::ui
