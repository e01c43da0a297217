// check-data on the data root the build assembles: untouched it has no problem; each file
// the game could not use, put into a copy of that root, is named with its path and reason.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "game/app/cli_commands.h"
#include "game/army/reinforcements.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/turn/weather.h"
#include "game/state/text.h"
#include "tests/app/data_root.h"
#include "tests/state/save_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using Bajtok = std::vector<std::uint8_t>;

// Reads a whole file; a file that cannot be opened gives an empty vector.
Bajtok Olvas(const fs::path& p) {
  std::ifstream be(p, std::ios::binary);
  return Bajtok(std::istreambuf_iterator<char>(be), {});
}

// Bytes of no format, the same on every run.
Bajtok Szemet(std::size_t n) {
  // A xorshift generator with fixed shifts 13, 17 and 5 and a fixed start. Each byte is its low
  // eight bits, so a failing case repeats exactly.
  Bajtok b(n);
  std::uint32_t x = 0x2545F491u;
  for (auto& c : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<std::uint8_t>(x);
  }
  return b;
}

// Keeps the first szazalek percent, rounded down: 1000 bytes at 90 gives 900.
Bajtok Eleje(const Bajtok& b, std::size_t szazalek) { return Bajtok(b.begin(), b.begin() + static_cast<long>(b.size() * szazalek / 100)); }

Bajtok Szoveg(const std::string& s) { return Bajtok(s.begin(), s.end()); }

// The built winter campaign's file with its starting weather changed.
Bajtok TeliKampany(int folyok, int duna) {
  // Loads the built winter campaign file through the game's own loader, by the path as the game
  // spells it. Only the river and Danube values are changed, then the state is saved back to
  // bytes.
  auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, {}));
  j->k.HadjaratTipus = 2;
  NewCampaignBase(*j, 1);
  LoadGame(*j, "data\\kampany12.dat");
  j->k.Folyok = folyok;
  j->k.Duna = duna;
  return MentesAdat(j->k);
}

// Exit status with both streams joined, so one search covers problems and warnings.
struct Futas {
  int kod;
  std::string ki;
};

class AdatGyoker {
 public:
  // Links every built file into the folder, so a test replaces only what it changes.
  AdatGyoker() : mappa_("check_data") { proba::Linkel(KEL_TEST_DATA_ROOT, Ut()); }
  const fs::path& Ut() const { return mappa_.Ut(); }
  Bajtok Eredeti(const std::string& rel) const { return Olvas(fs::path(KEL_TEST_DATA_ROOT) / rel); }
  void Ir(const std::string& rel, const Bajtok& adat) const {
    // The path is a link to the built root. Removing it first makes the write create a new file
    // instead of changing the built one through the link.
    fs::remove(Ut() / rel);
    std::ofstream(Ut() / rel, std::ios::binary).write(reinterpret_cast<const char*>(adat.data()), static_cast<std::streamsize>(adat.size()));
  }
  Futas Ellenoriz() const {
    std::ostringstream ki, hiba;
    // Runs check-data on the copy, not on the built root.
    const int kod = CliFuttat({"check-data", Ut().string()}, ki, hiba);
    return {kod, ki.str() + hiba.str()};
  }

 private:
  proba::Mappa mappa_;
};

// The line reporting the file, or "" when there is none.
std::string Sor(const std::string& ki, const fs::path& fajl) {
  // First line starting "HIBA <path>: ". If no newline follows it, find gives npos and substr
  // takes the rest of the output.
  const std::string eleje = "HIBA " + fajl.string() + ": ";
  const std::size_t p = ki.find(eleje);
  if (p == std::string::npos) return "";
  return ki.substr(p, ki.find('\n', p) - p);
}

// Untouched, the copy gives status 0, no HIBA line and 0 problems. Each listed file appears by its
// path in the copy.
TEST(CheckData, TheBuiltDataRootHasNoProblem) {
  const AdatGyoker g;
  const Futas f = g.Ellenoriz();
  EXPECT_EQ(f.kod, 0) << f.ki;
  EXPECT_EQ(f.ki.find("HIBA"), std::string::npos) << f.ki;
  EXPECT_NE(f.ki.find("0 problems"), std::string::npos) << f.ki;
  // The window's files are among those checked, by their paths.
  for (const char* rel : {"Data/1.dat", "pictures/menu.bmp", "pictures/ora.ani", "pictures/terkep16.png", "Wave/focim.wav",
                          "Data/gy215.txt", "Data/tutorial2.txt", "Dxg/grafika.dxg", "Data/Maszk.bmp", "pictures/h3.bmp", "pictures/taj/4.bmp",
                          "pictures/zaszloosztrak.bmp"}) {
    EXPECT_NE(f.ki.find((g.Ut() / rel).string()), std::string::npos) << rel << "\n" << f.ki;
  }
}

