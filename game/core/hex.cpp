#include "game/core/hex.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/numbers.h"

namespace kel {

Pixel HexToPixel(Hex h) {
  return {63 * h.x + 42, (h.x & 1) ? 72 * h.y + 72 : 72 * h.y + 36};
}

// The tile is an even hex spanning x 0..83 (corners at x 0 and 83, flat sides at x 21..62)
// with the odd columns' hexes in the corners. A pixel belongs to the hex whose centre is
// nearest in the hex metric, which is what the painted mask shows.
int MaszkIrany(int x, int y) {
  // Inside the even hex: |dy| * 21/36 + |dx| <= 42 with the centre at (42, 36).
  double dx = std::abs(x + 0.5 - 42.0);
  double dy = std::abs(y + 0.5 - 36.0);
  if (dx <= 21.0 || dx - 21.0 <= 21.0 * (1.0 - dy / 36.0)) return kNincsIrany;
  bool felso = y < 36;
  bool bal = x < 42;
  if (bal) return felso ? 5 : 4;
  return felso ? 1 : 2;
}

Hex PixelToHex(int x, int y, int utolsoOszlop, int utolsoSor) {
  if (x < 0 || y < 0) return {-1, -1};
  Hex alap{2 * (x / 126), y / 72};
  int d = MaszkIrany(x % 126, y % 72);
  Hex h = d == kNincsIrany ? alap : Neighbour(alap, d);
  if (!InsideMap(h, utolsoOszlop, utolsoSor)) return {-1, -1};
  return h;
}

int FarDirection(Hex a, Hex b) {
  Pixel pa = HexToPixel(a), pb = HexToPixel(b);
  double dx = pb.x - pa.x, dy = pb.y - pa.y;
  const double pi = std::numbers::pi;
  double phi = 0;
  if (dx != 0 && dy != 0) {
    phi = std::atan(dy / dx);
    if (dx < 0) phi += pi;
    if (dx > 0 && dy < 0) phi += 2 * pi;
  } else if (dy == 0) {
    phi = dx > 0 ? 0 : (dx < 0 ? pi : 0);
  } else {
    phi = dy > 0 ? pi / 2 : 3 * pi / 2;
  }
  int g = Kerekit(360 - phi * 180 / pi);
  if (g >= 0 && g <= 59) return 1;
  if (g >= 60 && g <= 120) return 0;
  if (g >= 121 && g <= 180) return 5;
  if (g >= 181 && g <= 240) return 4;
  if (g >= 241 && g <= 300) return 3;
  if (g >= 301 && g <= 360) return 2;
  return 0;
}

int HexTavolsag(Hex a, Hex b) {
  // Cube coordinates of the odd-shifted columns.
  auto kocka = [](Hex h, int& x, int& z) {
    x = h.x;
    z = h.y - (h.x - (h.x & 1)) / 2;
  };
  int ax, az, bx, bz;
  kocka(a, ax, az);
  kocka(b, bx, bz);
  int ay = -ax - az, by = -bx - bz;
  return (std::abs(ax - bx) + std::abs(ay - by) + std::abs(az - bz)) / 2;
}

}  // namespace kel
