// BMP files of the generated pictures and cursors.
//
// Pictures are plain 24-bit BMPs (BITMAPINFOHEADER, bottom-up rows padded to 4 bytes).
//
// Animated cursors (*.ani under pictures/) are our own format: a 32-bit BMP with straight
// (not premultiplied) alpha, BITMAPV4HEADER with BI_BITFIELDS and the masks R 0x00FF0000,
// G 0x0000FF00, B 0x000000FF, A 0xFF000000, bottom-up. It holds the frames side by side,
// each 32 x 32, so the frame count is width / 32. The cursor's hotspot is kept in the two
// reserved 16-bit words of the file header (bytes 6-7: x, bytes 8-9: y), which BMP readers
// ignore, so SDL_LoadBMP reads the strip as an ordinary picture.
#pragma once
#include <cstdint>
#include <vector>

namespace kel::assetgen {

// Pixels as Cairo's image surfaces keep them: native 32-bit words 0xAARRGGBB with
// premultiplied alpha, rows `stride` bytes apart.
struct Kepadat {
  int w = 0;
  int h = 0;
  int stride = 0;
  const unsigned char* data = nullptr;
};

constexpr int kKurzorMeret = 32;

std::vector<std::uint8_t> Bmp24(const Kepadat& k);
std::vector<std::uint8_t> Bmp32Alfa(const Kepadat& k, int hotX, int hotY);

}  // namespace kel::assetgen
