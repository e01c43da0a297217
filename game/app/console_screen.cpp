/*
 * Prints what the rules show a player to a text stream, each line tagged with its kind and passed
 * through the translator when there is one. HirKovetes tracks each side's message log and prints
 * only the messages received since the counts were last taken.
 */
#include "game/app/console_screen.h"

#include <algorithm>

namespace kel {

std::string Kiirt(const Mondat& m, const Fordito& fordito) { return fordito ? Kitolt(m, fordito) : Magyarul(m); }

// Each line starts with what it is, in the language of the line.
void KonzolKepernyo::CsataNaplo(const Mondat& sor, int /*kep*/) {
  ki_ << "  " << Szoveg(Mondat("csata:")) << " " << Szoveg(sor) << "\n";
}
void KonzolKepernyo::Esemeny(const Mondat& sor) { ki_ << "  " << Szoveg(Mondat("esemény:")) << "   " << Szoveg(sor) << "\n"; }
void KonzolKepernyo::Uzenet(const Mondat& sor) {
  ki_ << "  " << Szoveg(Mondat("üzenet:")) << " " << Szoveg(sor) << "\n";
}
void KonzolKepernyo::Figyelmeztetes(const std::string& szoveg) {
  ki_ << "  " << Szoveg(Mondat("figyelmeztetés:")) << " " << Szoveg(Mondat(szoveg)) << "\n";
}

HirKovetes::HirKovetes(const KampanyAllapot& k) {
  // Sides are indexed 1 and 2; slot 0 stays unused.
  for (int s = 1; s <= 2; ++s) latott_[s] = k.Oldal[s].HirSzamlalo;
}

void HirKovetes::Kiir(const KampanyAllapot& k, std::ostream& ki, const Fordito& fordito) {
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    // New messages are the counter's growth, capped at what the log still holds: a counter going
    // from 5 to 9 with only 3 entries kept prints those 3.
    int uj = std::min<int>(o.HirSzamlalo - latott_[s], static_cast<int>(o.Hirek.size()));
    for (int i = static_cast<int>(o.Hirek.size()) - uj; i < static_cast<int>(o.Hirek.size()); ++i) {
      ki << "  " << Kiirt(Mondat("hír"), fordito) << " [" << s << "]: " << Kiirt(o.Hirek[static_cast<std::size_t>(i)].Sor, fordito)
         << "\n";
    }
    latott_[s] = o.HirSzamlalo;
  }
}

}  // namespace kel
