/*
 * Reads and writes the map layer files (terrain, roads, rivers, city records and city names) and
 * derives movement costs from the ground and river states. Each reader checks every byte and the
 * checksum first and stops through Serult, so the campaign state is written only from a file that
 * passed. Each writer emits exactly the bytes its reader accepts and throws std::invalid_argument
 * where the reader would reject. The Load functions fetch the named file through j.fajlok and pass
 * its bytes on. UpdateMovementCosts scales the base costs that AlapKoltsegek stores.
 */
#include "game/map/layers.h"

#include <array>
#include <stdexcept>

#include "game/map/move_cost.h"
#include "game/core/numbers.h"
#include "game/state/text.h"

namespace kel {
namespace {

constexpr int kMaxTerep = 4;  // class 4 (border) is the highest a terrain byte may hold
// The class written into the border ring, whose movement cost is always kJarhatatlan.
constexpr int kHatar = 4;
// Command bytes of the road stream that open a line of kind 1 or kind 2.
constexpr int kUtJel1 = 111;
constexpr int kUtJel2 = 222;
constexpr int kUtVege = 250;      // this byte or above ends the road stream
constexpr int kUtParancs = 100;   // bytes above this are commands, not columns
// Integers per city record: the length of the field list VarosMezoi walks.
constexpr int kVarosMezok = 19;
constexpr int kVarosnevHossz = 20;
constexpr int kMaxMennyiseg = 1000000;  // sane ceiling for supplies, room and values
constexpr int kMaxFal = 10;             // the wall divisor table ends at 10
// Cities whose supply for both sides is overwritten with kFixEllatmany after each city load.
constexpr std::array<int, 3> kFixVarosok = {28, 42, 46};

std::string HexSzoveg(Hex h) { return "(" + std::to_string(h.x) + ", " + std::to_string(h.y) + ")"; }

// Empty when v lies in range, else a message such as "river kind 5 outside 1..3".
std::string Kozott(const char* mit, long long v, long long also, long long felso) {
  if (v >= also && v <= felso) return {};
  return std::string(mit) + " " + std::to_string(v) + " outside " + std::to_string(also) + ".." + std::to_string(felso);
}

// Every hex of the map and its border ring.
template <typename F>
void MindenHex(KampanyAllapot& k, F f) {
  // Runs from -1 to the last column and row plus one, so the border ring is included.
  for (int x = -1; x <= k.UtolsoOszlop + 1; ++x) {
    for (int y = -1; y <= k.UtolsoSor + 1; ++y) f(k.Terkep[x][y]);
  }
}

// One edge between two neighbouring hexes, with its road kind (1, 2) or river kind (1..3).
struct El {
  Hex A;
  Hex B;
  int Fajta;
};

std::string PontHiba(int utolsoOszlop, int utolsoSor, Hex h, const char* mi) {
  if (InsideMap(h, utolsoOszlop, utolsoSor)) return {};
  return std::string(mi) + " point " + HexSzoveg(h) + " off the map";
}

// Why two points cannot form an edge of a road or river line; empty when they can.
std::string ElHiba(int utolsoOszlop, int utolsoSor, Hex a, Hex b, const char* mi) {
  for (Hex h : {a, b}) {
    if (std::string p = PontHiba(utolsoOszlop, utolsoSor, h, mi); !p.empty()) return p;
  }
  if (DirectionTo(a, b) == kNincsIrany) return std::string(mi) + " points " + HexSzoveg(a) + " and " + HexSzoveg(b) + " are not neighbours";
  return {};
}

// Visits the 19 fields of a city record in the order of the city file.
template <typename V, typename F>
void VarosMezoi(V& v, F f) {
  // The reader and the writer both use this list, so its order is the file format; note that
  // LelkesedesHatas[2] comes before [1].
  for (auto* m : {&v.X, &v.Y, &v.VarosTipus, &v.EllatmanyForras[1], &v.EllatmanyForras[2], &v.Tulajdonos, &v.Ferohely,
                  &v.AgyuFerohely, &v.FalMax, &v.Fal, &v.HelyorsegHadtest, &v.ToborzoOldal, &v.VidekOsztaly,
                  &v.ZaszloCsoport, &v.Ertek, &v.LelkesedesHatas[2], &v.LelkesedesHatas[1], &v.Kimerules, &v.GepiAdat}) {
    f(*m);
  }
}

// Why the cities cannot all stand on the map together; empty when they can.
std::string VarosokHiba(const KampanyAllapot& k, const Tabla<Varos, 1, kVarosSzam>& varosok) {
  for (int i = 1; i <= kVarosSzam; ++i) {
    std::string h = VarosHiba(k, varosok[i]);
    if (!h.empty()) return "city " + std::to_string(i) + ": " + h;
    // Each city is compared with every earlier one, so a shared hex is reported with the lower
    // index first.
    for (int e = 1; e < i; ++e) {
      if (varosok[e].X == varosok[i].X && varosok[e].Y == varosok[i].Y) {
        return "cities " + std::to_string(e) + " and " + std::to_string(i) + " share the hex " +
               HexSzoveg({varosok[i].X, varosok[i].Y});
      }
    }
  }
  return {};
}

// Keeps the low eight bits; the writers range-check values before they call it.
std::uint8_t Bajt(int v) { return static_cast<std::uint8_t>(v); }

}  // namespace

std::string TerepFajlNev(int n) { return "Data\\Terep" + std::to_string(n) + ".dat"; }
std::string UtFajlNev(int n) { return "Data\\Ut" + std::to_string(n) + ".dat"; }
std::string FolyoFajlNev(int n) { return "Data\\Folyo" + std::to_string(n) + ".dat"; }
// n and t are joined with no separator: n 1 and t 2 give "Data\Varos12.dat".
std::string VarosFajlNev(int n, int t) { return "Data\\Varos" + std::to_string(n) + std::to_string(t) + ".dat"; }
std::string VarnevFajlNev(int n) { return "Data\\Varnev" + std::to_string(n) + ".dat"; }

void AlapKoltsegek(KampanyAllapot& k) {
  // Costs of terrain classes 0..3; class 4 is the impassable border.
  k.AlapTerepKoltseg[0] = 8;
  k.AlapTerepKoltseg[1] = 10;
  k.AlapTerepKoltseg[2] = 15;
  k.AlapTerepKoltseg[3] = 15;
  // Until the weather is applied the costs are those of dry ground.
  for (int c = 0; c <= 3; ++c) k.TerepKoltseg[c] = k.AlapTerepKoltseg[c];
  k.TerepKoltseg[kHatar] = kJarhatatlan;
}

void UpdateMovementCosts(KampanyAllapot& k) {
  // Multipliers by ground state and class, as 80-bit constants.
  static const auto kSzorzok = [] {
    Tabla<std::array<long double, 4>, 1, 4> t;
    t[1] = {1.0L, 1.0L, 1.0L, 1.0L};
    t[2] = {kSzorzo1_3, kSzorzo1_3, kSzorzo1_5, kSzorzo1_2};
    t[3] = {kSzorzo1_3, kSzorzo1_3, kSzorzo1_1, kSzorzo1_3};
    t[4] = {1.0L, 1.0L, kSzorzo0_7, 1.0L};
    return t;
  }();
  // River and Danube crossing costs by their states 1..4.
  static const auto kFolyo = [] {
    Tabla<std::array<int, 2>, 1, 4> t;
    t[1] = {15, 30};
    t[2] = {25, 45};
    t[3] = {30, 50};
    t[4] = {5, 5};
    return t;
  }();
  // A k.Talaj outside 1..4 stops the program through the table's bounds check, and so do k.Folyok
  // and k.Duna below.
  const auto& sz = kSzorzok[k.Talaj];
  for (int c = 0; c <= 3; ++c) {
    k.TerepKoltseg[c] = Kerekit(static_cast<long double>(k.AlapTerepKoltseg[c]) * sz[static_cast<std::size_t>(c)]);
  }
  k.TerepKoltseg[kHatar] = kJarhatatlan;
  k.FolyoKoltseg = kFolyo[k.Folyok][0];
  k.DunaKoltseg = kFolyo[k.Duna][1];
  // The estimate unit follows the weather through the class 0 cost.
  k.BecslesEgyseg = Kerekit(static_cast<long double>(k.TerepKoltseg[0]) * static_cast<long double>(kUtSzorzo2));
}

void LoadTerrain(Jatek& j, int n) {
  const std::string fajl = TerepFajlNev(n);
  TerepAdatbol(j.k, j.fajlok.Beolvas(fajl), fajl);
}

void TerepAdatbol(KampanyAllapot& k, const std::vector<std::uint8_t>& adat, const std::string& fajl) {
  // The file holds one byte per hex, row by row, then one checksum byte: with 62 and 35 as the
  // last column and row that is 63 × 36 = 2268 bytes plus one.
  const int oszlopok = k.UtolsoOszlop + 1;
  const std::size_t meret = static_cast<std::size_t>(oszlopok) * static_cast<std::size_t>(k.UtolsoSor + 1);
  if (adat.size() < meret + 1) Serult(fajl, "unexpected end of file");
  if (adat.size() > meret + 1) Serult(fajl, "unexpected data after the checksum");
  long long osszeg = 0;
  for (std::size_t i = 0; i < meret; ++i) {
    if (adat[i] > kMaxTerep) {
      // A byte index maps to column i % columns and row i / columns: with 63 columns, byte 64 is
      // (1, 1).
      Hex h{static_cast<int>(i % static_cast<std::size_t>(oszlopok)), static_cast<int>(i / static_cast<std::size_t>(oszlopok))};
      Serult(fajl, "terrain class " + std::to_string(adat[i]) + " at " + HexSzoveg(h));
    }
    osszeg += adat[i];
  }
  // The checksum is the sum of all terrain bytes mod 200, compared with the trailing byte.
  FileCheck(osszeg % 200, adat[meret], fajl);
  // The map is written only after every byte and the checksum have passed.
  for (int y = 0; y <= k.UtolsoSor; ++y) {
    for (int x = 0; x <= k.UtolsoOszlop; ++x) {
      k.Terkep[x][y].Terep = adat[static_cast<std::size_t>(y * oszlopok + x)];
    }
  }
  // The ring never comes from the file; it is reset to the border class on every load.
  for (int y = -1; y <= k.UtolsoSor + 1; ++y) {
    k.Terkep[-1][y].Terep = kHatar;
    k.Terkep[k.UtolsoOszlop + 1][y].Terep = kHatar;
  }
  for (int x = -1; x <= k.UtolsoOszlop + 1; ++x) {
    k.Terkep[x][-1].Terep = kHatar;
    k.Terkep[x][k.UtolsoSor + 1].Terep = kHatar;
  }
}

void LoadRoads(Jatek& j, int n) {
  const std::string fajl = UtFajlNev(n);
  UtAdatbol(j.k, j.fajlok.Beolvas(fajl), fajl);
}

// Road stream: 111 or 222 opens a line of kind 1 or 2; then come x, y pairs, each pair joined to
// the one before it. Any other byte above 100 closes the line, a byte of 250 or more ends the
// stream, one more byte follows, and then the checksum of every earlier byte mod 200.
void UtAdatbol(KampanyAllapot& k, const std::vector<std::uint8_t>& adat, const std::string& fajl) {
  std::size_t pos = 0;
  int osszeg = 0;
  // Every byte taken here enters the running checksum, the stored checksum byte excepted.
  auto kovetkezo = [&]() -> int {
    if (pos >= adat.size()) Serult(fajl, "unexpected end of file");
    osszeg = (osszeg + adat[pos]) % 200;
    return adat[pos++];
  };
  std::vector<El> elek;
  int fajta = 0;  // 0: no line is open
  bool elozoVan = false;
  Hex elozo;
  for (;;) {
    int b = kovetkezo();
    // The end test comes first, since 250 and above would also pass as a command.
    if (b >= kUtVege) break;
    if (b > kUtParancs) {
      // A command other than the two markers leaves no line open, so a point after it is damage.
      // Resetting elozoVan keeps a new line from joining the old one.
      fajta = b == kUtJel1 ? 1 : (b == kUtJel2 ? 2 : 0);
      elozoVan = false;
      continue;
    }
    // A braced initialiser evaluates left to right, so x is read before y.
    Hex p{b, kovetkezo()};
    if (fajta == 0) Serult(fajl, "road point " + HexSzoveg(p) + " outside a road line");
    if (std::string h = PontHiba(k.UtolsoOszlop, k.UtolsoSor, p, "road"); !h.empty()) Serult(fajl, h);
    if (elozoVan) {
      std::string h = ElHiba(k.UtolsoOszlop, k.UtolsoSor, elozo, p, "road");
      if (!h.empty()) Serult(fajl, h);
      elek.push_back({elozo, p, fajta});
    }
    elozo = p;
    elozoVan = true;
  }
  // The byte after the end mark is taken into the checksum, but its value is not used; UtFajl
  // writes 0 there.
  kovetkezo();  // the byte after the end mark
  if (pos >= adat.size()) Serult(fajl, "unexpected end of file");
  int tarolt = adat[pos++];
  if (pos != adat.size()) Serult(fajl, "unexpected data after the checksum");
  FileCheck(osszeg, tarolt, fajl);

  // All road edges, the ring included, are cleared before the new ones are set. Each edge is
  // stored on both hexes in opposite directions, and a later edge between the same two hexes
  // overwrites the kind.
  MindenHex(k, [](HexMezo& m) { m.UtEl.fill(0); });
  for (const El& e : elek) {
    k.HexRef(e.A).UtEl[static_cast<std::size_t>(DirectionTo(e.A, e.B))] = e.Fajta;
    k.HexRef(e.B).UtEl[static_cast<std::size_t>(DirectionTo(e.B, e.A))] = e.Fajta;
  }
}

void LoadRivers(Jatek& j, int n) {
  const std::string fajl = FolyoFajlNev(n);
  FolyoAdatbol(j.k, j.fajlok.Beolvas(fajl), fajl);
}

void FolyoAdatbol(KampanyAllapot& k, const std::vector<std::uint8_t>& adat, const std::string& fajl) {
  // Records are five bytes (ax, ay, bx, by, kind) plus one checksum byte: 11 bytes give two
  // records, while 10 is rejected.
  if (adat.size() % 5 != 1) {
    Serult(fajl, "size " + std::to_string(adat.size()) + " is not whole 5-byte records and a checksum byte");
  }
  const std::size_t rekordok = adat.size() / 5;
  std::vector<El> elek;
  elek.reserve(rekordok);
  long long osszeg = 0;
  for (std::size_t r = 0; r < rekordok; ++r) {
    const std::uint8_t* b = &adat[r * 5];
    for (int i = 0; i < 5; ++i) osszeg += b[i];
    Hex a{b[0], b[1]}, c{b[2], b[3]};
    std::string h = ElHiba(k.UtolsoOszlop, k.UtolsoSor, a, c, "river");
    // The kind is checked only once both points pass, so each record reports one error, the first.
    if (h.empty()) h = Kozott("river kind", b[4], 1, 3);
    if (!h.empty()) Serult(fajl, "record " + std::to_string(r + 1) + ": " + h);
    elek.push_back({a, c, b[4]});
  }
  // The checksum covers all record bytes, mod 200.
  FileCheck(osszeg % 200, adat.back(), fajl);

  MindenHex(k, [](HexMezo& m) { m.FolyoEl.fill(0); });
  for (const El& e : elek) {
    k.HexRef(e.A).FolyoEl[static_cast<std::size_t>(DirectionTo(e.A, e.B))] = e.Fajta;
    k.HexRef(e.B).FolyoEl[static_cast<std::size_t>(DirectionTo(e.B, e.A))] = e.Fajta;
  }
}

// Checks run in a fixed order and only the first failure is kept. The wall's upper bound is the
// record's own FalMax, and the hex is tested against the campaign's map limits.
std::string VarosHiba(const KampanyAllapot& k, const Varos& v) {
  if (!k.InsideMap({v.X, v.Y})) return "hex " + HexSzoveg({v.X, v.Y}) + " off the map";
  std::string h;
  auto ell = [&h](const char* mit, long long ertek, long long also, long long felso) {
    if (h.empty()) h = Kozott(mit, ertek, also, felso);
  };
  ell("type", v.VarosTipus, 1, 3);
  ell("supply for side 1", v.EllatmanyForras[1], 0, kMaxMennyiseg);
  ell("supply for side 2", v.EllatmanyForras[2], 0, kMaxMennyiseg);
  ell("owner", v.Tulajdonos, 1, 3);
  ell("garrison room", v.Ferohely, 0, kMaxMennyiseg);
  ell("gun room", v.AgyuFerohely, 0, kMaxMennyiseg);
  ell("full wall", v.FalMax, 0, kMaxFal);
  ell("wall", v.Fal, 0, v.FalMax);
  ell("garrison corps", v.HelyorsegHadtest, 0, kMaxHadtest);
  ell("recruiting side", v.ToborzoOldal, 0, 3);
  ell("region class", v.VidekOsztaly, 0, 11);
  ell("flag group", v.ZaszloCsoport, 0, 11);
  ell("value", v.Ertek, 0, kMaxMennyiseg);
  ell("exhaustion", v.Kimerules, 1, 4);
  return h;
}

void LoadCities(Jatek& j, int n, int t) {
  // Any PalyaSzam other than 1 leaves the cities untouched.
  if (j.k.PalyaSzam != 1) return;
  const std::string fajl = VarosFajlNev(n, t), nevfajl = VarnevFajlNev(n);
  auto adat = j.fajlok.Beolvas(fajl);
  VarosAdatbol(j.k, std::move(adat), fajl, j.fajlok.Beolvas(nevfajl), nevfajl);
}

void VarosAdatbol(KampanyAllapot& k, std::vector<std::uint8_t> adat, const std::string& fajl,
                  const std::vector<std::uint8_t>& nevAdat, const std::string& nevfajl) {
  // There are 19 four-byte integers per city, plus one for the checksum.
  const std::size_t meret = (static_cast<std::size_t>(kVarosSzam) * kVarosMezok + 1) * 4;
  if (adat.size() < meret) Serult(fajl, "unexpected end of file");
  if (adat.size() > meret) Serult(fajl, "unexpected data after the checksum");
  EgeszOlvaso o(std::move(adat), fajl);

  // Build the new records aside so that a damaged file changes nothing.
  auto uj = std::make_unique<Tabla<Varos, 1, kVarosSzam>>(k.Varosok);
  long long osszeg = 0;
  for (int i = 1; i <= kVarosSzam; ++i) {
    VarosMezoi((*uj)[i], [&](int& m) {
      m = o.Olvas();
      osszeg += m;
    });
    // The sum is reduced mod 2000 after each city, not after each field; VarosFajl does the same.
    osszeg %= 2000;
  }
  FileCheck(osszeg, o.Olvas(), fajl);
  // Ranges and shared hexes are checked on the new records before any state changes.
  std::string hiba = VarosokHiba(k, *uj);
  if (!hiba.empty()) Serult(fajl, hiba);

  SorOlvaso nevek(SzovegSorok(nevAdat), nevfajl);
  for (int i = 1; i <= kVarosSzam; ++i) (*uj)[i].VarosNev = nevek.Olvas(kVarosnevHossz);

  // Only the inner map is cleared; each city then marks its hex with its index, one city per hex,
  // since shared hexes were rejected.
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) k.Terkep[x][y].HexVaros = 0;
  }
  k.Varosok = *uj;
  for (int i = 1; i <= kVarosSzam; ++i) k.HexRef({k.Varosok[i].X, k.Varosok[i].Y}).HexVaros = i;
  // Applied after the copy, so the file's supply values for these cities never take effect.
  for (int v : kFixVarosok) {
    k.Varosok[v].EllatmanyForras[1] = kFixEllatmany;
    k.Varosok[v].EllatmanyForras[2] = kFixEllatmany;
  }
}

