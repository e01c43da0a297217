// The campaign-wide data files: every writer's output goes through a temporary data root
// and back through its reader; damaged files are rejected with their name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>

#include "game/army/reinforcements.h"
#include "game/battle/formations.h"
#include "game/state/core_data.h"
#include "game/turn/weather.h"

namespace kel {
namespace {
namespace fs = std::filesystem;

// Gives each test a data root named after the test and the process id, cleared before and after
// the test. The same folder serves as both the data and the user root.
class AdatFajlok : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    gyoker_ = fs::temp_directory_path() /
              ("kel_data_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(gyoker_);
    fs::create_directories(gyoker_ / "Data");
  }
  void TearDown() override { fs::remove_all(gyoker_); }

  // A fresh game whose data root holds only what the test wrote.
  std::unique_ptr<Jatek> Uj() const { return Jatek::Uj(FajlFeloldo(gyoker_, gyoker_)); }

  void Tesz(const std::string& nev, const std::vector<std::uint8_t>& adat) const {
    // Resolves the name through FajlFeloldo, so the file lands where the loaders look for it.
    fs::path p = FajlFeloldo(gyoker_, gyoker_).IrasHely(nev);
    // The resolved path may include folders that SetUp did not create.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(adat.data()),
                                              static_cast<std::streamsize>(adat.size()));
  }
  void TeszSorok(const std::string& nev, const std::vector<std::string>& sorok) const { Tesz(nev, SzovegFajl(sorok)); }

  fs::path gyoker_;
};

// The loader must report the named file as damaged; the detail must mention `mit`.
template <class F>
void Serulnie(F&& betolt, const std::string& nev, const std::string& mit = "") {
  // Any exception other than FajlHiba passes through and fails the test on its own.
  try {
    betolt();
    // Reached only if the loader returned normally.
    ADD_FAILURE() << "no error for " << nev;
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Serult) << h.what();
    EXPECT_EQ(h.fajl(), nev);
    // The message must hold the fixed prefix followed directly by the file name.
    EXPECT_NE(std::string(h.what()).find("Corrupt file / Hibás file! " + nev), std::string::npos) << h.what();
    // With the default empty mit, find returns 0, so any detail passes.
    EXPECT_NE(h.reszlet().find(mit), std::string::npos) << h.what();
  }
}

// Takes long long so tests can compute sums and edge values freely. Each value is cast to 32 bits,
// and every value the tests pass fits.
std::vector<std::uint8_t> Egeszek(const std::vector<long long>& v) {
  EgeszIro w;
  for (long long x : v) w.Ir(static_cast<std::int32_t>(x));
  return w.Adat();
}

// ---- Data\core.dat

TEST_F(AdatFajlok, CoreRoundTrip) {
  auto forras = Uj();
  // Fills the whole table with distinct values, so any misplaced value shows in the comparison.
  for (int i = 1; i <= kVeletlenMeret; ++i) forras->k.VeletlenTabla[i] = (i * 7919) % 100003;
  Tesz("Data\\core.dat", CoreFajl(forras->k));
  auto j = Uj();
  CoreBetolt(*j);
  EXPECT_EQ(j->k.VeletlenTabla, forras->k.VeletlenTabla);
}

TEST_F(AdatFajlok, CoreTotalIsReducedEveryTimeItPasses500000) {
  // Values near the 32-bit limit: the total passes 500000 after every value, and a plain
  // 32-bit sum would overflow. The check is the exact sum modulo 2000.
  std::vector<long long> v;
  long long pontos = 0;
  for (int i = 0; i < kVeletlenMeret; ++i) {
    v.push_back(INT32_MAX - i);
    pontos += INT32_MAX - i;
  }
  // The file holds the table values followed by the check.
  v.push_back(pontos % 2000);
  Tesz("Data\\core.dat", Egeszek(v));
  auto j = Uj();
  CoreBetolt(*j);
  EXPECT_EQ(j->k.VeletlenTabla[1], INT32_MAX);
  EXPECT_EQ(j->k.VeletlenTabla[kVeletlenMeret], INT32_MAX - (kVeletlenMeret - 1));

  // 250001 twice passes the limit (500002 -> 2), then again after two more values.
  std::vector<long long> w(kVeletlenMeret, 0);
  // Worked trace: 250001 + 250001 = 500002, reduced to 2. Then 2 + 250001 + 250001 = 500004,
  // reduced to 4. The zeros add nothing, so the check is 4.
  w[0] = w[1] = w[2] = w[3] = 250001;
  w.push_back(4);
  Tesz("Data\\core.dat", Egeszek(w));
  CoreBetolt(*j);
  EXPECT_EQ(j->k.VeletlenTabla[4], 250001);
  // The writer reproduces the exact bytes, so it reduces the total the same way.
  EXPECT_EQ(CoreFajl(j->k), Egeszek(w));
}

TEST_F(AdatFajlok, CoreRejectsDamage) {
  std::vector<long long> v(kVeletlenMeret, 7);
  // Every value is 7, so the check is kVeletlenMeret * 7 % 2000.
  v.push_back(kVeletlenMeret * 7 % 2000);
  auto j = Uj();
  // A marker to show that rejected files leave the table untouched.
  j->k.VeletlenTabla[5] = 123;

  auto rossz = v;
  rossz.back() += 1;
  Tesz("Data\\core.dat", Egeszek(rossz));
  Serulnie([&] { CoreBetolt(*j); }, "Data\\core.dat", "checksum");

  rossz = v;
  rossz[17] = -7;  // the draw's remainder needs non-negative values
  // Replacing 7 with -7 lowers the sum by 14. The new check (kVeletlenMeret - 2) * 7 matches it,
  // so only the negative-value check can fire.
  rossz.back() = (kVeletlenMeret - 2) * 7 % 2000;
  Tesz("Data\\core.dat", Egeszek(rossz));
  Serulnie([&] { CoreBetolt(*j); }, "Data\\core.dat", "random value -7");

  rossz = v;
  rossz.erase(rossz.begin());
  Tesz("Data\\core.dat", Egeszek(rossz));
  // The file must hold the table values plus the check. With one value removed the count is wrong,
  // although every value is whole.
  Serulnie([&] { CoreBetolt(*j); }, "Data\\core.dat", "10000 values");

  rossz = v;
  rossz.push_back(0);
  Tesz("Data\\core.dat", Egeszek(rossz));
  Serulnie([&] { CoreBetolt(*j); }, "Data\\core.dat", "10000 values");

  auto egyBajt = Egeszek(v);
  egyBajt.push_back(0);  // a byte too many is not a whole value, but still damage
  Tesz("Data\\core.dat", egyBajt);
  // 10001 values take 40004 bytes, so one extra byte makes 40005.
  Serulnie([&] { CoreBetolt(*j); }, "Data\\core.dat", "40005 bytes");

  EXPECT_EQ(j->k.VeletlenTabla[5], 123);  // a rejected file leaves the table alone
  fs::remove(gyoker_ / "Data" / "core.dat");
  // A missing file is also an error; the kind of error is checked in
  // MissingDataFilesAreReportedMissing.
  EXPECT_THROW(CoreBetolt(*j), FajlHiba);
}

