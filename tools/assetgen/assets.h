// The generated pictures and cursors of the game shell, as file contents by name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kel::ui {
struct ArchivForras;
}

namespace kel::assetgen {

class Betuk;


struct Kimenet {
  std::string nev;  // under pictures/, '/' between folders
  std::vector<std::uint8_t> bajtok;
};

// The screen pictures (24-bit BMP).
std::vector<Kimenet> Kepek(const Betuk& b);
// The two animated cursors (32-bit BMP strips, see bmp.h).
std::vector<Kimenet> Kurzorok();
// The pictures of the archive Dxg\grafika.dxg, in archive order.
std::vector<ui::ArchivForras> ArchivKepek();
// The side panel's pictures (24-bit BMP): thermometers, the two sides' flags, landscapes.
std::vector<Kimenet> PanelKepek();
// The game's icon for the desktop, meret x meret pixels, as a PNG with alpha.
std::vector<std::uint8_t> Ikon(int meret);

}  // namespace kel::assetgen
