// The generated pictures and cursors of the game shell, as file contents by name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kel::assetgen {

class Betuk;

struct Kimenet {
  std::string nev;  // under pictures/
  std::vector<std::uint8_t> bajtok;
};

// The screen pictures (24-bit BMP).
std::vector<Kimenet> Kepek(const Betuk& b);
// The two animated cursors (32-bit BMP strips, see bmp.h).
std::vector<Kimenet> Kurzorok();
// The game's icon for the desktop, meret x meret pixels, as a PNG with alpha.
std::vector<std::uint8_t> Ikon(int meret);

}  // namespace kel::assetgen