// ---- Text tables

void SzovegekKitoltese(KampanyAllapot& k) {
  // Each entry is distinct, and some carry accented letters, so the round trip also covers the
  // text encoding.
  for (int i = 1; i <= 5; ++i) k.TerkepNevek[i] = "Térkép " + std::to_string(i);
  k.SancNev[1] = "Sánc";
  k.SancNev[2] = "Erődített sánc";
  for (int i = 1; i <= 4; ++i) k.IdojarasNev[i] = "Ég " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) k.TalajNev[i] = "Talaj " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) k.HomersekletNev[i] = "Hő " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) k.FolyoNev[i] = "Folyó " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) k.DunaNev[i] = "Duna " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) k.TaktikaNev[i] = "Taktika " + std::to_string(i);
  for (int i = 1; i <= 7; ++i) k.Formaciok[i].Nev = "Alakzat " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) k.MeretSzo[i] = "méret" + std::to_string(i);
  // Only order names 11 and 12 are set; TextTablesRoundTrip relies on this.
  k.ParancsNev[11] = "Sáncolás";
  k.ParancsNev[12] = "Erődjavítás";
  for (int i = 1; i <= 6; ++i) k.EgyebNevek[i] = "Egyéb " + std::to_string(i);
  for (int i = 1; i <= 9; ++i) k.KepessegNev[i] = "Képesség " + std::to_string(i);
  for (int i = 1; i <= 9; ++i) k.KepessegLeiras[i] = "Hosszabb leírás, ékezetekkel: őű " + std::to_string(i);
  for (int t = 1; t <= k.EzredTipusSzam; ++t) k.EzredTipusok[t].Nev = "Típus " + std::to_string(t);
  for (int n = 1; n <= k.NemzetisegSzam; ++n) k.NemzetisegNev[n] = "Nemzet " + std::to_string(n);
}

void SzovegekEgyeznek(const KampanyAllapot& a, const KampanyAllapot& b) {
  EXPECT_EQ(a.TerkepNevek, b.TerkepNevek);
  EXPECT_EQ(a.SancNev, b.SancNev);
  EXPECT_EQ(a.IdojarasNev, b.IdojarasNev);
  EXPECT_EQ(a.TalajNev, b.TalajNev);
  EXPECT_EQ(a.HomersekletNev, b.HomersekletNev);
  EXPECT_EQ(a.FolyoNev, b.FolyoNev);
  EXPECT_EQ(a.DunaNev, b.DunaNev);
  EXPECT_EQ(a.TaktikaNev, b.TaktikaNev);
  EXPECT_EQ(a.MeretSzo, b.MeretSzo);
  EXPECT_EQ(a.ParancsNev, b.ParancsNev);
  EXPECT_EQ(a.EgyebNevek, b.EgyebNevek);
  EXPECT_EQ(a.KepessegNev, b.KepessegNev);
  EXPECT_EQ(a.KepessegLeiras, b.KepessegLeiras);
  EXPECT_EQ(a.NemzetisegNev, b.NemzetisegNev);
  // Only the names are compared for formations and regiment types, because their other fields are
  // not part of these files.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(a.Formaciok[i].Nev, b.Formaciok[i].Nev) << i;
  for (int t = 1; t <= kMaxEzredTipus; ++t) EXPECT_EQ(a.EzredTipusok[t].Nev, b.EzredTipusok[t].Nev) << t;
}

TEST_F(AdatFajlok, TextTablesRoundTrip) {
  auto forras = Uj();
  SzovegekKitoltese(forras->k);
  Tesz(AlapszovegNev(forras->k), AlapszovegFajl(forras->k));
  Tesz(PalyaszovegNev(forras->k), PalyaszovegFajl(forras->k));
  auto j = Uj();
  // The source has no name 3, so matching it proves that loading clears a stale entry.
  j->k.ParancsNev[3] = "régi";  // every order name but 11 and 12 is cleared
  SzovegekBetolt(*j);
  SzovegekEgyeznek(j->k, forras->k);
  EXPECT_EQ(AlapszovegNev(j->k), "Data\\alapszoveg2.dat");
  EXPECT_EQ(PalyaszovegNev(j->k), "Data\\palyaszoveg21.dat");
}

