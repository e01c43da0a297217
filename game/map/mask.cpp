/*
 * Builds and checks the hex mask picture as a BMP. MaszkFajl writes an uncompressed 24-bit
 * bottom-up bitmap of kMaszkSzel by kMaszkMag, colouring each pixel by the area MaszkIrany assigns
 * it. MaszkAdatbol parses a BMP's headers and rejects the first pixel whose colour area differs
 * from MaszkIrany's. MaszkSzinIrany turns a 0x00BBGGRR colour into a direction, and any colour it
 * does not know counts as the even hex. MaszkBetolt reads kMaszkFajl and runs the check, without
 * storing anything.
 */
#include "game/map/mask.h"

#include "game/core/hex.h"

namespace kel {

namespace {

// The BMP file header and the 40-byte info header.
constexpr std::size_t kFajlFej = 14;
constexpr std::size_t kInfoFej = 40;

// Little-endian reads; the caller keeps i plus 3 inside the array.
std::uint32_t Le32(const std::vector<std::uint8_t>& a, std::size_t i) {
  return std::uint32_t{a[i]} | (std::uint32_t{a[i + 1]} << 8) | (std::uint32_t{a[i + 2]} << 16) |
         (std::uint32_t{a[i + 3]} << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& a, std::size_t i) {
  return static_cast<std::uint16_t>(a[i] | (a[i + 1] << 8));
}
void Ir32(std::vector<std::uint8_t>& a, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) a.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
}
void Ir16(std::vector<std::uint8_t>& a, std::uint16_t v) {
  a.push_back(static_cast<std::uint8_t>(v & 0xFF));
  a.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint32_t IranySzin(int irany) {
  switch (irany) {
    case 5: return kMaszkEszaknyugat;
    case 1: return kMaszkEszakkelet;
    case 4: return kMaszkDelnyugat;
    case 2: return kMaszkDelkelet;
    default: return 0xFFFFFF;  // white: the even hex
  }
}

const char* TeruletNev(int irany) {
  switch (irany) {
    case 5: return "the north-west area (red)";
    case 1: return "the north-east area (yellow)";
    case 4: return "the south-west area (blue)";
    case 2: return "the south-east area (magenta)";
    default: return "the even hex (any other colour)";
  }
}

// Six upper-case digits of the low 24 bits: 0xFF gives "0x0000FF".
std::string Hex6(std::uint32_t v) {
  static constexpr char kJegy[] = "0123456789ABCDEF";
  std::string s = "0x";
  for (int i = 5; i >= 0; --i) s += kJegy[(v >> (4 * i)) & 0xF];
  return s;
}

}  // namespace

int MaszkSzinIrany(std::uint32_t bbggrr) {
  // Only the low 24 bits are compared, so a high byte is ignored.
  switch (bbggrr & 0xFFFFFFu) {
    case kMaszkEszaknyugat: return 5;
    case kMaszkEszakkelet: return 1;
    case kMaszkDelnyugat: return 4;
    case kMaszkDelkelet: return 2;
    default: return kNincsIrany;
  }
}

std::vector<std::uint8_t> MaszkFajl() {
  // Rows are padded to a multiple of four bytes: a width of 126 gives 378 bytes, rounded up to
  // 380.
  const std::uint32_t sor = (kMaszkSzel * 3 + 3) & ~3u;
  const std::uint32_t keppontok = sor * kMaszkMag;
  std::vector<std::uint8_t> b;
  b.reserve(kFajlFej + kInfoFej + keppontok);
  b.push_back('B');
  b.push_back('M');
  Ir32(b, static_cast<std::uint32_t>(kFajlFej + kInfoFej) + keppontok);
  Ir32(b, 0);
  // The pixels start right after the two headers, at byte 54.
  Ir32(b, kFajlFej + kInfoFej);
  Ir32(b, kInfoFej);
  Ir32(b, kMaszkSzel);
  Ir32(b, kMaszkMag);  // bottom-up
  Ir16(b, 1);
  Ir16(b, 24);
  Ir32(b, 0);  // BI_RGB
  Ir32(b, keppontok);
  // 2835 pixels per metre, both horizontally and vertically.
  Ir32(b, 2835);
  Ir32(b, 2835);
  Ir32(b, 0);
  Ir32(b, 0);
  // A positive height means bottom-up, so the picture's last row is written first.
  for (int y = kMaszkMag - 1; y >= 0; --y) {
    for (int x = 0; x < kMaszkSzel; ++x) {
      const std::uint32_t c = IranySzin(MaszkIrany(x, y));
      // The colour constants are 0x00BBGGRR, so blue is the top byte of the 24.
      b.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));  // B
      b.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));   // G
      b.push_back(static_cast<std::uint8_t>(c & 0xFF));          // R
    }
    for (std::uint32_t p = kMaszkSzel * 3; p < sor; ++p) b.push_back(0);
  }
  return b;
}