std::vector<std::uint8_t> TerepFajl(const KampanyAllapot& k) {
  std::vector<std::uint8_t> ki;
  int osszeg = 0;
  for (int y = 0; y <= k.UtolsoSor; ++y) {
    for (int x = 0; x <= k.UtolsoOszlop; ++x) {
      int t = k.Terkep[x][y].Terep;
      // Classes 0..4 are accepted, the border class inside the map included.
      if (t < 0 || t > kMaxTerep) throw std::invalid_argument("terrain class " + std::to_string(t) + " at " + HexSzoveg({x, y}));
      ki.push_back(Bajt(t));
      osszeg = (osszeg + t) % 200;
    }
  }
  ki.push_back(Bajt(osszeg));
  return ki;
}

// Points are checked against the default limits kUtolsoOszlop and kUtolsoSor, as the writer
// receives no campaign state.
std::vector<std::uint8_t> UtFajl(const std::vector<UtVonal>& vonalak) {
  std::vector<std::uint8_t> ki;
  for (const UtVonal& v : vonalak) {
    if (v.Fajta != 1 && v.Fajta != 2) throw std::invalid_argument("road kind " + std::to_string(v.Fajta));
    ki.push_back(Bajt(v.Fajta == 1 ? kUtJel1 : kUtJel2));
    for (std::size_t i = 0; i < v.Pontok.size(); ++i) {
      Hex p = v.Pontok[i];
      // The first point only has to lie on the map; each later one must neighbour the point before
      // it.
      std::string h = i == 0 ? PontHiba(kUtolsoOszlop, kUtolsoSor, p, "road")
                             : ElHiba(kUtolsoOszlop, kUtolsoSor, v.Pontok[i - 1], p, "road");
      if (!h.empty()) throw std::invalid_argument(h);
      ki.push_back(Bajt(p.x));
      ki.push_back(Bajt(p.y));
    }
  }
  // 255 ends the stream, and 0 fills the byte the reader takes after the end mark. An empty list
  // gives 255, 0 and the checksum 55.
  ki.push_back(255);
  ki.push_back(0);
  int osszeg = 0;
  for (auto b : ki) osszeg = (osszeg + b) % 200;
  ki.push_back(Bajt(osszeg));
  return ki;
}

