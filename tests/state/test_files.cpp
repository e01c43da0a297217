/*
 * Tests the game's file layer: whole-file reads with type and size checks, code page 1250 text
 * conversion and UTF-8 detection, line-based text reading with per-line byte errors,
 * case-insensitive path lookup that prefers the user folder, whole-file replacement, and
 * little-endian integer and CRLF line readers. Failures arrive as FajlHiba, whose kind tells a
 * missing file (Hianyzik) from a refused or damaged one (Serult). Each test works in its own
 * folder under the system temp directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "game/state/files.h"
#include "game/state/text.h"

namespace kel {
namespace {
namespace fs = std::filesystem;

// Makes an empty folder per test name; the process id in the name keeps concurrent runs apart, and
// remove_all first clears leftovers from an earlier run with the same id.
fs::path UjMappa(const std::string& nev) {
  fs::path p = fs::temp_directory_path() / ("kel_test_" + nev + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Binary mode keeps "\r\n" and NUL bytes exactly as given; parent folders are created first so
// tests can write into fresh subfolders.
void Ir(const fs::path& p, const std::string& tartalom) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << tartalom;
}

// Only a regular file of a sane size is read: a directory, a device or a named pipe is refused
// at once, before an open that could block or a read that would never end.
TEST(FajlBeolvas, RefusesWhatIsNoRegularFile) {
  const fs::path m = UjMappa("kulonleges");
  ASSERT_EQ(::mkfifo((m / "cso").c_str(), 0600), 0);
  Ir(m / "nagy", "");
  fs::resize_file(m / "nagy", kMaxFajlMeret + 1);  // sparse: no disk is used
  Ir(m / "jo", "abc");
  struct Eset {
    fs::path ut;
    FajlHiba::Fajta fajta;
    const char* ok;
  };
  // A missing path is the only Hianyzik case; every refusal of an existing path is Serult, and its
  // message must contain the given phrase.
  const Eset esetek[] = {
      {m / "nincs", FajlHiba::Fajta::Hianyzik, "cannot open"},
      {m, FajlHiba::Fajta::Serult, "is a directory"},
      {m / "cso", FajlHiba::Fajta::Serult, "is not a regular file"},
      {"/dev/zero", FajlHiba::Fajta::Serult, "is not a regular file"},
      {m / "nagy", FajlHiba::Fajta::Serult, "is too large"},
  };
  for (const Eset& e : esetek) {
    try {
      FajlBeolvas(e.ut, "x.sav");
      // Reached only if the read did not throw.
      ADD_FAILURE() << e.ut;
    } catch (const FajlHiba& h) {
      EXPECT_EQ(h.fajta(), e.fajta) << e.ut;
      EXPECT_NE(std::string(h.what()).find(e.ok), std::string::npos) << e.ut << ": " << h.what();
    }
  }
  // After the refusals, a small regular file still reads back byte for byte.
  const auto jo = FajlBeolvas(m / "jo", "jo");
  EXPECT_EQ(std::string(jo.begin(), jo.end()), "abc");
  fs::remove_all(m);
}

TEST(Szoveg, Cp1250RoundTripsHungarianLetters) {
  std::string utf8 = "Hibás file! Győr, Pétervárad, Ôszi, õ";
  std::string cp = Utf8ToCp1250(utf8);
  // Each character becomes one code page byte, even the unmappable õ, so the byte count must equal
  // Hossz of the UTF-8 text: Hossz counts characters, not bytes.
  EXPECT_EQ(cp.size(), Hossz(utf8));
  EXPECT_EQ(static_cast<unsigned char>(Utf8ToCp1250("ő")[0]), 0xF5);
  EXPECT_EQ(Cp1250ToUtf8(cp), "Hibás file! Győr, Pétervárad, Ôszi, ?");  // õ is not in the code page
  // Vag cuts by characters: 3 characters of "Győr-Moson" are "Győ", 4 bytes, with ő kept whole.
  EXPECT_EQ(Vag("Győr-Moson", 3), "Győ");
}

TEST(Szoveg, CodePointsAndTheBytesCodePage1250LeavesUndefined) {
  struct Eset {
    std::string_view s;
    std::uint32_t kod;
    std::size_t hossz;
  };
  // Each case gives the code point read and how far the index moves; a bad lead byte, a lone
  // continuation byte or a lead byte with nothing after it yields U+FFFD and advances one byte, so
  // reading resumes at the next byte.
  for (const Eset& e : {Eset{"a", 0x61, 1}, Eset{"ő", 0x151, 2}, Eset{"€", 0x20AC, 3}, Eset{"\xC5", 0xFFFD, 1},
                        Eset{"\xFFx", 0xFFFD, 1}, Eset{"\x91x", 0xFFFD, 1}}) {
    std::size_t i = 0;
    EXPECT_EQ(KodpontOlvas(e.s, i), e.kod) << e.s;
    EXPECT_EQ(i, e.hossz) << e.s;
  }
  std::string nincs;
  // Collects every byte Cp1250Karakter rejects: all controls below 0x20 except tab (so CR and LF
  // too), DEL, and the five bytes code page 1250 leaves undefined.
  for (int b = 0; b < 256; ++b) {
    if (!Cp1250Karakter(static_cast<unsigned char>(b))) nincs += static_cast<char>(b);
  }
  std::string vart;
  for (int b = 0; b < 0x20; ++b) {
    if (b != '\t') vart += static_cast<char>(b);
  }
  vart += "\x7F\x81\x83\x88\x90\x98";
  EXPECT_EQ(nincs, vart);
  // UTF-8 with a character beyond ASCII; Hungarian in code page 1250 is never that.
  EXPECT_TRUE(Utf8Szoveg("Győr"));
  EXPECT_FALSE(Utf8Szoveg("plain ASCII"));
  EXPECT_FALSE(Utf8Szoveg(Utf8ToCp1250("Török és magyar – Győr")));
  EXPECT_FALSE(Utf8Szoveg("\xC0\x80"));  // overlong
  EXPECT_FALSE(Utf8Szoveg("a\xE2\x82"));  // cut short
}

TEST(SzovegFajlOlvas, ReadsCodePage1250AndNamesTheLineOfAnythingElse) {
  const fs::path adat = UjMappa("szoveg");
  const FajlFeloldo f(adat, {});
  struct Eset {
    std::string tartalom;
    const char* hiba;  // nullptr: read
  };
  const Eset esetek[] = {
      {"", nullptr},
      {"els\xF5\r\n\tm\xE1sodik \x96 sor\r\n", nullptr},
      {"a\r\nb\nc\rd\x81", "line 4: byte 0x81"},
      {std::string("a\r\n\0", 4), "line 2: byte 0x00"},
      {"\x7F", "line 1: byte 0x7F"},
      {"a\r\n\r\nb\x1A", "line 3: byte 0x1A"},
      {"Gy\xC5\x91r", "saved as UTF-8"},
  };
  for (const Eset& e : esetek) {
    Ir(adat / "Data" / "t.txt", e.tartalom);
    if (!e.hiba) {
      // The accepted text must come back exactly as SzovegSorok splits and decodes the same bytes.
      EXPECT_EQ(SzovegFajlOlvas(f, "Data\\t.txt"), SzovegSorok({e.tartalom.begin(), e.tartalom.end()}));
      continue;
    }
    try {
      SzovegFajlOlvas(f, "Data\\t.txt");
      ADD_FAILURE() << "no error for " << e.hiba;
    } catch (const FajlHiba& h) {
      EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Serult);
      // fajl() keeps the backslash path as asked, not the resolved host path.
      EXPECT_EQ(h.fajl(), "Data\\t.txt");
      EXPECT_NE(h.reszlet().find(e.hiba), std::string::npos) << h.what();
    }
  }
  // A text shown as it is must hold some text.
  for (const char* ures : {"", "\r\n", " \t\r\n  "}) {
    Ir(adat / "Data" / "t.txt", ures);
    EXPECT_THROW(SzovegOlvasNemUres(f, "Data\\t.txt"), FajlHiba) << ures;
  }
  Ir(adat / "Data" / "t.txt", "\r\nx");
  // Once some line has text, a leading empty line is kept.
  EXPECT_EQ(SzovegOlvasNemUres(f, "Data\\t.txt"), (std::vector<std::string>{"", "x"}));
  fs::remove_all(adat);
}

TEST(FajlFeloldo, MatchesEveryComponentWithoutRegardToCaseUserFolderFirst) {
  fs::path adat = UjMappa("adat"), user = UjMappa("user");
  Ir(adat / "Data" / "core.dat", "root");
  Ir(adat / "data" / "HETIKRON.TXT", "kron");
  FajlFeloldo f(adat, user);
  ASSERT_TRUE(f.Keres("Data\\core.dat"));
  // Every component matches without regard to case, and the result carries the spelling on disk.
  EXPECT_EQ(*f.Keres("DATA\\Core.DAT"), adat / "Data" / "core.dat");
  // "Data" and "data" are separate folders here, so the lookup must find the file in whichever
  // case-insensitive match holds it.
  EXPECT_EQ(*f.Keres("data\\hetikron.txt"), adat / "data" / "HETIKRON.TXT");
  Ir(user / "data" / "core.dat", "user");
  auto b = f.Beolvas("Data\\core.dat");
  // Once the same file exists in the user folder, its copy wins over the data folder.
  EXPECT_EQ(std::string(b.begin(), b.end()), "user");
  EXPECT_FALSE(f.Keres("Data\\nincs.dat"));
  // ".." cannot climb from the data folder into the user folder.
  EXPECT_FALSE(f.Keres("..\\user\\data\\core.dat"));
  try {
    f.Beolvas("Data\\nincs.dat");
    FAIL();
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Hianyzik);
    EXPECT_EQ(h.fajl(), "Data\\nincs.dat");
  }
  // Write paths go into the user folder with the folder name in lower case, even for a file that
  // does not exist yet.
  EXPECT_EQ(f.IrasHely("DATA\\setup.dat"), user / "data" / "setup.dat");
  EXPECT_THROW(f.IrasHely("save\\..\\..\\x"), FajlHiba);
}

TEST(AtomikusIras, ReplacesTheFileWhole) {
  fs::path m = UjMappa("atom");
  AtomikusIras(m / "save" / "a.sav", {1, 2, 3});
  AtomikusIras(m / "save" / "a.sav", {4, 5});
  std::ifstream in(m / "save" / "a.sav", std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Had the second write overwritten in place, the old third byte 3 would remain after 4 and 5.
  EXPECT_EQ(s, std::string("\x04\x05", 2));
  int db = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(m / "save")) ++db;
  EXPECT_EQ(db, 1);  // no temporary file left behind
}

TEST(EgeszOlvaso, ReadsLittleEndianAndReportsTheEnd) {
  EgeszIro w;
  w.Ir(-2);
  w.Ir(70000);
  EgeszOlvaso r(w.Adat(), "Data\\x.dat");
  EXPECT_EQ(r.Olvas(), -2);
  // 70000 lies inside 0..100000, so the ranged read passes it through.
  EXPECT_EQ(r.OlvasKozott(0, 100000, "value"), 70000);
  EXPECT_TRUE(r.Vege());
  try {
    r.Olvas();
    FAIL();
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Serult);
    // The message is bilingual and names the file given to the reader.
    EXPECT_NE(std::string(h.what()).find("Corrupt file / Hibás file! Data\\x.dat"), std::string::npos);
  }
  EgeszOlvaso r2(w.Adat(), "f");
  // A fresh reader's first value is -2, outside 0..10, so the ranged read throws.
  EXPECT_THROW(r2.OlvasKozott(0, 10, "side"), FajlHiba);
}

TEST(SzovegSorok, ReadsCrLfLinesAndCutsStrings) {
  auto fajl = SzovegFajl({"első", "", "harmadik sor"});
  // In code page 1250 "első" is 4 bytes since ő is one byte; with 0 and 12 more bytes and 2 for
  // each CRLF the total is 22.
  EXPECT_EQ(fajl.size(), 4u + 2 + 2 + 12 + 2);
  auto sorok = SzovegSorok(fajl);
  ASSERT_EQ(sorok.size(), 3u);
  EXPECT_EQ(sorok[0], "első");
  SorOlvaso r(sorok, "t.txt");
  // Olvas(n) cuts the line to n characters; 120 exceeds the third line, so it comes back whole,
  // and a read past the last line throws.
  EXPECT_EQ(r.Olvas(2), "el");
  r.Atugor(1);
  EXPECT_EQ(r.Olvas(120), "harmadik sor");
  EXPECT_THROW(r.Olvas(5), FajlHiba);
}

}  // namespace
}  // namespace kel