TEST(CheckData, ValuesTheGameReadsAsTheyAreAreWarningsNotProblems) {
  const AdatGyoker g;
  // A game reading from the copy loads the weather and reinforcement files, so each can be changed
  // and written back in the game's format.
  auto j = Jatek::Uj(FajlFeloldo(g.Ut(), g.Ut()));
  IdojarasBetolt(*j, 1);
  // One temperature chance raised by 5 makes the month's chances add up to 105.
  j->k.IdojarasTabla[3].HoTabla[2] += 5;
  g.Ir("Data/Idojaras1.dat", IdojarasFajl(j->k));
  ErositesFajlBetolt(*j, 1);
  ASSERT_GE(j->k.ErositesSzam, 1);
  j->k.Erositesek[1].Korlatozott = 2;
  g.Ir("Data/Erosites1.dat", ErositesFajl(j->k));
  const Futas f = g.Ellenoriz();
  EXPECT_EQ(f.kod, 0) << f.ki;
  EXPECT_EQ(f.ki.find("HIBA"), std::string::npos) << f.ki;
  // Both values are warnings only, so each file is still reported as ok.
  EXPECT_NE(f.ki.find("\n0 problems\n2 warnings\n"), std::string::npos) << f.ki;
  for (const auto& [rel, sor] : {std::pair<std::string, std::string>{"Data/Idojaras1.dat", "month 3: temperature chances add up to 105, not 100"},
                                 {"Data/Erosites1.dat", "reinforcement 1: limited-intervention flag 2, read as 0 (only 1 is set)"}}) {
    const fs::path ut = g.Ut() / rel;
    EXPECT_NE(f.ki.find("FIGYELEM " + ut.string() + ": " + sor + "\n"), std::string::npos) << f.ki;
    EXPECT_NE(f.ki.find("ok   " + ut.string() + "\n"), std::string::npos) << f.ki;
  }
}

TEST(CheckData, AMissingBiographyIsAWarningNotAProblem) {
  // Without it the general's portrait opens nothing; the game plays on.
  const AdatGyoker g;
  // Fails at once if the biography was never linked.
  ASSERT_TRUE(fs::remove(g.Ut() / "Tabornok" / "er2215.txt"));
  const Futas f = g.Ellenoriz();
  EXPECT_EQ(f.kod, 0) << f.ki;
  EXPECT_EQ(f.ki.find("HIBA"), std::string::npos) << f.ki;
  EXPECT_NE(f.ki.find("\n0 problems\n1 warning\n"), std::string::npos) << f.ki;
  const fs::path ut = g.Ut() / "Tabornok" / "er2215.txt";
  EXPECT_NE(f.ki.find("FIGYELEM " + ut.string() + ": missing: the general's portrait opens no biography\n"), std::string::npos)
      << f.ki;
}

struct Serules {
  const char* mit;
  const char* fajl;  // relative to the data root, as the build spells it
  // The new content from the old; nothing removes the file.
  std::function<std::optional<Bajtok>(const Bajtok&)> ront;
  const char* ok;  // part of the reason
};

// gtest prints a case by its description.
std::ostream& operator<<(std::ostream& o, const Serules& s) { return o << s.mit; }

