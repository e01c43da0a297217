// The computer's whole turn in its fixed order of work, and the hooks by which the other
// rules tell it what happened.
#include <algorithm>

#include "game/army/corps.h"
#include "game/army/reconnaissance.h"
#include "game/army/stacking.h"
#include "game/core/hex.h"
#include "game/opponent/opponent.h"
#include "game/opponent/plan.h"
#include "game/turn/commands.h"
#include "game/core/turn_state.h"

namespace kel {
namespace {

constexpr int kHarcEmlek = 6;  // turns a battle is remembered

bool EllensegKorul(const KampanyAllapot& k, int s, Hex p) {
  return HadtestAHexben(k, MasOldal(s), p) || EllensegSzomszedos(k, s, p);
}

// A garrison that may repair its walls undisturbed does so.
void ErodJavitasok(Jatek& j, int s) {
  KampanyAllapot& k = j.k;
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    const Hadtest& h = k.HT(s, c);
    const int v = HexVarosa(k, {h.X, h.Y});
    if (h.Helyorseg != 1 || v == 0 || h.Parancs != kNincsParancs || h.Ellatmany <= 85) continue;
    const Varos& varos = k.Varosok[v];
    if (varos.Fal >= varos.FalMax || EllensegKorul(k, s, {h.X, h.Y}) || !h.Parancsok[kPJavitas]) continue;
    UtasitasVegrehajt(j, {kJavitas, h.X, h.Y, s, c, 0});
  }
}

}  // namespace

void GepiKor(Jatek& j, int s) {
  KampanyAllapot& k = j.k;
  // 1-2. The side's corps, recomputed and on top of their stacks; battles fade from memory.
  k.SorosOldal = s;
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    HadtestFrissit(j, s, c);
    Hadtest& h = k.HT(s, c);
    HexSorrendBeallit(j, s, c, {h.X, h.Y});
    if (++h.GepiErtek[kGHarcolt] > kHarcEmlek) {
      h.GepiErtek[kGHarcolt] = h.GepiErtek[kGEredmeny] = h.GepiErtek[kGEllenEro] = 0;
    }
    if (h.GepiErtek[kGTiltasIdo] > 0) --h.GepiErtek[kGTiltasIdo];
  }
  // 3-5. Situation, targets, regrouping and at most one new corps.
  const GepiHelyzet g = HelyzetFelmeres(j, s);
  CelKiosztas(j, g);
  if (k.Nehezseg != 1) {
    Ujracsoportositas(j, g);
    Ketteosztasok(j, g);
  }
  // 6-7. The cities' threat values for recruitment; generals where they serve best.
  GepiVarosVeszely(j, s);
  if (k.Nehezseg >= 2) TabornokCserek(j, s);

  // 8-9. Marches, sieges and attacks, then pursuits. Corps are followed by their generals,
  // since battles dissolve and renumber corps.
  for (int vezer : HadtestVezerek(k, s)) {
    const int c = VezerHadtest(k, s, vezer);
    if (c == 0) continue;
    const Hadtest& h = k.HT(s, c);
    if (h.Helyorseg == 1 || h.GepiErtek[kGSzerep] == kSzerepUldozo) continue;
    if (h.GepiErtek[kGCelX] < 0 && h.GepiErtek[kGAllapot] != kMisszioGyules) CelKereses(j, s, c);
    Menetel(j, s, c);
  }
  for (int vezer : HadtestVezerek(k, s)) {
    const int c = VezerHadtest(k, s, vezer);
    if (c == 0 || k.HT(s, c).Helyorseg == 1) continue;
    if (k.HT(s, c).GepiErtek[kGSzerep] == kSzerepUldozo) Menetel(j, s, c);
  }

  // 10. Empty corps go; idle garrisons mend their walls.
  for (int c = k.Oldal[s].HadtestSzam; c >= 1; --c) {
    if (c <= k.Oldal[s].HadtestSzam && k.HT(s, c).EzredSzam == 0) {
      UtasitasVegrehajt(j, {kFeloszlatas, k.HT(s, c).X, k.HT(s, c).Y, s, c, 0});
    }
  }
  ErodJavitasok(j, s);

  // 11. Every corps recomputed; the stronger corps of a stack shows on top.
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    HadtestFrissit(j, s, c);
    BecslesFrissites(j, s, c);
    j.kepernyo->HadtestFrissites(s, c);
    const Hadtest& h = k.HT(s, c);
    const Hex p{h.X, h.Y};
    const int db = std::max(1, k.HexRef(p).HadtestekSzama);
    if (HexTuzero(k, s, p, true) / db < h.Osszutoero) HexSorrendBeallit(j, s, c, p);
  }
  // 12. The turn ends as a person's does.
  k.KijeloltOldal = 0;
  k.KijeloltHadtest = 0;
  k.SorosOldal = s;
  UtasitasVegrehajt(j, {kKorVege, 0, 0, s, 0, 0});
}

