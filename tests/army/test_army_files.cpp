/*
 * Checks the data-file readers for regiment types, generals and name pools. Each test writes files
 * with the matching writers into its own temp folder and reads them into a fresh Jatek from
 * Olvaso. Damaged input must throw FajlHiba of kind Serult, whose detail names the failed check,
 * and must leave the reader's tables as they were. A missing file is a different kind, Hianyzik. A
 * seeded random test overwrites bytes of a valid general file and allows only acceptance or a
 * FajlHiba.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "army_fixture.h"
#include "game/army/army_files.h"
#include "game/army/generals.h"

namespace kel::teszt {
namespace {
namespace fs = std::filesystem;

class SeregFajlok : public SeregTeszt {
 protected:
  fs::path adat, user;

  void SetUp() override {
    SeregTeszt::SetUp();
    // Named by pid and test name, so parallel processes and the tests within one process do not
    // share files.
    const fs::path gyoker = fs::temp_directory_path() / ("kel_army_" + std::to_string(::getpid()) + "_" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(gyoker);
    adat = gyoker / "adat";
    user = gyoker / "user";
    fs::create_directories(adat / "Data");
    fs::create_directories(user);
    // Types the base fixture left empty get infantry values, and every type 1–15 gets the extra
    // fields. This way the round trip covers all 15 records.
    for (int t = 1; t <= 15; ++t) {
      EzredAlap& a = k.EzredTipusok[t];
      if (a.TeljesLetszam == 0) Tipus(t, kGyalog, 1, 1000 + t, 30 + t, 10, 50, 40, 20);
      a.ZsakmanyErtek = t;
      a.Tapasztalat = 40 + t;
      a.Keszenlet = 50;
      a.Ellatmany = 60;
      a.ToborzasIdo = t % 5 + 1;
      a.ToborzoOldal = t % 3;
    }
  }
  void TearDown() override { fs::remove_all(adat.parent_path()); }

  void Ir(const std::string& nev, const std::vector<std::uint8_t>& tartalom) {
    fs::create_directories((adat / nev).parent_path());
    std::ofstream(adat / nev, std::ios::binary).write(reinterpret_cast<const char*>(tartalom.data()),
                                                     static_cast<std::streamsize>(tartalom.size()));
  }
  // Sets the general counts to 2 and 3, the number of names Hadvezek writes for each side.
  std::unique_ptr<Jatek> Olvaso() {
    auto uj = Jatek::Uj(FajlFeloldo(adat, user));
    uj->k.Oldal[1].TabornokSzam = 2;
    uj->k.Oldal[2].TabornokSzam = 3;
    return uj;
  }
  template <typename F>
  void SerultLegyen(F&& f, const std::string& reszlet) {
    try {
      f();
      ADD_FAILURE() << "no error for " << reszlet;
    } catch (const FajlHiba& e) {
      EXPECT_EQ(e.fajta(), FajlHiba::Fajta::Serult);
      EXPECT_NE(std::string(e.what()).find("Corrupt file / Hibás file! "), std::string::npos);
      EXPECT_NE(e.reszlet().find(reszlet), std::string::npos) << e.reszlet();
    }
  }
};

std::vector<std::uint8_t> EgeszFajl(const std::vector<std::int32_t>& ertekek) {
  EgeszIro iro;
  for (auto v : ertekek) iro.Ir(v);
  return iro.Adat();
}

std::vector<std::int32_t> Egeszek(const std::vector<std::uint8_t>& b) {
  EgeszOlvaso o(b, "x");
  std::vector<std::int32_t> v;
  while (!o.Vege()) v.push_back(o.Olvas());
  return v;
}

TEST_F(SeregFajlok, RegimentTypesRoundTrip) {
  Ir("Data/EzredAlap1.dat", EzredAlapFajl(k));
  auto uj = Olvaso();
  // The name set before loading must survive, because names do not come from this file. The
  // expected record therefore copies the name from the reader.
  uj->k.EzredTipusok[3].Nev = "név a szövegből";
  EzredAlapBetolt(*uj, 1);
  for (int t = 1; t <= 15; ++t) {
    EzredAlap vart = k.EzredTipusok[t];
    vart.Nev = uj->k.EzredTipusok[t].Nev;
    EXPECT_EQ(uj->k.EzredTipusok[t], vart) << t;
    EXPECT_EQ(uj->k.ToborzasIdoEredeti[t], vart.ToborzasIdo);
  }
  EXPECT_EQ(uj->k.EzredTipusok[3].Nev, "név a szövegből");
}

TEST_F(SeregFajlok, RegimentTypesRejectDamage) {
  const auto jo = Egeszek(EzredAlapFajl(k));
  // 15 records of 14 values plus one checksum value, 211 in all.
  ASSERT_EQ(jo.size(), 15u * 14 + 1);
  auto uj = Olvaso();
  const auto elotte = uj->k.EzredTipusok;

  auto v = jo;
  // Changes a value without updating the checksum, so the checksum check must fail.
  v[5] += 1;
  Ir("Data/EzredAlap1.dat", EgeszFajl(v));
  SerultLegyen([&] { EzredAlapBetolt(*uj, 1); }, "checksum");

  v = jo;
  v.pop_back();
  Ir("Data/EzredAlap1.dat", EgeszFajl(v));
  SerultLegyen([&] { EzredAlapBetolt(*uj, 1); }, "size");

  struct Eset {
    std::size_t hely;
    std::int32_t ertek;
    const char* mi;
  };
  // Offsets into the flat list: record t starts at 14 × (t − 1). Each case puts an out-of-range
  // value into one field of one record.
  for (auto e : {Eset{0, 4, "arm"}, Eset{14 + 1, 3, "mobility"}, Eset{28 + 2, 0, "full strength"},
                 Eset{14 + 13, 3, "recruiting side"}, Eset{3, -5, "combat"}}) {
    v = jo;
    v.back() += e.ertek - v[e.hely];
    v[e.hely] = e.ertek;
    // Recomputes the checksum as the sum of all other values mod 2000. The only fault left is then
    // the range of the changed field.
    v.back() = static_cast<std::int32_t>([&] {
      long long s = 0;
      for (std::size_t i = 0; i + 1 < v.size(); ++i) s += v[i];
      return s % 2000;
    }());
    Ir("Data/EzredAlap1.dat", EgeszFajl(v));
    SerultLegyen([&] { EzredAlapBetolt(*uj, 1); }, e.mi);
  }
  // After every damaged load, the reader's type table equals the one taken before the first.
  EXPECT_EQ(uj->k.EzredTipusok, elotte);  // nothing of a damaged file is taken

  // A missing file is reported as kind Hianyzik, not as a damaged file.
  fs::remove(adat / "Data/EzredAlap1.dat");
  try {
    EzredAlapBetolt(*uj, 1);
    ADD_FAILURE();
  } catch (const FajlHiba& e) {
    EXPECT_EQ(e.fajta(), FajlHiba::Fajta::Hianyzik);
  }
}

// Writes the names file with 2 and 3 names per side, leaving side 1's third name empty, and writes
// a portrait file. In elso, entry 1 is side 1 general 1 and entry 2 is side 2 general 3; masodik
// has one entry, for side 1 general 2.
class Hadvezek : public SeregFajlok {
 protected:
  std::vector<HadvezBejegyzes> elso{{1, 1, 5, 6, 7, 1, 8}, {2, 3, 2, 2, 2, 2, 0}};
  std::vector<HadvezBejegyzes> masodik{{1, 2, 3, 4, 5, 10, 0}};

  void SetUp() override {
    SeregFajlok::SetUp();
    k.Oldal[1].TabornokSzam = 2;
    k.Oldal[2].TabornokSzam = 3;
    const char* nevek[2][3][2] = {{{"Kovács", "János"}, {"Szentmiklósy-Várady", "Ödön"}, {"", ""}},
                                  {{"Anton", "Gruber"}, {"Ivan", "Petrov"}, {"Karl", "Weiss"}}};
    for (int s = 1; s <= 2; ++s) {
      for (int g = 1; g <= k.Oldal[s].TabornokSzam; ++g) {
        k.TB(s, g).Vezeteknev = nevek[s - 1][g - 1][0];
        k.TB(s, g).Keresztnev = nevek[s - 1][g - 1][1];
      }
    }
    Ir("Data/Tab_nevek1.dat", TabNevekFajl(k));
    Ir("tabornok/11.bmp", {'B', 'M'});
  }
  // Repairs the last byte as (b[0] + b[1] + bytes 7 to the second-to-last) mod 200; bytes 2–6 are
  // left out. For the file {1,0,0,0,0,0,0,1,2,3,4,5,6,7,29}: 1 + 0 + 28 = 29.
  std::vector<std::uint8_t> Javit(std::vector<std::uint8_t> b) {
    long long s = b[0] + b[1];
    for (std::size_t i = 7; i + 1 < b.size(); ++i) s += b[i];
    b.back() = static_cast<std::uint8_t>(s % 200);
    return b;
  }
};

TEST_F(Hadvezek, GeneralsAndNamesLoad) {
  Ir("Data/Hadvez1.dat", HadvezFajl(elso, masodik));
  auto uj = Olvaso();
  uj->k.VeletlenTabla = k.VeletlenTabla;
  TabornokBetolt(*uj, 1);
  const Tabornok& a = uj->k.TB(1, 1);
  EXPECT_EQ(a.Tamadas, 5);
  EXPECT_EQ(a.Vedekezes, 6);
  EXPECT_EQ(a.Kezdemenyezes, 7);
  EXPECT_EQ(a.Nemzetiseg, 1);
  EXPECT_EQ(a.Kepesseg, 8);
  EXPECT_EQ(a.Elerheto, 1);
  EXPECT_EQ(a.Portre, 1);  // Tabornok\11.bmp exists
  EXPECT_EQ(a.Vezeteknev, "Kovács");
  EXPECT_EQ(a.Keresztnev, "János");
  EXPECT_EQ(uj->k.TB(1, 2).Vezeteknev, "Szentmiklósy-Vá");  // cut to 15 characters
  EXPECT_EQ(uj->k.TB(1, 2).Portre, 0);                       // class 10 has no group
  // Side 2's general 3 has no portrait file, so it gets the substitute portrait HelyettesPortre
  // gives.
  EXPECT_EQ(uj->k.TB(2, 3).Portre, HelyettesPortre(k, 3, 2));
  EXPECT_GT(uj->k.TB(2, 3).Portre, 100);
  EXPECT_EQ(uj->k.TB(2, 3).Keresztnev, "Weiss");
  // Side 2's general 1 has no entry, yet still takes its name from the names file.
  EXPECT_EQ(uj->k.TB(2, 1).Elerheto, 0);  // not in the file
  EXPECT_EQ(uj->k.TB(2, 1).Vezeteknev, "Anton");
}

TEST_F(Hadvezek, DamagedGeneralFilesAreRejected) {
  const auto jo = HadvezFajl(elso, masodik);
  auto uj = Olvaso();
  struct Eset {
    std::size_t hely;
    std::uint8_t ertek;
    const char* mi;
  };
  // Byte 7 starts the first 7-byte entry and byte 14 the second. Each case is checksum-repaired by
  // Javit, so the field check is what fails.
  for (auto e : {Eset{7, 3, "side"}, Eset{14, 0, "side"}, Eset{8, 0, "general"}, Eset{8, 251, "general"},
                 Eset{12, 12, "class"}, Eset{13, 31, "ability"}}) {
    auto b = jo;
    b[e.hely] = e.ertek;
    Ir("Data/Hadvez1.dat", Javit(b));
    SerultLegyen([&] { TabornokBetolt(*uj, 1); }, e.mi);
  }
  auto b = jo;
  // Left unrepaired, so only the checksum is wrong.
  b[9] += 1;
  Ir("Data/Hadvez1.dat", b);
  SerultLegyen([&] { TabornokBetolt(*uj, 1); }, "checksum");
  b = jo;
  b[0] = 200;  // more entries than the file holds
  Ir("Data/Hadvez1.dat", Javit(b));
  SerultLegyen([&] { TabornokBetolt(*uj, 1); }, "size");
  Ir("Data/Hadvez1.dat", {1, 2});
  SerultLegyen([&] { TabornokBetolt(*uj, 1); }, "short");
  // None of the failed loads left anything in any general slot of either side.
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= kMaxTabornok; ++g) EXPECT_EQ(uj->k.TB(s, g), Tabornok{});
  }

  // A names file that ends early.
  Ir("Data/Hadvez1.dat", jo);
  // The general file is valid, but side 2 now needs four names and the names file holds three.
  // Reading runs out, and side 1's already-matched general 1 is still left empty.
  uj->k.Oldal[2].TabornokSzam = 4;
  SerultLegyen([&] { TabornokBetolt(*uj, 1); }, "end of file");
  EXPECT_EQ(uj->k.TB(1, 1), Tabornok{});
}

TEST_F(SeregFajlok, NamePoolsRoundTrip) {
  for (int g = 1; g <= 3; ++g) {
    for (int i = 1; i <= 25; ++i) {
      k.KeresztNevek[g][i] = "Ödön" + std::to_string(g * 100 + i);
      k.CsaladNevek[g][i] = "Szentmiklósy" + std::to_string(g * 100 + i);
    }
  }
  for (int g = 1; g <= 3; ++g) {
    // knev files are written with true and fill KeresztNevek, and vnev files are written with
    // false and fill CsaladNevek. There are 25 names per group.
    Ir("Data/knev" + std::to_string(g) + ".dat", NevKeszletFajl(k, g, true));
    Ir("Data/vnev" + std::to_string(g) + ".dat", NevKeszletFajl(k, g, false));
  }
  auto uj = Olvaso();
  NevKeszletBetolt(*uj);
  EXPECT_EQ(uj->k.KeresztNevek[2][7], "Ödön207");
  EXPECT_EQ(uj->k.CsaladNevek[3][25], "Szentmiklósy325");
  EXPECT_EQ(uj->k.CsaladNevek[1][1], "Szentmiklósy101");

  // 21 characters are cut to the first 15, just as general names are.
  k.CsaladNevek[3][1] = "Nagyonhosszúcsaládnév";
  Ir("Data/vnev3.dat", NevKeszletFajl(k, 3, false));
  NevKeszletBetolt(*uj);
  EXPECT_EQ(uj->k.CsaladNevek[3][1], "Nagyonhosszúcsa");

  // 24 names where 25 are needed. The failed load must keep the previously loaded pool.
  std::vector<std::string> rovid(24, "Név");
  Ir("Data/knev2.dat", SzovegFajl(rovid));
  SerultLegyen([&] { NevKeszletBetolt(*uj); }, "end of file");
  EXPECT_EQ(uj->k.KeresztNevek[2][7], "Ödön207");
}

TEST(HadvezIro, RefusesValuesThatAreNotBytes) {
  // 300 does not fit in a byte, so the writer throws instead of truncating it.
  EXPECT_THROW(HadvezFajl({{1, 300, 1, 1, 1, 1, 0}}, {}), std::invalid_argument);
  const auto b = HadvezFajl({{1, 2, 3, 4, 5, 6, 7}}, {});
  EXPECT_EQ(b, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 29}));
}

}  // namespace
}  // namespace kel::teszt

namespace kel::teszt {
namespace {

// Damaged bytes anywhere in a valid pair of general files are either accepted or reported,
// never allowed past the table bounds.
TEST_F(Hadvezek, RandomDamageIsReportedNeverFatal) {
  // The seed is fixed, so the 400 probes are the same on every run. Each probe overwrites 1 to 3
  // random bytes. Even probes repair the checksum so the field and size checks are reached. A
  // crash or any other exception fails the test.
  const auto jo = HadvezFajl(elso, masodik);
  std::mt19937 gen(12345);
  int elfogadott = 0, elutasitott = 0;
  for (int probe = 0; probe < 400; ++probe) {
    auto b = jo;
    const int db = 1 + static_cast<int>(gen() % 3);
    for (int i = 0; i < db; ++i) b[gen() % b.size()] = static_cast<std::uint8_t>(gen());
    if (probe % 2 == 0 && b.size() >= 8) b = Javit(b);
    Ir("Data/Hadvez1.dat", b);
    auto uj = Olvaso();
    try {
      TabornokBetolt(*uj, 1);
      ++elfogadott;
    } catch (const FajlHiba&) {
      ++elutasitott;
    }
  }
  EXPECT_GT(elutasitott, 0);
  EXPECT_EQ(elfogadott + elutasitott, 400);
}

}  // namespace
}  // namespace kel::teszt
