// How threatened a hex is: the strongest enemy corps that can reach it, against the
// side's own strength there.
#include <algorithm>

#include "game/army/corps.h"
#include "game/core/hex.h"
#include "game/map/path_search.h"
#include "game/opponent/opponent.h"
#include "game/core/numbers.h"
#include "game/state/random.h"

namespace kel {
namespace {

// Both the straight-line estimate and the path cost must stay below this for an enemy corps to
// count, and the distance weight is scaled by it as well.
constexpr int kKozel = 70;  // estimate and path cost limit of a threat
constexpr int kTipusErodUteg = 14;

// The path cost of enemy corps j of side e to hex p, searched as e would move it.
int UtKoltseg(const KampanyAllapot& k, int e, int hadtest, Hex honnan, Hex p, KeresesiTerulet& t) {
  const LepesKornyezet lk{.Oldal = e, .Ellenseg = MasOldal(e), .Hadtest = hadtest, .EllensegbeLephet = true};
  return FindPath(k, lk, honnan, p, kKozel, t).Koltseg();
}

// Starts from strength times morale percent, then scales by formation (1 halves it, 3 takes two
// thirds, 6 or 7 a third) and by adjacency (five quarters). Example: Osszutoero 600 and Moral 80
// give 480, formation 3 makes it 320, and adjacency makes it 400.
int EllensegFenyegetes(KampanyAllapot& k, const Hadtest& h, int e, bool szomszed, bool erod) {
  int t = h.Osszutoero * h.Moral / 100;
  if (h.Formacio == 1) t /= 2;
  else if (h.Formacio == 3) t = t * 2 / 3;
  else if (h.Formacio == 6 || h.Formacio == 7) t /= 3;
  if (szomszed) t = t * 5 / 4;
  // Against a fortress, siege guns swap a third of the value for four per gun: t 300 with 5 guns
  // becomes 200 + 20 = 220.
  if (erod && h.OstromAgyu > 0) t = t * 2 / 3 + 4 * h.OstromAgyu;
  if (k.Nehezseg == 1 && (h.Felderitettseg < 3 || k.Felderites == 0)) t /= Veletlen(k, 2);
  // In a garrison the HarcertekLetszam of each regiment of type kTipusErodUteg is subtracted, so
  // the result can fall to zero or below.
  if (h.Helyorseg == 1) {
    for (int i = 1; i <= h.EzredSzam; ++i) {
      const Ezred& r = k.EZ(e, h.EzredLista[i]);
      if (r.Tipus == kTipusErodUteg) t -= r.HarcertekLetszam;
    }
  }
  return t;
}

}  // namespace

Veszely VarosVeszely(Jatek& j, int s, Hex p) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  const int v = HexVarosa(k, p);
  const bool erod = v > 0 && k.Varosok[v].VarosTipus == kVarosTipusErod;

  // Own strength on p: each corps with regiments adds strength times morale percent, and each
  // point of the hex's Sanc adds a fifth, so 500 with Sanc 2 gives 700. The floor of 1 keeps the
  // final ratio's division defined.
  long long r = 0;
  bool nincsGyalog = true, csakTuzer = true, van = false;
  for (int h : HexHadtestLista(k, s, p, true)) {
    const Hadtest& ht = k.HT(s, h);
    if (ht.EzredSzam == 0) continue;
    van = true;
    r += static_cast<long long>(ht.Osszutoero) * ht.Moral / 100;
    if (ht.NincsMozgas0 == 0) nincsGyalog = false;
    if (ht.CsakTuzer == 0) csakTuzer = false;
  }
  // With no own corps here, neither flag may change the result.
  if (!van) nincsGyalog = csakTuzer = false;
  r = std::max<long long>(1, Kerekit((k.HexRef(p).Sanc * 0.2 + 1) * static_cast<double>(r)));