bool GepiLep(Jatek& j) {
  KampanyAllapot& k = j.k;
  const int s = k.SorosOldal;
  if (k.Kor.Eredmeny != 0 || k.Kor.FoKepernyoZarva || (s != 1 && s != 2)) return false;
  if (k.Oldal[s].JatekosTipus != kGepiJatekos) return false;
  GepiKor(j, s);
  return true;
}

void GepiErodElfoglalva(Jatek& j, int v, int s, int c) {
  KampanyAllapot& k = j.k;
  const Varos& varos = k.Varosok[v];
  const int g = varos.HelyorsegHadtest;
  if (c < 1 || c > k.Oldal[s].HadtestSzam || g < 1 || g > k.Oldal[s].HadtestSzam || g == c) return;
  const Hadtest& h = k.HT(s, c);
  const Hadtest& gar = k.HT(s, g);
  const int m = varos.Ferohely - gar.Lovassag - gar.Gyalogsag;
  if (h.GepiErtek[kGHelyorsegnek] != g) {
    if (m < varos.Ferohely / 5 || h.Gyalogsag < 2 * m || h.NincsMozgas0) return;
  }
  GyalogsagAtadasHelyorsegbe(j, s, c, g, m);
}

void GepiInicializalas(Jatek& j, int oldal) {
  KampanyAllapot& k = j.k;
  // Targets are re-read from their cities at the first turn; a target hex without a city
  // that a load cut short is dropped.
  for (int c = 1; c <= k.Oldal[oldal].HadtestSzam; ++c) {
    Hadtest& h = k.HT(oldal, c);
    const int v = h.GepiErtek[kGCelVaros];
    if (v < 0 || v > kVarosSzam) h.GepiErtek[kGCelVaros] = 0;
    if (h.GepiErtek[kGCelVaros] == 0 && h.GepiErtek[kGSzerep] != kSzerepUldozo) h.GepiErtek[kGCelX] = -1;
  }
}


void GepiUjHadtest(Jatek& j, int oldal, int hadtest) {
  Hadtest& h = j.k.HT(oldal, hadtest);
  const Hex cel{h.GepiErtek[kGCelX], h.GepiErtek[kGCelY]};
  if (cel.x < 0) return;
  const int d = FarDirection({h.X, h.Y}, cel);
  if (d >= 0 && d <= 5) h.Irany = d;
}

namespace {

class Ellenfel final : public GepiEllenfel {
 public:
  // An arriving reinforcement is a corps without a target: it is planned at the side's turn.
  void ErositesKonyveles(Jatek&, int, int) override {}
  void UjHadtest(Jatek& j, int oldal, int hadtest) override { GepiUjHadtest(j, oldal, hadtest); }
  void ErodElfoglalva(Jatek& j, int varos, int oldal, int hadtest) override { GepiErodElfoglalva(j, varos, oldal, hadtest); }
};

}  // namespace

GepiEllenfel& SzamitogepEllenfel() {
  static Ellenfel e;
  return e;
}

}  // namespace kel
