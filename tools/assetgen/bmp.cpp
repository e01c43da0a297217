#include "tools/assetgen/bmp.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kel::assetgen {
namespace {

void Le16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Le32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Le16(b, v & 0xFFFFu);
  Le16(b, v >> 16);
}

std::uint32_t Pixel(const Kepadat& k, int x, int y) {
  std::uint32_t p;
  std::memcpy(&p, k.data + static_cast<std::size_t>(y) * k.stride + static_cast<std::size_t>(x) * 4, 4);
  return p;
}

void Ellenoriz(const Kepadat& k) {
  if (k.w <= 0 || k.h <= 0 || k.w > 16384 || k.h > 16384 || k.stride < k.w * 4 || k.data == nullptr)
    throw std::invalid_argument("BMP: bad picture size");
}

// File header and the start of the info header shared by both kinds.
void Fejlec(std::vector<std::uint8_t>& b, const Kepadat& k, std::uint32_t infoMeret, int bitek,
            std::uint32_t tomorites, std::uint32_t adatMeret, int hotX, int hotY) {
  const std::uint32_t eltolas = 14 + infoMeret;
  b.push_back('B');
  b.push_back('M');
  Le32(b, eltolas + adatMeret);
  Le16(b, static_cast<std::uint32_t>(hotX));
  Le16(b, static_cast<std::uint32_t>(hotY));
  Le32(b, eltolas);
  Le32(b, infoMeret);
  Le32(b, static_cast<std::uint32_t>(k.w));
  Le32(b, static_cast<std::uint32_t>(k.h));  // positive: bottom-up rows
  Le16(b, 1);
  Le16(b, static_cast<std::uint32_t>(bitek));
  Le32(b, tomorites);
  Le32(b, adatMeret);
  Le32(b, 2835);  // 72 dpi
  Le32(b, 2835);
  Le32(b, 0);
  Le32(b, 0);
}

}  // namespace

std::vector<std::uint8_t> Bmp24(const Kepadat& k) {
  Ellenoriz(k);
  const std::uint32_t sor = (static_cast<std::uint32_t>(k.w) * 3 + 3) & ~3u;
  const std::uint32_t adat = sor * static_cast<std::uint32_t>(k.h);
  std::vector<std::uint8_t> b;
  b.reserve(54 + adat);
  Fejlec(b, k, 40, 24, 0, adat, 0, 0);
  for (int y = k.h - 1; y >= 0; --y) {
    const std::size_t eleje = b.size();
    for (int x = 0; x < k.w; ++x) {
      const std::uint32_t p = Pixel(k, x, y);
      b.push_back(static_cast<std::uint8_t>(p));
      b.push_back(static_cast<std::uint8_t>(p >> 8));
      b.push_back(static_cast<std::uint8_t>(p >> 16));
    }
    b.resize(eleje + sor, 0);
  }
  return b;
}

std::vector<std::uint8_t> Bmp32Alfa(const Kepadat& k, int hotX, int hotY) {
  Ellenoriz(k);
  if (hotX < 0 || hotY < 0 || hotX >= kKurzorMeret || hotY >= kKurzorMeret)
    throw std::invalid_argument("BMP: hotspot outside the cursor");
  const std::uint32_t adat = static_cast<std::uint32_t>(k.w) * 4 * static_cast<std::uint32_t>(k.h);
  std::vector<std::uint8_t> b;
  b.reserve(122 + adat);
  Fejlec(b, k, 108, 32, 3, adat, hotX, hotY);  // 3 = BI_BITFIELDS
  Le32(b, 0x00FF0000u);
  Le32(b, 0x0000FF00u);
  Le32(b, 0x000000FFu);
  Le32(b, 0xFF000000u);
  Le32(b, 0x73524742u);  // LCS_sRGB
  for (int i = 0; i < 12; ++i) Le32(b, 0);  // end points and gamma, unused with sRGB
  for (int y = k.h - 1; y >= 0; --y) {
    for (int x = 0; x < k.w; ++x) {
      const std::uint32_t p = Pixel(k, x, y);
      const std::uint32_t a = p >> 24;
      // Cairo premultiplies; the file keeps straight colour.
      auto szin = [&](int eltol) -> std::uint8_t {
        const std::uint32_t c = (p >> eltol) & 0xFFu;
        return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      b.push_back(szin(0));
      b.push_back(szin(8));
      b.push_back(szin(16));
      b.push_back(static_cast<std::uint8_t>(a));
    }
  }
  return b;
}

}  // namespace kel::assetgen
