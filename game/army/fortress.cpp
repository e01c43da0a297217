#include "game/army/fortress.h"

#include <vector>

#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/army/corps_operations.h"
#include "game/army/regiment.h"
#include "game/army/zeal.h"
#include "game/core/numbers.h"
#include "game/core/opponent_words.h"
#include "game/map/hex_corps.h"
#include "game/state/messages.h"
#include "game/state/random.h"

namespace kel {
namespace {


int ErvenyesHadtest(const KampanyAllapot& k, int oldal, int h) { return (h >= 1 && h <= k.Oldal[oldal].HadtestSzam) ? h : 0; }

}  // namespace

bool EllensegesErod(const KampanyAllapot& k, int s, Hex p) {
  const int v = HexVarosa(k, p);
  return v > 0 && k.Varosok[v].VarosTipus == kVarosTipusErod && k.Varosok[v].Tulajdonos == MasOldal(s);
}

bool ErodOrizetlen(const KampanyAllapot& k, int s, Hex p) {
  if (!EllensegesErod(k, s, p)) return false;
  const int e = MasOldal(s);
  for (int h : HexHadtestLista(k, e, p, true)) {
    if (k.HT(e, h).EzredSzam > 0) return false;
  }
  return true;
}

void ZsakmanyUtegErtekek(KampanyAllapot& k, const EzredAlap& t, Ezred& e) {
  e.Moral = Korlat(t.ZsakmanyErtek + Veletlen(k, 40) - 20);
  e.Tapasztalat = Korlat(t.Tapasztalat + Veletlen(k, 40) - 20);
  e.Keszenlet = Korlat(t.Keszenlet + Veletlen(k, 40) - 20);
  e.Ellatmany = Korlat(t.Ellatmany + Veletlen(k, 40) - 20);
}

std::vector<int> ErodUtegSzazalekok(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n / 8; ++i) v.push_back(100);
  if (n % 8 > 0) v.push_back(Kerekit((n % 8) * 100.0 / 8));
  return v;
}

void ErodBevetel(Jatek& j, int a, int c, Hex p) {
  KampanyAllapot& k = j.k;
  const int d = MasOldal(a);
  const int v = HexVarosa(k, p);
  if (v == 0 || c < 1 || c > k.Oldal[a].HadtestSzam) return;
  Varos& varos = k.Varosok[v];
  const int regi = ErvenyesHadtest(k, d, varos.HelyorsegHadtest);
  const int regiVezer = regi ? k.HT(d, regi).Tabornok : 0;
  const int gen = k.HT(a, c).Tabornok;
  const int fc = k.HT(a, c).FoCsoport;

  int n = 0;
  if (regi) {
    const Hadtest& h = k.HT(d, regi);
    for (int i = 1; i <= h.EzredSzam; ++i) {
      const Ezred& e = k.EZ(d, h.EzredLista[i]);
      if (e.Tipus == kTipusErodTuzer) n += e.Letszam;
    }
  }
  n -= Veletlen(k, n / 3);
  if (n <= 0) n = 1;
  const Mondat tabornok = Mondat::Szo(Csaladnev(k, a, gen));
  HirAdd(j, a, 0, 0, Mondat("{tabornok} elfoglalja {varos} erödjét!", {{"tabornok", tabornok}, {"varos", Mondat::Szo(varos.VarosNev)}}),
         kSzinOstrom);
  HirAdd(j, a, 0, 0, Mondat("{tabornok} zsákmányol {szam} várüteget!", {{"tabornok", tabornok}, {"szam", Mondat::Szam(n)}}),
         kSzinOstrom);

  // The new garrison: fortress batteries of eight guns, the last one partial.
  OldalAllapot& o = k.Oldal[a];
  const int uj = o.HadtestSzam + 1;
  const std::vector<int> szazalekok = ErodUtegSzazalekok(n);
  const EzredAlap& t = k.EzredTipusok[kTipusErodTuzer];
  Hadtest sablon;
  sablon.Helyorseg = 1;
  std::vector<int> utegek;
  for (std::size_t i = 0; i < szazalekok.size() && uj <= kMaxHadtest; ++i) {
    Ezred e;
    e.Tipus = kTipusErodTuzer;
    e.Fegyvernem = kTuzer;
    e.Hadtest = uj;
    e.Nemzetiseg = fc;
    ZsakmanyUtegErtekek(k, t, e);
    e.Szazalek = szazalekok[i];
    const int r = UjEzred(j, a, 0, e);
    if (r == 0) break;
    utegek.push_back(r);
    if (sablon.EzredSzam < 100) sablon.EzredLista[++sablon.EzredSzam] = r;
  }
  int ujHadtest = 0;
  if (!utegek.empty()) ujHadtest = UjCsataHadtest(j, a, p, fc, 3, 3, sablon);
  if (ujHadtest == 0) {
    // No general or no room for the corps: the batteries must not point at a missing corps.
    for (auto it = utegek.rbegin(); it != utegek.rend(); ++it) {
      k.EZ(a, *it).Hadtest = 0;
      EzredKivesz(k, a, *it);
    }
  } else {
    HadtestFrissit(j, a, ujHadtest);
  }

  varos.Tulajdonos = a;
  varos.ZaszloCsoport = fc;
  varos.HelyorsegHadtest = ujHadtest;
  j.kepernyo->VarosFrissites(v);
  o.VarosPont += varos.Ertek;
  k.Oldal[d].VarosPont -= varos.Ertek;
  LelkesedesValtozas(j, a, varos.LelkesedesHatas[a] / 2);
  LelkesedesValtozas(j, d, -(varos.LelkesedesHatas[d] / 2));

  // The old garrison goes, always its first regiment; its general tells it apart from the
  // corps that takes its slot when it is dissolved.
  auto regiMost = [&]() -> int {
    if (regiVezer >= 1 && regiVezer <= k.Oldal[d].TabornokSzam) {
      const int hi = ErvenyesHadtest(k, d, k.TB(d, regiVezer).Hadtest);
      return hi && k.HT(d, hi).Tabornok == regiVezer ? hi : 0;
    }
    const int hi = ErvenyesHadtest(k, d, regi);
    return hi && k.HT(d, hi).Helyorseg == 1 && k.HT(d, hi).X == p.x && k.HT(d, hi).Y == p.y ? hi : 0;
  };
  for (int db = regi ? k.HT(d, regi).EzredSzam : 0; db > 0; --db) {
    const int hi = regiMost();
    if (hi == 0 || k.HT(d, hi).EzredSzam == 0) break;
    EzredTorles(j, d, k.HT(d, hi).EzredLista[1]);
  }
  // A garrison the computer kept as an empty shell had nothing to remove: it goes as well.
  if (const int hi = regiMost(); hi != 0 && k.HT(d, hi).EzredSzam == 0) HadtestFeloszlat(j, d, hi);
  // The old garrison's recomputation names itself the city's garrison: the new one takes over again.
  varos.HelyorsegHadtest = ujHadtest;
  const int cMost = gen >= 1 && gen <= o.TabornokSzam ? o.Tabornokok[gen].Hadtest : c;
  // The computer hears of the capture once the old garrison is gone, so that the infantry it
  // hands over finds the fortress in order.
  if (k.SorosOldal == a && k.Oldal[a].JatekosTipus == kGepiJatekos && ErvenyesHadtest(k, a, cMost)) j.gepi->ErodElfoglalva(j, v, a, cMost);
  if (ErvenyesHadtest(k, a, cMost)) k.HT(a, cMost).GepiErtek[kGCelX] = -1;
}

}  // namespace kel
