// The hex mask picture: the shipped file paints exactly the grid's partition, and a file
// that paints anything else, or is no mask at all, is refused naming the fault.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/hex.h"
#include "game/map/mask.h"

namespace kel {
namespace {

using Bajtok = std::vector<std::uint8_t>;

constexpr std::size_t kKezdet = 54;
constexpr std::size_t kSor = 380;  // 126 * 3 rounded up to 4

// Offset of pixel (x, y) of the shipped bottom-up 24-bit file.
std::size_t Hely(int x, int y) { return kKezdet + static_cast<std::size_t>(71 - y) * kSor + static_cast<std::size_t>(x) * 3; }

// Reads a pixel's three bytes in file order, with the first byte highest, which gives the
// 0x00BBGGRR form that the loader's messages print. For Hely, pixel (1, 0) is in the last stored
// row, at byte 54 + 71 × 380 + 3 = 27037.
std::uint32_t Szin(const Bajtok& b, int x, int y) {
  const std::size_t i = Hely(x, y);
  return (std::uint32_t{b[i]} << 16) | (std::uint32_t{b[i + 1]} << 8) | b[i + 2];
}

// Inverse of Szin: splits a 0x00BBGGRR value back into the three stored bytes, so a case can
// repaint one pixel.
void Fest(Bajtok& b, int x, int y, std::uint32_t bbggrr) {
  const std::size_t i = Hely(x, y);
  b[i] = static_cast<std::uint8_t>(bbggrr >> 16);
  b[i + 1] = static_cast<std::uint8_t>(bbggrr >> 8);
  b[i + 2] = static_cast<std::uint8_t>(bbggrr);
}

// Writes v little-endian into the four bytes starting at i, which is the byte order of the BMP
// header fields the cases overwrite.
void Ir32(Bajtok& b, std::size_t i, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF);
}

TEST(Maszk, TheShippedFilePaintsTheGridsAreasInTheirColours) {
  const Bajtok b = MaszkFajl();
  // 54 header bytes plus 72 padded rows of 380 bytes give 27414 bytes.
  ASSERT_EQ(b.size(), kKezdet + kSor * 72);
  EXPECT_NO_THROW(MaszkAdatbol(b, kMaszkFajl));
  struct Pont {
    int x, y;
    std::uint32_t szin;
  };
  // The four corners lie in the four corner areas, and the two inner points lie in the hex itself,
  // painted white.
  for (const Pont& p : {Pont{0, 0, kMaszkEszaknyugat}, Pont{125, 0, kMaszkEszakkelet}, Pont{0, 71, kMaszkDelnyugat},
                        Pont{125, 71, kMaszkDelkelet}, Pont{42, 36, 0xFFFFFF}, Pont{21, 1, 0xFFFFFF}}) {
    EXPECT_EQ(Szin(b, p.x, p.y), p.szin) << p.x << "," << p.y;
  }
  // Read back through the colours, every pixel of two tiles names the hex PixelToHex gives.
  for (int y = 0; y < 2 * kMaszkMag; ++y) {
    for (int x = 0; x < 2 * kMaszkSzel; ++x) {
      // MaszkSzinIrany turns a colour into a neighbour direction, or into kNincsIrany for the
      // hex's own colour. x and y wrap modulo the mask size, so the picture is read as repeating
      // tiles.
      const int d = MaszkSzinIrany(Szin(b, x % kMaszkSzel, y % kMaszkMag));
      const Hex alap{2 * (x / kMaszkSzel) + 4, y / kMaszkMag + 1};  // two tiles in from the map's edge
      const Hex h = d == kNincsIrany ? alap : Neighbour(alap, d);
      // One tile to the right moves two hex columns and one tile down moves one row. The pixel is
      // shifted two tiles right and one down, so the first tile's base hex is (4, 1).
      ASSERT_EQ(h, PixelToHex(x + 2 * kMaszkSzel, y + kMaszkMag)) << x << "," << y;
    }
  }
}

TEST(Maszk, TopDownAndThirtyTwoBitFilesOfTheSamePictureAreRead) {
  const Bajtok b = MaszkFajl();
  Bajtok fentrol = b;
  // A negative height marks a top-down file. The loop then copies the picture's row y from the
  // bottom-up copy to stored position y, so the picture itself is unchanged.
  Ir32(fentrol, 22, static_cast<std::uint32_t>(-72));
  for (int y = 0; y < 72; ++y) {
    std::copy(b.begin() + static_cast<long>(Hely(0, y)), b.begin() + static_cast<long>(Hely(0, y) + kSor),
              fentrol.begin() + static_cast<long>(kKezdet + static_cast<std::size_t>(y) * kSor));
  }
  EXPECT_NO_THROW(MaszkAdatbol(fentrol, kMaszkFajl));
  // Keeps the original header, sets the bit-count byte to 32 and appends each pixel as four bytes
  // with a zero fourth byte. Walking y down from 71 stores the rows bottom-up, and 126 × 4 = 504
  // bytes need no padding.
  Bajtok b32(b.begin(), b.begin() + kKezdet);
  b32[28] = 32;
  for (int y = 71; y >= 0; --y) {
    for (int x = 0; x < 126; ++x) {
      const std::size_t i = Hely(x, y);
      b32.insert(b32.end(), {b[i], b[i + 1], b[i + 2], 0});
    }
  }
  EXPECT_NO_THROW(MaszkAdatbol(b32, kMaszkFajl));
}

TEST(Maszk, FilesThatAreNoMaskOrPaintAnotherGridAreRefused) {
  struct Eset {
    const char* mi;
    std::function<void(Bajtok&)> ront;
    const char* uzenet;
  };
  // Each case damages a fresh copy of the shipped file. The offsets written are BMP header fields:
  // 10 pixel data offset, 14 info header size, 18 width, 22 height, 28 bit count and 30
  // compression.
  const Eset esetek[] = {
      {"empty", [](Bajtok& b) { b.clear(); }, "not a BMP picture"},
      {"no mark", [](Bajtok& b) { b[0] = 'P'; }, "not a BMP picture"},
      {"old header", [](Bajtok& b) { Ir32(b, 14, 12); }, "unknown BMP header"},
      {"narrower", [](Bajtok& b) { Ir32(b, 18, 125); }, "125 x 72 pixels, not 126 x 72"},
      {"taller", [](Bajtok& b) { Ir32(b, 22, 73); }, "126 x 73 pixels"},
      {"8-bit", [](Bajtok& b) { b[28] = 8; }, "8-bit picture"},
      {"compressed", [](Bajtok& b) { Ir32(b, 30, 1); }, "compression 1"},
      {"cut short", [](Bajtok& b) { b.resize(b.size() - 1); }, "run past the end"},
      {"pixels past the end", [](Bajtok& b) { Ir32(b, 10, 0xFFFFFFF0u); }, "run past the end"},
      {"a corner pixel of the hex", [](Bajtok& b) { Fest(b, 20, 0, 0xFFFFFF); },
       "pixel (20, 0) is 0xFFFFFF (0x00BBGGRR) in the even hex (any other colour), but the hex grid puts it in the "
       "north-west area (red)"},
      {"a hex pixel in a corner colour", [](Bajtok& b) { Fest(b, 42, 36, kMaszkDelkelet); },
       "pixel (42, 36) is 0xFF00FF (0x00BBGGRR) in the south-east area (magenta), but the hex grid puts it in the even hex"},
      {"north-east painted blue", [](Bajtok& b) { Fest(b, 125, 0, kMaszkDelnyugat); },
       "in the south-west area (blue), but the hex grid puts it in the north-east area (yellow)"},
  };
  for (const Eset& e : esetek) {
    Bajtok b = MaszkFajl();
    e.ront(b);
    // Acceptance is recorded as a failure without ending the loop. An exception other than
    // FajlHiba is not caught here, so it fails the whole test.
    try {
      MaszkAdatbol(b, kMaszkFajl);
      ADD_FAILURE() << e.mi << ": accepted";
    } catch (const FajlHiba& h) {
      EXPECT_EQ(h.fajl(), kMaszkFajl) << e.mi;
      // The detail only has to contain the expected text, so the pixel cases can match on the end
      // of a longer message.
      EXPECT_NE(h.reszlet().find(e.uzenet), std::string::npos) << e.mi << ": " << h.reszlet();
    }
  }
}

}  // namespace
}  // namespace kel