const Serules kSerulesek[] = {
    {"garbage font", "Data/1.dat", [](const Bajtok&) { return Szemet(60000); }, "Corrupt file"},
    {"font cut short by a tenth", "Data/2.dat", [](const Bajtok& b) { return Eleje(b, 90); }, "runs past the end of the file"},
    {"font cut to a tenth", "Data/1.dat", [](const Bajtok& b) { return Eleje(b, 10); }, "runs past the end of the file"},
    {"missing font", "Data/2.dat", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"text table of garbage", "Data/alapszoveg2.dat", [](const Bajtok&) { return Szemet(9000); },
     "is not a character of code page 1250"},
    {"text table saved as UTF-8", "Data/alapszoveg2.dat",
     [](const Bajtok& b) { return Szoveg(Cp1250ToUtf8(std::string(b.begin(), b.end()))); }, "saved as UTF-8"},
    {"text table with too few lines", "Data/palyaszoveg21.dat",
     [](const Bajtok& b) { return Eleje(b, 50); }, "the layout needs"},
    {"closing text without text", "Data/gy213.txt", [](const Bajtok&) { return Szoveg("\r\n  \r\n"); }, "no text"},
    {"closing text with a NUL byte", "Data/gy224.txt",
     [](const Bajtok& b) {
       Bajtok c = b;
       // A NUL byte at offset 3, inside the first line.
       c.insert(c.begin() + 3, 0);
       return c;
     },
     "line 1: byte 0x00"},
    {"missing closing text", "Data/gy211.txt", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"biography without text", "Tabornok/er2142.txt", [](const Bajtok&) { return Szoveg("\r\n"); }, "no text"},
    {"biography with undefined bytes", "Tabornok/er2260.txt",
     [](const Bajtok& b) {
       Bajtok c = b;
       c.insert(c.begin() + 5, 0x81);
       return c;
     },
     "byte 0x81"},
    {"tutorial without a message", "Data/tutorial2.txt", [](const Bajtok&) { return Szoveg("\r\n"); }, "no text"},
    {"tutorial with undefined bytes", "Data/tutorial2.txt",
     [](const Bajtok& b) {
       Bajtok c = b;
       // Two bytes that code page 1250 leaves undefined, appended at the end.
       c.insert(c.end(), {0x81, 0x98});
       return c;
     },
     "byte 0x81"},
    {"campaign description of control characters", "Data/213.txt", [](const Bajtok&) { return Szoveg("\x01\x02\x03"); },
     "byte 0x01"},
    {"chronicle of garbage", "Data/hetikron.txt", [](const Bajtok&) { return Szemet(3000); }, "code page 1250"},
    {"name pool of garbage", "Data/knev2.dat", [](const Bajtok&) { return Szemet(500); }, "code page 1250"},
    {"picture cut short", "pictures/menu.bmp", [](const Bajtok& b) { return Eleje(b, 50); }, "Corrupt file"},
    {"picture of garbage", "pictures/tel.bmp", [](const Bajtok&) { return Szemet(4000); }, "Corrupt file"},
    {"map picture cut short", "pictures/terkep16.png", [](const Bajtok& b) { return Eleje(b, 50); }, "Corrupt file"},
    {"cursor that is no strip of frames", "pictures/ora.ani",
     [](const Bajtok&) { return Olvas(fs::path(KEL_TEST_DATA_ROOT) / "pictures" / "tel.bmp"); }, "not a strip of 32 pixel frames"},
    {"picture archive cut short", "Dxg/grafika.dxg", [](const Bajtok& b) { return Eleje(b, 50); }, "lie outside"},
    {"picture archive without its mark", "Dxg/grafika.dxg",
     [](const Bajtok& b) {
       Bajtok c = b;
       // Overwrites the archive's first byte, where the mark must stand.
       c[0] = 'X';
       return c;
     },
     "no KDXG mark"},
    {"picture archive missing a sprite", "Dxg/grafika.dxg",
     [](const Bajtok& b) {
       // The first directory entry renamed.
       Bajtok c = b;
       c[12] = 'Q';
       return c;
     },
     "no picture '"},
    {"missing picture archive", "Dxg/grafika.dxg", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"hex mask with a pixel in the wrong area", "Data/Maszk.bmp",
     [](const Bajtok& b) {
       // Pixel (42, 36), the middle of the even hex, painted magenta (bottom-up rows of 380 bytes).
       Bajtok c = b;
       // 54 header bytes precede the pixels, with 3 bytes per pixel. Stored row 35, counted from
       // the bottom, is y 36, so i = 54 + 13300 + 126 = 13480.
       const std::size_t i = 54 + 35 * 380 + 42 * 3;
       c[i] = 0xFF;
       c[i + 1] = 0;
       c[i + 2] = 0xFF;
       return c;
     },
     "pixel (42, 36) is 0xFF00FF"},
    {"missing hex mask", "Data/Maszk.bmp", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"missing landscape", "pictures/taj/2.bmp", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"sound of garbage", "Wave/focim.wav", [](const Bajtok&) { return Szemet(5000); }, "Corrupt file"},
    {"missing settings file", "Data/setup.dat", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"missing campaign", "Data/kampany13.dat", [](const Bajtok&) { return std::nullopt; }, "missing"},
    {"campaign starting in frost with open rivers", "Data/kampany12.dat", [](const Bajtok&) { return TeliKampany(1, 1); },
     "starting weather the rules could not give: rivers 1 in frost"},
};

class CheckDataSerules : public ::testing::TestWithParam<Serules> {};

// Each case damages or removes one file in a fresh copy. check-data must exit with status 1, and
// its first HIBA line must name that file's path with the case's reason.
TEST_P(CheckDataSerules, IsReportedWithThePathAndTheReasonAndStatusOne) {
  const Serules& s = GetParam();
  const AdatGyoker g;
  // A null result means the file is removed instead of rewritten.
  const auto uj = s.ront(g.Eredeti(s.fajl));
  if (uj) {
    g.Ir(s.fajl, *uj);
  } else {
    fs::remove(g.Ut() / s.fajl);
  }
  const Futas f = g.Ellenoriz();
  EXPECT_EQ(f.kod, 1) << f.ki;
  const std::string sor = Sor(f.ki, g.Ut() / s.fajl);
  ASSERT_FALSE(sor.empty()) << f.ki;
  EXPECT_NE(sor.find(s.ok), std::string::npos) << sor;
  // The file itself is named first: a campaign failing on it comes after.
  EXPECT_EQ(f.ki.find("HIBA "), f.ki.find(sor)) << f.ki;
}

// gtest needs names of letters, digits and underscores, so "font cut short by a tenth" becomes
// font_cut_short_by_a_tenth. The cast keeps isalnum defined for high bytes.
INSTANTIATE_TEST_SUITE_P(Fajlok, CheckDataSerules, ::testing::ValuesIn(kSerulesek), [](const auto& i) {
  std::string nev;
  for (const char* c = i.param.mit; *c; ++c) nev += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return nev;
});

}  // namespace
}  // namespace kel
