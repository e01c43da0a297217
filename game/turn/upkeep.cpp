#include "game/turn/upkeep.h"

#include <algorithm>

#include "game/army/corps.h"
#include "game/map/supply.h"
#include "game/core/numbers.h"
#include "game/turn/victory.h"
#include "game/turn/weather_rules.h"

namespace kel {
namespace {

bool Gep(const KampanyAllapot& k, int s) { return k.Oldal[s].JatekosTipus == kGepiJatekos; }

// One week of one regiment (its corps' averages are those of the last recomputation).
void EzredHete(KampanyAllapot& k, int s, Ezred& r) {
  const OldalAllapot& o = k.Oldal[s];
  const Hadtest& h = o.Hadtestek[r.Hadtest];
  const Tabornok* vezer = HadtestVezere(k, s, h);
  const int tj = o.JatekosTipus;

  int c = 10;
  if (k.Nehezseg == 1 && (tj == kEmberJatekos || tj == kHalozatiJatekos)) c = 5;
  if (k.Nehezseg == 3 && tj == kGepiJatekos) c /= 2;
  if (r.Tipus == kTipusErodTuzer) c /= 3;
  if (k.HexRef({h.X, h.Y}).Sanc > 0) c /= 2;
  r.Ellatmany = Korlat(r.Ellatmany - c);
  if (r.Nemzetiseg == 3) r.Ellatmany = Korlat(r.Ellatmany + 10);
  if (h.Parancs == kParancsSancolas || h.Parancs == kParancsJavitas) r.Ellatmany = Korlat(r.Ellatmany - 15);
  if (vezer && vezer->Kepesseg == 7 && r.Tapasztalat < 65) r.Tapasztalat = Korlat(r.Tapasztalat + 1);
  if (r.Ellatmany < 30) {
    r.Keszenlet = Korlat(r.Keszenlet - 10);
    r.Moral = Korlat(r.Moral - 20);
  }
  if (r.Ellatmany > 80 && r.Moral < 80) r.Moral = Korlat(r.Moral + 3);

  const int f = std::clamp(h.Formacio, 1, 7);
  const int pihenes = k.Formaciok[f].MenetKeszenlet;
  if (r.MozgasHeten == 0) {
    r.Keszenlet = Korlat(r.Keszenlet + (k.Nehezseg == 1 ? 25 : pihenes));
  } else if (r.MozgasHeten < r.MaxMozgaspont / 2) {
    r.Keszenlet = Korlat(r.Keszenlet + pihenes / 2);
  }
  if (k.Nehezseg == 3) r.Keszenlet = Korlat(r.Keszenlet + 5);

  const int atlagK = h.Keszenlet;
  if (atlagK > r.Keszenlet * 4 / 3) r.Keszenlet = Korlat(r.Keszenlet + (atlagK - r.Keszenlet) / 2);
  if (h.Formacio == 1) r.Moral = Korlat(r.Moral + std::max(1, (100 - r.Moral) / 4));
  const int atlagM = h.Moral;
  if (atlagM > r.Moral) {
    r.Moral = Korlat(r.Moral + (atlagM - r.Moral) / 3);
  } else if (atlagM < r.Moral) {
    r.Moral = Korlat(r.Moral - (r.Moral - atlagM) / 3);
  }
  const int z = o.Lelkesedes;
  if (z > r.Moral * kLelkesedesSzorzo) {
    r.Moral = Korlat(r.Moral + (z - r.Moral) / 3);
  } else if (z * kLelkesedesSzorzo < r.Moral) {
    r.Moral = Korlat(r.Moral - (r.Moral - z) / 3);
  }
  r.Moral = Korlat(r.Moral, 10);
  r.MozgasHeten = 0;
}

}  // namespace

int SancSzam(const KampanyAllapot& k) {
  int n = 0;
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) n += k.Terkep[x][y].Sanc > 0 ? 1 : 0;
  }
  return n;
}

void ParancsTeljesit(Jatek& j, int oldal, int hadtest) {
  KampanyAllapot& k = j.k;
  Hadtest& h = k.HT(oldal, hadtest);
  const Hex hex{h.X, h.Y};
  if (h.Parancs >= 1 && h.Parancs <= 7) {
    h.Formacio = h.Parancs;
  } else if (h.Parancs == kParancsSancolas) {
    HexMezo& m = k.HexRef(hex);
    if (m.Sanc < 2 && SancSzam(k) < kMaxSanc) {
      m.Sanc += 1;
      m.SancOldal = oldal;
      j.kepernyo->SancFrissites(hex);
    }
    h.Parancs = kNincsParancs;
  } else if (h.Parancs == kParancsJavitas) {
    const int v = HexVarosa(k, hex);
    if (v > 0 && k.Varosok[v].Fal < k.Varosok[v].FalMax) {
      k.Varosok[v].Fal += 1;
      j.kepernyo->VarosFrissites(v);
    }
  }
}

void Utanpotlas(Jatek& j) {
  Resupply(j);
  // The week's supply leaves the selection with the side to move.
  j.k.KijeloltOldal = j.k.SorosOldal;
}

void HetiKarbantartas(Jatek& j) {
  KampanyAllapot& k = j.k;
  OsszPontSzamol(k);
  k.SorosOldal = 1;

  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    for (int r = 1; r <= o.EzredSzamlalo; ++r) {
      Ezred& e = o.Ezredek[r];
      if (e.Hadtest < 1 || e.Hadtest > o.HadtestSzam) continue;
      EzredHete(k, s, e);
    }
  }

  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      HadtestFrissit(j, s, h);
      Hadtest& ht = k.HT(s, h);
      if (ht.ParancsIdo > 0) ht.ParancsIdo -= 1;
      if (ht.ParancsIdo != 0 || ht.Parancs <= 0) continue;
      ParancsTeljesit(j, s, h);
      if (ht.Parancs == kParancsJavitas) {
        ht.Parancs = ht.ParancsIdo = 0;
        const int v = HexVarosa(k, {ht.X, ht.Y});
        if (Gep(k, s) && v > 0 && k.Varosok[v].Fal < k.Varosok[v].FalMax) {
          ht.Parancs = kParancsJavitas;
          ht.ParancsIdo = 2;
        }
      } else {
        ht.Parancs = kNincsParancs;
      }
    }
  }

  Utanpotlas(j);

  for (int v = 1; v <= kVarosSzam; ++v) {
    Varos& c = k.Varosok[v];
    if (c.Kimerules > 1) c.Kimerules -= 1;
  }

  KampanyVegeVizsgalat(j);

  if (!k.Kor.FoKepernyoZarva) {
    IdojarasSorsol(j, 1);
    for (int s = 1; s <= 2; ++s) {
      for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) j.kepernyo->HadtestFrissites(s, h);
    }
    for (int v = 1; v <= kVarosSzam; ++v) j.kepernyo->VarosFrissites(v);
  }
}

}  // namespace kel
