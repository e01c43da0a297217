#include "game/ui/screens/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

const KepArchivum* Grafika(Kornyezet& k) {
  if (!k.grafikaOlvasva) {
    k.grafikaOlvasva = true;
    try {
      k.grafika = std::make_shared<const KepArchivum>(KepArchivum::Betolt(k.fajlok));
    } catch (const FajlHiba& e) {
      std::fprintf(stderr, "kelmoria: %s; markers stand in for its pictures\n", e.what());
    }
  }
  return k.grafika.get();
}

void MenuHang(Kornyezet& k, const char* nev) {
  try {
    k.hang.Lejatszik(nev);
  } catch (const FajlHiba& e) {
    Uzenet(k.ablak, e.what());
  }
}

void Jelzes(const char* mi) {
  if (const char* meres = std::getenv("KELMORIA_IDOMERES"); meres && std::strcmp(meres, "1") == 0) {
    std::fprintf(stderr, "kelmoria: %s\n", mi);
  }
}

}  // namespace kel::ui
