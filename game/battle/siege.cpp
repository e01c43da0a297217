#include "game/battle/siege.h"

#include <algorithm>
#include <array>

#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/battle/resolution.h"
#include "game/battle/setup.h"
#include "game/state/messages.h"
#include "game/core/numbers.h"
#include "game/state/random.h"

namespace kel {
namespace {

constexpr std::array<int, 11> kFalOszto = {0, 60, 90, 100, 200, 300, 400, 500, 600, 700, 800};


// "szerb veszteség: -3 löveg": the guns a side lost in an exchange of fire.
Mondat AgyuVeszteseg(const KampanyAllapot& k, int osztaly, int veszteseg) {
  return Mondat("{nemzetiseg} veszteség: -{szam} löveg",
                {{"nemzetiseg", Tabla<std::string, 1, 11>::Benne(osztaly) ? Mondat(k.NemzetisegNev[osztaly]) : Mondat::Szo("")},
                 {"szam", Mondat::Szam(veszteseg)}});
}

int ErvenyesHadtest(const KampanyAllapot& k, int oldal, int h) { return (h >= 1 && h <= k.Oldal[oldal].HadtestSzam) ? h : 0; }

}  // namespace

int FalOszto(int falMax) { return kFalOszto[static_cast<std::size_t>(std::clamp(falMax, 0, 10))]; }

int FalTalalatEsely(int sebzes, int falMax) { return Kerekit(sebzes * 70.0 / (FalOszto(falMax) + 1)); }

void Szunet(Jatek& j, int n) { j.kepernyo->Szunet(n); }

void ErodAgyuzas(Jatek& j, int a, int c, Hex p) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int d = MasOldal(a);
  const int v = HexVarosa(k, p);
  if (v == 0 || c < 1 || c > k.Oldal[a].HadtestSzam) return;
  Varos& varos = k.Varosok[v];

  CsataTorles(j);
  cs.CsataTipus = kAgyuzasCsata;
  cs.TamadoOldal = a;
  cs.VedoOldal = d;
  cs.CelHex = cs.KiinduloHex = p;
  k.HT(a, c).Sorrend = 10;
  HirAdd(j, a, 0, 0,
         Mondat("{tabornok} parancsot ad az eröd ágyúzására!", {{"tabornok", Mondat::Szo(Csaladnev(k, a, k.HT(a, c).Tabornok))}}),
         kSzinOstrom);
  j.kepernyo->Hang(3);
  if (k.Oldal[a].JatekosTipus == kGepiJatekos) Szunet(j, 30);

  Hadtest& A = cs.TamadoSereg;
  Hadtest& D = cs.VedoSereg;
  TamadoGyujtes(j, a, c, p, A);
  VedoGyujtes(j, d, p, D);
  CsataElokeszites(j, A, D);

  const int g = ErvenyesHadtest(k, d, varos.HelyorsegHadtest);
  const int gVezer = g ? k.HT(d, g).Tabornok : D.Tabornok;
  const int x = Veletlen(k, 4);
  const bool viszonoz = D.EzredSzam > 0 && D.Moral > 40 && D.Ellatmany > 50 && D.Osszutoero * x > A.Osszutoero;
  if (viszonoz) {
    HirAdd(j, d, 0, 0, Mondat("{tabornok} viszonozza a tüzet.", {{"tabornok", Mondat::Szo(Csaladnev(k, d, gVezer))}}), kSzinOstrom);
  } else {
    HirAdd(j, d, 0, 0, Mondat("{tabornok} visszavonja az ágyúkat.", {{"tabornok", Mondat::Szo(Csaladnev(k, d, gVezer))}}),
           kSzinOstrom);
    D.EzredSzam = 0;
  }
  Szunet(j, 10);

  int sebzes = 0, vesztD = 0, vesztA = 0;
  if (viszonoz && A.EzredSzam > 0) {
    for (int i = 1; i <= A.EzredSzam; ++i) {
      const int xi = A.EzredLista[i];
      const int y = Veletlen(k, 100);
      if (2 * A.EzredSzam + 40 > y) {
        vesztD += Talalat(j, a, xi, D.EzredLista[Veletlen(k, D.EzredSzam)]);
      } else {
        const Ezred& e = k.EZ(a, xi);
        sebzes += Kerekit(e.Harcertek * static_cast<double>(e.Szazalek) / 100.0);
      }
    }
    for (int i = 1; i <= D.EzredSzam; ++i) {
      vesztA += Talalat(j, d, D.EzredLista[i], A.EzredLista[Veletlen(k, A.EzredSzam)]);
    }
  } else {
    for (int i = 1; i <= A.EzredSzam; ++i) {
      const Ezred& e = k.EZ(a, A.EzredLista[i]);
      sebzes += Kerekit(e.Harcertek * static_cast<double>(e.Szazalek) / 100.0);
    }
  }