TEST_F(AdatFajlok, TextTablesFollowTheFixedLayout) {
  std::vector<std::string> alap, palya;
  // Every line has its own prefix and 26 letters after it, so both the line taken and the cut
  // length can be seen.
  for (int i = 0; i < 109; ++i) alap.push_back("L" + std::to_string(i) + "-abcdefghijklmnopqrstuvwxyz");
  for (int i = 0; i < 33; ++i) palya.push_back("P" + std::to_string(i) + "-abcdefghijklmnopqrstuvwxyz");
  TeszSorok("Data\\alapszoveg2.dat", alap);
  TeszSorok("Data\\palyaszoveg21.dat", palya);
  auto j = Uj();
  SzovegekBetolt(*j);
  const auto& k = j->k;
  // Table-driven: the value, the line it comes from, its string length.
  struct Eset {
    const std::string* ertek;
    std::string sor;
    std::size_t hossz;
  };
  const Eset esetek[] = {
      {&k.TerkepNevek[1], alap[3], 15},       {&k.TerkepNevek[5], alap[7], 15},
      {&k.SancNev[1], alap[11], 20},          {&k.SancNev[2], alap[12], 20},
      {&k.IdojarasNev[1], alap[16], 120},     {&k.IdojarasNev[4], alap[19], 120},
      {&k.TalajNev[1], alap[23], 120},        {&k.HomersekletNev[1], alap[30], 120},
      {&k.HomersekletNev[3], alap[32], 120},  {&k.FolyoNev[1], alap[36], 120},
      {&k.DunaNev[1], alap[43], 120},         {&k.DunaNev[4], alap[46], 120},
      {&k.TaktikaNev[1], alap[50], 120},      {&k.Formaciok[1].Nev, alap[56], 15},
      {&k.Formaciok[7].Nev, alap[62], 15},    {&k.MeretSzo[1], alap[66], 120},
      {&k.ParancsNev[11], alap[72], 120},     {&k.ParancsNev[12], alap[74], 120},
      {&k.EgyebNevek[1], alap[79], 20},       {&k.EgyebNevek[6], alap[84], 20},
      {&k.KepessegNev[1], alap[88], 120},     {&k.KepessegNev[9], alap[96], 120},
      {&k.KepessegLeiras[1], alap[100], 120}, {&k.KepessegLeiras[9], alap[108], 120},
      {&k.EzredTipusok[1].Nev, palya[4], 20}, {&k.EzredTipusok[15].Nev, palya[18], 20},
      {&k.NemzetisegNev[1], palya[22], 12},   {&k.NemzetisegNev[11], palya[32], 12},
  };
  for (const auto& e : esetek) EXPECT_EQ(*e.ertek, e.sor.substr(0, e.hossz));
  // Index 0 and order name 13 lie outside the layout and stay empty.
  EXPECT_EQ(k.SancNev[0], "");
  EXPECT_EQ(k.KepessegNev[0], "");
  EXPECT_EQ(k.ParancsNev[13], "");
}

TEST_F(AdatFajlok, ShortTextTablesAreRejectedBeforeAnyTableChanges) {
  auto forras = Uj();
  SzovegekKitoltese(forras->k);
  auto alap = SzovegSorok(AlapszovegFajl(forras->k));
  auto palya = SzovegSorok(PalyaszovegFajl(forras->k));
  ASSERT_EQ(alap.size(), 109u);
  ASSERT_EQ(palya.size(), 33u);
  auto j = Uj();
  j->k.TerkepNevek[1] = "marad";

  // The first file is one line short, while the second is complete.
  TeszSorok("Data\\alapszoveg2.dat", std::vector<std::string>(alap.begin(), alap.end() - 1));
  TeszSorok("Data\\palyaszoveg21.dat", palya);
  Serulnie([&] { SzovegekBetolt(*j); }, "Data\\alapszoveg2.dat", "108 lines");

  TeszSorok("Data\\alapszoveg2.dat", alap);
  TeszSorok("Data\\palyaszoveg21.dat", std::vector<std::string>(palya.begin(), palya.end() - 1));
  Serulnie([&] { SzovegekBetolt(*j); }, "Data\\palyaszoveg21.dat", "32 lines");
  // Neither failure changed TerkepNevek, not even when only the second file was short, so both
  // line counts are checked before any table is written.
  EXPECT_EQ(j->k.TerkepNevek[1], "marad");
}

// ---- data\hetikron.txt

TEST_F(AdatFajlok, ChronicleKeysAreTheFirstEightCharacters) {
  // The key is the first eight characters read as a number. The rest of the line is the text, a
  // leading space included; a line of just the key gives empty text.
  TeszSorok("data\\hetikron.txt", {"18480901Jelačić átkel a Dráván", "18481204", "18490302 Tavasz"});
  auto j = Uj();
  KronikaBetolt(*j);
  ASSERT_EQ(j->k.Kronika.size(), 3u);
  EXPECT_EQ(j->k.Kronika[0].Kulcs, 18480901);
  EXPECT_EQ(j->k.Kronika[0].Szoveg, "Jelačić átkel a Dráván");
  EXPECT_EQ(j->k.Kronika[1].Kulcs, 18481204);
  EXPECT_EQ(j->k.Kronika[1].Szoveg, "");
  EXPECT_EQ(j->k.Kronika[2].Szoveg, " Tavasz");
}

TEST_F(AdatFajlok, ChronicleMalformedKeyIsADamagedFile) {
  // Bad keys: seven digits, a letter inside the digits, a minus sign, an empty line, a leading
  // space and dots.
  const std::vector<std::string> rosszak = {"1848090", "1848O901 letter O", "-1848090x", "", " 18480901", "1848.09.01"};
  for (const auto& rossz : rosszak) {
    TeszSorok("data\\hetikron.txt", {"18480901 jó", rossz});
    auto j = Uj();
    Serulnie([&] { KronikaBetolt(*j); }, "data\\hetikron.txt", "line 2");
    // The valid first line is not kept either.
    EXPECT_TRUE(j->k.Kronika.empty()) << rossz;
  }
}

TEST_F(AdatFajlok, ChronicleRoundTripAndExtraLinesIgnored) {
  std::vector<KronikaBejegyzes> be;
  // Five entries more than the list holds; only the first kMaxKronika are kept.
  for (int i = 0; i < kMaxKronika + 5; ++i) be.push_back({18480901 + i, "hét " + std::to_string(i)});
  be[0].Kulcs = 901;  // written with leading zeros
  Tesz("data\\hetikron.txt", KronikaFajl(be));
  auto j = Uj();
  KronikaBetolt(*j);
  ASSERT_EQ(j->k.Kronika.size(), static_cast<std::size_t>(kMaxKronika));
  for (int i = 0; i < kMaxKronika; ++i) {
    EXPECT_EQ(j->k.Kronika[static_cast<std::size_t>(i)].Kulcs, be[static_cast<std::size_t>(i)].Kulcs);
    EXPECT_EQ(j->k.Kronika[static_cast<std::size_t>(i)].Szoveg, be[static_cast<std::size_t>(i)].Szoveg);
  }
  // A nine-digit key does not fit the eight-character field, so the writer throws.
  EXPECT_THROW(KronikaFajl({{123456789, "kilenc jegy"}}), std::invalid_argument);
}