void MaszkAdatbol(const std::vector<std::uint8_t>& a, const std::string& fajl) {
  if (a.size() < kFajlFej + kInfoFej || a[0] != 'B' || a[1] != 'M') Serult(fajl, "not a BMP picture");
  const std::uint32_t kezdet = Le32(a, 10);
  const std::uint32_t fejMeret = Le32(a, 14);
  // Any header of 40 bytes or more is accepted if it fits in the file; the pixel start is taken
  // from offset 10.
  if (fejMeret < kInfoFej || kFajlFej + std::uint64_t{fejMeret} > a.size()) Serult(fajl, "unknown BMP header");
  const auto szel = static_cast<std::int32_t>(Le32(a, 18));
  const auto mag = static_cast<std::int32_t>(Le32(a, 22));
  const int bitek = Le16(a, 28);
  const std::uint32_t tomorites = Le32(a, 30);
  // A negative height marks a top-down picture and is accepted.
  if (szel != kMaszkSzel || (mag != kMaszkMag && mag != -kMaszkMag)) {
    Serult(fajl, std::to_string(szel) + " x " + std::to_string(mag < 0 ? -static_cast<std::int64_t>(mag) : mag) +
                     " pixels, not " + std::to_string(kMaszkSzel) + " x " + std::to_string(kMaszkMag));
  }
  if ((bitek != 24 && bitek != 32) || tomorites != 0) {
    Serult(fajl, std::to_string(bitek) + "-bit picture of compression " + std::to_string(tomorites) +
                     ": only uncompressed 24- and 32-bit pictures are read");
  }
  // In 32-bit pictures the fourth byte of each pixel is skipped.
  const std::size_t bajt = static_cast<std::size_t>(bitek / 8);
  const std::size_t sor = (kMaszkSzel * bajt + 3) & ~std::size_t{3};
  // Checked in 64 bits over all rows, so every pixel read below stays inside the file.
  if (std::uint64_t{kezdet} + sor * kMaszkMag > a.size()) Serult(fajl, "the pixels run past the end of the file");
  for (int y = 0; y < kMaszkMag; ++y) {
    // Maps picture row y to the file's row: a bottom-up file stores the top row last.
    const std::size_t fajlSor = mag > 0 ? static_cast<std::size_t>(kMaszkMag - 1 - y) : static_cast<std::size_t>(y);
    for (int x = 0; x < kMaszkSzel; ++x) {
      const std::size_t i = kezdet + fajlSor * sor + static_cast<std::size_t>(x) * bajt;
      // The bytes lie as B, G, R and are rebuilt as 0x00BBGGRR for MaszkSzinIrany.
      const std::uint32_t szin = (std::uint32_t{a[i]} << 16) | (std::uint32_t{a[i + 1]} << 8) | a[i + 2];
      const int van = MaszkSzinIrany(szin), kell = MaszkIrany(x, y);
      if (van != kell) {
        Serult(fajl, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex6(szin) + " (0x00BBGGRR) in " +
                         TeruletNev(van) + ", but the hex grid puts it in " + TeruletNev(kell));
      }
    }
  }
}

void MaszkBetolt(Jatek& j) { MaszkAdatbol(j.fajlok.Beolvas(kMaszkFajl), kMaszkFajl); }

}  // namespace kel
