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
inline bool InsideMap(Hex h, int utolsoOszlop = kUtolsoOszlop, int utolsoSor = kUtolsoSor) {
  return h.x >= 0 && h.x <= utolsoOszlop && h.y >= 0 && h.y <= utolsoSor;
}

// Odd columns stand half a hex lower, so their diagonal neighbours are one row further down.
inline Hex Neighbour(Hex h, int d) {
  const int p = h.x & 1;
  switch (d) {
    case 0: return {h.x, h.y - 1};
    case 1: return {h.x + 1, h.y - 1 + p};
    case 2: return {h.x + 1, h.y + p};
    case 3: return {h.x, h.y + 1};
    case 4: return {h.x - 1, h.y + p};
    case 5: return {h.x - 1, h.y - 1 + p};
    default: return h;
  }
}

inline int DirectionTo(Hex a, Hex b) {
  const int dx = b.x - a.x;
  if (dx == 0) return b.y == a.y - 1 ? 0 : (b.y == a.y + 1 ? 3 : kNincsIrany);
  if (dx != 1 && dx != -1) return kNincsIrany;
  const int dy = b.y - a.y - (a.x & 1);  // 0 for the lower diagonal, -1 for the upper
  if (dy == -1) return dx == 1 ? 1 : 5;
  if (dy == 0) return dx == 1 ? 2 : 4;
  return kNincsIrany;
}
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