// ---- Data\tutorial2.txt

std::vector<std::string> Szovegek(const std::deque<Hir>& hirek) {
  std::vector<std::string> v;
  for (const auto& h : hirek) v.push_back(h.Szoveg);
  return v;
}

TEST_F(AdatFajlok, TutorialGroupsEndAtXxxAndTheLastGroupAtTheEnd) {
  Tesz("Data\\tutorial2.txt", TutorialFajl({"Üdvözöljük!", "Első", "xxx", "Második", "xxx", "Harmadik", "Negyedik"}));
  auto j = Uj();
  j->k.Felderites = 1;  // not private: both sides get the lines anyway
  TutorialBetolt(*j);
  // Loading sets the next group back to the start.
  EXPECT_EQ(j->k.TutorialKovetkezo, 0u);

  ShowNextTutorialGroup(*j);
  EXPECT_EQ(Szovegek(j->k.Oldal[1].Hirek), (std::vector<std::string>{"Üdvözöljük!", "Első"}));
  // Both sides receive the same lines.
  EXPECT_EQ(Szovegek(j->k.Oldal[2].Hirek), Szovegek(j->k.Oldal[1].Hirek));
  const Hir& h = j->k.Oldal[1].Hirek.front();
  EXPECT_EQ(h.Oldal, 1);
  EXPECT_EQ(h.Extra, 0);
  EXPECT_EQ(h.Szin, 0xFFF7F7);

  ShowNextTutorialGroup(*j);
  EXPECT_EQ(Szovegek(j->k.Oldal[1].Hirek).back(), "Második");
  // The second group adds only its one line.
  EXPECT_EQ(j->k.Oldal[1].Hirek.size(), 3u);

  ShowNextTutorialGroup(*j);  // no closing "xxx": stops at the end of the lines
  EXPECT_EQ(Szovegek(j->k.Oldal[1].Hirek),
            (std::vector<std::string>{"Üdvözöljük!", "Első", "Második", "Harmadik", "Negyedik"}));
  ShowNextTutorialGroup(*j);  // and adds nothing afterwards
  EXPECT_EQ(j->k.Oldal[1].Hirek.size(), 5u);
  // HirSzamlalo counts all five messages shown so far.
  EXPECT_EQ(j->k.Oldal[1].HirSzamlalo, 5);
}

TEST_F(AdatFajlok, TutorialWithoutAMessageOrWithBytesOfNoCharacterIsDamaged) {
  // An empty file, a file of blank lines only, and a line holding a byte that is no character.
  for (const std::string& tartalom : {std::string(), std::string("\r\n  \r\n"), std::string("J\xF3 \x90 sor\r\nxxx")}) {
    Tesz("Data\\tutorial2.txt", std::vector<std::uint8_t>(tartalom.begin(), tartalom.end()));
    auto j = Uj();
    // The first two have no text at all; the third is reported on its line.
    Serulnie([&] { TutorialBetolt(*j); }, "Data\\tutorial2.txt", tartalom.empty() || tartalom[0] == '\r' ? "no text" : "line 1");
    EXPECT_TRUE(j->k.TutorialSorok.empty());
  }
}

TEST_F(AdatFajlok, TutorialKeepsAtMost1000Lines) {
  std::vector<std::string> sorok(kMaxTutorial + 20, "sor");
  Tesz("Data\\tutorial2.txt", TutorialFajl(sorok));
  auto j = Uj();
  // A nonzero position before loading shows that loading resets it.
  j->k.TutorialKovetkezo = 7;
  TutorialBetolt(*j);
  EXPECT_EQ(j->k.TutorialSorok.size(), static_cast<std::size_t>(kMaxTutorial));
  EXPECT_EQ(j->k.TutorialKovetkezo, 0u);
}

// ---- Data\Erosites<n>.dat

// A reinforcement file of one record with the given header and regiment pairs; the check
// value is computed as the file format prescribes so that only the range checks can fail.
std::vector<std::uint8_t> EgyErosites(const std::vector<long long>& fej, const std::vector<std::pair<long long, long long>>& ezredek) {
  // Layout: record count, header values, regiment type and percentage pairs, then the check.
  // Header values are summed without reduction, and the total is reduced modulo 2000 after each
  // pair.
  std::vector<long long> v{1};
  long long ell = 1;
  for (long long x : fej) {
    v.push_back(x);
    ell += x;
  }
  for (auto [t, p] : ezredek) {
    v.push_back(t);
    v.push_back(p);
    ell = (ell + t + p) % 2000;
  }
  v.push_back(ell);
  return Egeszek(v);
}

// Positions 0..10 map to Ev, Honap, Het, Oldal, Korlatozott, Sablon.X, Sablon.Y, Sablon.FoCsoport,
// Sablon.Tabornok and Sablon.Formacio, followed by the regiment count (2 here).
const std::vector<long long> kFej = {1848, 10, 1, 1, 0, 5, 6, 1, 3, 2, 2};

