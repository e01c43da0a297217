#include "game/app/console_screen.h"

#include <algorithm>

namespace kel {

void KonzolKepernyo::CsataNaplo(const Mondat& sor, int /*kep*/) { ki_ << "  csata: " << Szoveg(sor) << "\n"; }
void KonzolKepernyo::Esemeny(const Mondat& sor) { ki_ << "  esemény:   " << Szoveg(sor) << "\n"; }
void KonzolKepernyo::Uzenet(const std::string& szoveg) { ki_ << "  üzenet: " << Szoveg(Mondat(szoveg)) << "\n"; }
void KonzolKepernyo::Figyelmeztetes(const std::string& szoveg) { ki_ << "  figyelmeztetés: " << szoveg << "\n"; }

HirKovetes::HirKovetes(const KampanyAllapot& k) {
  for (int s = 1; s <= 2; ++s) latott_[s] = k.Oldal[s].HirSzamlalo;
}

void HirKovetes::Kiir(const KampanyAllapot& k, std::ostream& ki) {
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    int uj = std::min<int>(o.HirSzamlalo - latott_[s], static_cast<int>(o.Hirek.size()));
    for (int i = static_cast<int>(o.Hirek.size()) - uj; i < static_cast<int>(o.Hirek.size()); ++i) {
      ki << "  hír [" << s << "]: " << o.Hirek[static_cast<std::size_t>(i)].Szoveg << "\n";
    }
    latott_[s] = o.HirSzamlalo;
  }
}

}  // namespace kel
