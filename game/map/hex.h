// Flat-topped hex grid: columns with odd columns shifted down half a hex.
#pragma once
#include <compare>

namespace kel {

struct Hex {
  int x = -1;  // column
  int y = -1;  // row
  auto operator<=>(const Hex&) const = default;
};

inline constexpr int kNincsIrany = 9;
inline constexpr int kUtolsoOszlop = 62;
inline constexpr int kUtolsoSor = 35;

// The map limits come from the campaign state; these are the pure geometry rules.
bool InsideMap(Hex h, int utolsoOszlop = kUtolsoOszlop, int utolsoSor = kUtolsoSor);
Hex Neighbour(Hex h, int irany);
int DirectionTo(Hex a, Hex b);
inline int TurnLeft(int d) { return d == 0 ? 5 : d - 1; }
inline int TurnRight(int d) { return d == 5 ? 0 : d + 1; }
inline int Szembe(int d) { return (d + 3) % 6; }

struct Pixel {
  int x = 0;
  int y = 0;
  auto operator<=>(const Pixel&) const = default;
};
Pixel HexToPixel(Hex h);
// Mask colour of a pixel of the 126 x 72 tile: 5, 1, 4, 2 for the corner areas, 9 inside.
int MaszkIrany(int x, int y);
Hex PixelToHex(int x, int y, int utolsoOszlop = kUtolsoOszlop, int utolsoSor = kUtolsoSor);
int FarDirection(Hex a, Hex b);
// Distance in hex steps (used by rules that speak of "distance units").
int HexTavolsag(Hex a, Hex b);

}  // namespace kel