TEST_F(AdatFajlok, ReinforcementCheckValueIsComputedAsTheFormatSays) {
  // count 1; 1 + 1879 (header) = 1880; + 4 + 80 = 1964; + 21 + 100 = 2085 -> 85.
  auto adat = EgyErosites(kFej, {{4, 80}, {21, 100}});
  EXPECT_EQ(adat, Egeszek({1, 1848, 10, 1, 1, 0, 5, 6, 1, 3, 2, 2, 4, 80, 21, 100, 85}));
  Tesz("Data\\Erosites1.dat", adat);
  auto j = Uj();
  ErositesFajlBetolt(*j, 1);
  ASSERT_EQ(j->k.ErositesSzam, 1);
  const Erosites& e = j->k.Erositesek[1];
  EXPECT_EQ(e.Ev, 1848);
  EXPECT_EQ(e.Honap, 10);
  EXPECT_EQ(e.Het, 1);
  EXPECT_EQ(e.Oldal, 1);
  EXPECT_EQ(e.Korlatozott, 0);
  EXPECT_EQ(e.Sablon.X, 5);
  EXPECT_EQ(e.Sablon.Y, 6);
  EXPECT_EQ(e.Sablon.FoCsoport, 1);
  EXPECT_EQ(e.Sablon.Tabornok, 3);
  EXPECT_EQ(e.Sablon.Formacio, 2);
  EXPECT_EQ(e.Sablon.EzredSzam, 2);
  EXPECT_EQ(e.Sablon.EzredLista[1], 4);
  EXPECT_EQ(e.Sablon.EzredLista[2], 21);  // type 1 arriving as veterans
  EXPECT_EQ(e.Szazalek[1], 80);
  EXPECT_EQ(e.Szazalek[2], 100);
  EXPECT_EQ(e.Megerkezett, 0);
  // The writer rebuilds the exact bytes that were read.
  EXPECT_EQ(ErositesFajl(j->k), adat);
}

TEST_F(AdatFajlok, ReinforcementRoundTrip) {
  auto forras = Uj();
  auto& k = forras->k;
  k.ErositesSzam = 3;
  for (int i = 1; i <= 3; ++i) {
    Erosites& e = k.Erositesek[i];
    e.Ev = 1848 + i / 2;
    e.Honap = 3 * i;
    e.Het = i;
    e.Oldal = 1 + i % 2;
    e.Korlatozott = i == 2;
    e.Sablon.X = 10 * i;
    e.Sablon.Y = 35 - i;
    e.Sablon.FoCsoport = i == 2 ? 3 : 9;
    e.Sablon.Tabornok = i == 3 ? 0 : 40 + i;
    e.Sablon.Formacio = i + 1;
    // Record 1 fills 50 regiments, the most a record holds, since 51 is rejected below.
    e.Sablon.EzredSzam = i == 1 ? 50 : i;
    for (int r = 1; r <= e.Sablon.EzredSzam; ++r) {
      // Types alternate between 1..15 and 21..35, covering plain and veteran types.
      e.Sablon.EzredLista[r] = r % 2 ? 1 + r % 15 : 21 + r % 15;
      e.Szazalek[r] = 1 + (r * 37) % 100;
    }
  }
  Tesz("Data\\Erosites2.dat", ErositesFajl(k));
  auto j = Uj();
  ErositesFajlBetolt(*j, 2);
  ASSERT_EQ(j->k.ErositesSzam, 3);
  // Compares every slot up to kMaxErosites, so the unused records must match too.
  for (int i = 1; i <= kMaxErosites; ++i) EXPECT_EQ(j->k.Erositesek[i], k.Erositesek[i]) << i;
}

TEST_F(AdatFajlok, ReinforcementMissingFileMeansNone) {
  auto j = Uj();
  j->k.ErositesSzam = 2;
  j->k.Erositesek[2].Oldal = 1;
  ErositesFajlBetolt(*j, 1);
  EXPECT_EQ(j->k.ErositesSzam, 0);
  // A missing file also clears the old records, not just the count.
  EXPECT_EQ(j->k.Erositesek[2], Erosites{});
}

TEST_F(AdatFajlok, ReinforcementOutOfRangeValuesAreRejected) {
  struct Eset {
    int hely;  // header position 0..10, or -1 for the regiment pair
    long long ertek;
    long long tipus, szazalek;
    const char* mit;
  };
  // What indexes a table, or would overflow when the date is moved by weeks.
  const Eset esetek[] = {
      {0, INT32_MAX, 4, 80, "year 2147483647"}, {1, INT32_MIN, 4, 80, "month -2147483648"},
      {2, INT32_MAX, 4, 80, "week 2147483647"}, {3, 3, 4, 80, "side 3"},
      {3, 0, 4, 80, "side 0"},                 {5, 63, 4, 80, "column 63"},
      {5, -1, 4, 80, "column -1"},             {6, 36, 4, 80, "row 36"},
      {7, 12, 4, 80, "class 12"},              {7, 0, 4, 80, "class 0"},
      {8, 251, 4, 80, "general 251"},          {8, -1, 4, 80, "general -1"},
      {9, 8, 4, 80, "formation 8"},            {9, 0, 4, 80, "formation 0"},
      {-1, 0, 0, 80, "regiment type 0"},       {-1, 0, 16, 80, "regiment type 16"},
      {-1, 0, 20, 80, "regiment type 20"},     {-1, 0, 36, 80, "regiment type 36"},
      {-1, 0, 4, -1, "percentage -1"},         {-1, 0, 4, 100001, "percentage 100001"},
  };
  for (const auto& e : esetek) {
    auto fej = kFej;
    // One regiment pair, so the count matches the pair written.
    fej[10] = 1;
    if (e.hely >= 0) fej[static_cast<std::size_t>(e.hely)] = e.ertek;
    Tesz("Data\\Erosites1.dat", EgyErosites(fej, {{e.tipus, e.szazalek}}));
    auto j = Uj();
    // Each case sits one step past a limit, such as column 63 and -1 or general 251 and -1.
    Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", e.mit);
    // A rejected record is not counted.
    EXPECT_EQ(j->k.ErositesSzam, 0) << e.mit;
  }
  // More regiments than a record holds.
  auto fej = kFej;
  fej[10] = 51;
  Tesz("Data\\Erosites1.dat", EgyErosites(fej, std::vector<std::pair<long long, long long>>(51, {4, 80})));
  auto j = Uj();
  Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", "regiment count 51");
  // More records than the table.
  Tesz("Data\\Erosites1.dat", Egeszek({51, 51}));
  Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", "reinforcement count 51");
  Tesz("Data\\Erosites1.dat", Egeszek({-1, -1}));
  Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", "reinforcement count -1");
}

