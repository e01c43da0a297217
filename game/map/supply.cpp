#include "game/map/supply.h"

#include <algorithm>

#include "game/map/hex_corps.h"
#include "game/core/numbers.h"

namespace kel {
namespace {

double Tavolsagszorzo(int koltseg) { return std::max(0.0, (kEllatasiHatotav - koltseg) / static_cast<double>(kEllatasiHatotav)); }

}  // namespace

int HexSupply(const KampanyAllapot& k, const LepesKornyezet& lk, Hex h, bool byExhaustion, KeresesiTerulet& t) {
  const int oldal = lk.Oldal;
  int osszes = 0;
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    Hex vh{v.X, v.Y};
    if (v.Tulajdonos != oldal || Estimate(k, vh, h) > kEllatasiHatotav) continue;
    int c = FindPath(k, lk, vh, h, kEllatasiHatotav, t).Koltseg();
    double x = Tavolsagszorzo(c);
    int forras = v.EllatmanyForras[oldal];
    if (byExhaustion && v.Kimerules > 0) forras /= v.Kimerules;
    osszes = Kerekit(forras * x + osszes);
  }
  return osszes;
}

int HexDemand(const KampanyAllapot& k, int oldal, Hex h) {
  int osszeg = 0;
  for (int hadtest : HexHadtestLista(k, oldal, h, true)) osszeg += k.HT(oldal, hadtest).EllatmanyIgeny;
  return osszeg == 0 ? 10 : osszeg;
}

int CitySupplyAt(const KampanyAllapot& k, const LepesKornyezet& lk, Hex h, int varos, KeresesiTerulet& t) {
  const Varos& v = k.Varosok[varos];
  const int s = lk.Oldal;
  Hex vh{v.X, v.Y};
  if (v.Tulajdonos != s || Estimate(k, vh, h) > kEllatasiHatotav) return 0;
  int c = FindPath(k, lk, vh, h, kEllatasiHatotav, t).Koltseg();
  return Kerekit(Tavolsagszorzo(c) * (v.EllatmanyForras[s] * (5 - v.Kimerules) / 4));
}

int CityCoverage(const KampanyAllapot& k, const LepesKornyezet& lk, int varos, KeresesiTerulet& t) {
  const int oldal = lk.Oldal;
  const Varos& v = k.Varosok[varos];
  int osszeg = 0;
  for (int x = v.X - 6; x <= v.X + 6; ++x) {
    for (int y = v.Y - 6; y <= v.Y + 6; ++y) {
      Hex h{x, y};
      if (!k.InsideMap(h)) continue;
      osszeg += std::min(HexDemand(k, oldal, h), CitySupplyAt(k, lk, h, varos, t));
    }
  }
  if (osszeg <= 0 || v.Kimerules <= 0) return 0;
  int b = v.EllatmanyForras[oldal] / v.Kimerules;
  return std::min(100, Kerekit(static_cast<double>(b) / osszeg * 100));
}

int RegimentNeed(const KampanyAllapot& k, int oldal, int ezred) {
  const Ezred& r = k.EZ(oldal, ezred);
  double e = 0.3 * r.Szazalek;
  if (r.Tipus == kTipusErodTuzer) e /= 3;
  double n = (101 - r.Ellatmany) * r.Szazalek / 100.0;
  return Kerekit(std::min(n, e));
}

void Resupply(Jatek& j) {
  KampanyAllapot& k = j.k;
  KeresesiTerulet terulet(j.kepernyo);
  for (int s = 1; s <= 2; ++s) {
    const LepesKornyezet ellatas{.Oldal = s, .Ellenseg = MasOldal(s), .MindenEllenseg = true};
    OldalAllapot& o = k.Oldal[s];
    for (int h = 1; h <= o.HadtestSzam; ++h) {
      Hadtest& ht = o.Hadtestek[h];
      Hex hex{ht.X, ht.Y};
      int igeny = HexDemand(k, s, hex);
      int adhato = std::min(HexSupply(k, ellatas, hex, true, terulet), igeny);
      bool kepesseg6 = ht.Tabornok > 0 && o.Tabornokok[ht.Tabornok].Kepesseg == 6;
      for (int i = 1; i <= ht.EzredSzam; ++i) {
        Ezred& r = o.Ezredek[ht.EzredLista[i]];
        if (r.Szazalek <= 0) continue;
        double g = static_cast<double>(RegimentNeed(k, s, ht.EzredLista[i])) * adhato / igeny * 100 / r.Szazalek;
        r.Ellatmany = std::min(100, r.Ellatmany + std::min(Kerekit(g), 30));
        if (kepesseg6) r.Ellatmany = std::min(100, r.Ellatmany + 5);
      }
    }
  }
}

}  // namespace kel
