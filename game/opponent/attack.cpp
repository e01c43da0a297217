// The attack decision of one computer corps, and its formation changes.
#include "game/army/corps.h"
#include "game/army/fortress.h"
#include "game/army/formation.h"
#include "game/army/stacking.h"
#include "game/battle/setup.h"
#include "game/battle/siege.h"
#include "game/core/hex.h"
#include "game/map/move_cost.h"
#include "game/opponent/opponent.h"
#include "game/opponent/plan.h"
#include "game/state/random.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

constexpr int kTamadoAlakzat = 4;

void Kiemel(Jatek& j, Hex p) {
  j.kepernyo->Kozepre(p);
  j.kepernyo->Hang(1);
  j.kepernyo->Szunet(50);
}

// Whether corps c, after attacking hex n (whose cost the last chance test left), could
// still step back into the hex it stands in.
bool VisszaterhetMost(const KampanyAllapot& k, int s, int c, Hex n) {
  const Hadtest& h = k.HT(s, c);
  const LepesKornyezet lk{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c};
  return k.Csata.TamadasiOsszKoltseg > 0 &&
         h.Mozgaspont - k.Csata.TamadasiOsszKoltseg >= MoveCost(k, lk, n, {h.X, h.Y});
}

// A corps that won out of the own city it alone held steps back in when it can.
void VarosbaVissza(Jatek& j, int s, int vezer, Hex varos) {
  KampanyAllapot& k = j.k;
  const int c = VezerHadtest(k, s, vezer);
  if (c == 0 || k.Varosok[HexVarosa(k, varos)].Tulajdonos != s) return;
  const Hadtest& h = k.HT(s, c);
  const Hex itt{h.X, h.Y};
  if (itt == varos || DirectionTo(itt, varos) == kNincsIrany || HadtestAHexben(k, s, varos)) return;
  const LepesKornyezet lk{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c};
  if (h.Mozgaspont < MoveCost(k, lk, itt, varos)) return;
  UtasitasVegrehajt(j, {kMozgas, varos.x, varos.y, s, c, 0});
}

}  // namespace

void GepiAlakzat(Jatek& j, int s, int hadtest, int formacio) {
  const KampanyAllapot& k = j.k;
  const Hadtest& h = k.HT(s, hadtest);
  if (h.Formacio == formacio || k.Nehezseg == 1 || !h.Parancsok[kPAlakzat]) return;
  UtasitasVegrehajt(j, {kAlakzat, h.X, h.Y, s, hadtest, formacio});
}

bool GepiTamadas(Jatek& j, int s, int c, int elony) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  {
    const Hadtest& h = k.HT(s, c);
    if (h.EzredSzam == 0 || h.GepiErtek[kGSzerep] == kSzerepKimelt || h.Moral < 40 || h.Keszenlet < 40 ||
        h.Ellatmany < 40 || h.Mozgaspont < 11) {
      return false;
    }
  }
  const Hex p{k.HT(s, c).X, k.HT(s, c).Y};
  const int v = HexVarosa(k, p);
  if (v > 0 && k.Varosok[v].Tulajdonos == s && k.HT(s, c).GepiErtek[kGCelVaros] != v &&
      k.Varosok[v].GepiVeszely > 30) {
    CelBeallit(k, k.HT(s, c), v, kMisszioVedelem);
  }

  // A fortress whose garrison is gone (a battle carried this corps in) is taken by storming
  // it, without a battle: its chance test has nobody to measure.
  const Utasitas urestRohamoz{kRoham, p.x, p.y, s, c, 0};
  if (ErodOrizetlen(k, s, p) && !UtasitasLegalis(k, urestRohamoz)) {
    Kiemel(j, p);
    UtasitasVegrehajt(j, urestRohamoz);
    return true;
  }
  if (EllensegesErod(k, s, p) && k.HT(s, c).Parancsok[kPRoham]) {
    k.Csata.CsataTipus = kRohamCsata;
    const int ch = CsataEselyTeszt(j, s, c, p, false);
    k.Csata.CsataTipus = kMezeiCsata;
    if (Veletlen(k, 5) + 30 < ch) {
      Kiemel(j, p);
      UtasitasVegrehajt(j, {kRoham, p.x, p.y, s, c, 0});
      return true;
    }
  }

  int valasztott = -1, legjobb = 0;
  for (int d = 0; d < 6; ++d) {
    const Hex n = Neighbour(p, d);
    if (!k.InsideMap(n) || !HadtestAHexben(k, e, n)) continue;
    int ch = CsataEselyTeszt(j, s, c, n, false);
    // A won battle carries the corps out of the city it alone holds: not while others are
    // near enough to walk in, unless it has the movement left to step back in.
    if (k.Nehezseg >= 2 && !VarosElhagyhato(k, s, c, n) && !VisszaterhetMost(k, s, c, n)) continue;
    if (ch < 0) continue;
    if (k.HT(s, c).NincsMozgas0) ch /= 2;
    if (d == elony) {
      if (ch >= 46 && ch <= 69 && HexVarosa(k, n) == 0) ch = ch * 5 / 4;
      else if (ch > 70) ch = 60;
    }
    // The best qualifying chance wins; the draw is made for every direction in order.
    if (ch > Veletlen(k, 15) + 30 && ch > legjobb) {
      legjobb = ch;
      valasztott = d;
    }
  }
  if (valasztott < 0) return false;

  const Hex cel = Neighbour(p, valasztott);
  // The attack order costs movement too: a corps that could not attack after the change
  // attacks in the formation it has.
  CsataEselyTeszt(j, s, c, cel, false);
  if (k.HT(s, c).Mozgaspont - AlakzatValtasKoltseg(k, s, c, kTamadoAlakzat) >= k.Csata.TamadasiOsszKoltseg) {
    GepiAlakzat(j, s, c, kTamadoAlakzat);
  }
  UtasitasVegrehajt(j, {kFordulas, p.x, p.y, s, c, valasztott});
  HexSorrendBeallit(j, s, c, p);
  Kiemel(j, cel);
  // The chance test leaves the state the supporters and the attack start from.
  if (CsataEselyTeszt(j, s, c, cel, false) < 0) return false;
  UtasitasVegrehajt(j, {kTamadasElokeszites, cel.x, cel.y, s, c, 0});
  for (const SegitoHadtest& sh : k.Csata.SegitoHadtestek) {
    if (sh.Hadtest < 1 || sh.Hadtest > k.Oldal[s].HadtestSzam) continue;
    const Hadtest& seg = k.HT(s, sh.Hadtest);
    if (seg.Formacio != kTamadoAlakzat && seg.Parancsok[kPAlakzat]) {
      UtasitasVegrehajt(j, {kAlakzat, seg.X, seg.Y, s, sh.Hadtest, kTamadoAlakzat});
    }
  }
  UtasitasVegrehajt(j, {kTaktika, p.x, p.y, s, c, legjobb > 70 ? 3 : 2});
  const int vezer = k.HT(s, c).Tabornok;
  const bool egyedul = v > 0 && k.Varosok[v].Tulajdonos == s && HexHadtestLista(k, s, p, true).size() == 1;
  UtasitasVegrehajt(j, {kTamadas, cel.x, cel.y, s, c, 0});
  if (k.Nehezseg >= 2 && egyedul) VarosbaVissza(j, s, vezer, p);
  return true;
}

}  // namespace kel
