#include "game/map/path_search.h"

#include <array>
#include <cmath>
#include <memory>

#include "game/map/move_cost.h"
#include "game/core/numbers.h"
#include "game/state/text.h"

namespace kel {
namespace {

constexpr int kListaMeret = 1000;
constexpr int kAblak = 30;
constexpr int kLegolcsobbLepes = 4;  // round(8 x 0.55): plain ground along a main road

struct Csomopont {
  Hex hely;
  int g = 0;
  int h = 0;
  int f = 0;
  Hex szulo{-1, -1};
};

// One of the two node lists; positions 1..db. The open list keeps heap order.
struct Lista {
  std::array<Csomopont, kListaMeret + 1> n;
  int db = 0;
};

enum class Jel { Nyitott, Zart };

std::uint8_t& JelRef(KampanyAllapot& k, Hex h, Jel jel) {
  HexMezo& m = k.HexRef(h);
  return jel == Jel::Nyitott ? m.Nyitott : m.Zart;
}

void Push(KampanyAllapot& k, Lista& l, const Csomopont& c, Jel jel) {
  if (l.db >= kListaMeret) return;
  int p = ++l.db;
  l.n[p] = c;
  while (p > 1 && !(l.n[p / 2].f < l.n[p].f)) {
    std::swap(l.n[p / 2], l.n[p]);
    p /= 2;
  }
  JelRef(k, c.hely, jel) = 1;
}

Csomopont Pop(Lista& l) {
  Csomopont eredmeny = l.n[1];
  l.n[1] = l.n[l.db];
  --l.db;
  int p = 1;
  for (;;) {
    if (2 * p > l.db) break;
    int m = l.n[2 * p].f <= l.n[p].f ? 2 * p : p;
    if (2 * p + 1 <= l.db && l.n[2 * p + 1].f <= l.n[m].f) m = 2 * p + 1;
    if (m == p) break;
    std::swap(l.n[p], l.n[m]);
    p = m;
  }
  return eredmeny;
}

// The last position holding the hex, 0 when absent; the mark spares the scan.
int Find(KampanyAllapot& k, const Lista& l, Hex h, Jel jel) {
  if (!JelRef(k, h, jel)) return 0;
  int talalt = 0;
  for (int i = 1; i <= l.db; ++i) {
    if (l.n[i].hely == h) talalt = i;
  }
  return talalt;
}

void Remove(KampanyAllapot& k, Lista& l, Hex h, Jel jel) {
  int p = Find(k, l, h, jel);
  if (p > 0) {
    l.n[p] = l.n[l.db];
    --l.db;
  }
  JelRef(k, h, jel) = 0;
}

}  // namespace

int Utvonal::LepesSzam() const {
  int n = 0;
  while (n < 100 && Lepesek[n + 1] != kNincsIrany) ++n;
  return n;
}

KeresesiKornyezet::KeresesiKornyezet(KampanyAllapot& k, int s, int c)
    : k_(k), soros_(k.SorosOldal), masik_(k.MasikOldal), kijOldal_(k.KijeloltOldal), kijHadtest_(k.KijeloltHadtest) {
  k.SorosOldal = s;
  k.MasikOldal = MasOldal(s);
  k.KijeloltOldal = s;
  k.KijeloltHadtest = c;
}

KeresesiKornyezet::~KeresesiKornyezet() {
  k_.SorosOldal = soros_;
  k_.MasikOldal = masik_;
  k_.KijeloltOldal = kijOldal_;
  k_.KijeloltHadtest = kijHadtest_;
}

int Estimate(const KampanyAllapot& k, Hex a, Hex b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return Kerekit(std::sqrt(dx * dx + dy * dy) * k.BecslesEgyseg);
}

Utvonal FindPath(Jatek& j, Hex start, Hex goal, int limit, bool mayEnterEnemy, bool anyEnemy) {
  KampanyAllapot& k = j.k;
  Utvonal ut;
  ut.Lepesek.fill(kNincsIrany);
  ut.Lepesek[0] = kNincsUt;
  if (!k.InsideMap(start) || !k.InsideMap(goal)) return ut;

  // Scratch lists of 1000 nodes, allocated once per thread and reused by every search.
  thread_local auto nyitott = std::make_unique<Lista>();
  thread_local auto zart = std::make_unique<Lista>();
  nyitott->db = zart->db = 0;

  // The search window: +-30 hexes for small limits, else the whole map. No step costs less
  // than 4 (a plain main road), so no hex further than limit / 4 + 1 steps is ever read;
  // clearing only those gives the same search for a fraction of the work.
  const int maxIrany = limit < 101 ? 30 : 100;
  const int ablak = std::min(limit < 101 ? kAblak : 1000, std::max(0, limit) / kLegolcsobbLepes + 1);
  const int x0 = std::max(0, start.x - ablak), x1 = std::min(k.UtolsoOszlop, start.x + ablak);
  const int y0 = std::max(0, start.y - ablak), y1 = std::min(k.UtolsoSor, start.y + ablak);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      HexMezo& m = k.Terkep[x][y];
      m.Nyitott = m.Zart = 0;
      m.LegjobbKoltseg = 5000;
    }
  }

  FoglaltsagFelmeres felmeres(k);  // nothing moves during the search
  Csomopont kezdo{start, 0, Estimate(k, start, goal), 0, {-1, -1}};
  kezdo.f = kezdo.h;
  Push(k, *nyitott, kezdo, Jel::Nyitott);

  bool celban = false;
  Csomopont aktualis;
  while (nyitott->db > 0 && !celban) {
    j.kepernyo->Eletben();
    aktualis = Pop(*nyitott);
    if (aktualis.hely == goal) {
      celban = true;
      break;
    }
    for (int d = 0; d < 6; ++d) {
      Hex n = Neighbour(aktualis.hely, d);
      if (!k.InsideMap(n)) continue;
      HexMezo& m = k.HexRef(n);
      if (m.Zart) continue;  // the step's cost could not matter
      int c = MoveCost(j, aktualis.hely, n, anyEnemy, mayEnterEnemy) + aktualis.g;
      if (c < m.LegjobbKoltseg && c <= limit) {
        m.LegjobbKoltseg = c;
        Csomopont uj{n, c, Estimate(k, n, goal), 0, aktualis.hely};
        uj.f = uj.g + uj.h;
        Remove(k, *nyitott, n, Jel::Nyitott);
        Push(k, *nyitott, uj, Jel::Nyitott);
        Remove(k, *zart, n, Jel::Zart);
      }
    }
    if (zart->db >= kListaMeret) nyitott->db = 0;  // give up
    Remove(k, *nyitott, aktualis.hely, Jel::Nyitott);
    Push(k, *zart, aktualis, Jel::Zart);
  }

  if (!celban) return ut;
  ut.Lepesek[0] = aktualis.g;
  // Walk back, putting each direction in front; what falls past the kept places is dropped.
  std::array<int, 101> iranyok{};
  int db = 0;
  Csomopont cur = aktualis;
  while (cur.hely != start) {
    int p = Find(k, *zart, cur.szulo, Jel::Zart);
    if (p == 0) break;  // cannot happen while the closed list holds every parent
    const Csomopont& szulo = zart->n[p];
    int hossz = std::min(db, maxIrany - 1);
    for (int i = hossz; i > 0; --i) iranyok[i] = iranyok[i - 1];
    iranyok[0] = DirectionTo(szulo.hely, cur.hely);
    db = hossz + 1;
    cur = szulo;
  }
  for (int i = 0; i < db; ++i) ut.Lepesek[i + 1] = iranyok[i];
  return ut;
}

int LegkozelebbiVaros(const KampanyAllapot& k, int oldal, Hex hex) {
  int legjobb = 999, varos = 0;
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    Hex vh{v.X, v.Y};
    if (v.Tulajdonos != oldal || vh == hex) continue;
    int e = Estimate(k, hex, vh);
    if (e < legjobb) {
      legjobb = e;
      varos = i;
    }
  }
  return varos;
}

std::string HelySzoveg(const KampanyAllapot& k, int oldal, int hadtest) {
  const Hadtest& h = k.HT(oldal, hadtest);
  Hex hex{h.X, h.Y};
  if (k.InsideMap(hex) && k.HexRef(hex).HexVaros >= 1) return k.Varosok[k.HexRef(hex).HexVaros].VarosNev;
  int legjobb = 999, varos = 0;
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    int e = Estimate(k, hex, {v.X, v.Y});
    if (e < legjobb) {
      legjobb = e;
      varos = i;
    }
  }
  if (varos == 0) return {};
  return Vag(std::string(" környéke") + " " + k.Varosok[varos].VarosNev, 120);
}

}  // namespace kel
