// Data\Maszk.bmp: one 126 x 72 tile of the hex grid painted in area colours. The game turns
// pixels into hexes from the grid's geometry (MaszkIrany); the shipped picture is read with
// every new campaign and must paint exactly that partition, so the file and the computed
// grid cannot drift apart.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game.h"

namespace kel {

inline constexpr const char* kMaszkFajl = "Data\\Maszk.bmp";
inline constexpr int kMaszkSzel = 126;
inline constexpr int kMaszkMag = 72;

// The area colours as 0x00BBGGRR values: north-west red, north-east yellow, south-west blue,
// south-east magenta; any other colour is the even hex itself.
inline constexpr std::uint32_t kMaszkEszaknyugat = 0x0000FF;
inline constexpr std::uint32_t kMaszkEszakkelet = 0x00FFFF;
inline constexpr std::uint32_t kMaszkDelnyugat = 0xFF0000;
inline constexpr std::uint32_t kMaszkDelkelet = 0xFF00FF;

// The direction (MaszkIrany's value) a 0x00BBGGRR colour of the mask stands for.
int MaszkSzinIrany(std::uint32_t bbggrr);

// The mask as a 24-bit BMP painted from the grid (the data compiler ships it).
std::vector<std::uint8_t> MaszkFajl();
// Checks a mask file's bytes: a 24- or 32-bit uncompressed BMP of 126 x 72 whose every pixel
// paints the area MaszkIrany gives. FajlHiba(Serult, fajl) names the first fault.
void MaszkAdatbol(const std::vector<std::uint8_t>& adat, const std::string& fajl);
// Reads and checks Data\Maszk.bmp (new-campaign set-up); FajlHiba when missing or wrong.
void MaszkBetolt(Jatek& j);

}  // namespace kel