  Veszely ki;
  KeresesiTerulet terulet(j.kepernyo);
  int best = 0, max = 0;
  bool jelolt[6] = {};
  for (int jh = 1; jh <= k.Oldal[e].HadtestSzam; ++jh) {
    const Hadtest& h = k.HT(e, jh);
    // Only scouted corps count, except at Nehezseg 3, where every corps with regiments does.
    if (h.EzredSzam == 0 || !(h.Felderitettseg > 0 || k.Nehezseg == 3)) continue;
    const Hex q{h.X, h.Y};
    if (Estimate(k, p, q) >= kKozel) continue;
    int irany = DirectionTo(p, q);
    const bool szomszed = irany != kNincsIrany;
    // A corps that is not adjacent is routed to the neighbour of p nearest to it by estimate, and
    // that side becomes its direction; if no neighbour lies inside the map, the corps is skipped.
    if (!szomszed) {
      int legjobb = 999;
      irany = kNincsIrany;
      for (int d = 0; d < 6; ++d) {
        const Hex n = Neighbour(p, d);
        if (!k.InsideMap(n)) continue;
        const int est = Estimate(k, n, q);
        if (est < legjobb) {
          legjobb = est;
          irany = d;
        }
      }
      if (irany == kNincsIrany) continue;
    }
    const int u = UtKoltseg(k, e, jh, q, Neighbour(p, irany), terulet);
    // A corps that cannot come, or that the side's cavalry-only stack ignores, threatens
    // nothing: its threat is not carried over from the corps examined before it.
    if (nincsGyalog || u > kKozel) continue;
    const int t = EllensegFenyegetes(k, h, e, szomszed, erod);
    // Corps no stronger than a fifth of own strength are ignored: with r 1000, t 200 is skipped
    // and t 201 counts.
    if (r / 5 >= t) continue;
    jelolt[irany] = true;
    // The weight favours near corps: with t 140, a path cost of 0 gives 160 and a cost of 70 gives
    // 20. The largest weight picks the reported corps, and max holds the largest t among the
    // successive leaders.
    const int w = Kerekit(static_cast<double>(kKozel - u + 10) * t / kKozel);
    if (w > best) {
      max = std::max(max, t);
      best = w;
      ki.hadtest = jh;
      ki.irany = irany;
    }
  }
  // iranyok counts the distinct directions any counted corps comes from, not only the reported
  // one.
  for (bool b : jelolt) ki.iranyok += b;
  // Threat as a percentage of own strength, capped at 300: max 500 against r 1000 gives 50. A
  // stack flagged CsakTuzer rated above 30 is set to 400, past that cap.
  const double x = std::min(300.0, max * 100.0 / static_cast<double>(r));
  ki.ertek = Kerekit(x);
  if (csakTuzer && ki.ertek > 30) ki.ertek = 400;
  return ki;
}

// A corps without regiments keeps its previous values.
void HadtestVeszely(Jatek& j, int s, int hadtest) {
  Hadtest& h = j.k.HT(s, hadtest);
  if (h.EzredSzam == 0) return;
  const Veszely v = VarosVeszely(j, s, {h.X, h.Y});
  h.GepiErtek[kGVeszely] = v.ertek;
  h.GepiErtek[kGVeszelyHadtest] = v.hadtest;
  h.GepiErtek[kGVeszelyIrany] = v.irany;
  h.GepiErtek[kGVeszelyIranyok] = v.iranyok;
}

// Only cities the side owns are rated, and the count of directions is not stored for cities.
void GepiVarosVeszely(Jatek& j, int oldal) {
  KampanyAllapot& k = j.k;
  for (int v = 1; v <= kVarosSzam; ++v) {
    Varos& c = k.Varosok[v];
    if (c.Tulajdonos != oldal) continue;
    const Veszely w = VarosVeszely(j, oldal, {c.X, c.Y});
    c.GepiVeszely = w.ertek;
    c.GepiVeszelyHadtest = w.hadtest;
    c.GepiVeszelyIrany = w.irany;
  }
}

}  // namespace kel
