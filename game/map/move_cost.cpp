#include "game/map/move_cost.h"

#include <algorithm>
#include <vector>

#include "game/map/hex_corps.h"
#include "game/core/numbers.h"

namespace kel {
namespace {

// Above this a cost means nothing more than "impassable"; it keeps huge corps sizes
// from overflowing the result.
constexpr long double kKoltsegPlafon = 1000000.0L;
constexpr int kMaxVeremEzred = 99;
constexpr int kKepessegAtkelo = 8;

// The factor of a crowd of `ember` men: 1 up to 10000, then 1% per started thousand.
long double MeretSzorzo(long long ember) {
  if (ember <= 10000) return 1.0L;
  return static_cast<long double>((ember - 10000) / 1000 + 100) / 100.0L;
}

// The corps of side `oldal` in a hex that are not fortress garrisons.
std::vector<int> TerepiHadtestek(const KampanyAllapot& k, int oldal, Hex h) {
  std::vector<int> ki;
  if ((oldal != 1 && oldal != 2) || !k.InsideMap(h)) return ki;
  for (int n : HexHadtestLista(k, oldal, h, true)) {
    if (k.HT(oldal, n).Helyorseg != 1) ki.push_back(n);
  }
  return ki;
}

// Enemies that make a hex count as held: field corps, and with anyEnemy false only
// those with morale left.
bool EllenfelVan(const KampanyAllapot& k, const FoglaltsagFelmeres* felmeres, int e, Hex h, bool anyEnemy) {
  if (felmeres != nullptr && (e == 1 || e == 2)) return felmeres->Foglalt(e, h, anyEnemy);
  for (int n : TerepiHadtestek(k, e, h)) {
    if (anyEnemy || k.HT(e, n).Moral > 0) return true;
  }
  return false;
}

// Whether a corps may slip past the enemies of a flanking hex without the threefold cost.
bool Atengedi(const KampanyAllapot& k, int e, Hex h, bool anyEnemy, const Hadtest* K) {
  if (K == nullptr || K->NincsMozgas0 == 0) return false;
  for (int n : TerepiHadtestek(k, e, h)) {
    const Hadtest& ell = k.HT(e, n);
    bool lassu = ell.NincsMozgas1 != 0;
    bool kimerult = !anyEnemy && ell.Moral <= 0;
    if (!lassu && !kimerult) return false;
  }
  return true;
}

}  // namespace

void FoglaltsagFelmeres::Felmer(const KampanyAllapot& k) {
  static_assert(kUtolsoOszlop == 62 && kUtolsoSor == 35);
  for (auto& t : tabori_) t.fill(0);
  for (auto& t : moralis_) t.fill(0);
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    for (int i = 1; i <= o.HadtestSzam; ++i) {
      const Hadtest& h = o.Hadtestek[i];
      if (h.Helyorseg == 1 || !InsideMap({h.X, h.Y})) continue;
      auto& t = tabori_[static_cast<std::size_t>(s - 1)][Index({h.X, h.Y})];
      auto& m = moralis_[static_cast<std::size_t>(s - 1)][Index({h.X, h.Y})];
      if (t < 255) ++t;
      if (h.Moral > 0 && m < 255) ++m;
    }
  }
}

const Hadtest* MozgoHadtest(const KampanyAllapot& k, const LepesKornyezet& lk) {
  const int s = lk.Oldal;
  if (s != 1 && s != 2) return nullptr;
  if (lk.Hadtest <= 0 || lk.Hadtest > k.Oldal[s].HadtestSzam) return nullptr;
  return &k.HT(s, lk.Hadtest);
}

