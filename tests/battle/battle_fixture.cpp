/*
 * Builds the corps and battle state that battle tests start from, and lists regiment values that
 * fall outside their range. CsataHadtest wraps TesztHadtest: it sets the formation, refreshes the
 * corps, fills every regiment's movement points, then refreshes again so the corps totals see the
 * new points. Elokeszit runs the chance test first and gathers both armies into the battle record
 * only when that test does not refuse the attack.
 */
#include "tests/battle/battle_fixture.h"

#include "game/army/corps.h"
#include "game/battle/setup.h"

namespace kel::teszt {

int CsataHadtest(Jatek& j, int oldal, Hex hex, const std::vector<EzredLeiras>& ezredek, int formacio) {
  const int h = TesztHadtest(j, oldal, hex, ezredek);
  j.k.HT(oldal, h).Formacio = formacio;
  HadtestFrissit(j, oldal, h);
  const Hadtest& ht = j.k.HT(oldal, h);
  // Regiment lists are 1-based and run up to EzredSzam.
  for (int i = 1; i <= ht.EzredSzam; ++i) {
    Ezred& e = j.k.EZ(oldal, ht.EzredLista[i]);
    e.Mozgaspont = e.MaxMozgaspont;
  }
  HadtestFrissit(j, oldal, h);
  return h;
}

std::vector<std::string> ErtekHibak(const KampanyAllapot& k) {
  std::vector<std::string> hibak;
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& a = k.Oldal[s];
    for (int r = 1; r <= a.EzredSzamlalo; ++r) {
      const Ezred& e = a.Ezredek[r];
      auto ellenoriz = [&](int v, const char* mi) {
        // Morale, readiness, supply, experience and both movement values must lie in 0..100
        // inclusive; strength only has to be non-negative.
        if (v < 0 || v > 100) hibak.push_back("side " + std::to_string(s) + " regiment " + std::to_string(r) + " " + mi + " " + std::to_string(v));
      };
      ellenoriz(e.Moral, "morale");
      ellenoriz(e.Keszenlet, "readiness");
      ellenoriz(e.Ellatmany, "supply");
      ellenoriz(e.Tapasztalat, "experience");
      ellenoriz(e.Mozgaspont, "movement");
      ellenoriz(e.MozgasHeten, "weekly movement");
      if (e.Letszam < 0) hibak.push_back("negative strength");
    }
  }
  return hibak;
}

int Elokeszit(Jatek& j, int s, int c, Hex p) {
  const int esely = CsataEselyTeszt(j, s, c, p, false, false);
  // A negative chance means the attack cannot take place; the armies are then not gathered, and
  // the caller gets the value unchanged.
  if (esely < 0) return esely;
  auto& cs = j.k.Csata;
  // The defenders are the opposing side's units at p; the attackers are gathered around corps c.
  VedoGyujtes(j, MasOldal(s), p, cs.VedoSereg);
  TamadoGyujtes(j, s, c, p, cs.TamadoSereg);
  return esely;
}

}  // namespace kel::teszt
