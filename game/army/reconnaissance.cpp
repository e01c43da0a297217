/*
 * Turns the level to which a corps has been scouted into the other side's estimate of its cavalry,
 * infantry and guns. Levels 0 and 1 show nothing, level 2 shows the true numbers off by one fixed
 * error, and level 3 shows them exactly. Some scouting and difficulty settings override the level,
 * and the hex's order is then reset.
 */
#include "game/army/reconnaissance.h"

#include "game/army/stacking.h"
#include "game/core/numbers.h"
#include "game/state/random.h"

namespace kel {

namespace {

void PontosBecsles(Hadtest& h) {
  h.BecsultLovas = h.Lovassag;
  h.BecsultGyalogos = h.Gyalogsag;
  h.BecsultAgyu = h.Agyu;
}

void NullaBecsles(Hadtest& h) { h.BecsultLovas = h.BecsultGyalogos = h.BecsultAgyu = 0; }

}  // namespace

void BecslesFrissites(Jatek& j, int oldal, int hadtest) {
  auto& k = j.k;
  Hadtest& h = k.HT(oldal, hadtest);
  // When a human side faces the computer with scouting off or at difficulty 3, the estimate is
  // exact and the level is set to 2.
  const bool emberGepEllen = k.Oldal[oldal].JatekosTipus != kGepiJatekos && k.Oldal[MasOldal(oldal)].JatekosTipus == kGepiJatekos;
  if (emberGepEllen && (k.Felderites == 0 || k.Nehezseg == 3)) {
    PontosBecsles(h);
    h.BecsultHiba = 0;
    h.Felderitettseg = 2;
  } else {
    switch (h.Felderitettseg) {
      case 0:
        NullaBecsles(h);
        h.BecsultHiba = 0;
        break;
      case 1:
        NullaBecsles(h);
        break;
      case 2: {
        // The error is drawn once and kept while it is non-zero. The draw minus 31 is moved 20
        // further from zero: -5 gives -25 (75 percent shown), and 3 gives 23 (123 percent). A zero
        // draw becomes 1, so the stored error is never 0.
        if (h.BecsultHiba == 0) {
          int e = Veletlen(k, 61) - 31;
          if (e == 0) e = 1;
          h.BecsultHiba = e + (e > 0 ? 20 : -20);
        }
        const double szorzo = 1.0 + h.BecsultHiba / 100.0;
        h.BecsultLovas = Kerekit(h.Lovassag * szorzo);
        h.BecsultGyalogos = Kerekit(h.Gyalogsag * szorzo);
        h.BecsultAgyu = Kerekit(h.Agyu * szorzo);
        break;
      }
      case 3:
        PontosBecsles(h);
        h.BecsultHiba = 0;
        break;
      default:
        break;
    }
  }
  // With scouting off, every corps is known exactly, whatever the branch above set.
  if (k.Felderites == 0) {
    PontosBecsles(h);
    h.Felderitettseg = 3;
    h.BecsultHiba = 0;
  }
  HexSorrendBeallit(j, oldal, 0, Hex{h.X, h.Y});
}

}  // namespace kel