  const int pr = FalTalalatEsely(sebzes, varos.FalMax);
  int talalat = Veletlen(k, 100) < pr ? 1 : 0;
  if (varos.Fal == 1) talalat = 0;
  talalat = std::min(talalat, std::max(varos.Fal, 0));
  varos.Fal -= talalat;
  bool tuz = false;
  for (int i = 0; i < talalat; ++i) {
    if (Veletlen(k, 100) <= 15) tuz = true;
  }

  if (viszonoz) {
    if (vesztA > 0) {
      const int fc = A.FoCsoport;
      HirAdd(j, a, 0, 0, AgyuVeszteseg(k, fc, vesztA), kSzinOstrom);
    }
    if (vesztD > 0) {
      const int fc = D.FoCsoport;
      HirAdd(j, a, 0, 0, AgyuVeszteseg(k, fc, vesztD), kSzinOstrom);
    }
    Szunet(j, 10);
  }

  if (tuz) {
    j.kepernyo->Hang(18);
    HirAdd(j, d, 0, 0, "Tüz a várban!  A védök ellátmánya csökken.", kSzinOstrom);
    const int f = Veletlen(k, 10) + 10;
    if (g) {
      const Hadtest& h = k.HT(d, g);
      for (int i = 1; i <= h.EzredSzam; ++i) {
        Ezred& e = k.EZ(d, h.EzredLista[i]);
        e.Ellatmany = Kerekit(e.Ellatmany * (100.0 - f) / 100.0);
      }
    }
    Szunet(j, 10);
  }

  int dm = viszonoz ? 0 : -3;
  if (tuz) dm -= 5;
  dm -= 3 * talalat;
  dm += vesztA;
  if (g) {
    const Hadtest& h = k.HT(d, g);
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& e = k.EZ(d, h.EzredLista[i]);
      e.Moral = Korlat(e.Moral + dm);
    }
  }
  if (dm != 0) HirAdd(j, d, 1, 0, Mondat("Védök morálja: {valtozas}", {{"valtozas", Mondat::Elojeles(dm)}}), kSzinOstrom);

  int am = talalat == 0 ? -3 : 3 * talalat;
  am -= vesztA / 2;
  {
    const Hadtest& h = k.HT(a, c);
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& e = k.EZ(a, h.EzredLista[i]);
      e.Moral = Korlat(e.Moral + am);
    }
  }
  if (am != 0) HirAdd(j, a, 1, 0, Mondat("Ostromlók morálja: {valtozas}", {{"valtozas", Mondat::Elojeles(am)}}), kSzinOstrom);
  Szunet(j, 10);

  if (talalat == 0) {
    HirAdd(j, a, 0, 0, "Az eröd lövetése hatástalan!", kSzinOstrom);
  } else {
    HirAdd(j, a, 0, 0,
           Mondat("Az eröd szintje csökken: -{szam}  Jelenlegi szint: {szint}",
                  {{"szam", Mondat::Szam(talalat)}, {"szint", Mondat::Szam(varos.Fal)}}),
           kSzinOstrom);
  }

  auto kopas = [&](int oldal, const Hadtest& r) {
    for (int i = 1; i <= r.EzredSzam; ++i) {
      Ezred& e = k.EZ(oldal, r.EzredLista[i]);
      e.Ellatmany = std::max(e.Ellatmany - 8, 0);
      e.Keszenlet = std::max(e.Keszenlet - 10, 0);
      e.Mozgaspont = std::max(e.Mozgaspont - 15, 0);
    }
  };
  kopas(a, A);
  if (viszonoz) kopas(d, D);

  // Destroyed guns leave the tables here: follow the corps through their generals.
  const int cVezer = k.HT(a, c).Tabornok;
  HadtestFrissit(j, a, c);
  if (g) HadtestFrissit(j, d, g);
  Szunet(j, 30);
  j.kepernyo->VarosFrissites(v);
  const int cMost = cVezer >= 1 && cVezer <= k.Oldal[a].TabornokSzam ? k.TB(a, cVezer).Hadtest : c;
  if (ErvenyesHadtest(k, a, cMost)) k.HT(a, cMost).Sorrend = 1;
  cs.CsataTipus = kMezeiCsata;
  // Nothing of this prepares a storm: the next order must run its own chance test.
  cs.CelHex = cs.KiinduloHex = Hex{-1, -1};
}

}  // namespace kel
