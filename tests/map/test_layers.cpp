/*
 * Tests movement costs and the map layer files: terrain, roads, rivers, cities and city names.
 * Costs come from AlapKoltsegek setting the base values and UpdateMovementCosts rescaling them for
 * the current ground and river states. The writers (TerepFajl, UtFajl, FolyoFajl, VarosFajl,
 * VarnevFajl) build byte images from sample data. The Retegek fixture stores these in a temporary
 * data directory, and the Load functions read them back. Damaged images must be refused with a
 * FajlHiba that names the file, and the layer being loaded must be left untouched.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "game/map/layers.h"
#include "game/map/move_cost.h"
#include "game/core/numbers.h"

namespace kel {
namespace {
namespace fs = std::filesystem;

// One ground state (Talaj), the five terrain class costs it must produce, and the expected
// BecslesEgyseg.
struct KoltsegEset {
  int talaj;
  std::array<int, 5> terep;
  int becsles;
};

// Talaj is set before each UpdateMovementCosts because the rescale starts from the base costs, not
// from the previous result. Class 4 stays 255 under every ground.
TEST(MozgasKoltseg, TerrainCostsFollowTheGround) {
  const KoltsegEset esetek[] = {
      {1, {8, 10, 15, 15, 255}, 4},
      {2, {10, 13, 22, 18, 255}, 6},  // 15 x 1.5 = 22.5 rounds to even
      {3, {10, 13, 16, 20, 255}, 6},  // 15 x 1.1 = 16.5 -> 16, 15 x 1.3 = 19.5 -> 20
      {4, {8, 10, 10, 15, 255}, 4},   // 15 x 0.7 = 10.5 -> 10
  };
  auto j = Jatek::Uj();
  AlapKoltsegek(j->k);
  for (const auto& e : esetek) {
    // Only Talaj changes between cases; the same base costs are reused.
    j->k.Talaj = e.talaj;
    UpdateMovementCosts(j->k);
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(j->k.TerepKoltseg[c], e.terep[static_cast<std::size_t>(c)]) << "Talaj " << e.talaj << " class " << c;
    EXPECT_EQ(j->k.BecslesEgyseg, e.becsles) << "Talaj " << e.talaj;
  }
}

// These products must be exact .5 values for Kerekit's tie rule to decide: 16.5 rounds down to the
// even 16, and 19.5 rounds up to the even 20.
TEST(MozgasKoltseg, ExtendedProductsAreExactHalves) {
  EXPECT_EQ(15 * kSzorzo1_1, 16.5L);
  EXPECT_EQ(15 * kSzorzo1_3, 19.5L);
  EXPECT_EQ(Kerekit(15 * kSzorzo1_1), 16);
  EXPECT_EQ(Kerekit(15 * kSzorzo1_3), 20);
}

TEST(MozgasKoltseg, RiverAndDanubeCostsFollowTheirStates) {
  const std::array<int, 4> folyo = {15, 25, 30, 5}, duna = {30, 45, 50, 5};
  auto j = Jatek::Uj();
  AlapKoltsegek(j->k);
  for (int allapot = 1; allapot <= 4; ++allapot) {
    j->k.Folyok = allapot;
    // The Danube runs its states in the opposite order. Allapot 1 gives Duna 4, which is read from
    // duna[4 - 1] = 5, so the Danube table index is its own state minus 1, as for rivers.
    j->k.Duna = 5 - allapot;
    UpdateMovementCosts(j->k);
    EXPECT_EQ(j->k.FolyoKoltseg, folyo[static_cast<std::size_t>(allapot - 1)]);
    EXPECT_EQ(j->k.DunaKoltseg, duna[static_cast<std::size_t>(4 - allapot)]);
  }
}

// AlapKoltsegek fills both the base table and the current TerepKoltseg, so class 4 is impassable
// before any update.
TEST(MozgasKoltseg, BaseCostsAreSetWithTheirDryGroundValues) {
  auto j = Jatek::Uj();
  AlapKoltsegek(j->k);
  EXPECT_EQ(j->k.AlapTerepKoltseg[0], 8);
  EXPECT_EQ(j->k.AlapTerepKoltseg[1], 10);
  EXPECT_EQ(j->k.AlapTerepKoltseg[2], 15);
  EXPECT_EQ(j->k.AlapTerepKoltseg[3], 15);
  EXPECT_EQ(j->k.TerepKoltseg[4], kJarhatatlan);
}

// ---- Loaders and writers -------------------------------------------------------

std::vector<UtVonal> PeldaUtak() {
  // Each line is a road kind plus hexes that follow one another. Consecutive hexes must be
  // neighbours.
  return {
      {2, {{5, 5}, {6, 5}, {7, 5}, {7, 6}}},
      {1, {{10, 10}, {10, 11}, {11, 11}}},
      {1, {{20, 20}}},          // a lone point draws nothing
      {1, {{6, 5}, {7, 5}}},    // a later line overrides the edge
  };
}

// Each segment gives two hexes and a river kind. The last one lies on the map's south-east edge
// and must still be accepted.
std::vector<FolyoSzakasz> PeldaFolyok() {
  return {{{3, 3}, {3, 4}, 1}, {{3, 3}, {4, 3}, 2}, {{30, 20}, {31, 20}, 3}, {{62, 35}, {61, 35}, 1}};
}

// Puts the cities on a grid, 25 per row, with columns 0, 2, 4… and rows 1, 4, 7…, so city 1 is at
// (0, 1) and city 2 at (2, 1). eltolas shifts every city one column to move their hex marks. The
// field values are chosen to lie inside the ranges the loader checks.
void PeldaVarosok(KampanyAllapot& k, int eltolas = 0) {
  for (int i = 1; i <= kVarosSzam; ++i) {
    Varos& v = k.Varosok[i];
    v.X = (i - 1) % 25 * 2 + eltolas;
    v.Y = (i - 1) / 25 * 3 + 1;
    v.VarosTipus = 1 + i % 3;
    v.EllatmanyForras[1] = 10 * i;
    v.EllatmanyForras[2] = 5 * i;
    v.Tulajdonos = 1 + i % 3;
    v.Ferohely = 100 * (i % 4);
    v.AgyuFerohely = i % 5;
    v.FalMax = i % 11;
    v.Fal = (i % 11) / 2;
    v.HelyorsegHadtest = i % 4;
    v.ToborzoOldal = 1 + i % 2;
    v.VidekOsztaly = i % 12;
    v.ZaszloCsoport = i % 5;
    v.Ertek = i;
    v.LelkesedesHatas[1] = -i;
    v.LelkesedesHatas[2] = i % 7 - 3;
    v.Kimerules = 1 + i % 4;
    v.GepiAdat = i * 3 - 100;
    v.VarosNev = "Város " + std::to_string(i);
  }
  // Names with accented letters test the character handling of the name file.
  k.Varosok[2].VarosNev = "Olmütz";
  k.Varosok[3].VarosNev = "Bécs";
  k.Varosok[42].VarosNev = "Pétervárad";
  k.Varosok[5].VarosNev = "Győr";
}

// Classes cycle 0..4, so an inside hex never gets the border class by chance, since class 4
// appears at inside hexes too.
void PeldaTerep(KampanyAllapot& k) {
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) k.Terkep[x][y].Terep = (x * 3 + y) % 5;
  }
}

// Sum of the bytes before the last, modulo 200: the checksum of all three byte files.
void BajtOsszegJavit(std::vector<std::uint8_t>& b) {
  // Keeping the running sum modulo 200 gives the same result as one total taken modulo 200.
  int s = 0;
  for (std::size_t i = 0; i + 1 < b.size(); ++i) s = (s + b[i]) % 200;
  b.back() = static_cast<std::uint8_t>(s);
}

std::int32_t Egesz(const std::vector<std::uint8_t>& b, std::size_t i) {
  // Reads the i-th little-endian 32-bit value. The top byte is shifted as unsigned so that the
  // high bit does not overflow a signed int.
  return static_cast<std::int32_t>(b[4 * i] | (b[4 * i + 1] << 8) | (b[4 * i + 2] << 16) | (static_cast<std::uint32_t>(b[4 * i + 3]) << 24));
}
void EgeszIr(std::vector<std::uint8_t>& b, std::size_t i, std::int32_t v) {
  for (int k = 0; k < 4; ++k) b[4 * i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
}
// City file checksum: per-record totals reduced modulo 2000 (remainder keeps the sign).
void VarosOsszegJavit(std::vector<std::uint8_t>& b) {
  long long s = 0;
  // The city file holds 75 records of 19 values followed by one checksum value. The sum is reduced
  // after each record, and because C++ % keeps the sign, negative fields can leave a negative
  // checksum.
  for (std::size_t r = 0; r < 75; ++r) {
    for (std::size_t m = 0; m < 19; ++m) s += Egesz(b, r * 19 + m);
    s %= 2000;
  }
  EgeszIr(b, 75 * 19, static_cast<std::int32_t>(s));
}
// Sets field `mezo` (1..19) of city `varos` and fixes the checksum.
void VarosMezo(std::vector<std::uint8_t>& b, int varos, int mezo, std::int32_t v) {
  // Fields are numbered from 1, so field 1 of city 9 is value (9 - 1) * 19 + 0 = 152.
  EgeszIr(b, static_cast<std::size_t>((varos - 1) * 19 + mezo - 1), v);
  VarosOsszegJavit(b);
}

class Retegek : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep parallel runs from sharing a directory.
    gyoker_ = fs::temp_directory_path() /
              ("kel_map_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(gyoker_);
    fs::create_directories(gyoker_ / "adat" / "Data");
    fs::create_directories(gyoker_ / "user");
    j_ = Jatek::Uj(FajlFeloldo(gyoker_ / "adat", gyoker_ / "user"));

    // The sample data is written by the writers themselves, so each test reads files in the exact
    // format the loaders expect.
    auto forras = Jatek::Uj();
    PeldaTerep(forras->k);
    PeldaVarosok(forras->k);
    fajlok_[TerepFajlNev(1)] = TerepFajl(forras->k);
    fajlok_[UtFajlNev(1)] = UtFajl(PeldaUtak());
    fajlok_[FolyoFajlNev(1)] = FolyoFajl(PeldaFolyok());
    fajlok_[VarosFajlNev(1, 0)] = VarosFajl(forras->k);
    fajlok_[VarnevFajlNev(1)] = VarnevFajl(forras->k);
    for (const auto& [nev, adat] : fajlok_) Ir(nev, adat);
  }
  void TearDown() override { fs::remove_all(gyoker_); }

  void Ir(const std::string& nev, const std::vector<std::uint8_t>& adat) {
    // The file names carry a five-character "Data\" prefix with a backslash. It is dropped here
    // and the file is put under the real Data directory.
    fs::path p = gyoker_ / "adat" / "Data" / nev.substr(5);  // drop "Data\"
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(adat.data()), static_cast<std::streamsize>(adat.size()));
  }
  void MindentBetolt() {
    // Loaded in this order, an error stops the later layers from loading at all.
    LoadTerrain(*j_, 1);
    LoadRoads(*j_, 1);
    LoadRivers(*j_, 1);
    LoadCities(*j_, 1, 0);
  }

  fs::path gyoker_;
  std::unique_ptr<Jatek> j_;
  std::map<std::string, std::vector<std::uint8_t>> fajlok_;
};

TEST_F(Retegek, TerrainRoundTripsAndTheBorderRingIsClassFour) {
  LoadTerrain(*j_, 1);
  const KampanyAllapot& k = j_->k;
  for (int x = -1; x <= 63; ++x) {
    for (int y = -1; y <= 36; ++y) {
      // The loader sets the border ring, x or y one past either edge, to class 4 even though the
      // file holds only inside hexes.
      int vart = (x < 0 || x > 62 || y < 0 || y > 35) ? 4 : (x * 3 + y) % 5;
      ASSERT_EQ(k.Terkep[x][y].Terep, vart) << x << "," << y;
    }
  }
  // One byte per inside hex, 63 * 36, plus the checksum byte.
  EXPECT_EQ(fajlok_[TerepFajlNev(1)].size(), 63u * 36u + 1u);
}

TEST_F(Retegek, RoadsMarkBothSidesOfEveryEdge) {
  LoadRoads(*j_, 1);
  const KampanyAllapot& k = j_->k;
  struct Eset {
    Hex a, b;
    int fajta;
  };
  // (6, 5)-(7, 5) is kind 1 because the fourth sample line draws over it after the first.
  const Eset elek[] = {{{5, 5}, {6, 5}, 2}, {{6, 5}, {7, 5}, 1}, {{7, 5}, {7, 6}, 2}, {{10, 10}, {10, 11}, 1}, {{10, 11}, {11, 11}, 1}};
  int jelolt = 0;
  for (const auto& e : elek) {
    EXPECT_EQ(k.HexRef(e.a).UtEl[static_cast<std::size_t>(DirectionTo(e.a, e.b))], e.fajta);
    EXPECT_EQ(k.HexRef(e.b).UtEl[static_cast<std::size_t>(DirectionTo(e.b, e.a))], e.fajta);
  }
  for (int x = -1; x <= 63; ++x) {
    for (int y = -1; y <= 36; ++y) {
      for (int u : k.Terkep[x][y].UtEl) jelolt += u != 0;
    }
  }
  // Five edges, each marked on both hexes, give 10. The lone point (20, 20) adds nothing.
  EXPECT_EQ(jelolt, 10);
}

TEST_F(Retegek, RiversMarkTheSideFacingTheOtherHex) {
  LoadRivers(*j_, 1);
  const KampanyAllapot& k = j_->k;
  int jelolt = 0;
  for (const auto& sz : PeldaFolyok()) {
    EXPECT_EQ(k.HexRef(sz.A).FolyoEl[static_cast<std::size_t>(DirectionTo(sz.A, sz.B))], sz.Fajta);
    EXPECT_EQ(k.HexRef(sz.B).FolyoEl[static_cast<std::size_t>(DirectionTo(sz.B, sz.A))], sz.Fajta);
  }
  for (int x = -1; x <= 63; ++x) {
    for (int y = -1; y <= 36; ++y) {
      for (int f : k.Terkep[x][y].FolyoEl) jelolt += f != 0;
    }
  }
  // Four segments, two sides each.
  EXPECT_EQ(jelolt, 8);
}

TEST_F(Retegek, CitiesRoundTripWithNamesAndFixedSupplies) {
  LoadCities(*j_, 1, 0);
  auto vart = Jatek::Uj();
  PeldaVarosok(vart->k);
  const KampanyAllapot& k = j_->k;
  for (int i = 1; i <= kVarosSzam; ++i) {
    Varos v = vart->k.Varosok[i];
    // The loader replaces both supplies of cities 28, 42 and 46 with 300, whatever the file holds.
    if (i == 28 || i == 42 || i == 46) v.EllatmanyForras[1] = v.EllatmanyForras[2] = 300;
    EXPECT_EQ(k.Varosok[i], v) << "city " << i;
    // Every city's hex must point back to it by number.
    EXPECT_EQ(k.HexRef({v.X, v.Y}).HexVaros, i);
  }
  EXPECT_EQ(k.Varosok[5].VarosNev, "Győr");
  EXPECT_EQ(k.Varosok[42].EllatmanyForras[2], 300);
}

TEST_F(Retegek, CityNamesAreCutToTwentyCharacters) {
  auto forras = Jatek::Uj();
  PeldaVarosok(forras->k);
  forras->k.Varosok[7].VarosNev = "Hódmezővásárhely-Kisfalud";
  Ir(VarnevFajlNev(1), VarnevFajl(forras->k));
  LoadCities(*j_, 1, 0);
  // The cut counts characters, not bytes: "Hódmezővásárhely" is 16 characters and "-Kis" adds 4.
  // In UTF-8 that is more than 20 bytes.
  EXPECT_EQ(j_->k.Varosok[7].VarosNev, "Hódmezővásárhely-Kis");
}

TEST_F(Retegek, ReloadingCitiesMovesTheirHexMarks) {
  LoadCities(*j_, 1, 0);
  auto forras = Jatek::Uj();
  PeldaVarosok(forras->k, 1);
  Ir(VarosFajlNev(1, 3), VarosFajl(forras->k));
  LoadCities(*j_, 1, 3);
  // City 1 moved from (0, 1) to (1, 1). The old hex must be cleared, not left holding a stale
  // mark.
  EXPECT_EQ(j_->k.HexRef({0, 1}).HexVaros, 0);
  EXPECT_EQ(j_->k.HexRef({1, 1}).HexVaros, 1);
  int varosHex = 0;
  for (int x = 0; x <= 62; ++x) {
    for (int y = 0; y <= 35; ++y) varosHex += j_->k.Terkep[x][y].HexVaros != 0;
  }
  // Exactly one marked hex per city proves that no old mark survived the reload.
  EXPECT_EQ(varosHex, kVarosSzam);
}

// With map set 2 the loader reads nothing and leaves cities and hex marks as in a fresh game.
TEST_F(Retegek, CityFilesAreReadOnlyForTheFirstMapSet) {
  j_->k.PalyaSzam = 2;
  EXPECT_NO_THROW(LoadCities(*j_, 2, 0));  // neither file exists for set 2
  EXPECT_EQ(j_->k.Varosok[1].X, 0);
  EXPECT_EQ(j_->k.HexRef({0, 1}).HexVaros, 0);
}

// A missing file throws the Hianyzik kind and names the file with its "Data\" prefix.
TEST_F(Retegek, MissingFileIsReportedAsMissing) {
  try {
    LoadTerrain(*j_, 7);
    FAIL() << "no error";
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Hianyzik);
    EXPECT_EQ(h.fajl(), "Data\\Terep7.dat");
  }
}

// One damage case: the file to spoil, how to spoil it, and a substring the error's reason must
// contain.
struct RontasEset {
  const char* neve;
  std::string fajl;
  std::function<void(std::vector<std::uint8_t>&)> ront;
  std::string reszlet;  // part of the reason
};

std::vector<std::uint8_t> Bajtok(std::initializer_list<int> l) {
  std::vector<std::uint8_t> b;
  for (int v : l) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}

// Cases that change a value also fix the checksum, so that the value check, not the checksum, is
// what rejects the file. In the terrain case, byte 70 is row 1, column 7 because the rows are
// stored 63 bytes each. In the river case, dropping one byte leaves 20 bytes, four 5-byte records
// with no checksum.
TEST_F(Retegek, DamagedFilesAreRejectedWithTheirNameAndChangeNothing) {
  const std::string terep = TerepFajlNev(1), ut = UtFajlNev(1), folyo = FolyoFajlNev(1), varos = VarosFajlNev(1, 0),
                    varnev = VarnevFajlNev(1);
  const RontasEset esetek[] = {
      {"terrain corrupt byte", terep, [](auto& b) { b[100] = static_cast<std::uint8_t>(b[100] == 0 ? 1 : 0); }, "checksum"},
      {"terrain truncated", terep, [](auto& b) { b.erase(b.end() - 2, b.end()); }, "unexpected end"},
      {"terrain trailing byte", terep, [](auto& b) { b.push_back(0); }, "after the checksum"},
      {"terrain class 5", terep, [](auto& b) { b[70] = 5; BajtOsszegJavit(b); }, "terrain class 5 at (7, 1)"},
      {"road corrupt byte", ut, [](auto& b) { b[b.size() - 2] ^= 1; }, "checksum"},
      {"road truncated", ut, [](auto& b) { b.erase(b.end() - 3, b.end()); }, "unexpected end"},
      {"road without end mark", ut, [](auto& b) { b = Bajtok({111, 5, 5, 6, 5}); }, "unexpected end"},
      {"road off the map", ut, [](auto& b) { b = Bajtok({111, 70, 5, 255, 0, 0}); BajtOsszegJavit(b); }, "(70, 5) off the map"},
      {"road row off the map", ut, [](auto& b) { b = Bajtok({222, 5, 36, 255, 0, 0}); BajtOsszegJavit(b); }, "(5, 36) off the map"},
      {"road gap", ut, [](auto& b) { b = Bajtok({111, 5, 5, 7, 5, 255, 0, 0}); BajtOsszegJavit(b); }, "not neighbours"},
      {"road point twice", ut, [](auto& b) { b = Bajtok({111, 5, 5, 5, 5, 255, 0, 0}); BajtOsszegJavit(b); }, "not neighbours"},
      {"road point without a line", ut, [](auto& b) { b = Bajtok({111, 5, 5, 150, 6, 5, 255, 0, 0}); BajtOsszegJavit(b); }, "outside a road line"},
      {"river corrupt byte", folyo, [](auto& b) { b[4] ^= 3; }, "checksum"},
      {"river truncated", folyo, [](auto& b) { b.pop_back(); }, "size 20"},
      {"river kind 4", folyo, [](auto& b) { b[4] = 4; BajtOsszegJavit(b); }, "river kind 4"},
      {"river gap", folyo, [](auto& b) { b[3] = 9; BajtOsszegJavit(b); }, "not neighbours"},
      {"river off the map", folyo, [](auto& b) { b[0] = 63; BajtOsszegJavit(b); }, "(63, 3) off the map"},
      {"city corrupt byte", varos, [](auto& b) { b[4 * 30] ^= 1; }, "checksum"},
      {"city truncated", varos, [](auto& b) { b.erase(b.end() - 4, b.end()); }, "unexpected end"},
      {"city column 63", varos, [](auto& b) { VarosMezo(b, 9, 1, 63); }, "city 9: hex (63, 1) off the map"},
      {"city row -1", varos, [](auto& b) { VarosMezo(b, 9, 2, -1); }, "off the map"},
      {"city type 4", varos, [](auto& b) { VarosMezo(b, 3, 3, 4); }, "type 4"},
      {"city owner 0", varos, [](auto& b) { VarosMezo(b, 75, 6, 0); }, "city 75: owner 0"},
      {"city wall above its full strength", varos, [](auto& b) { VarosMezo(b, 10, 10, 11); }, "wall 11"},
      {"city full wall 11", varos, [](auto& b) { VarosMezo(b, 10, 9, 11); }, "full wall 11"},
      {"city garrison corps 251", varos, [](auto& b) { VarosMezo(b, 4, 11, 251); }, "garrison corps 251"},
      {"city recruiting side 4", varos, [](auto& b) { VarosMezo(b, 4, 12, 4); }, "recruiting side 4"},
      {"city region class 12", varos, [](auto& b) { VarosMezo(b, 4, 13, 12); }, "region class 12"},
      {"city exhaustion 0", varos, [](auto& b) { VarosMezo(b, 4, 18, 0); }, "exhaustion 0"},
      {"city negative supply", varos, [](auto& b) { VarosMezo(b, 4, 4, -5); }, "supply for side 1 -5"},
      {"two cities in one hex", varos, [](auto& b) { VarosMezo(b, 2, 1, 0); VarosMezo(b, 2, 2, 1); }, "cities 1 and 2 share the hex (0, 1)"},
      {"city names missing", varnev, [](auto& b) { b.erase(b.end() - 10, b.end()); }, "unexpected end"},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.neve);
    // Every pristine file is rewritten and a fresh game made each time, so the damage from one
    // case cannot carry into the next.
    for (const auto& [nev, adat] : fajlok_) Ir(nev, adat);
    j_ = Jatek::Uj(FajlFeloldo(gyoker_ / "adat", gyoker_ / "user"));
    auto rossz = fajlok_[e.fajl];
    e.ront(rossz);
    Ir(e.fajl, rossz);
    auto ures = Jatek::Uj();
    try {
      // The layers before the damaged one may load; the one expected here is the damaged file's.
      MindentBetolt();
      // Reaching this line means the damaged file loaded without error; the unchanged-layer checks
      // are then skipped.
      ADD_FAILURE() << "accepted";
      continue;
    } catch (const FajlHiba& h) {
      EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Serult);
      EXPECT_EQ(h.fajl(), e.fajl);
      EXPECT_NE(h.reszlet().find(e.reszlet), std::string::npos) << h.what();
      EXPECT_NE(std::string(h.what()).find("Corrupt file / Hibás file! " + e.fajl), std::string::npos);
    }
    // The damaged layer was left as it was before the load.
    const KampanyAllapot& k = j_->k;
    // A fresh game reads 0 at these hexes, the border hex (-1, 5) included. So 0 here shows the
    // damaged terrain was not applied, even partly.
    if (e.fajl == terep) {
      EXPECT_EQ(k.Terkep[7][1].Terep, 0);
      EXPECT_EQ(k.Terkep[-1][5].Terep, 0);
    }
    if (e.fajl == ut) {
      EXPECT_EQ(k.HexRef({5, 5}).UtEl, ures->k.HexRef({5, 5}).UtEl);
    }
    if (e.fajl == folyo) {
      EXPECT_EQ(k.HexRef({3, 3}).FolyoEl, ures->k.HexRef({3, 3}).FolyoEl);
    }
    if (e.fajl == varos || e.fajl == varnev) {
      EXPECT_EQ(k.Varosok[1], ures->k.Varosok[1]);
      EXPECT_EQ(k.HexRef({0, 1}).HexVaros, 0);
    }
  }
}

// The writers refuse the same values the readers refuse, so they cannot produce a file that will
// not load: road kind 3, points that are not neighbours, an off-map hex, river kind 0, exhaustion
// 5 and terrain class 5.
TEST(RetegIrok, RejectWhatTheReadersWouldReject) {
  EXPECT_THROW(UtFajl({{3, {{1, 1}, {1, 2}}}}), std::invalid_argument);
  EXPECT_THROW(UtFajl({{1, {{1, 1}, {3, 1}}}}), std::invalid_argument);
  EXPECT_THROW(UtFajl({{1, {{63, 1}}}}), std::invalid_argument);
  EXPECT_THROW(FolyoFajl({{{1, 1}, {1, 2}, 0}}), std::invalid_argument);
  EXPECT_THROW(FolyoFajl({{{1, 1}, {1, 3}, 1}}), std::invalid_argument);
  auto j = Jatek::Uj();
  PeldaVarosok(j->k);
  j->k.Varosok[9].Kimerules = 5;
  EXPECT_THROW(VarosFajl(j->k), std::invalid_argument);
  j->k.Varosok[9].Kimerules = 1;
  j->k.Terkep[4][4].Terep = 5;
  EXPECT_THROW(TerepFajl(j->k), std::invalid_argument);
}

TEST(RetegIrok, RoadStreamHasTheDocumentedShape) {
  auto b = UtFajl({{2, {{5, 5}, {6, 5}}}, {1, {{1, 1}}}});
  // In the road image, each line opens with its kind written twice as a digit, 222 or 111,
  // followed by its x, y pairs, and the stream ends with 255, 0 and the checksum. The coordinate
  // bytes sum to 21 and 2.
  const std::vector<std::uint8_t> vart = {222, 5, 5, 6, 5, 111, 1, 1, 255, 0, static_cast<std::uint8_t>((222 + 21 + 111 + 2 + 255) % 200)};
  EXPECT_EQ(b, vart);
  auto f = FolyoFajl({{{3, 3}, {3, 4}, 2}});
  // A river record is five bytes: two hexes and the kind. The trailing 15 is their sum, 3 + 3 + 3
  // + 4 + 2.
  EXPECT_EQ(f, (std::vector<std::uint8_t>{3, 3, 3, 4, 2, 15}));
}

}  // namespace
}  // namespace kel
