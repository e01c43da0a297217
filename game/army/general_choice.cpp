/*
 * Picks a free general for a corps by one of three scores (weakest, defensive, strongest) and
 * generates a new general through UjTabornok when none qualifies. For a class above 3, each rule
 * first takes the highest-numbered free general of exactly that class. Legjobb scans the side's
 * generals of the group and keeps the highest positive score. TabornokCsere hands a corps to
 * another general, and the regiments pay for the change.
 */
#include "game/army/general_choice.h"

#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/core/numbers.h"

namespace kel {
namespace {

int Osszeg(const Tabornok& t) { return t.Tamadas + t.Vedekezes + t.Kezdemenyezes; }

int General(Jatek& j, int oldal, int osztaly) { return UjTabornok(j, oldal, Osztalyterkep(osztaly), true); }

// The free general of a class with the best score (first on a tie); 0 when none qualifies.
template <typename Pont>
int Legjobb(const KampanyAllapot& k, int oldal, int osztaly, Pont pont) {
  int legjobb = 0, legjobbPont = 0;
  const OldalAllapot& o = k.Oldal[oldal];
  for (int t = 1; t <= o.TabornokSzam; ++t) {
    const Tabornok& g = o.Tabornokok[t];
    if (!TabornokSzabad(g) || g.Nemzetiseg != osztaly) continue;
    int p = pont(g);
    if (p <= 0) continue;
    if (legjobb == 0 || p > legjobbPont) {
      legjobb = t;
      legjobbPont = p;
    }
  }
  return legjobb;
}

}  // namespace

int TabornokOsztalyban(const KampanyAllapot& k, int oldal, int osztaly) {
  const OldalAllapot& o = k.Oldal[oldal];
  // Scans downward, so the highest-numbered free general of the class is returned.
  for (int t = o.TabornokSzam; t >= 1; --t) {
    if (TabornokSzabad(o.Tabornokok[t]) && o.Tabornokok[t].Nemzetiseg == osztaly) return t;
  }
  return 0;
}

int TabornokGyenge(Jatek& j, int oldal, int osztaly) {
  const KampanyAllapot& k = j.k;
  if (osztaly > 3) {
    if (int g = TabornokOsztalyban(k, oldal, osztaly)) return g;
  }
  // Only this rule searches the class's mapped group; the other two rules search the class number
  // itself.
  int csoport = Osztalyterkep(osztaly);
  // The weakest is the best by the negated sum (sums are at least 3, so never 0).
  int g = Legjobb(k, oldal, csoport, [](const Tabornok& t) { return 1000 - Osszeg(t); });
  // The weakest is kept only if its sum is at most 15 or the side already has 200 generals. A sum
  // of 16 with 50 generals gets a new general instead.
  if (g > 0 && (Osszeg(k.TB(oldal, g)) <= 15 || k.Oldal[oldal].TabornokSzam >= 200)) return g;
  return General(j, oldal, osztaly);
}

int TabornokVedo(Jatek& j, int oldal, int osztaly) {
  const KampanyAllapot& k = j.k;
  if (osztaly > 3) {
    if (int g = TabornokOsztalyban(k, oldal, osztaly)) return g;
  }
  // Only generals with attack below 6 score, and they score by defence; a defence of 0 is never
  // picked.
  int g = Legjobb(k, oldal, osztaly, [](const Tabornok& t) { return t.Tamadas < 6 ? t.Vedekezes : 0; });
  return g > 0 ? g : General(j, oldal, osztaly);
}

int TabornokEros(Jatek& j, int oldal, int osztaly) {
  const KampanyAllapot& k = j.k;
  if (osztaly > 3) {
    if (int g = TabornokOsztalyban(k, oldal, osztaly)) return g;
  }
  // The +1 keeps a sum of 0 a positive, eligible score.
  int g = Legjobb(k, oldal, osztaly, [](const Tabornok& t) { return Osszeg(t) + 1; });
  return g > 0 ? g : General(j, oldal, osztaly);
}

bool TabornokSzabad(const Tabornok& t) { return t.Hadtest == 0 && t.Elerheto == 1; }

int ElerhetoTabornokSzam(const KampanyAllapot& k, int oldal) {
  int db = 0;
  const OldalAllapot& o = k.Oldal[oldal];
  // Counts availability alone, whether or not the general commands a corps.
  for (int t = 1; t <= o.TabornokSzam; ++t) db += o.Tabornokok[t].Elerheto == 1;
  return db;
}

void TabornokCsere(Jatek& j, int oldal, int hadtest, int uj) {
  KampanyAllapot& k = j.k;
  Hadtest& h = k.HT(oldal, hadtest);
  // Releases the previous general only when the index is in range; uj itself is used unchecked.
  if (h.Tabornok >= 1 && h.Tabornok <= k.Oldal[oldal].TabornokSzam) k.TB(oldal, h.Tabornok).Hadtest = 0;
  h.Tabornok = uj;
  k.TB(oldal, uj).Hadtest = hadtest;
  // Each regiment's morale and readiness drop by 5, bounded through Korlat.
  for (int i = 1; i <= h.EzredSzam; ++i) {
    Ezred& r = k.EZ(oldal, h.EzredLista[i]);
    r.Moral = Korlat(r.Moral - 5);
    r.Keszenlet = Korlat(r.Keszenlet - 5);
  }
  HadtestFrissit(j, oldal, hadtest);
}

}  // namespace kel