int MoveCost(const KampanyAllapot& k, const LepesKornyezet& lk, Hex honnan, Hex hova, const FoglaltsagFelmeres* felmeres) {
  const int s = lk.Oldal;
  const int e = lk.Ellenseg;
  const bool anyEnemy = lk.MindenEllenseg;
  // Steps start from the map or its border ring; anything further is not a step at all.
  if (!Tabla<int, -1, 99>::Benne(honnan.x) || !Tabla<int, -1, 99>::Benne(honnan.y)) return kJarhatatlan;
  if (!k.InsideMap(hova)) return kJarhatatlan;
  const HexMezo& cel = k.HexRef(hova);
  if (cel.Terep < 0 || cel.Terep > 3) return kJarhatatlan;
  const int d = DirectionTo(honnan, hova);
  if (d == kNincsIrany) return kJarhatatlan;
  const Hadtest* K = MozgoHadtest(k, lk);
  const HexMezo& indulo = k.HexRef(honnan);
  const int r = indulo.FolyoEl[static_cast<std::size_t>(d)];
  const int u = indulo.UtEl[static_cast<std::size_t>(d)];

  // Water nobody may cross and an overfull hex stay impassable whatever lowers the cost.
  bool zart = false;
  long double t = k.TerepKoltseg[cel.Terep];
  if (r == 1) t += k.FolyoKoltseg;
  if (r == 2) t += k.DunaKoltseg;
  if (r == 3) {
    t = kJarhatatlan;
    zart = true;
  }

  if (u > 0) {
    if (r == 1) t -= k.FolyoKoltseg / 2;
    if (r == 2) t -= k.DunaKoltseg / 2;
    if (u == 1) t *= kUtSzorzo1;
    if (u == 2) t *= kUtSzorzo2;
    // Corps without slow regiments march the main road at the ordinary road's rate.
    if (u == 2 && r == 0 && K != nullptr && K->NincsMozgas0 != 0) t *= 0.75L / 0.55L;
  }

  if (K != nullptr) {
    t *= MeretSzorzo(static_cast<long long>(K->Lovassag) + K->Gyalogsag);
    long long ott = 0;
    long long ezredek = 0;
    if (cel.HadtestekSzama > 0) {
      for (int n : HexHadtestLista(k, s, hova, true)) {
        ott += static_cast<long long>(k.HT(s, n).Lovassag) + k.HT(s, n).Gyalogsag;
        ezredek += k.HT(s, n).EzredSzam;
      }
    }
    t *= MeretSzorzo(ott);
    if (ezredek + K->EzredSzam > kMaxVeremEzred) {
      t = kJarhatatlan;
      zart = true;
    }
    if (r > 0 && Tabla<Tabornok, 1, kMaxTabornok>::Benne(K->Tabornok) && k.TB(s, K->Tabornok).Kepesseg == kKepessegAtkelo) {
      t *= 0.75L;
    }
  }

  const Hex L = Neighbour(honnan, TurnLeft(d));
  const Hex R = Neighbour(honnan, TurnRight(d));
  const bool balEllen = EllenfelVan(k, felmeres, e, L, anyEnemy);
  const bool jobbEllen = EllenfelVan(k, felmeres, e, R, anyEnemy);
  // Either flank that cannot be slipped past triples the cost; a passable enemy on one
  // side does not cancel a blocking one on the other.
  int f = 1;
  if (balEllen && !Atengedi(k, e, L, anyEnemy, K)) f = 3;
  if (jobbEllen && !Atengedi(k, e, R, anyEnemy, K)) f = 3;
  if (K != nullptr && (balEllen || jobbEllen)) {
    long long tuzero = 0;
    if (balEllen) tuzero += HexTuzero(k, e, L, true);
    if (jobbEllen) tuzero += HexTuzero(k, e, R, true);
    if (4 * tuzero < K->Osszutoero) f = 1;
  }

  long double w = t * f;
  if (!lk.EllensegbeLephet && EllenfelVan(k, felmeres, e, hova, anyEnemy)) w = kJarhatatlan;

  int m = 1;
  if (!EllenfelVan(k, felmeres, s, hova, true) && Tabla<Varos, 1, kVarosSzam>::Benne(cel.HexVaros)) {
    const Varos& v = k.Varosok[cel.HexVaros];
    if (v.Ferohely >= 1 && v.Tulajdonos == e) m = 2;
  }

  const int ki = Kerekit(std::min(w * m, kKoltsegPlafon));
  return zart ? std::max(ki, kJarhatatlan) : ki;
}

}  // namespace kel
