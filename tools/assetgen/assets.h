// The generated pictures and cursors of the game shell, as file contents by name.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kel::ui {
struct ArchivForras;
}

namespace kel::assetgen {

class Betuk;


struct Kimenet {
  std::string nev;  // under pictures/ (portraits: under the data root), '/' between folders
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
// The battle screen's unit pictures egysegek/<type>.bmp (24-bit BMP, 50 x 50), one for each
// regiment type of the shipped data.
inline constexpr int kEgysegTipusok = 15;
std::vector<Kimenet> EgysegKepek();
// Whose portrait: side, the number the file is named by (the general's index or a substitute
// number) and the class whose uniform he wears.
struct PortreAlany {
  int oldal = 0, szam = 0, osztaly = 0;
};
constexpr int kPortreW = 96, kPortreH = 120;     // the side panel's portrait
constexpr int kPortreKisW = 32, kPortreKisH = 40;  // the small one of lists
// Every named general of the data root (read as a new game reads it; throws FajlHiba) and
// every substitute portrait number, for both sides.
std::vector<PortreAlany> PortreAlanyok(const std::filesystem::path& adatGyoker);
// Each one's Tabornok/<side><number>.bmp and the small Tabornok/<side><number>K.bmp (24-bit BMP).
std::vector<Kimenet> Portrek(const std::vector<PortreAlany>& alanyok);
// The game's icon for the desktop, meret x meret pixels, as a PNG with alpha.
std::vector<std::uint8_t> Ikon(int meret);

}  // namespace kel::assetgen
