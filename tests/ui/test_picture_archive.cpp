// The picture archive: what is written reads back pixel for pixel, and every damaged header,
// name, size or offset is refused with a reason that names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "game/ui/toolkit/map_pictures.h"

namespace kel::ui {
namespace {

namespace fs = std::filesystem;
using Bajtok = std::vector<std::uint8_t>;

// Pixel i gets mag0 plus i times a fixed step, with unsigned wraparound, so neighbouring pixels
// differ and a swapped or shifted pixel shows up. The count is kockak·szel·mag, so "hexa" (1 frame
// of 3x2) gets 6 pixels.
ArchivForras Forras(const std::string& nev, int kockak, int szel, int mag, std::uint32_t mag0) {
  ArchivForras f{nev, kockak, szel, mag, {}};
  for (int i = 0; i < kockak * szel * mag; ++i) f.keppontok.push_back(mag0 + static_cast<std::uint32_t>(i) * 0x01030507u);
  return f;
}

std::vector<ArchivForras> Minta() {
  // The pictures hold 6, 36 and 10 pixels, or 24, 144 and 40 bytes. The names mix case so the
  // lookups below can test that case is ignored.
  return {Forras("hexa", 1, 3, 2, 0xFF000000u), Forras("Mehet", 6, 2, 3, 0x80102030u), Forras("buda1", 2, 5, 1, 7)};
}

std::uint32_t Keppont(const SDL_Surface* s, int x, int y) {
  // Rows are stepped by pitch, not by w·4, because a surface row may be padded. Each pixel is read
  // as one 4-byte word.
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

// Little-endian, the byte order the damage cases below write header and directory fields in.
void Ir32(Bajtok& a, std::size_t i, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) a[i + k] = static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF);
}
void Ir16(Bajtok& a, std::size_t i, std::uint16_t v) {
  a[i] = static_cast<std::uint8_t>(v & 0xFF);
  a[i + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Directory entry k begins at 12 + 48 k.
constexpr std::size_t Be(std::size_t k) { return 12 + 48 * k; }

TEST(KepArchivumTeszt, WhatIsWrittenReadsBackPixelForPixel) {
  const auto forrasok = Minta();
  const Bajtok adat = ArchivumIras(forrasok);
  // Writing the same sources twice must give identical bytes.
  EXPECT_EQ(ArchivumIras(forrasok), adat);
  // The name passed in is the file that errors report.
  const KepArchivum a = KepArchivum::Olvas(adat.data(), adat.size(), "x.dxg");
  ASSERT_EQ(a.Kepek().size(), forrasok.size());
  for (std::size_t i = 0; i < forrasok.size(); ++i) {
    const ArchivForras& f = forrasok[i];
    const ArchivKep& k = a.Kepek()[i];
    EXPECT_EQ(k.nev, f.nev);
    EXPECT_EQ(k.kockak, f.kockak);
    EXPECT_EQ(k.kockaSzel, f.kockaSzel);
    EXPECT_EQ(k.kockaMag, f.kockaMag);
    ASSERT_EQ(k.kep->format->format, SDL_PIXELFORMAT_ARGB8888);
    // The frames form one strip: "Mehet" becomes 12x3.
    ASSERT_EQ(k.kep->w, f.kockak * f.kockaSzel);
    ASSERT_EQ(k.kep->h, f.kockaMag);
    for (int y = 0; y < k.kep->h; ++y) {
      for (int x = 0; x < k.kep->w; ++x) {
        // Source pixels are indexed row by row across the whole strip, not frame by frame.
        ASSERT_EQ(Keppont(k.kep.get(), x, y), f.keppontok[static_cast<std::size_t>(y * k.kep->w + x)]) << f.nev;
      }
    }
    // Frames lie side by side, so for "Mehet" (6 frames, 2 wide) frame 5 starts at x = 10 with
    // width 2.
    const SDL_Rect r = k.Kocka(f.kockak - 1);
    EXPECT_EQ(r.x, (f.kockak - 1) * f.kockaSzel);
    EXPECT_EQ(r.w, f.kockaSzel);
  }
  // Lookup ignores case, matches whole names only and points into Kepek(), so a prefix ("buda") or
  // a longer name ("buda12") finds nothing.
  EXPECT_EQ(a.Keres("MEHET"), &a.Kepek()[1]);
  EXPECT_EQ(a.Keres("Buda1"), &a.Kepek()[2]);
  EXPECT_EQ(a.Keres("buda"), nullptr);
  EXPECT_EQ(a.Keres("buda12"), nullptr);
  // An archive with no pictures is still valid and reads back empty.
  const Bajtok ures = ArchivumIras({});
  EXPECT_TRUE(KepArchivum::Olvas(ures.data(), ures.size(), "x.dxg").Kepek().empty());
}

TEST(KepArchivumTeszt, TheWriterRefusesPicturesItCouldNotStore) {
  // The writer refuses each of these: an empty name, 32 characters, a tab, 65 frames and a width
  // of 4097.
  std::vector<ArchivForras> rosszak = {Forras("", 1, 1, 1, 0), Forras(std::string(32, 'a'), 1, 1, 1, 0),
                                       Forras("a\tb", 1, 1, 1, 0), Forras("a", 65, 1, 1, 0),
                                       Forras("a", 1, 4097, 1, 0)};
  // This source has one pixel fewer than its 1·2·2 frame needs.
  ArchivForras rovid = Forras("a", 1, 2, 2, 0);
  rovid.keppontok.pop_back();
  rosszak.push_back(rovid);
  for (const ArchivForras& f : rosszak) EXPECT_THROW(ArchivumIras({f}), std::invalid_argument) << f.nev;
  // Names that differ only in case count as the same name.
  EXPECT_THROW(ArchivumIras({Forras("Kep", 1, 1, 1, 0), Forras("kEP", 1, 1, 1, 0)}), std::invalid_argument);
}

TEST(KepArchivumTeszt, DamagedArchivesAreRefusedNamingTheFault) {
  const Bajtok jo = ArchivumIras(Minta());
  // Be(3) = 156 is where the three-entry directory ends, so pixel data may start no earlier.
  const std::uint32_t elsoKep = Be(3);
  struct Eset {
    const char* mi;
    std::function<void(Bajtok&)> ront;
    const char* uzenet;
  };
  // Layout the cases rely on: a 4-byte mark, a version at 4 and a count at 8. Each 48-byte entry
  // has a 32-byte name, then 16-bit frames at +32, width at +34, height at +36 and reserved at
  // +38, then a 32-bit offset at +40 and length at +44. Setting hexa's width to 4 makes its
  // expected length 4·2·4 = 32. Dropping the last byte cuts buda1, whose pixels come last.
  const Eset esetek[] = {
      {"empty", [](Bajtok& a) { a.clear(); }, "too short"},
      {"header cut", [](Bajtok& a) { a.resize(11); }, "too short"},
      {"mark", [](Bajtok& a) { a[0] = 'X'; }, "KDXG"},
      {"version", [](Bajtok& a) { Ir32(a, 4, 2); }, "version 2"},
      {"too many", [](Bajtok& a) { Ir32(a, 8, 4097); }, "4097 pictures"},
      {"count overflow", [](Bajtok& a) { Ir32(a, 8, 0xFFFFFFFFu); }, "4294967295 pictures"},
      {"directory cut", [](Bajtok& a) { a.resize(Be(2) + 10); }, "directory of 3 pictures runs past"},
      {"no NUL", [](Bajtok& a) { std::memset(&a[Be(0)], 'a', 32); }, "no NUL"},
      {"empty name", [](Bajtok& a) { a[Be(1)] = 0; }, "picture 2 is empty"},
      {"control byte", [](Bajtok& a) { a[Be(0) + 1] = '\n'; }, "not printable ASCII"},
      {"high byte", [](Bajtok& a) { a[Be(0) + 1] = 0xC3; }, "not printable ASCII"},
      {"garbage after NUL", [](Bajtok& a) { a[Be(0) + 20] = 'x'; }, "not NUL-padded"},
      {"twice", [](Bajtok& a) { std::memcpy(&a[Be(2)], "HEXA\0", 6); }, "'HEXA': the name appears twice"},
      {"no frames", [](Bajtok& a) { Ir16(a, Be(1) + 32, 0); }, "0 frames"},
      {"too many frames", [](Bajtok& a) { Ir16(a, Be(1) + 32, 65); }, "65 frames"},
      {"zero width", [](Bajtok& a) { Ir16(a, Be(0) + 34, 0); }, "frame size 0x2"},
      {"too tall", [](Bajtok& a) { Ir16(a, Be(0) + 36, 4097); }, "frame size 3x4097"},
      {"reserved", [](Bajtok& a) { Ir16(a, Be(2) + 38, 1); }, "reserved field is 1"},
      {"length short", [](Bajtok& a) { Ir32(a, Be(0) + 44, 20); }, "length 20 bytes, 24 expected"},
      {"length long", [](Bajtok& a) { Ir32(a, Be(0) + 44, 28); }, "length 28 bytes, 24 expected"},
      {"size not matching length", [](Bajtok& a) { Ir16(a, Be(0) + 34, 4); }, "length 24 bytes, 32 expected"},
      {"pixels past the end", [](Bajtok& a) { a.pop_back(); }, "'buda1': pixels at"},
      {"offset overflow", [](Bajtok& a) { Ir32(a, Be(2) + 40, 0xFFFFFFF0u); }, "lie outside"},
      {"pixels in the directory", [](Bajtok& a) { Ir32(a, Be(0) + 40, elsoKep - 4); }, "lie outside"},
      {"pixels in the header", [](Bajtok& a) { Ir32(a, Be(0) + 40, 0); }, "lie outside"},
  };
  for (const Eset& e : esetek) {
    // Each case damages a fresh copy, so no fault leaks into the next case.
    Bajtok a = jo;
    e.ront(a);
    try {
      KepArchivum::Olvas(a.data(), a.size(), "Dxg\\grafika.dxg");
      ADD_FAILURE() << e.mi << ": accepted";
    } catch (const FajlHiba& h) {
      // Damage is reported as Serult, distinct from the Hianyzik of a missing file.
      EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Serult) << e.mi;
      EXPECT_EQ(h.fajl(), "Dxg\\grafika.dxg") << e.mi;
      // Only a substring of the detail is checked, so the message can carry more context.
      EXPECT_NE(h.reszlet().find(e.uzenet), std::string::npos) << e.mi << ": " << h.reszlet();
    }
  }
}

TEST(KepArchivumTeszt, LoadsFromTheDataRootAndReportsAMissingFile) {
  // The process id keeps parallel runs from sharing a directory.
  const fs::path gyoker = fs::temp_directory_path() / ("kel_dxg_" + std::to_string(::getpid()));
  // Leftovers from an earlier run would make the missing-file case succeed.
  fs::remove_all(gyoker);
  const FajlFeloldo f(gyoker / "adat", gyoker / "user");
  try {
    KepArchivum::Betolt(f);
    ADD_FAILURE() << "no error";
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Hianyzik);
  }
  fs::create_directories(gyoker / "adat" / "DXG");
  const Bajtok adat = ArchivumIras(Minta());
  // The temporary stream is flushed and closed at the end of this statement, before Betolt reads
  // the file.
  std::ofstream(gyoker / "adat" / "DXG" / "Grafika.dxg", std::ios::binary)
      .write(reinterpret_cast<const char*>(adat.data()), static_cast<std::streamsize>(adat.size()));
  EXPECT_EQ(KepArchivum::Betolt(f).Kepek().size(), 3u);
  fs::remove_all(gyoker);
}

// An archive of one-pixel frames holding what the map screen asks for, with one change.
KepArchivum TerkepArchivum(const std::function<void(std::vector<ArchivForras>&)>& valtoztat) {
  std::vector<ArchivForras> v;
  // Entries without a positive frame count get 4 frames. Every frame is 1x1, since only names and
  // counts matter here.
  for (const TerkepKep& t : TerkepKepek()) v.push_back(Forras(t.nev, t.kockak > 0 ? t.kockak : 4, 1, 1, 0));
  valtoztat(v);
  const Bajtok b = ArchivumIras(v);
  // Read under kGrafikaArchivum, which the failures below must report as the file.
  return KepArchivum::Olvas(b.data(), b.size(), kGrafikaArchivum);
}

// Returns a reference, so a case can rename or replace the entry in place. An unknown name throws,
// so a case that matches nothing fails loudly and cannot pass silently.
ArchivForras& Nevu(std::vector<ArchivForras>& v, const std::string& nev) {
  for (ArchivForras& f : v) {
    if (f.nev == nev) return f;
  }
  throw std::logic_error("no " + nev);
}

TEST(TerkepKepTeszt, EveryPictureTheMapScreenUsesMustBeThereWithItsFrames) {
  EXPECT_NO_THROW(TerkepKepekEllenoriz(TerkepArchivum([](auto&) {})));
  // Pictures the map screen does not use are tolerated.
  EXPECT_NO_THROW(TerkepKepekEllenoriz(TerkepArchivum([](auto& v) { v.push_back(Forras("extra", 1, 1, 1, 0)); })));
  struct Eset {
    std::function<void(std::vector<ArchivForras>&)> valtoztat;
    const char* uzenet;
  };
  // The first two cases rename an expected picture away. The rest give the wrong frame count,
  // either as an exact mismatch or below a minimum.
  const Eset esetek[] = {
      {[](auto& v) { Nevu(v, "hadtest29").nev = "hadtest28"; }, "no picture 'hadtest29'"},
      {[](auto& v) { Nevu(v, "temesvar2").nev = "temesvar3"; }, "no picture 'temesvar2'"},
      {[](auto& v) { Nevu(v, "mehet") = Forras("mehet", 5, 1, 1, 0); }, "'mehet' has 5 frames, 6 expected"},
      {[](auto& v) { Nevu(v, "hadtest13") = Forras("hadtest13", 1, 1, 1, 0); }, "'hadtest13' has 1 frames, 6 expected"},
      {[](auto& v) { Nevu(v, "d4") = Forras("d4", 3, 1, 1, 0); }, "'d4' has 3 frames, at least 4"},
  };
  for (const Eset& e : esetek) {
    try {
      TerkepKepekEllenoriz(TerkepArchivum(e.valtoztat));
      ADD_FAILURE() << e.uzenet << ": accepted";
    } catch (const FajlHiba& h) {
      EXPECT_EQ(h.fajl(), kGrafikaArchivum);
      EXPECT_NE(h.reszlet().find(e.uzenet), std::string::npos) << h.reszlet();
    }
  }
}

}  // namespace
}  // namespace kel::ui