std::vector<std::uint8_t> FolyoFajl(const std::vector<FolyoSzakasz>& szakaszok) {
  std::vector<std::uint8_t> ki;
  int osszeg = 0;
  for (const FolyoSzakasz& s : szakaszok) {
    std::string h = ElHiba(kUtolsoOszlop, kUtolsoSor, s.A, s.B, "river");
    if (h.empty()) h = Kozott("river kind", s.Fajta, 1, 3);
    if (!h.empty()) throw std::invalid_argument(h);
    // Same byte order as FolyoAdatbol reads: ax, ay, bx, by, kind.
    for (int b : {s.A.x, s.A.y, s.B.x, s.B.y, s.Fajta}) {
      ki.push_back(Bajt(b));
      osszeg = (osszeg + b) % 200;
    }
  }
  ki.push_back(Bajt(osszeg));
  return ki;
}

std::vector<std::uint8_t> VarosFajl(const KampanyAllapot& k) {
  // The whole table is checked first, so no bytes are produced for records the reader would
  // reject.
  std::string hiba = VarosokHiba(k, k.Varosok);
  if (!hiba.empty()) throw std::invalid_argument(hiba);
  EgeszIro iro;
  long long osszeg = 0;
  for (int i = 1; i <= kVarosSzam; ++i) {
    VarosMezoi(k.Varosok[i], [&](int m) {
      iro.Ir(m);
      osszeg += m;
    });
    osszeg %= 2000;
  }
  iro.Ir(static_cast<std::int32_t>(osszeg));
  return iro.Adat();
}

std::vector<std::uint8_t> VarnevFajl(const KampanyAllapot& k) {
  std::vector<std::string> sorok;
  // Each name goes through Vag with the same 20-character length the reader uses.
  for (int i = 1; i <= kVarosSzam; ++i) sorok.push_back(Vag(k.Varosok[i].VarosNev, kVarosnevHossz));
  return SzovegFajl(sorok);
}

}  // namespace kel