TEST_F(AdatFajlok, ReinforcementValuesTheRulesOnlyCompareAreTakenAndListed) {
  struct Eset {
    int hely;  // header position 0..10, or -1 for the regiment pair
    long long ertek;
    long long szazalek;
    const char* figyelmeztetes;  // nullptr: nothing looks odd
  };
  // These values break no range check: the loader takes them and lists them as warnings, and a
  // negative year draws no warning at all.
  const Eset esetek[] = {
      {1, 13, 80, "reinforcement 1: date 1848-13-1 is no week of the calendar"},
      {2, 0, 80, "reinforcement 1: date 1848-10-0 is no week of the calendar"},
      {0, -5, 80, nullptr},
      {4, 2, 80, "reinforcement 1: limited-intervention flag 2, read as 0 (only 1 is set)"},
      {-1, 0, 0, "reinforcement 1: regiment 1 at 0 percent strength"},
      {-1, 0, 150, "reinforcement 1: regiment 1 at 150 percent strength"},
  };
  for (const auto& e : esetek) {
    auto fej = kFej;
    fej[10] = 1;
    if (e.hely >= 0) fej[static_cast<std::size_t>(e.hely)] = e.ertek;
    const auto adat = EgyErosites(fej, {{4, e.szazalek}});
    Tesz("Data\\Erosites1.dat", adat);
    auto j = Uj();
    ASSERT_NO_THROW(ErositesFajlBetolt(*j, 1)) << e.hely;
    ASSERT_EQ(j->k.ErositesSzam, 1);
    // Even the odd values are written back unchanged.
    EXPECT_EQ(ErositesFajl(j->k), adat);
    const auto sorok = ErositesFigyelmeztetesek(j->k);
    EXPECT_EQ(sorok, e.figyelmeztetes ? std::vector<std::string>{e.figyelmeztetes} : std::vector<std::string>{});
  }
}

TEST_F(AdatFajlok, ReinforcementDamagedFileKeepsTheOldTable) {
  auto adat = EgyErosites(kFej, {{4, 80}, {21, 100}});
  auto j = Uj();
  j->k.ErositesSzam = 1;
  j->k.Erositesek[1].Ev = 1849;

  auto rossz = adat;
  // In little-endian order this byte is the lowest byte of the last value, the check, so flipping
  // bit 0 moves the check by one.
  rossz[rossz.size() - 4] ^= 1;  // check value
  Tesz("Data\\Erosites1.dat", rossz);
  Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", "checksum");

  rossz = adat;
  // Removes the check and the last percentage.
  rossz.resize(adat.size() - 8);  // cut inside the regiment list
  Tesz("Data\\Erosites1.dat", rossz);
  Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", "end of file");

  // One or three extra bytes leave a partial number; four make a whole number after the check.
  for (auto [tobb, mit] : {std::pair{1, "not a whole number"}, std::pair{3, "not a whole number"},
                            std::pair{4, "after the checksum"}}) {
    rossz = adat;
    rossz.resize(adat.size() + static_cast<std::size_t>(tobb), 0);
    Tesz("Data\\Erosites1.dat", rossz);
    Serulnie([&] { ErositesFajlBetolt(*j, 1); }, "Data\\Erosites1.dat", mit);
  }

  // After all five failures the old table is unchanged.
  EXPECT_EQ(j->k.ErositesSzam, 1);
  EXPECT_EQ(j->k.Erositesek[1].Ev, 1849);
}

// ---- Data\Idojaras<n>.dat

void IdojarasKitoltese(KampanyAllapot& k) {
  for (int h = 1; h <= 12; ++h) {
    auto& m = k.IdojarasTabla[h];
    const bool tel = h <= 2 || h == 12;
    // Sky chances add up to 100: (40 - h) + 30 + (30 + h) + 0 in most months and (40 - h) + 30 +
    // 10 + (20 + h) in winter. Temperature adds up to 60 + 30 + 10 or h + 50 + (50 - h).
    m.EgTabla[1] = 40 - h;
    m.EgTabla[2] = 30;
    m.EgTabla[3] = tel ? 10 : 30 + h;
    m.EgTabla[4] = tel ? 20 + h : 0;
    m.HoTabla[1] = tel ? 60 : h;
    m.HoTabla[2] = tel ? 30 : 50;
    m.HoTabla[3] = tel ? 10 : 50 - h;
    // Months 3–5 are flood months.
    m.AradasHonap = h >= 3 && h <= 5;
  }
}

void Eg(IdojarasHonap& m, std::array<int, 4> v) {
  // Copies the array's indices 0..3 into table slots 1..4.
  for (int i = 1; i <= 4; ++i) m.EgTabla[i] = v[static_cast<std::size_t>(i - 1)];
}

TEST_F(AdatFajlok, WeatherRoundTrip) {
  auto forras = Uj();
  IdojarasKitoltese(forras->k);
  auto adat = IdojarasFajl(forras->k);
  // Twelve months of eight one-byte values (four sky chances, three temperature chances, one flood
  // flag), then one check byte.
  ASSERT_EQ(adat.size(), 97u);
  int osszeg = 0;
  for (std::size_t i = 0; i < 96; ++i) osszeg += adat[i];
  EXPECT_EQ(adat[96], osszeg % 200);
  // The value is 40 - 2, as IdojarasKitoltese sets it.
  EXPECT_EQ(adat[8], 38);  // month 2 starts at byte 8 with its first sky chance
  Tesz("Data\\Idojaras1.dat", adat);
  auto j = Uj();
  IdojarasBetolt(*j, 1);
  EXPECT_EQ(j->k.IdojarasTabla, forras->k.IdojarasTabla);
}

