#include "game/army/stacking.h"

#include <algorithm>

#include "game/army/corps.h"

namespace kel {
namespace {

// Whether side `kinek` knows the corps of `oldal`.
bool Latszik(const KampanyAllapot& k, int oldal, int kinek, const Hadtest& h) {
  return oldal == kinek || k.HalozatiJatek || k.Felderites == 0 || h.Felderitettseg >= 1;
}

}  // namespace

HexHadtest HexFelsoHadtest(const KampanyAllapot& k, int oldal, Hex hex, int kinek) {
  HexHadtest f{oldal, 0, 10000};
  for (int h : HexHadtestLista(k, oldal, hex, true)) {
    const Hadtest& ht = k.HT(oldal, h);
    if (ht.Sorrend < f.Sorrend && Latszik(k, oldal, kinek, ht)) f = {oldal, h, ht.Sorrend};
  }
  return f;
}

HexHadtest HexAlsoHadtest(const KampanyAllapot& k, int oldal, Hex hex) {
  HexHadtest a{oldal, 0, 0};
  for (int h : HexHadtestLista(k, oldal, hex, true)) {
    const Hadtest& ht = k.HT(oldal, h);
    if (a.Hadtest == 0 || ht.Sorrend > a.Sorrend) a = {oldal, h, ht.Sorrend};
  }
  return a;
}

void HexSorrendBeallit(Jatek& j, int oldal, int hadtest, Hex hex) {
  KampanyAllapot& k = j.k;
  int felso = 0;
  // Judged by what the side to move knows, never by this screen's side: both computers of a
  // game must stack alike.
  if (hadtest > 0 && k.HT(oldal, hadtest).EzredSzam > 0 &&
      (oldal == k.SorosOldal || k.HT(oldal, hadtest).Felderitettseg > 0 || k.Felderites == 0)) {
    felso = hadtest;
  } else {
    felso = HexFelsoHadtest(k, oldal, hex, k.SorosOldal).Hadtest;
  }
  if (felso == 0 || k.HT(oldal, felso).EzredSzam == 0) return;
  auto verem = HexHadtestLista(k, oldal, hex, true);
  bool ismert = false;
  for (int h : verem) {
    Hadtest& ht = k.HT(oldal, h);
    if (h == felso) {
      ht.Sorrend = 1;
    } else {
      // Kept below 10000, the value that means "never on top", however long the stack lives.
      ht.Sorrend = std::min(ht.Sorrend + 2, 9999);
    }
    ismert = ismert || ht.Felderitettseg > 0;
  }
  for (int h : verem) {
    Hadtest& ht = k.HT(oldal, h);
    if (ismert && ht.Felderitettseg == 0) ht.Felderitettseg = 1;  // the stack is known as a whole
    if (ht.Sprite != 0) j.kepernyo->HadtestFrissites(oldal, h);
  }
}

void SorrendFrissit(Jatek& j, int oldal, int hadtest) {
  KampanyAllapot& k = j.k;
  const Hadtest& ht = k.HT(oldal, hadtest);
  Hex hex{ht.X, ht.Y};
  if (!k.InsideMap(hex) || k.HexRef(hex).HadtestekSzama < 2) return;
  int legjobb = 0;
  for (int h : HexHadtestLista(k, oldal, hex, true)) {
    const Hadtest& m = k.HT(oldal, h);
    if (h == hadtest || m.Helyorseg) continue;
    if (legjobb == 0 || m.Sorrend < k.HT(oldal, legjobb).Sorrend) legjobb = h;
  }
  if (legjobb > 0) k.HT(oldal, legjobb).Sorrend = 1;
}

}  // namespace kel
