#include "game/map/path_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "game/map/move_cost.h"
#include "game/core/numbers.h"
#include "game/state/text.h"

namespace kel {
namespace {

constexpr std::size_t kListaMeret = 1000;
constexpr int kAblak = 30;
constexpr int kLegolcsobbLepes = 4;  // round(8 x 0.55): plain ground along a main road

}  // namespace

int Utvonal::LepesSzam() const {
  int n = 0;
  while (n < 100 && Lepesek[n + 1] != kNincsIrany) ++n;
  return n;
}

void KeresesiTerulet::Elokeszit(const KampanyAllapot& k) {
  sorok_ = static_cast<std::size_t>(k.UtolsoSor + 1);
  const std::size_t hexDb = static_cast<std::size_t>(k.UtolsoOszlop + 1) * sorok_;
  if (jelDb_ != hexDb) {
    jelek_ = std::make_unique_for_overwrite<HexJel[]>(hexDb);
    jelDb_ = hexDb;
  }
  if (!foglaltsag_) {
    nyitott_.reserve(kListaMeret + 1);
    zart_.reserve(kListaMeret + 1);
    foglaltsag_ = std::make_unique<FoglaltsagFelmeres>();
  }
  nyitott_.assign(1, Csomopont{});
  zart_.assign(1, Csomopont{});
}

// A full list takes no more nodes.
void KeresesiTerulet::Push(Lista& l, const Csomopont& c, Jel jel) {
  if (l.size() > kListaMeret) return;
  l.push_back(c);
  std::size_t p = l.size() - 1;
  while (p > 1 && !(l[p / 2].f < l[p].f)) {
    std::swap(l[p / 2], l[p]);
    p /= 2;
  }
  JelRef(c.hely, jel) = 1;
}

KeresesiTerulet::Csomopont KeresesiTerulet::Pop(Lista& l) {
  Csomopont eredmeny = l[1];
  l[1] = l.back();
  l.pop_back();
  const std::size_t db = l.size() - 1;
  std::size_t p = 1;
  for (;;) {
    if (2 * p > db) break;
    std::size_t m = l[2 * p].f <= l[p].f ? 2 * p : p;
    if (2 * p + 1 <= db && l[2 * p + 1].f <= l[m].f) m = 2 * p + 1;
    if (m == p) break;
    std::swap(l[p], l[m]);
    p = m;
  }
  return eredmeny;
}

// The last position holding the hex, 0 when absent; the mark spares the scan.
std::size_t KeresesiTerulet::Find(const Lista& l, Hex h, Jel jel) {
  if (!JelRef(h, jel)) return 0;
  std::size_t talalt = 0;
  for (std::size_t i = 1; i < l.size(); ++i) {
    if (l[i].hely == h) talalt = i;
  }
  return talalt;
}

// The last node takes the removed one's place; the heap order is not restored.
void KeresesiTerulet::Remove(Lista& l, Hex h, Jel jel) {
  const std::size_t p = Find(l, h, jel);
  if (p > 0) {
    l[p] = l.back();
    l.pop_back();
  }
  JelRef(h, jel) = 0;
}

int Estimate(const KampanyAllapot& k, Hex a, Hex b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return Kerekit(std::sqrt(dx * dx + dy * dy) * k.BecslesEgyseg);
}

Utvonal FindPath(const KampanyAllapot& k, const LepesKornyezet& lk, Hex start, Hex goal, int limit, KeresesiTerulet& t) {
  using Csomopont = KeresesiTerulet::Csomopont;
  using Jel = KeresesiTerulet::Jel;
  Utvonal ut;
  ut.Lepesek.fill(kNincsIrany);
  ut.Lepesek[0] = kNincsUt;
  if (!k.InsideMap(start) || !k.InsideMap(goal)) return ut;
  t.Elokeszit(k);
  auto& nyitott = t.nyitott_;
  auto& zart = t.zart_;

  // The search window: +-30 hexes for small limits, else the whole map. No step costs less
  // than 4 (a plain main road), so no hex further than limit / 4 + 1 steps is ever reached:
  // only the marks of the window are cleared, and nothing outside it is read.
  const int maxIrany = limit < 101 ? 30 : 100;
  const int ablak = std::min(limit < 101 ? kAblak : 1000, std::max(0, limit) / kLegolcsobbLepes + 1);
  const int x0 = std::max(0, start.x - ablak), x1 = std::min(k.UtolsoOszlop, start.x + ablak);
  const int y0 = std::max(0, start.y - ablak), y1 = std::min(k.UtolsoSor, start.y + ablak);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) t.Mezo({x, y}) = {0, 0, 5000};
  }

  FoglaltsagFelmeres& felmeres = *t.foglaltsag_;
  felmeres.Felmer(k);  // nothing moves during the search
  Csomopont kezdo{start, 0, Estimate(k, start, goal), 0, {-1, -1}};
  kezdo.f = kezdo.h;
  t.Push(nyitott, kezdo, Jel::Nyitott);

  bool celban = false;
  Csomopont aktualis;
  while (nyitott.size() > 1 && !celban) {
    if (t.eletben_ != nullptr) t.eletben_->Eletben();
    aktualis = KeresesiTerulet::Pop(nyitott);
    if (aktualis.hely == goal) {
      celban = true;
      break;
    }
    for (int d = 0; d < 6; ++d) {
      Hex n = Neighbour(aktualis.hely, d);
      if (n.x < x0 || n.x > x1 || n.y < y0 || n.y > y1) continue;  // off the map or out of reach
      KeresesiTerulet::HexJel& m = t.Mezo(n);
      if (m.zart) continue;  // the step's cost could not matter
      int c = MoveCost(k, lk, aktualis.hely, n, &felmeres) + aktualis.g;
      if (c < m.legjobb && c <= limit) {
        m.legjobb = c;
        Csomopont uj{n, c, Estimate(k, n, goal), 0, aktualis.hely};
        uj.f = uj.g + uj.h;
        t.Remove(nyitott, n, Jel::Nyitott);
        t.Push(nyitott, uj, Jel::Nyitott);
        t.Remove(zart, n, Jel::Zart);
      }
    }
    if (zart.size() > kListaMeret) nyitott.resize(1);  // give up
    t.Remove(nyitott, aktualis.hely, Jel::Nyitott);
    t.Push(zart, aktualis, Jel::Zart);
  }

  if (!celban) return ut;
  ut.Lepesek[0] = aktualis.g;
  // Walk back, putting each direction in front; what falls past the kept places is dropped.
  std::array<int, 101> iranyok{};
  int db = 0;
  Csomopont cur = aktualis;
  while (cur.hely != start) {
    const std::size_t p = t.Find(zart, cur.szulo, Jel::Zart);
    if (p == 0) break;  // cannot happen while the closed list holds every parent
    const Csomopont& szulo = zart[p];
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