TEST_F(AdatFajlok, WeatherRejectsDamage) {
  auto forras = Uj();
  IdojarasKitoltese(forras->k);
  auto j = Uj();
  const auto eredeti = j->k.IdojarasTabla;
  auto tabla = [&](auto valtoztat) {
    // Each case changes its own copy of the source state, so the cases do not affect one another.
    auto k = std::make_unique<KampanyAllapot>(forras->k);
    valtoztat(*k);
    return IdojarasFajl(*k);
  };
  struct Eset {
    std::vector<std::uint8_t> adat;
    const char* mit;
  };
  auto adat = IdojarasFajl(forras->k);
  auto rosszOsszeg = adat;
  // A check off by one, still within 0..199.
  rosszOsszeg[96] = static_cast<std::uint8_t>((rosszOsszeg[96] + 1) % 200);
  const Eset esetek[] = {
      {rosszOsszeg, "checksum"},
      {std::vector<std::uint8_t>(adat.begin(), adat.end() - 1), "end of file"},
      {[&] { auto v = adat; v.push_back(0); return v; }(), "after the checksum"},
      {tabla([](KampanyAllapot& k) { Eg(k.IdojarasTabla[1], {0, 1, 0, 99}); }),
       "month 1: no sky the chances give fits a mild week"},
      // Every roll gives rain, which a frosty week (60 in 100 in February) forbids.
      {tabla([](KampanyAllapot& k) { Eg(k.IdojarasTabla[2], {0, 0, 150, 0}); }),
       "month 2: no sky the chances give fits a frosty week"},
  };
  for (const auto& e : esetek) {
    Tesz("Data\\Idojaras1.dat", e.adat);
    Serulnie([&] { IdojarasBetolt(*j, 1); }, "Data\\Idojaras1.dat", e.mit);
  }
  // Every rejected load leaves the weather table as it was.
  EXPECT_EQ(j->k.IdojarasTabla, eredeti);
  // Two chances out of 100 for a mild sky are enough for the redraw to end.
  Tesz("Data\\Idojaras1.dat", tabla([](KampanyAllapot& k) { Eg(k.IdojarasTabla[1], {0, 2, 0, 98}); }));
  IdojarasBetolt(*j, 1);
  // The accepted value is stored as written.
  EXPECT_EQ(j->k.IdojarasTabla[1].EgTabla[4], 98);
}

TEST_F(AdatFajlok, WeatherTakesChancesThatDoNotAddUpToAHundredAndListsThem) {
  struct Eset {
    std::function<void(KampanyAllapot&)> valtoztat;
    std::vector<std::string> figyelmeztetes;
  };
  const Eset esetek[] = {
      {[](KampanyAllapot& k) { k.IdojarasTabla[4].EgTabla[2] += 1; }, {"month 4: sky chances add up to 101, not 100"}},
      {[](KampanyAllapot& k) { k.IdojarasTabla[7].HoTabla[1] -= 1; },
       {"month 7: temperature chances add up to 99, not 100"}},
      {[](KampanyAllapot& k) { k.IdojarasTabla[9].AradasHonap = 2; },
       {"month 9: flood flag 2, read as no flood month (only 1 is one)"}},
      // Every roll gives sky 1, which fits any week.
      {[](KampanyAllapot& k) { Eg(k.IdojarasTabla[6], {250, 100, 6, 0}); }, {"month 6: sky chances add up to 356, not 100"}},
      // Snow only, in a month that is always frosty: every redraw ends at once.
      {[](KampanyAllapot& k) {
         Eg(k.IdojarasTabla[1], {0, 0, 0, 100});
         k.IdojarasTabla[1].HoTabla[1] = 101;
       },
       {"month 1: temperature chances add up to 141, not 100"}},
  };
  for (const Eset& e : esetek) {
    auto forras = Uj();
    IdojarasKitoltese(forras->k);
    // The base data itself draws no warnings, so each case's single warning comes from its own
    // change.
    EXPECT_TRUE(IdojarasFigyelmeztetesek(forras->k).empty());
    e.valtoztat(forras->k);
    Tesz("Data\\Idojaras1.dat", IdojarasFajl(forras->k));
    auto j = Uj();
    ASSERT_NO_THROW(IdojarasBetolt(*j, 1)) << e.figyelmeztetes.front();
    // Values that draw warnings are still stored as written.
    EXPECT_EQ(j->k.IdojarasTabla, forras->k.IdojarasTabla);
    EXPECT_EQ(IdojarasFigyelmeztetesek(j->k), e.figyelmeztetes);
  }
}

// ---- Data\Formacio<n>.dat and data\ai_bonusz.dat

TEST_F(AdatFajlok, FormationsRoundTripAndKeepTheirNames) {
  auto forras = Uj();
  for (int f = 1; f <= 7; ++f) {
    forras->k.Formaciok[f] = {"", 5 * f, 100 - f, 90 + f, f == 7 ? 1000 : 80};
  }
  auto adat = FormacioFajl(forras->k);
  // Seven formations of four values each, plus the check, make 29 values of four bytes.
  ASSERT_EQ(adat.size(), 116u);
  Tesz("Data\\Formacio1.dat", adat);
  auto j = Uj();
  // Names are not in this file, so the loader must keep the name set before.
  j->k.Formaciok[3].Nev = "Védekező";
  FormacioBetolt(*j, 1);
  for (int f = 1; f <= 7; ++f) {
    EXPECT_EQ(j->k.Formaciok[f].MenetKeszenlet, 5 * f);
    EXPECT_EQ(j->k.Formaciok[f].MenetSzazalek, 100 - f);
    EXPECT_EQ(j->k.Formaciok[f].HarcSzazalek, 90 + f);
  }
  EXPECT_EQ(j->k.Formaciok[7].VedoSzazalek, 1000);
  EXPECT_EQ(j->k.Formaciok[3].Nev, "Védekező");
  // The check is the plain sum modulo 2000: 140 + 672 + 658 + 1480 = 2950 -> 950.
  EgeszOlvaso r(adat, "x");
  // Skips the 28 formation values and reads the check.
  for (int i = 0; i < 28; ++i) r.Olvas();
  EXPECT_EQ(r.Olvas(), 950);
}

