/*
 * Reads the map sources (the terrain grid, river polylines, the city table and roads) into the
 * campaign state and checks them. Rivers stay polylines until FolyoOldalak turns them into hex
 * sides by testing each neighbour pair's centre-to-centre segment against every polyline segment.
 * Roads name their points by city name or by column,row, so VarosokOlvas must fill the name table
 * before UtakOlvas runs; HexVonal expands each stretch between two points into a path of
 * neighbouring hexes. TerkepHibak then checks cities, roads and road connectivity together, and it
 * returns its findings instead of throwing.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "game/core/hex.h"
#include "game/state/text.h"
#include "tools/datac/datac.h"

namespace kel::datac {

namespace {

// Columns and rows run from 0 to the last index, both included.
constexpr int kOszlopok = kUtolsoOszlop + 1;
constexpr int kSorok = kUtolsoSor + 1;

// The four terrain characters give kinds 0..3; any other character gives -1, which TerepOlvas
// refuses.
int TerepJel(char c) {
  switch (c) {
    case '.': return 0;
    case 'h': return 1;
    case 'm': return 2;
    case 'M': return 3;
    default: return -1;
  }
}

// The fixed places: Vienna and the ten fortresses with their pictures.
struct FixHely {
  int varos;
  Hex hex;
  bool erod;
};
// VarosokOlvas requires each listed city to stand on exactly this hex with exactly this kind, and
// it lets no unlisted city be a fortress.
constexpr std::array<FixHely, 11> kFixHelyek = {{{3, {6, 9}, false},
                                                 {47, {32, 24}, true},
                                                 {31, {19, 13}, true},
                                                 {60, {40, 25}, true},
                                                 {36, {17, 27}, true},
                                                 {61, {43, 23}, true},
                                                 {28, {14, 12}, true},
                                                 {14, {13, 7}, true},
                                                 {24, {39, 7}, true},
                                                 {42, {24, 30}, true},
                                                 {46, {31, 26}, true}}};

struct Pont {
  double x, y;
};

// The hex centre in pixels, as doubles, for the crossing test against river segments.
Pont Kozep(Hex h) {
  const Pixel p = HexToPixel(h);
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// A source point in map units onto the map picture's pixels. The small fixed offset keeps
// the lines off hex centres and the segments between them, so every crossing is clear-cut.
Pont Kepre(std::pair<double, double> p) { return {63.0 * p.first + 42.0 + 0.0137, 72.0 * p.second + 36.0 + 0.0071}; }

// A cross product: its sign tells which side of the line a→b point c lies on, and zero means the
// three points are collinear.
double Irany(Pont a, Pont b, Pont c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Metszi(Pont p1, Pont p2, Pont q1, Pont q2) {
  const double d1 = Irany(q1, q2, p1), d2 = Irany(q1, q2, p2);
  const double d3 = Irany(p1, p2, q1), d4 = Irany(p1, p2, q2);
  // A strict crossing: each segment's ends lie on opposite sides of the other segment. A touch or
  // a collinear overlap (any zero) does not count, and the offset in Kepre keeps that case from
  // arising.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

}  // namespace

void TerepOlvas(const Forras& f, KampanyAllapot& k) {
  const auto& sorok = f.Sorok();
  // The row count must match exactly; a missing or extra row stops the read.
  if (sorok.size() != static_cast<std::size_t>(kSorok)) {
    f.Hiba("expected " + std::to_string(kSorok) + " rows of terrain, found " + std::to_string(sorok.size()));
  }
  for (int r = 0; r < kSorok; ++r) {
    const ForrasSor& s = sorok[static_cast<std::size_t>(r)];
    // Each row is one word of exactly the column count, so blanks inside a row are refused.
    if (s.Szavak.size() != 1 || s.Szavak[0].size() != static_cast<std::size_t>(kOszlopok)) {
      f.Hiba(s, "a terrain row is " + std::to_string(kOszlopok) + " characters without blanks");
    }
    for (int c = 0; c < kOszlopok; ++c) {
      const int t = TerepJel(s.Szavak[0][static_cast<std::size_t>(c)]);
      if (t < 0) f.Hiba(s, "column " + std::to_string(c) + ": unknown terrain character");
      // Terkep is indexed [column][row], the reverse of the loop order.
      k.Terkep[c][r].Terep = t;
    }
  }
}

// A line "river <name> <kind>" opens a line, point lines follow, and "end" closes it; a nested or
// unclosed river is an error.
std::vector<FolyoVonal> FolyoVonalakOlvas(const Forras& f) {
  std::vector<FolyoVonal> vonalak;
  bool nyitott = false;
  for (const ForrasSor& s : f.Sorok()) {
    const std::string& szo = s.Szavak[0];
    if (szo == "river") {
      if (nyitott) f.Hiba(s, "river before the previous 'end'");
      // A river line has exactly three words, and its kind must be 1..3.
      f.Szavak(s, 3);
      vonalak.push_back({s.Szavak[1], f.Egesz(s, 2, 1, 3), {}});
      nyitott = true;
    } else if (szo == "end") {
      if (!nyitott) f.Hiba(s, "'end' without a river");
      // The point count is checked at the "end" line, so a river with fewer than two points is
      // caught there.
      if (vonalak.back().Pontok.size() < 2) f.Hiba(s, "a river needs at least two points");
      nyitott = false;
    } else {
      if (!nyitott) f.Hiba(s, "a point outside a river");
      f.Szavak(s, 2);
      const double x = f.Valos(s, 0), y = f.Valos(s, 1);
      // Points up to 5 units outside the map are accepted, so a line may begin or end beyond the
      // edge.
      if (x < -5 || x > kOszlopok + 5 || y < -5 || y > kSorok + 5) f.Hiba(s, "point far off the map");
      vonalak.back().Pontok.emplace_back(x, y);
    }
  }
  if (nyitott) f.Hiba("the last river has no 'end'");
  return vonalak;
}

std::vector<FolyoSzakasz> FolyoOldalak(const std::vector<FolyoVonal>& vonalak) {
  // Each side is found from the hex west or north of it: directions 1, 2 and 3.
  std::vector<FolyoSzakasz> oldalak;
  for (int c = 0; c < kOszlopok; ++c) {
    for (int r = 0; r < kSorok; ++r) {
      const Hex a{c, r};
      for (int d = 1; d <= 3; ++d) {
        const Hex b = Neighbour(a, d);
        // Pairs that reach off the map are skipped, so a river along the edge gives no side there.
        if (!InsideMap(b)) continue;
        const Pont pa = Kozep(a), pb = Kozep(b);
        int fajta = 0;
        for (const FolyoVonal& v : vonalak) {
          for (std::size_t i = 0; i + 1 < v.Pontok.size(); ++i) {
            // The break keeps to one hit per line; taking the maximum over all lines gives the
            // larger kind, so kinds 1 and 3 crossing the same side give 3.
            if (Metszi(pa, pb, Kepre(v.Pontok[i]), Kepre(v.Pontok[i + 1]))) {
              fajta = std::max(fajta, v.Fajta);
              break;
            }
          }
        }
        // Sides come out in column-then-row order, and only sides some line crosses are listed.
        if (fajta > 0) oldalak.push_back({a, b, fajta});
      }
    }
  }
  return oldalak;
}

void VarosokOlvas(const Forras& f, KampanyAllapot& k, std::map<std::string, int>& nevek) {
  const auto& sorok = f.Sorok();
  if (sorok.size() != static_cast<std::size_t>(kVarosSzam)) {
    f.Hiba("expected " + std::to_string(kVarosSzam) + " cities, found " + std::to_string(sorok.size()));
  }
  // The name table is rebuilt from nothing, so names left from an earlier read cannot remain.
  nevek.clear();
  for (int i = 1; i <= kVarosSzam; ++i) {
    const ForrasSor& s = sorok[static_cast<std::size_t>(i - 1)];
    // A city line has exactly 18 words: its number, its name and sixteen values.
    f.Szavak(s, 18);
    if (f.Egesz(s, 0, 1, kVarosSzam) != i) f.Hiba(s, "cities must be numbered 1.." + std::to_string(kVarosSzam) + " in order");
    Varos v;
    v.VarosNev = s.Szavak[1];
    if (Hossz(v.VarosNev) > 20) f.Hiba(s, "a city name has at most 20 characters");
    if (Utf8ToCp1250(v.VarosNev).find('?') != std::string::npos) f.Hiba(s, "the name is not in code page 1250");
    // The name table is filled here; a duplicate name fails the emplace and stops the read.
    if (!nevek.emplace(v.VarosNev, i).second) f.Hiba(s, "a second city named " + v.VarosNev);
    v.X = f.Egesz(s, 2, 0, kUtolsoOszlop);
    v.Y = f.Egesz(s, 3, 0, kUtolsoSor);
    v.VarosTipus = f.Egesz(s, 4, 1, 3);
    v.Ertek = f.Egesz(s, 5, 1, 5000);
    v.EllatmanyForras[1] = f.Egesz(s, 6, 0, 1000);
    v.EllatmanyForras[2] = f.Egesz(s, 7, 0, 1000);
    v.Ferohely = f.Egesz(s, 8, 0, 100000);
    v.AgyuFerohely = f.Egesz(s, 9, 0, 1000);
    v.FalMax = f.Egesz(s, 10, 0, 10);
    // Every city starts with its wall at full height.
    v.Fal = v.FalMax;
    v.ToborzoOldal = f.Egesz(s, 11, 0, 2);
    v.VidekOsztaly = f.Egesz(s, 12, 0, 11);
    v.ZaszloCsoport = f.Egesz(s, 13, 1, 3);
    v.LelkesedesHatas[1] = f.Egesz(s, 14, 0, 100);
    v.LelkesedesHatas[2] = f.Egesz(s, 15, 0, 100);
    v.GepiAdat = f.Egesz(s, 16, 0, 100);
    v.Tulajdonos = f.Egesz(s, 17, 1, 3);
    v.Kimerules = 1;
    const bool erod = v.VarosTipus == kVarosTipusErod;
    // A town with garrison room could never be taken: only fortresses hold garrisons.
    if (erod != (v.Ferohely > 0)) f.Hiba(s, "garrison room belongs to fortresses and only to them");
    if (erod != (v.FalMax > 0)) f.Hiba(s, "walls belong to fortresses and only to them");
    // Region classes 3, 10 and 11 are refused.
    if (v.VidekOsztaly == 3 || v.VidekOsztaly == 10 || v.VidekOsztaly == 11) {
      f.Hiba(s, "a region class must belong to the Hungarian or the Austrian side");
    }
    if (i == 28 || i == 42 || i == 46) {
      if (v.EllatmanyForras[1] != kFixEllatmany || v.EllatmanyForras[2] != kFixEllatmany) {
        f.Hiba(s, "cities 28, 42 and 46 always yield " + std::to_string(kFixEllatmany));
      }
    }
    for (const FixHely& fh : kFixHelyek) {
      if (fh.varos == i && (Hex{v.X, v.Y} != fh.hex || erod != fh.erod)) {
        f.Hiba(s, "this city's hex and kind are fixed: " + std::to_string(fh.hex.x) + "," + std::to_string(fh.hex.y));
      }
    }
    // A city may be a fortress only if kFixHelyek lists it as one.
    if (erod && std::none_of(kFixHelyek.begin(), kFixHelyek.end(), [&](const FixHely& fh) { return fh.erod && fh.varos == i; })) {
      f.Hiba(s, "only the ten fortresses with pictures can be fortresses");
    }
    // Each city is compared with all earlier cities, so two cities on one hex are caught at the
    // second.
    for (int m = 1; m < i; ++m) {
      if (k.Varosok[m].X == v.X && k.Varosok[m].Y == v.Y) f.Hiba(s, "shares its hex with " + k.Varosok[m].VarosNev);
    }
    // Cities sit at indices 1..kVarosSzam; this reader never writes index 0.
    k.Varosok[i] = v;
  }
}

Hex HelyOlvas(const Forras& f, const ForrasSor& s, const std::string& szo, const std::map<std::string, int>& nevek,
              const KampanyAllapot& k) {
  // A city name takes precedence, so a word is read as column,row only when it is not a city name.
  if (auto it = nevek.find(szo); it != nevek.end()) return {k.Varosok[it->second].X, k.Varosok[it->second].Y};
  const auto vesszo = szo.find(',');
  if (vesszo == std::string::npos) f.Hiba(s, "'" + szo + "' is neither a city nor a column,row");
  // A two-word line with the same line number lets Egesz check the ranges and report errors on the
  // original line.
  ForrasSor resz{s.Szam, {szo.substr(0, vesszo), szo.substr(vesszo + 1)}, {}};
  return {f.Egesz(resz, 0, 0, kUtolsoOszlop), f.Egesz(resz, 1, 0, kUtolsoSor)};
}

// Converts both ends from offset to cube coordinates, samples n+1 evenly spaced points, rounds
// each one to a hex and converts it back, so consecutive hexes are neighbours.
std::vector<Hex> HexVonal(Hex a, Hex b) {
  auto kocka = [](Hex h) {
    const double x = h.x;
    // Offset to cube: hex (3,5) gives x=3, z=5-(3-1)/2=4, y=-7, and the three coordinates always
    // sum to zero.
    const double z = h.y - (h.x - (h.x & 1)) / 2;
    return std::array<double, 3>{x, -x - z, z};
  };
  const auto A = kocka(a), B = kocka(b);
  const int n = HexTavolsag(a, b);
  std::vector<Hex> vonal;
  for (int i = 0; i <= n; ++i) {
    // When a equals b, n is 0 and the line is that single hex.
    const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
    // A fixed nudge settles the ties of a line running exactly between two hexes.
    std::array<double, 3> p{A[0] + (B[0] - A[0]) * t + 1e-6, A[1] + (B[1] - A[1]) * t + 2e-6,
                            A[2] + (B[2] - A[2]) * t - 3e-6};
    std::array<double, 3> r{std::nearbyint(p[0]), std::nearbyint(p[1]), std::nearbyint(p[2])};
    const double dx = std::fabs(r[0] - p[0]), dy = std::fabs(r[1] - p[1]), dz = std::fabs(r[2] - p[2]);
    // The coordinate with the largest rounding error is rebuilt from the other two, which keeps
    // the sum at zero.
    if (dx > dy && dx > dz) {
      r[0] = -r[1] - r[2];
    } else if (dy > dz) {
      r[1] = -r[0] - r[2];
    } else {
      r[2] = -r[0] - r[1];
    }
    const int x = static_cast<int>(r[0]);
    const int z = static_cast<int>(r[2]);
    // This is the inverse of the conversion above: x=3, z=4 gives row 4+(3-1)/2=5.
    vonal.push_back({x, z + (x - (x & 1)) / 2});
  }
  return vonal;
}

std::vector<UtVonal> UtakOlvas(const Forras& f, const std::map<std::string, int>& nevek, const KampanyAllapot& k) {
  std::vector<UtVonal> utak;
  for (const ForrasSor& s : f.Sorok()) {
    if (s.Szavak[0] != "road") f.Hiba(s, "expected 'road'");
    // Four words at least: "road", the kind and two points.
    if (s.Szavak.size() < 4) f.Hiba(s, "a road needs a kind and at least two points");
    UtVonal u;
    u.Fajta = f.Egesz(s, 1, 1, 2);
    std::vector<Hex> pontok;
    for (std::size_t i = 2; i < s.Szavak.size(); ++i) {
      const std::string& w = s.Szavak[i];
      const Hex h = HelyOlvas(f, s, w, nevek, k);
      // Only a repeat of the point just before is refused; the same point may return later in the
      // line.
      if (!pontok.empty() && pontok.back() == h) f.Hiba(s, "the same point twice in a row");
      pontok.push_back(h);
    }
    // The first point goes in once, and each stretch adds its line without its first hex, so
    // joints are not doubled: a stretch of distance 2 adds 2 hexes.
    u.Pontok.push_back(pontok.front());
    for (std::size_t i = 0; i + 1 < pontok.size(); ++i) {
      const auto vonal = HexVonal(pontok[i], pontok[i + 1]);
      u.Pontok.insert(u.Pontok.end(), vonal.begin() + 1, vonal.end());
    }
    utak.push_back(std::move(u));
  }
  // The game's loader gives a shared stretch the kind of the last line through it: write the
  // ordinary roads first so that a main road is never cut by a road joining it.
  std::stable_sort(utak.begin(), utak.end(), [](const UtVonal& a, const UtVonal& b) { return a.Fajta < b.Fajta; });
  return utak;
}

std::vector<std::string> TerkepHibak(const KampanyAllapot& k, const std::vector<FolyoSzakasz>& folyok,
                                     const std::vector<UtVonal>& utak) {
  std::vector<std::string> hibak;
  auto helye = [](Hex h) { return "(" + std::to_string(h.x) + "," + std::to_string(h.y) + ")"; };
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    const int t = k.Terkep[v.X][v.Y].Terep;
    // A city is on land only when its hex has terrain kind 0..3.
    if (t < 0 || t > 3) hibak.push_back(v.VarosNev + " does not stand on land");
  }
  // Sides of impassable water, and the road graph over the hexes.
  auto kulcs = [](Hex a, Hex b) { return a < b ? std::pair{a, b} : std::pair{b, a}; };
  // The key orders the two hexes, so a road step finds its side whichever way it runs.
  std::map<std::pair<Hex, Hex>, int> viz;
  for (const FolyoSzakasz& sz : folyok) viz[kulcs(sz.A, sz.B)] = sz.Fajta;
  std::map<Hex, std::vector<Hex>> szomszed;
  for (const UtVonal& u : utak) {
    for (std::size_t i = 0; i + 1 < u.Pontok.size(); ++i) {
      const Hex a = u.Pontok[i], b = u.Pontok[i + 1];
      // A step that leaves the map or joins hexes that are not neighbours (DirectionTo gives 9) is
      // reported and left out of the graph.
      if (!InsideMap(a) || !InsideMap(b) || DirectionTo(a, b) == 9) {
        hibak.push_back("road step " + helye(a) + "-" + helye(b) + " does not join neighbours");
        continue;
      }
      // Only kind-3 water stops a road; the other river kinds may be crossed.
      if (auto it = viz.find(kulcs(a, b)); it != viz.end() && it->second == 3) {
        hibak.push_back("road " + helye(a) + "-" + helye(b) + " crosses impassable water");
      }
      if (k.Terkep[b.x][b.y].Terep > 3) hibak.push_back("road enters impassable terrain at " + helye(b));
      szomszed[a].push_back(b);
      szomszed[b].push_back(a);
    }
  }
  // Every city reachable by road from city 1.
  const Hex start{k.Varosok[1].X, k.Varosok[1].Y};
  // A breadth-first search from city 1's hex over the road graph; latott marks each hex so it is
  // queued only once.
  std::map<Hex, bool> latott{{start, true}};
  std::deque<Hex> sor{start};
  while (!sor.empty()) {
    const Hex h = sor.front();
    sor.pop_front();
    // Using operator[] adds an empty list for a hex with no roads, so a city 1 without roads
    // reaches nothing.
    for (const Hex n : szomszed[h]) {
      if (latott.emplace(n, true).second) sor.push_back(n);
    }
  }
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    // Each city whose hex the search never reached is reported by name.
    if (!latott.count({v.X, v.Y})) hibak.push_back(v.VarosNev + " is not joined to the road network");
  }
  return hibak;
}

}  // namespace kel::datac