TEST_F(AdatFajlok, FormationsRejectDamage) {
  auto fajl = [](int hely, long long ertek, long long hibaOsszeg) {
    // 28 values of 100 with one changed. The check is the sum modulo 2000, plus hibaOsszeg to
    // spoil it on purpose.
    std::vector<long long> v(28, 100);
    v[static_cast<std::size_t>(hely)] = ertek;
    long long s = 0;
    for (long long x : v) s += x;
    v.push_back(s % 2000 + hibaOsszeg);
    return Egeszek(v);
  };
  auto j = Uj();
  Tesz("Data\\Formacio1.dat", fajl(0, 100, 1));
  Serulnie([&] { FormacioBetolt(*j, 1); }, "Data\\Formacio1.dat", "checksum");
  Tesz("Data\\Formacio1.dat", fajl(13, 1001, 0));
  Serulnie([&] { FormacioBetolt(*j, 1); }, "Data\\Formacio1.dat", "formation percentage 1001");
  Tesz("Data\\Formacio1.dat", fajl(27, -1, 0));
  Serulnie([&] { FormacioBetolt(*j, 1); }, "Data\\Formacio1.dat", "formation percentage -1");
  auto rovid = fajl(0, 100, 0);
  // 112 bytes hold the 28 values without the check.
  rovid.resize(112);
  Tesz("Data\\Formacio1.dat", rovid);
  Serulnie([&] { FormacioBetolt(*j, 1); }, "Data\\Formacio1.dat", "end of file");
  auto hosszu = fajl(0, 100, 0);
  hosszu.push_back(0);
  Tesz("Data\\Formacio1.dat", hosszu);
  Serulnie([&] { FormacioBetolt(*j, 1); }, "Data\\Formacio1.dat", "after the checksum");
  // Formation 1 is still at its defaults after all five failures.
  EXPECT_EQ(j->k.Formaciok[1], Formacio{});
}

TEST_F(AdatFajlok, AiBonusReadsLinesThreeAndFive) {
  struct Eset {
    std::vector<std::string> sorok;
    int elso, harmadik;
  };
  const Eset esetek[] = {
      {{"a", "b", "12", "d", "-7"}, 12, -7},
      {{"a", "b", "", "d", " 5 ", "további"}, 0, 5},
      {{"", "", "+3", "", ""}, 3, 0},
      {{"x", "y", "   ", "z", "0"}, 0, 0},
  };
  for (const auto& e : esetek) {
    TeszSorok("data\\ai_bonusz.dat", e.sorok);
    auto j = Uj();
    j->k.AiBonusz[2] = 99;
    AiBonuszBetolt(*j);
    EXPECT_EQ(j->k.AiBonusz[1], e.elso);
    // AiBonusz[2] is always reset to 0.
    EXPECT_EQ(j->k.AiBonusz[2], 0);
    EXPECT_EQ(j->k.AiBonusz[3], e.harmadik);
  }
  auto forras = Uj();
  forras->k.AiBonusz[1] = 15;
  forras->k.AiBonusz[3] = -20;
  Tesz("data\\ai_bonusz.dat", AiBonuszFajl(forras->k));
  auto j = Uj();
  AiBonuszBetolt(*j);
  EXPECT_EQ(j->k.AiBonusz, forras->k.AiBonusz);
}

TEST_F(AdatFajlok, AiBonusRejectsWhatIsNotANumber) {
  // Cases: a word, trailing letters, a value out of range, a missing fifth line, a number beyond
  // int range and a sign separated from its digits.
  const std::vector<std::vector<std::string>> rosszak = {
      {"a", "b", "tíz", "d", "1"}, {"a", "b", "1", "d", "12x"},     {"a", "b", "1", "d", "5000"},
      {"a", "b", "1", "d"},        {"a", "b", "99999999999", "d", "1"}, {"a", "b", "- 1", "d", "1"},
  };
  for (const auto& r : rosszak) {
    TeszSorok("data\\ai_bonusz.dat", r);
    auto j = Uj();
    Serulnie([&] { AiBonuszBetolt(*j); }, "data\\ai_bonusz.dat");
    // A rejected file leaves the bonus at 0.
    EXPECT_EQ(j->k.AiBonusz[1], 0);
  }
}

TEST_F(AdatFajlok, MissingDataFilesAreReportedMissing) {
  struct Eset {
    const char* nev;
    void (*betolt)(Jatek&);
  };
  const Eset esetek[] = {
      {"Data\\core.dat", CoreBetolt},
      {"Data\\alapszoveg2.dat", SzovegekBetolt},
      {"data\\hetikron.txt", KronikaBetolt},
      {"Data\\tutorial2.txt", TutorialBetolt},
      {"Data\\Idojaras1.dat", [](Jatek& j) { IdojarasBetolt(j, 1); }},
      {"Data\\Formacio1.dat", [](Jatek& j) { FormacioBetolt(j, 1); }},
      {"data\\ai_bonusz.dat", AiBonuszBetolt},
  };
  for (const auto& e : esetek) {
    auto j = Uj();
    try {
      e.betolt(*j);
      ADD_FAILURE() << e.nev;
    } catch (const FajlHiba& h) {
      // A missing file is reported as its own kind, naming the file as the loader asked for it.
      EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Hianyzik);
      EXPECT_EQ(h.fajl(), e.nev);
    }
  }
}

TEST(SzamSzovegbol, ParsesDecimalIntegersOnly) {
  // The arguments are the text and the lowest and highest values allowed. Surrounding whitespace
  // and one sign are accepted; hex notation, a second sign, inner spaces and out-of-range values
  // are rejected.
  EXPECT_EQ(SzamSzovegbol("42", 0, 100), 42);
  EXPECT_EQ(SzamSzovegbol("\t-3 ", -5, 5), -3);
  EXPECT_EQ(SzamSzovegbol("+7", 0, 10), 7);
  EXPECT_FALSE(SzamSzovegbol("", 0, 10));
  EXPECT_FALSE(SzamSzovegbol("0x10", 0, 100));
  EXPECT_FALSE(SzamSzovegbol("11", 0, 10));
  EXPECT_FALSE(SzamSzovegbol("1 2", 0, 100));
  EXPECT_FALSE(SzamSzovegbol("+-1", -5, 5));
}

}  // namespace
}  // namespace kel
