// The sprites of the picture archive: the map overlays, the corps, city flags, entrenchments,
// the fortress plans and the weather animations of the side panel. Hex-sized sprites take
// their size from the grid of game/core/hex.h so that they cover exactly one hex when drawn
// with their centre on HexToPixel.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "game/core/hex.h"
#include "game/ui/toolkit/map_pictures.h"
#include "tools/assetgen/assets.h"
#include "tools/assetgen/bmp.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/kocka.h"

namespace kel::assetgen {
namespace {

using Rajzolo = std::function<void(cairo_t*, int kocka)>;

// The hex box: a column step is three quarters of a hex's width, a row step its height.
struct HexMeret {
  int w, h;
};
// Two column steps (x of column 2 minus column 0) span one and a half hex widths, because a column
// step is three quarters of a width, so multiplying by 2/3 gives the width back. For example, a
// 96-pixel span gives a 64-pixel box. The height is one row step. Both values are integers, so any
// remainder of the division is dropped.
HexMeret HexDoboz() {
  const Pixel a = HexToPixel({0, 0}), jobb = HexToPixel({2, 0}), le = HexToPixel({0, 1});
  return {(jobb.x - a.x) * 2 / 3, le.y - a.y};
}

// Unit vector of hex direction d (0 N, then clockwise), measured on the grid itself.
void IranyVektor(int d, double& dx, double& dy) {
  // The vector is measured from hex (2,2), so each of its six neighbours has coordinates of at
  // least 1.
  const Hex k{2, 2};
  const Pixel a = HexToPixel(k), b = HexToPixel(Neighbour(k, d));
  // Dividing by the hypot gives a vector of length 1 whatever the grid spacing. It is in pixel
  // coordinates, so a positive dy points down the screen.
  const double hx = b.x - a.x, hy = b.y - a.y, l = std::hypot(hx, hy);
  dx = hx / l;
  dy = hy / l;
}

// Builds only the path of a flat-topped hexagon in a w by h box; the caller fills or strokes it.
// The left and right corners sit at mid-height, and the top and bottom edges run from w/4 to 3w/4.
// The inset beljebb pulls the side corners in by its full amount and the slanted corners by half
// of it. For example, with w = 64 and beljebb = 3, the top edge runs from 17.5 to 46.5 at y = 3.
void HexUt(cairo_t* cr, double w, double h, double beljebb) {
  const double q = w / 4;
  cairo_move_to(cr, beljebb, h / 2);
  cairo_line_to(cr, q + beljebb / 2, beljebb);
  cairo_line_to(cr, w - q - beljebb / 2, beljebb);
  cairo_line_to(cr, w - beljebb, h / 2);
  cairo_line_to(cr, w - q - beljebb / 2, h - beljebb);
  cairo_line_to(cr, q + beljebb / 2, h - beljebb);
  cairo_close_path(cr);
}

// A strip of frames drawn one by one into a transparent surface, as archive pixels with
// straight alpha.
ui::ArchivForras Csik(const std::string& nev, int kockak, int w, int h, const Rajzolo& rajzol) {
  // Each frame gets its own w-wide cell on one surface of w * kockak pixels. The clip keeps a
  // frame from bleeding into its neighbours, and the translate lets each drawer use local
  // coordinates 0..w. Save and restore undo both before the next frame.
  Vaszon v(w * kockak, h, true);
  for (int i = 0; i < kockak; ++i) {
    cairo_save(v.cr());
    cairo_rectangle(v.cr(), i * w, 0, w, h);
    cairo_clip(v.cr());
    cairo_translate(v.cr(), i * w, 0);
    rajzol(v.cr(), i);
    cairo_restore(v.cr());
  }
  // Frames sit side by side, so the pixels are emitted row by row across the whole strip: frame i
  // occupies columns i*w to i*w+w-1 of every row.
  const Kepadat k = v.Adat();
  ui::ArchivForras f{nev, kockak, w, h, {}};
  f.keppontok.reserve(static_cast<std::size_t>(k.w) * k.h);
  for (int y = 0; y < k.h; ++y) {
    // Rows are found through the stride rather than through k.w, because a Cairo row may carry
    // padding after its last pixel.
    const auto* sor = reinterpret_cast<const std::uint32_t*>(k.data + static_cast<std::ptrdiff_t>(y) * k.stride);
    for (int x = 0; x < k.w; ++x) {
      // Cairo ARGB32 pixels are native-endian 32-bit words with alpha in the top byte and the
      // colour premultiplied by alpha.
      const std::uint32_t p = sor[x], a = p >> 24;
      auto egyenes = [&](int eltol) -> std::uint32_t {
        const std::uint32_t c = (p >> eltol) & 0xFFu;
        // Undoes the premultiplication with rounding: (c*255 + a/2) / a, capped at 255. For
        // example, a = 128 and c = 64 give (16320 + 64) / 128 = 128. A fully transparent pixel
        // gets colour 0 instead of a division by zero.
        return a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
      };
      f.keppontok.push_back((a << 24) | (egyenes(16) << 16) | (egyenes(8) << 8) | egyenes(0));
    }
  }
  return f;
}

// ---- overlays ---------------------------------------------------------------------------------

void Tiltas(cairo_t* cr, double cx, double cy, double r, double a) {
  // Draws a prohibition sign. A translucent white disc is outlined in red with a line width of a
  // fifth of r, and a diagonal runs from upper left to lower right. The diagonal ends at 0.7r on
  // each axis, about 0.99r from the centre, so it stays inside the ring. The argument a scales
  // both alphas.
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * a);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.80, 0.08, 0.06, 0.9 * a);
  cairo_set_line_width(cr, r * 0.2);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - r * 0.7, cy - r * 0.7);
  cairo_line_to(cr, cx + r * 0.7, cy + r * 0.7);
  cairo_stroke(cr);
}

// Each overlay is a hex-sized sprite, meant to be drawn centred on HexToPixel like the other hex
// sprites. Only mehet and agyukurzor have more than one frame.
void Overlayek(std::vector<ui::ArchivForras>& ki, HexMeret m) {
  const double w = m.w, h = m.h, cx = w / 2, cy = h / 2;
  ki.push_back(Csik("arnyek", 1, m.w, m.h, [=](cairo_t* cr, int) {
    // The hex is inset by 3 pixels so the dark wash stays clear of the neighbouring hexes. The
    // ellipse is shifted below and to the right of centre to read as a cast shadow.
    HexUt(cr, w, h, 3);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, 0.22);
    cairo_fill(cr);
    Ellipszis(cr, cx + 2, cy + h * 0.22, w * 0.34, h * 0.12);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, 0.35);
    cairo_fill(cr);
  }));
  ki.push_back(Csik("hexa", 1, m.w, m.h, [=](cairo_t* cr, int) {
    // The inset of 1.5 is half of the 3-pixel dark stroke, so its outer edge stays on the cell's
    // border. stroke_preserve keeps the path for the thinner gold line drawn on top.
    HexUt(cr, w, h, 1.5);
    cairo_set_source_rgba(cr, 0.08, 0.06, 0.04, 0.85);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke_preserve(cr);
    SetSzin(cr, {1.0, 0.86, 0.35});
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }));
  ki.push_back(Csik("tilt", 1, m.w, m.h, [=](cairo_t* cr, int) { Tiltas(cr, cx, cy, h * 0.3, 1.0); }));
  // The go marker: the hex washed green, a ring pulsing out from a steady point.
  ki.push_back(Csik("mehet", 6, m.w, m.h, [=](cairo_t* cr, int k) {
    // t runs 0, 1/6, … 5/6 and never reaches 1, so the last frame still shows a faint ring before
    // the loop restarts. For example, frame 3 has t = 0.5, a ring radius of 0.29h and a green
    // alpha of 0.5.
    const double t = k / 6.0;
    HexUt(cr, w, h, 3);
    cairo_set_source_rgba(cr, 0.20, 0.62, 0.25, 0.18);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, h * (0.16 + 0.26 * t), 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.7 * (1 - t));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.15, 0.55, 0.20, 1 - t);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // The centre point is drawn after the ring, so the ring never covers it at its smallest radius
    // (0.16h against the point's 0.13h).
    cairo_arc(cr, cx, cy, h * 0.13, 0, 2 * kPi);
    SetSzin(cr, {0.18, 0.58, 0.22});
    cairo_fill_preserve(cr);
    SetSzin(cr, kFeher);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }));
  ki.push_back(Csik("csata", 1, m.w, m.h, [=](cairo_t* cr, int) {
    cairo_arc(cr, cx, cy, h * 0.36, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.95, 0.85, 0.55, 0.45);
    cairo_fill(cr);
    Szablyak(cr, cx, cy + 2, h * 0.32);
  }));
  ki.push_back(Csik("csatatilt", 1, m.w, m.h, [=](cairo_t* cr, int) {
    // The sabres are drawn into a group and painted at 60% as one layer. Their overlapping strokes
    // therefore dim evenly instead of stacking their alpha, and the prohibition sign goes on top
    // at full strength.
    cairo_push_group(cr);
    Szablyak(cr, cx, cy + 2, h * 0.32);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
    Tiltas(cr, cx, cy, h * 0.34, 0.9);
  }));
  // The gun layer's sight: a ring of ticks turning and closing on its centre.
  ki.push_back(Csik("agyukurzor", 10, m.w, m.h, [=](cairo_t* cr, int k) {
    // Over ten frames the ring shrinks from 0.36h to 0.252h and turns π/30 per frame, reaching
    // 9π/30 on frame 9.
    const double r = h * (0.36 - 0.012 * k), forog = k * kPi / 30;
    cairo_set_line_width(cr, 2.0);
    // Both passes stroke the same ring and ticks: first a wide pale halo, then a narrow red line
    // over it, so the sight stays visible on dark and light terrain alike.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0) {
        cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.8);
        cairo_set_line_width(cr, 4.0);
      } else {
        cairo_set_source_rgba(cr, 0.65, 0.06, 0.04, 1.0);
        cairo_set_line_width(cr, 1.8);
      }
      cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
      cairo_stroke(cr);
      for (int i = 0; i < 4; ++i) {
        const double a = forog + i * kPi / 2;
        // Each tick runs from 0.45r to 1.25r and so crosses the ring.
        cairo_move_to(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a));
        cairo_line_to(cr, cx + r * 1.25 * std::cos(a), cy + r * 1.25 * std::sin(a));
      }
      cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, 2.5, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.65, 0.06, 0.04, 1.0);
    cairo_fill(cr);
  }));
}

// ---- corps ------------------------------------------------------------------------------------

struct Egyenruha {
  // kabat fills a figure's body, nadrag its legs, csako its head block and tarcsa the rider's
  // saddle-cloth. perem1 and perem2 are the two halves of a counter's rim. zaszlo points to the
  // stripe colours handed to Zaszlo, and savok is how many of them there are.
  Szin kabat, nadrag, csako, tarcsa, perem1, perem2;
  const Szin* zaszlo;
  int savok;
};

// A standing soldier, feet at (x, y), facing right; s is the figure height.
void Baka(cairo_t* cr, double x, double y, double s, const Egyenruha& u, bool puska) {
  // Coordinates are in twentieths of s. The shako reaches 21 units and the bayonet 27, so the
  // figure with its musket stands taller than s.
  const double f = s / 20;
  cairo_rectangle(cr, x - 1.6 * f, y - 8 * f, 1.4 * f, 8 * f);
  cairo_rectangle(cr, x + 0.3 * f, y - 8 * f, 1.4 * f, 8 * f);
  Festve(cr, u.nadrag, 0.5);
  cairo_rectangle(cr, x - 2.4 * f, y - 15 * f, 4.8 * f, 7.5 * f);
  Festve(cr, u.kabat, 0.5);
  // A white cross-strap, drawn as a single stroke from the left hip up to the right shoulder.
  cairo_move_to(cr, x - 2.4 * f, y - 12 * f);
  cairo_line_to(cr, x + 2.4 * f, y - 14 * f);
  SetSzin(cr, kFeher);
  cairo_set_line_width(cr, 0.7 * f);
  cairo_stroke(cr);
  cairo_arc(cr, x, y - 16.6 * f, 1.7 * f, 0, 2 * kPi);
  Festve(cr, {0.93, 0.76, 0.62}, 0.4);
  cairo_rectangle(cr, x - 1.8 * f, y - 21 * f, 3.6 * f, 3.2 * f);
  Festve(cr, u.csako, 0.4);
  if (puska) {
    // The musket is held on the right of the body, the side the figure faces. It runs from hip
    // height to above the shako, with the bayonet as a thinner grey segment at its tip.
    Vonal(cr, x + 2.2 * f, y - 4 * f, x + 3.2 * f, y - 23 * f, {0.35, 0.22, 0.12}, 0.9 * f);
    Vonal(cr, x + 3.2 * f, y - 23 * f, x + 3.5 * f, y - 27 * f, {0.75, 0.76, 0.78}, 0.5 * f);  // bayonet
  }
}

// A peasant of the levy in white linen with a scythe set upright.
void Kaszas(cairo_t* cr, double x, double y, double s) {
  // Uses the same twentieths scale as Baka. The tapered linen smock is a closed trapezoid, 6 units
  // wide at the feet and 4.4 at the shoulders.
  const double f = s / 20;
  cairo_move_to(cr, x - 3 * f, y);
  cairo_line_to(cr, x - 2.2 * f, y - 14 * f);
  cairo_line_to(cr, x + 2.2 * f, y - 14 * f);
  cairo_line_to(cr, x + 3 * f, y);
  cairo_close_path(cr);
  Festve(cr, {0.95, 0.93, 0.86}, 0.5);
  cairo_rectangle(cr, x - 2.2 * f, y - 12 * f, 4.4 * f, 1.2 * f);
  SetSzin(cr, kPiros);
  cairo_fill(cr);
  cairo_arc(cr, x, y - 15.8 * f, 1.7 * f, 0, 2 * kPi);
  Festve(cr, {0.90, 0.72, 0.58}, 0.4);
  Ellipszis(cr, x, y - 17.6 * f, 3.4 * f, 1.0 * f);  // the broad-brimmed hat
  SetSzin(cr, kFekete);
  cairo_fill(cr);
  Vonal(cr, x + 3 * f, y - 1 * f, x + 3.6 * f, y - 26 * f, {0.45, 0.30, 0.15}, 0.8 * f);
  cairo_move_to(cr, x + 3.6 * f, y - 26 * f);
  // The blade is a closed shape of two curves that go out from the shaft top and back to a point
  // just below it, filled as one crescent.
  cairo_curve_to(cr, x + 6 * f, y - 24 * f, x + 7.5 * f, y - 20 * f, x + 7.2 * f, y - 16 * f);
  cairo_curve_to(cr, x + 6.5 * f, y - 20 * f, x + 5 * f, y - 23 * f, x + 3.6 * f, y - 24.5 * f);
  cairo_close_path(cr);
  Festve(cr, {0.80, 0.82, 0.85}, 0.35);
}

// A hussar or dragoon on horseback, facing right; (x, y) is under the horse's belly.
void Lovas(cairo_t* cr, double x, double y, double s, const Egyenruha& u) {
  const double f = s / 20;
  const Szin lo{0.42, 0.26, 0.14};
  // The four legs are collected into one path and stroked once. Legs ahead of the centre (lx > 0)
  // slant 0.8 units forward and the rear ones 0.8 units back, which gives a walking stance.
  for (double lx : {-6.0, -4.0, 4.5, 6.5}) {
    cairo_move_to(cr, x + lx * f, y - 4 * f);
    cairo_line_to(cr, x + (lx + (lx > 0 ? 0.8 : -0.8)) * f, y + 4 * f);
  }
  SetSzin(cr, lo);
  cairo_set_line_width(cr, 1.4 * f);
  cairo_stroke(cr);
  Ellipszis(cr, x, y - 6 * f, 8 * f, 3.6 * f);
  Festve(cr, lo, 0.5);
  // Neck and head.
  cairo_move_to(cr, x + 5 * f, y - 8 * f);
  cairo_line_to(cr, x + 9 * f, y - 15 * f);
  cairo_line_to(cr, x + 13 * f, y - 12 * f);
  cairo_line_to(cr, x + 12 * f, y - 10.5 * f);
  cairo_line_to(cr, x + 9.5 * f, y - 11.5 * f);
  cairo_line_to(cr, x + 8 * f, y - 5 * f);
  cairo_close_path(cr);
  Festve(cr, lo, 0.5);
  // The tail hangs from the rear of the body ellipse at x - 8 units down to the ground line.
  cairo_move_to(cr, x - 8 * f, y - 7 * f);
  cairo_curve_to(cr, x - 11 * f, y - 6 * f, x - 11 * f, y - 2 * f, x - 10 * f, y);
  SetSzin(cr, kFekete);
  cairo_set_line_width(cr, 1.2 * f);
  cairo_stroke(cr);
  // Rider with shabraque in the side's colour and a raised sabre.
  cairo_rectangle(cr, x - 4 * f, y - 9.5 * f, 7 * f, 3 * f);
  Festve(cr, u.tarcsa, 0.4);
  // The rider's body overlaps the saddle-cloth and the horse's back, so the order of fills decides
  // what shows in front.
  cairo_rectangle(cr, x - 1.6 * f, y - 17 * f, 3.4 * f, 8 * f);
  Festve(cr, u.kabat, 0.5);
  cairo_arc(cr, x, y - 18.7 * f, 1.6 * f, 0, 2 * kPi);
  Festve(cr, {0.93, 0.76, 0.62}, 0.4);
  cairo_rectangle(cr, x - 1.6 * f, y - 23 * f, 3.2 * f, 3.2 * f);
  Festve(cr, u.csako, 0.4);
  cairo_move_to(cr, x + 1.6 * f, y - 15 * f);
  cairo_curve_to(cr, x + 4 * f, y - 19 * f, x + 5 * f, y - 23 * f, x + 4 * f, y - 28 * f);
  SetSzin(cr, {0.80, 0.82, 0.85});
  cairo_set_line_width(cr, 0.9 * f);
  cairo_stroke(cr);
}

// A locomotive with its tender, facing right; (x, y) is the rail level.
void Mozdony(cairo_t* cr, double x, double y, double s, int kocka) {
  const double f = s / 20;
  cairo_rectangle(cr, x - 14 * f, y - 7 * f, 8 * f, 5 * f);  // tender
  Festve(cr, {0.30, 0.30, 0.32}, 0.5);
  cairo_rectangle(cr, x - 5 * f, y - 13 * f, 6 * f, 11 * f);  // cab
  Festve(cr, {0.40, 0.18, 0.12}, 0.5);
  cairo_rectangle(cr, x - 4 * f, y - 11.5 * f, 4 * f, 3 * f);
  SetSzin(cr, {0.95, 0.85, 0.55});
  cairo_fill(cr);
  cairo_rectangle(cr, x + 1 * f, y - 9.5 * f, 11 * f, 6 * f);  // boiler
  // The boiler is stroked after the gradient fill, which assumes Atmenet leaves the rectangle's
  // path in place. The line width of 0.5 is in pixels, not scaled by f.
  Atmenet(cr, y - 9.5 * f, y - 3.5 * f, {0.25, 0.45, 0.30}, {0.08, 0.15, 0.10});
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 9 * f, y - 9.5 * f);  // funnel
  cairo_line_to(cr, x + 8 * f, y - 15 * f);
  cairo_line_to(cr, x + 12 * f, y - 15 * f);
  cairo_line_to(cr, x + 11 * f, y - 9.5 * f);
  cairo_close_path(cr);
  Festve(cr, kFekete, 0.4);
  for (double kx : {-12.0, -8.0, -2.0, 4.0, 9.0}) {
    // The third wheel (kx = -2) is the larger driving wheel, at 2.4 units against 1.8.
    cairo_arc(cr, x + kx * f, y - 1.8 * f, (kx == -2.0 ? 2.4 : 1.8) * f, 0, 2 * kPi);
    Festve(cr, {0.55, 0.15, 0.10}, 0.5);
  }
  // Smoke drifting back from the funnel, a little further each frame.
  for (int i = 0; i < 3; ++i) {
    // Each puff's t is its index plus a third per frame, so after three frames every puff sits
    // where the next one was and the smoke repeats. For example, kocka 4 gives offsets of 1/3, so
    // t = 0.33, 1.33 and 2.33. Larger t moves a puff back, up, wider and fainter.
    const double t = i + (kocka % 3) / 3.0;
    cairo_arc(cr, x + (10 - t * 5) * f, y - (17 + t * 2.5) * f, (1.8 + t * 0.9) * f, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.85, 0.85 - 0.2 * t);
    cairo_fill(cr);
  }
}

// Six frames, one per hex direction, with the frame index used as the direction. The name joins
// side and icon, so side 2 with icon 3 becomes "hadtest23". A side of 1 takes the first uniform,
// and any other value takes the second.
void Hadtest(std::vector<ui::ArchivForras>& ki, HexMeret m, int oldal, int ikon) {
  const Egyenruha magyar{{0.45, 0.38, 0.30}, {0.55, 0.70, 0.86}, kFekete, kPiros, kPiros, kZold, kMagyarSavok, 3};
  const Egyenruha osztrak{{0.96, 0.95, 0.92}, {0.55, 0.60, 0.70}, kFekete, kSarga, kFekete, kSarga, kOsztrakSavok, 2};
  const Egyenruha& u = oldal == 1 ? magyar : osztrak;
  const double w = m.w, h = m.h, cx = w / 2, cy = h / 2;
  const std::string nev = "hadtest" + std::to_string(oldal) + std::to_string(ikon);
  // u is captured by reference to a local of this function. This holds because Csik calls the
  // drawer before Hadtest returns.
  ki.push_back(Csik(nev, 6, m.w, m.h, [=, &u](cairo_t* cr, int irany) {
    double dx = 0, dy = 0;
    IranyVektor(irany, dx, dy);
    const double r = h * 0.40;
    // The counter: a disc ringed in the side's colours, a wedge on the rim where it faces.
    cairo_arc(cr, cx + 1, cy + 1.5, r + 1, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetSzin(cr, u.perem1);
    cairo_fill(cr);
    // An arc from π/4 to 5π/4 (lower right through the bottom to upper left, since y points down)
    // closed across its chord gives a half disc. It is painted over the perem1 disc, so the rim is
    // split diagonally in the side's two colours.
    cairo_arc(cr, cx, cy, r, kPi * 0.25, kPi * 1.25);
    cairo_close_path(cr);
    SetSzin(cr, u.perem2);
    cairo_fill(cr);
    // The inner disc leaves a rim 3.5 pixels wide and is also the area the figures are clipped to
    // below.
    cairo_arc(cr, cx, cy, r - 3.5, 0, 2 * kPi);
    SetSzin(cr, oldal == 1 ? kFeher : Szin{0.98, 0.93, 0.72});
    cairo_fill_preserve(cr);
    SetSzin(cr, kTinta);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // (px, py) is the direction vector turned a quarter turn. The wedge's tip points out 6.5
    // pixels past the rim, and its base, 14 pixels wide, sits 3 pixels inside it.
    const double px = -dy, py = dx;
    cairo_move_to(cr, cx + dx * (r + 6.5), cy + dy * (r + 6.5));
    cairo_line_to(cr, cx + dx * (r - 3) + px * 7, cy + dy * (r - 3) + py * 7);
    cairo_line_to(cr, cx + dx * (r - 3) - px * 7, cy + dy * (r - 3) - py * 7);
    cairo_close_path(cr);
    Festve(cr, oldal == 1 ? kPiros : kFekete, 1.0);
    // The figures face east or west, whichever side the corps faces; the standard flies
    // behind them.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 3.5, 0, 2 * kPi);
    cairo_clip(cr);
    // Only x is moved to the centre, so the figures' x offsets are relative to cx while y stays
    // absolute, which is why talp and the standard use cy.
    cairo_translate(cr, cx, 0);
    // The small tolerance keeps the near-vertical directions from being mirrored by rounding error
    // in dx; those frames and the eastward ones show the figures facing right.
    if (dx < -0.01) cairo_scale(cr, -1, 1);
    const double talp = cy + r * 0.58;
    // Icon 9 gets no standard behind the figures. The default branch draws its own smaller
    // standard, so any other icon that reaches default gets both.
    if (ikon != 9) Zaszlo(cr, -r * 0.62, cy - r * 0.62, 15, 9, u.zaszlo, u.savok, r * 1.1);
    switch (ikon) {
      case 1:
        Kaszas(cr, -9, talp, 25);
        Kaszas(cr, 4, talp + 1, 25);
        break;
      case 2:
        for (int i = 0; i < 3; ++i) Baka(cr, -12 + i * 10, talp - (i % 2), 25, u, true);
        break;
      case 3: Lovas(cr, -2, talp - 3, 23, u); break;
      case 4: Agyu(cr, 2, talp - 8, 12, true); break;
      default:
        cairo_move_to(cr, -r, talp + 1);
        cairo_line_to(cr, r, talp + 1);
        SetSzin(cr, kTinta);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        Zaszlo(cr, -r * 0.2, cy - r * 0.75, 12, 7, u.zaszlo, u.savok, 0);
        // The facing direction irany is passed as Mozdony's frame number, so the smoke position
        // differs between the six facings rather than over time.
        Mozdony(cr, 2, talp, 24, irany);
        break;
    }
    cairo_restore(cr);
  }));
}

// ---- map furniture ----------------------------------------------------------------------------

void VarosZaszlok(std::vector<ui::ArchivForras>& ki) {
  // Class groups: 0 Slovak, 1 Hungarian, 2 Austrian, 3 Russian, 4 Italian.
  static constexpr Szin szlovak[3] = {kFeher, {0.15, 0.30, 0.65}, kPiros};
  static constexpr Szin orosz[3] = {kFeher, kSarga, kFekete};
  static constexpr Szin olasz[3] = {kZold, kFeher, kPiros};
  const Szin* savok[5] = {szlovak, kMagyarSavok, kOsztrakSavok, orosz, olasz};
  // db gives how many entries of each stripe table are used. The imperial colours have two and the
  // others three.
  const int db[5] = {3, 3, 2, 3, 3};
  // Keeps the five-entry tables here in step with the group count the UI expects.
  static_assert(ui::kZaszloCsoportSzam == 5);
  for (int g = 0; g < ui::kZaszloCsoportSzam; ++g) {
    // savok and db are captured by reference, which holds because Csik draws before this loop
    // iteration ends.
    ki.push_back(Csik("zaszlo" + std::to_string(g), 1, 26, 28, [&, g](cairo_t* cr, int) {
      // Group 4's flag has vertical stripes, so it is drawn by hand here instead of through
      // Zaszlo. Its pole runs down the left edge from y = 2 to 27.
      if (g == 4) {
        // Vertical tricolour.
        for (int i = 0; i < 3; ++i) {
          cairo_rectangle(cr, 4 + i * 6, 4, 6, 12);
          SetSzin(cr, olasz[i]);
          cairo_fill(cr);
        }
        cairo_rectangle(cr, 4, 4, 18, 12);
        SetSzin(cr, kTinta);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, 4, 2);
        cairo_line_to(cr, 4, 27);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
      } else {
        Zaszlo(cr, 4, 4, 19, 12, savok[g], db[g], 23);
      }
    }));
  }
}

// Produces sanc1 and sanc2, a hex-sized bank for each level, and only level 2 adds stakes and
// gabions.
void Sancok(std::vector<ui::ArchivForras>& ki, HexMeret m) {
  const double w = m.w, h = m.h;
  for (int szint = 1; szint <= 2; ++szint) {
    ki.push_back(Csik("sanc" + std::to_string(szint), 1, m.w, m.h, [=](cairo_t* cr, int) {
      // An earth bank bowed towards the north of the hex; the fortified one doubled with
      // gabions and a palisade.
      const double y0 = h * 0.66, iv = h * 0.22;
      // Both control points are raised by iv, so the curve from 0.16w to 0.84w bows up towards the
      // hex's north.
      auto ives = [&](double eltol) {
        cairo_move_to(cr, w * 0.16, y0 + eltol);
        cairo_curve_to(cr, w * 0.3, y0 - iv + eltol, w * 0.7, y0 - iv + eltol, w * 0.84, y0 + eltol);
      };
      ives(0);
      cairo_set_source_rgba(cr, 0.15, 0.10, 0.05, 0.9);
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      ives(0);
      SetSzin(cr, {0.58, 0.44, 0.26});
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      ives(-2);
      SetSzin(cr, {0.45, 0.58, 0.28});
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      if (szint == 2) {
        for (int i = 0; i < 9; ++i) {
          const double t = 0.1 + 0.1 * i;
          const double x = w * (0.16 + 0.68 * t);
          // 4t(1-t) peaks at 1 when t = 0.5. Times iv * 0.75, this is the bulge of the Bézier,
          // whose midpoint rises (3+3)/8 = 0.75 of iv. Each stake's foot therefore follows the
          // bank and is lifted 6 pixels onto its north face.
          const double y = y0 - iv * 1.5 * 4 * t * (1 - t) * 0.5 - 6;
          cairo_move_to(cr, x, y + 2);
          cairo_line_to(cr, x, y - 7);
        }
        SetSzin(cr, {0.30, 0.20, 0.10});
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (double t : {0.22, 0.5, 0.78}) {
          // The gabions use the same parabola but are set 6 pixels below the crest, on the south
          // face of the bank.
          const double x = w * (0.16 + 0.68 * t), y = y0 - iv * 0.75 * 4 * t * (1 - t) + 6;
          cairo_arc(cr, x, y, 3.2, 0, 2 * kPi);
          Festve(cr, {0.62, 0.52, 0.30}, 0.8);
        }
      }
    }));
  }
}

// ---- fortress plans ---------------------------------------------------------------------------

// Drawn in the order of kErodNevek.
struct Erodterv {
  int bastyak;       // bastions of the main trace
  double forgas;     // rotation of the trace
  bool citadella;    // a citadel in the middle
  bool raveling;     // ravelins between the bastions
  int folyo;         // 0 none, 1 river along the south, 2 river along the west
  double nyujt;      // stretch of the trace east-west
  // mag seeds the generator that places the barracks and the breach rubble.
  std::uint64_t mag;
};

// The table is sized by the names list, so surplus initialisers fail to compile. Every entry needs
// bastyak of at least 4: the trace divides by it, and the breaches use bastions 1 and 3.
constexpr Erodterv kErodok[std::size(ui::kErodNevek)] = {
    {6, 0.0, false, true, 1, 1.0, 11},  {5, 0.35, true, false, 2, 0.8, 12}, {4, 0.2, true, false, 0, 0.9, 13},
    {5, 0.1, false, true, 1, 1.25, 14}, {7, 0.0, false, true, 0, 1.1, 15},  {6, 0.5, true, true, 1, 1.3, 16},
    {6, 0.26, false, false, 2, 1.0, 17}, {4, 0.0, true, false, 0, 0.75, 18}, {5, 0.6, true, true, 2, 1.15, 19},
    {7, 0.22, false, false, 1, 1.0, 20},
};

// A bastioned trace around (cx, cy): each polygon side gets two flanks and a pointed bastion.
void Nyomvonal(cairo_t* cr, double cx, double cy, double r, int n, double forgas, double nyujt) {
  for (int i = 0; i < n; ++i) {
    // Starting from -π/2 puts bastion 0 straight up when forgas is 0. For example, n = 4 puts its
    // point at (cx, cy - 1.08r). Only x is multiplied by nyujt, which stretches the trace
    // east-west.
    const double a = forgas + 2 * kPi * i / n - kPi / 2;
    const double b = a + 2 * kPi / n;
    auto pont = [&](double szog, double rr, double& x, double& y) {
      x = cx + rr * nyujt * std::cos(szog);
      y = cy + rr * std::sin(szog);
    };
    double x, y;
    // Each side contributes a shoulder at 0.86r, the bastion point at 1.08r, the opposite
    // shoulder, then the curtain from a + 0.22 to b - 0.22 at 0.78r. The next side's first
    // shoulder closes the gap.
    pont(a - 0.16, r * 0.86, x, y);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    pont(a, r * 1.08, x, y);  // bastion point
    cairo_line_to(cr, x, y);
    pont(a + 0.16, r * 0.86, x, y);
    cairo_line_to(cr, x, y);
    pont(a + 0.22, r * 0.78, x, y);
    cairo_line_to(cr, x, y);
    pont(b - 0.22, r * 0.78, x, y);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Erod(std::vector<ui::ArchivForras>& ki, const std::string& nev, const Erodterv& e, HexMeret m) {
  // Fortress sprites are one and a half hex boxes, for example 96 × 84 for a 64 × 56 box. They are
  // drawn centred like the hex sprites.
  const int w = m.w * 3 / 2, h = m.h * 3 / 2;
  for (int allapot = 1; allapot <= 2; ++allapot) {
    // allapot 1 gives the intact plan (name + "1") and allapot 2 the breached one (name + "2").
    ki.push_back(Csik(nev + std::to_string(allapot), 1, w, h, [&, w, h, allapot](cairo_t* cr, int) {
      // r is limited so the glacis ellipse, half-width 1.24 * nyujt * r, stays 2 pixels inside the
      // sprite. For example, w = 96 and nyujt = 1.3 give 46 / 1.612 ≈ 28.5, smaller than 0.4 × 84
      // = 33.6.
      const double cx = w / 2.0, cy = h / 2.0, r = std::min(h * 0.4, (w / 2.0 - 2) / (1.24 * e.nyujt));
      const Szin ko{0.72, 0.66, 0.55}, kosotet{0.52, 0.46, 0.38}, fu{0.55, 0.62, 0.38};
      // The river is drawn first so the glacis and works are painted over it.
      if (e.folyo == 1) {
        cairo_move_to(cr, 0, h * 0.86);
        cairo_curve_to(cr, w * 0.3, h * 0.78, w * 0.6, h * 0.98, w, h * 0.88);
      } else if (e.folyo == 2) {
        cairo_move_to(cr, w * 0.1, 0);
        cairo_curve_to(cr, w * 0.02, h * 0.4, w * 0.16, h * 0.6, w * 0.06, h);
      }
      if (e.folyo) {
        cairo_set_source_rgba(cr, 0.35, 0.55, 0.72, 0.9);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
      }
      // Glacis, ditch, ravelins in the ditch between the bastions, rampart.
      Ellipszis(cr, cx, cy, r * 1.24 * e.nyujt, r * 1.2);
      cairo_set_source_rgba(cr, fu.r, fu.g, fu.b, 0.85);
      cairo_fill_preserve(cr);
      SetSzin(cr, kTinta, 0.4);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      // The ditch is the trace at 1.1r filled in water colour. The stone rampart at 0.92r drawn
      // later leaves a band of it showing.
      Nyomvonal(cr, cx, cy, r * 1.1, e.bastyak, e.forgas, e.nyujt);
      cairo_set_source_rgba(cr, 0.40, 0.55, 0.65, 0.95);
      cairo_fill(cr);
      if (e.raveling) {
        for (int i = 0; i < e.bastyak; ++i) {
          // Ravelins sit halfway between bastion points, at 0.84r, in the ditch. Each is a
          // water-coloured triangle 1.5 times as large with a stone triangle over it, so it reads
          // as an island in the ditch.
          const double a = e.forgas + 2 * kPi * (i + 0.5) / e.bastyak - kPi / 2;
          const double ex = e.nyujt * std::cos(a), ey = std::sin(a);
          const double x = cx + r * 0.84 * ex, y = cy + r * 0.84 * ey;
          const double tx = -std::sin(a) * e.nyujt, ty = std::cos(a);
          // This m is a local scale factor and hides the HexMeret parameter of the same name
          // inside the loop.
          for (const double m : {1.5, 1.0}) {
            cairo_move_to(cr, x + ex * 11 * m, y + ey * 11 * m);
            cairo_line_to(cr, x + tx * 8 * m, y + ty * 8 * m);
            cairo_line_to(cr, x - tx * 8 * m, y - ty * 8 * m);
            cairo_close_path(cr);
            if (m > 1) {
              cairo_set_source_rgba(cr, 0.40, 0.55, 0.65, 0.95);
              cairo_fill(cr);
            } else {
              Festve(cr, ko, 0.8);
            }
          }
        }
      }
      Nyomvonal(cr, cx, cy, r * 0.92, e.bastyak, e.forgas, e.nyujt);
      Festve(cr, ko, 1.2);
      Nyomvonal(cr, cx, cy, r * 0.8, e.bastyak, e.forgas, e.nyujt);
      Festve(cr, {0.80, 0.74, 0.60}, 0.6);
      // Barracks blocks and the parade ground inside.
      Kocka k(e.mag);
      for (int i = 0; i < 5; ++i) {
        const double a = k.Kozt(0, 2 * kPi), d = k.Kozt(0.25, 0.5) * r;
        cairo_save(cr);
        cairo_translate(cr, cx + d * e.nyujt * std::cos(a), cy + d * std::sin(a));
        cairo_rotate(cr, e.forgas + (i % 2) * kPi / 2);
        cairo_rectangle(cr, -6, -2.5, 12, 5);
        // The rectangle's path is kept in device space, so restoring the transform before filling
        // keeps its rotated shape, while Festve's outline width is measured unrotated.
        cairo_restore(cr);
        Festve(cr, {0.70, 0.35, 0.25}, 0.6);
      }
      if (e.citadella) {
        // The citadel is a four-bastion trace turned an extra π/4 and never stretched.
        Nyomvonal(cr, cx, cy, r * 0.32, 4, e.forgas + kPi / 4, 1.0);
        Festve(cr, kosotet, 1.0);
      }
      // The flagstaff in the centre flies the colours of nobody: the map adds the holder's flag.
      cairo_arc(cr, cx, cy, 2.2, 0, 2 * kPi);
      SetSzin(cr, kTinta);
      cairo_fill(cr);
      if (allapot == 2) {
        // Breaches: rubble across the faces of two bastions, scorch and smoke.
        for (int b = 0; b < 2; ++b) {
          // The breaches fall on bastions 1 and 3, shifted 0.08 rad past their points, at 0.88r on
          // the rampart faces.
          const double a = e.forgas + 2 * kPi * (b * 2 + 1) / e.bastyak - kPi / 2 + 0.08;
          const double x = cx + r * 0.88 * e.nyujt * std::cos(a), y = cy + r * 0.88 * std::sin(a);
          cairo_arc(cr, x, y, 8, 0, 2 * kPi);
          cairo_set_source_rgba(cr, 0.15, 0.10, 0.08, 0.75);
          cairo_fill(cr);
          for (int i = 0; i < 9; ++i) {
            cairo_arc(cr, x + k.Kozt(-8, 8), y + k.Kozt(-6, 6), k.Kozt(1.2, 2.6), 0, 2 * kPi);
            SetSzin(cr, i % 2 ? kosotet : ko);
            cairo_fill(cr);
          }
          for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, x + 4 + i * 4, y - 6 - i * 6, 4 + i * 1.5, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, 0.55 - i * 0.12);
            cairo_fill(cr);
          }
        }
      }
    }));
  }
}

// ---- weather animations -----------------------------------------------------------------------

constexpr int kIdoW = 64, kIdoH = 48, kIdoKockak = 8;

void Felho(cairo_t* cr, double x, double y, double m, Szin c) {
  // Each part starts a sub-path, so the arcs are not joined by lines. The rectangle flattens the
  // base, and one fill covers all four shapes.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, m, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + m * 1.1, y - m * 0.5, m * 1.1, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + m * 2.2, y, m * 0.9, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, x, y, m * 2.2, m * 0.9);
  SetSzin(cr, c);
  cairo_fill(cr);
}

void Eg(cairo_t* cr, int allapot, int k) {
  // t runs from 0 to 7/8 and never reaches 1, so frame 7 hands over to frame 0 instead of
  // repeating it.
  const double t = static_cast<double>(k) / kIdoKockak;
  const Szin fent = allapot == 1 ? Szin{0.40, 0.62, 0.90} : allapot == 2 ? Szin{0.60, 0.68, 0.78}
                                                                              : Szin{0.45, 0.48, 0.55};
  cairo_rectangle(cr, 0, 0, kIdoW, kIdoH);
  Atmenet(cr, 0, kIdoH, fent, {0.88, 0.90, 0.92});
  // Starts a new path so nothing left from the sky's gradient fill joins the shapes drawn next.
  cairo_new_path(cr);
  switch (allapot) {
    case 1: {
      const double x = 32, y = 22, r = 9;
      for (int i = 0; i < 12; ++i) {
        // Twelve rays alternate between 2.0r and 1.7r in length. The whole set turns up to 7/8 of
        // a 30° step over the loop.
        const double a = i * kPi / 6 + t * kPi / 6;
        cairo_move_to(cr, x + r * 1.3 * std::cos(a), y + r * 1.3 * std::sin(a));
        cairo_line_to(cr, x + r * (i % 2 ? 1.7 : 2.0) * std::cos(a), y + r * (i % 2 ? 1.7 : 2.0) * std::sin(a));
      }
      SetSzin(cr, {1.0, 0.80, 0.20});
      cairo_set_line_width(cr, 1.8);
      cairo_stroke(cr);
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      SetSzin(cr, {1.0, 0.86, 0.30});
      cairo_fill(cr);
      break;
    }
    case 2:
      // Each cloud moves linearly with t: the first and third drift right and the second drifts
      // left.
      Felho(cr, -8 + 16 * t + 4, 16, 7, {0.95, 0.95, 0.96});
      Felho(cr, 30 - 12 * t + 8, 30, 8, {0.80, 0.82, 0.86});
      Felho(cr, 40 + 10 * t - 30, 36, 6, {0.90, 0.90, 0.92});
      break;
    default: {
      Felho(cr, 4, 10, 8, {0.55, 0.57, 0.62});
      Felho(cr, 30, 8, 9, {0.48, 0.50, 0.55});
      // The seed is the same in every frame, so each drop or flake keeps its base position and
      // only its fall changes.
      Kocka kk(allapot * 7);
      for (int i = 0; i < 24; ++i) {
        const double x0 = kk.Kozt(0, kIdoW), y0 = kk.Kozt(0, kIdoH);
        // The fall wraps within the band from 18 to the bottom. For example, y0 = 40 and t = 0.5
        // give fmod(64, 30) = 4, so y = 22.
        const double y = 18 + std::fmod(y0 + t * kIdoH, kIdoH - 18);
        // State 3 draws slanted rain streaks; any state from 4 up draws flakes that sway by 2
        // pixels as they fall.
        if (allapot == 3) {
          cairo_move_to(cr, x0 - 1, y);
          cairo_line_to(cr, x0 - 3, y + 6);
          cairo_set_source_rgba(cr, 0.25, 0.35, 0.65, 0.85);
          cairo_set_line_width(cr, 1.1);
          cairo_stroke(cr);
        } else {
          cairo_arc(cr, x0 + 2 * std::sin(y * 0.3), y, 1.4, 0, 2 * kPi);
          SetSzin(cr, {1, 1, 1});
          cairo_fill(cr);
        }
      }
    }
  }
}

void Talaj(cairo_t* cr, int allapot, int k) {
  const double t = static_cast<double>(k) / kIdoKockak;
  // The ground colour is chosen by allapot - 1, so allapot must be 1 to 4.
  const Szin szin[4] = {{0.80, 0.70, 0.42}, {0.42, 0.30, 0.18}, {0.95, 0.96, 0.98}, {0.78, 0.86, 0.92}};
  cairo_rectangle(cr, 0, 0, kIdoW, kIdoH);
  Atmenet(cr, 0, kIdoH, {0.75, 0.82, 0.90}, {0.90, 0.92, 0.94});
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 16, kIdoW, kIdoH - 16);
  SetSzin(cr, szin[allapot - 1]);
  cairo_fill(cr);
  // The seed differs per state but is the same in every frame, so stubble, puddles, flakes and
  // cracks keep their places between frames.
  Kocka kk(100 + allapot);
  switch (allapot) {
    case 1:  // dry: stubble swaying, a dust devil crossing
      for (int i = 0; i < 16; ++i) {
        const double x = kk.Kozt(0, kIdoW), y = kk.Kozt(22, kIdoH);
        cairo_move_to(cr, x, y);
        // Each stalk's tip sways sideways by 1.5 pixels with a phase set by its index, so
        // neighbouring stalks do not move together.
        cairo_line_to(cr, x + 1.5 * std::sin(t * 2 * kPi + i), y - 5);
      }
      SetSzin(cr, {0.55, 0.42, 0.18});
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      for (int i = 0; i < 4; ++i) {
        // The dust devil crosses from x = 8 to 50 over the eight frames as four growing rings
        // stacked upwards.
        cairo_arc(cr, 8 + t * 48 + i * 1.5, 30 - i * 3, 2 + i, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.85, 0.75, 0.50, 0.45);
        cairo_fill(cr);
      }
      break;
    case 2:  // mud: puddles with rings from the rain
      for (int i = 0; i < 4; ++i) {
        const double x = 8 + i * 15, y = 24 + (i % 2) * 12;
        Ellipszis(cr, x, y, 6, 2.5);
        SetSzin(cr, {0.45, 0.50, 0.55});
        cairo_fill(cr);
        // Each puddle's ring phase is offset by 0.3, so the rings start at different times. A ring
        // widens from 1 to 5 pixels while fading out.
        const double f = std::fmod(t + i * 0.3, 1.0);
        Ellipszis(cr, x, y, 1 + 4 * f, 0.4 + 1.6 * f);
        cairo_set_source_rgba(cr, 0.85, 0.88, 0.92, 1 - f);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 10; ++i) {
        cairo_move_to(cr, kk.Kozt(0, kIdoW), kk.Kozt(18, kIdoH));
        cairo_rel_line_to(cr, 6, 1);
      }
      SetSzin(cr, {0.28, 0.18, 0.10});
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      break;
    case 3:  // snow: drifts and falling flakes
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 10 + i * 22, 20, 12, kPi, 2 * kPi);
        SetSzin(cr, {1, 1, 1});
        cairo_fill(cr);
      }
      for (int i = 0; i < 18; ++i) {
        const double x = kk.Kozt(0, kIdoW), y0 = kk.Kozt(0, kIdoH);
        cairo_arc(cr, x + std::sin(t * 2 * kPi + i), std::fmod(y0 + t * kIdoH, kIdoH), 1.2, 0, 2 * kPi);
        SetSzin(cr, {0.75, 0.80, 0.90});
        cairo_fill(cr);
      }
      break;
    default:  // frost: cracked hard ground with glints
      for (int i = 0; i < 8; ++i) {
        double x = kk.Kozt(0, kIdoW), y = kk.Kozt(18, kIdoH);
        cairo_move_to(cr, x, y);
        // Each crack is a random walk of three steps of up to 6 by 4 pixels, and all eight are
        // stroked as one path.
        for (int s = 0; s < 3; ++s) cairo_line_to(cr, x += kk.Kozt(-6, 6), y += kk.Kozt(-4, 4));
      }
      SetSzin(cr, {0.45, 0.55, 0.65});
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      for (int i = 0; i < 5; ++i) {
        const double x = kk.Kozt(4, kIdoW - 4), y = kk.Kozt(20, kIdoH - 4);
        // fmod(2t + …) runs twice per loop, and the sine makes each glint grow and shrink twice in
        // eight frames.
        const double f = std::sin(kPi * std::fmod(t * 2 + i * 0.37, 1.0));
        cairo_move_to(cr, x - 3 * f, y);
        cairo_line_to(cr, x + 3 * f, y);
        cairo_move_to(cr, x, y - 3 * f);
        cairo_line_to(cr, x, y + 3 * f);
      }
      SetSzin(cr, {1, 1, 1});
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
  }
}

// A river between two banks; the Danube runs broader.
void Viz(cairo_t* cr, int allapot, int k, bool duna) {
  const double t = static_cast<double>(k) / kIdoKockak;
  // The ternary binds before the addition, so the Danube is always 30 wide and only the other
  // river widens to 26 in flood.
  const double szel = duna ? 30 : 18 + (allapot == 2 ? 8 : 0);
  // Centres the band and then shifts it down by 2 or 4. For example, a flooded river has width 26
  // and y0 = (48 - 26) / 2 + 4 = 15.
  const double y0 = (kIdoH - szel) / 2 + (duna ? 2 : 4);
  // States 3 and 4 give snowy banks; the others give green ones. The water colour below is chosen
  // by allapot - 1, so allapot must be 1 to 4.
  const Szin part = allapot == 4 || allapot == 3 ? Szin{0.93, 0.94, 0.96} : Szin{0.50, 0.62, 0.32};
  cairo_rectangle(cr, 0, 0, kIdoW, kIdoH);
  SetSzin(cr, part);
  cairo_fill(cr);
  const Szin viz[4] = {{0.30, 0.50, 0.72}, {0.42, 0.40, 0.30}, {0.35, 0.50, 0.62}, {0.78, 0.88, 0.95}};
  cairo_rectangle(cr, 0, y0, kIdoW, szel);
  SetSzin(cr, viz[allapot - 1]);
  cairo_fill(cr);
  // The Danube and the other river use different seeds, so their waves and floes do not line up.
  Kocka kk(duna ? 300 + allapot : 200 + allapot);
  if (allapot == 1 || allapot == 2) {
    // Waves drifting downstream (east); a flood carries driftwood and runs faster.
    const double seb = allapot == 2 ? 2.0 : 1.0;
    for (int i = 0; i < (duna ? 9 : 6); ++i) {
      const double y = y0 + 3 + kk.Kozt(0, szel - 6);
      // Waves wrap across a span 10 pixels wider than the frame and shifted 5 to the left, so each
      // enters and leaves off-canvas instead of popping at the edge. In flood the speed doubles,
      // so they cross the frame twice per loop.
      const double x = std::fmod(kk.Kozt(0, kIdoW) + t * kIdoW * seb, kIdoW + 10) - 5;
      cairo_move_to(cr, x - 4, y);
      cairo_curve_to(cr, x - 2, y - 2, x + 2, y - 2, x + 4, y);
    }
    cairo_set_source_rgba(cr, 0.90, 0.95, 1.0, 0.85);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (allapot == 2) {
      for (int i = 0; i < 2; ++i) {
        const double x = std::fmod(20 + i * 30 + t * kIdoW * seb, kIdoW + 10) - 5;
        cairo_move_to(cr, x - 5, y0 + 6 + i * 9);
        cairo_line_to(cr, x + 5, y0 + 4 + i * 9);
      }
      SetSzin(cr, {0.35, 0.22, 0.10});
      cairo_set_line_width(cr, 2.0);
      cairo_stroke(cr);
      // The water has risen over the banks.
      for (double yy : {y0 - 2.0, y0 + szel + 2.0}) {
        cairo_move_to(cr, 0, yy);
        for (double x = 0; x <= kIdoW; x += 4) cairo_line_to(cr, x, yy + 1.5 * std::sin(x * 0.4 + t * 2 * kPi));
      }
      cairo_set_source_rgba(cr, 0.42, 0.40, 0.30, 0.8);
      cairo_set_line_width(cr, 3.0);
      cairo_stroke(cr);
    }
  } else if (allapot == 3) {
    // Ice floes drifting downstream.
    for (int i = 0; i < (duna ? 8 : 5); ++i) {
      const double y = y0 + 3 + kk.Kozt(0, szel - 8);
      const double x = std::fmod(kk.Kozt(0, kIdoW) + t * kIdoW, kIdoW + 12) - 6;
      const double m = kk.Kozt(3, 6);
      cairo_move_to(cr, x - m, y);
      cairo_line_to(cr, x - m * 0.3, y - m * 0.6);
      cairo_line_to(cr, x + m, y - m * 0.2);
      cairo_line_to(cr, x + m * 0.6, y + m * 0.6);
      cairo_close_path(cr);
      SetSzin(cr, {0.93, 0.96, 0.99});
      cairo_fill_preserve(cr);
      SetSzin(cr, {0.55, 0.65, 0.75});
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
  } else {
    // Frozen: cracks and a glint travelling along the ice.
    for (int i = 0; i < 5; ++i) {
      double x = kk.Kozt(0, kIdoW), y = y0 + kk.Kozt(2, szel - 2);
      cairo_move_to(cr, x, y);
      // y is clamped after each step so the cracks stay within the ice band between the banks.
      for (int s = 0; s < 3; ++s) cairo_line_to(cr, x += kk.Kozt(-7, 7), y = std::clamp(y + kk.Kozt(-3, 3), y0, y0 + szel));
    }
    SetSzin(cr, {0.55, 0.68, 0.80});
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // The glint moves left to right, reaching x = 56 on the last frame.
    const double gx = t * kIdoW, gy = y0 + szel / 2;
    cairo_move_to(cr, gx - 4, gy);
    cairo_line_to(cr, gx + 4, gy);
    cairo_move_to(cr, gx, gy - 4);
    cairo_line_to(cr, gx, gy + 4);
    SetSzin(cr, {1, 1, 1});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // The bank lines are drawn last, so waves, floes and cracks are cut off cleanly at the water's
  // edge.
  cairo_move_to(cr, 0, y0);
  cairo_line_to(cr, kIdoW, y0);
  cairo_move_to(cr, 0, y0 + szel);
  cairo_line_to(cr, kIdoW, y0 + szel);
  SetSzin(cr, kTinta, 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void Keretez(cairo_t* cr) {
  // The half-pixel offset centres the 1-pixel line on a pixel row and column, so the frame covers
  // exactly one row of pixels on each side.
  cairo_rectangle(cr, 0.5, 0.5, kIdoW - 1, kIdoH - 1);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// ---- unit pictures of the battle screen ---------------------------------------------------

constexpr int kEgysegMeret = 50;

// A regiment type's picture: its men (or guns) on a strip of ground over parchment, with the
// engraver's hatching of the sky; `tipus` 1..15 as the regiment types file numbers them.
std::vector<std::uint8_t> EgysegKep(int tipus) {
  // Unlike the archive strips, this canvas is created with false and returned through Bmp24, a
  // 24-bit bitmap.
  constexpr double w = kEgysegMeret, h = kEgysegMeret;
  Vaszon v(kEgysegMeret, kEgysegMeret, false);
  cairo_t* cr = v.cr();
  // The parchment seed depends on tipus, so each regiment gets its own texture, and the same tipus
  // always gets the same one.
  Pergamen(cr, w, h, 700 + static_cast<std::uint64_t>(tipus));
  Satir(cr, 0, 0, w, h * 0.55, 3.0, 0.0, 0.3);
  cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
  Festve(cr, {0.62, 0.58, 0.38}, 0.6);
  // Coats: Hungarian brown attila or blue hussar dolman, imperial white, border brown, levy linen.
  const Egyenruha feher{{0.96, 0.95, 0.92}, {0.55, 0.60, 0.70}, kFekete, kSarga, kFekete, kSarga, kOsztrakSavok, 2};
  const Egyenruha honved{{0.45, 0.33, 0.22}, {0.55, 0.70, 0.86}, kFekete, kPiros, kPiros, kZold, kMagyarSavok, 3};
  const Egyenruha huszar{{0.25, 0.38, 0.65}, {0.72, 0.12, 0.12}, {0.72, 0.12, 0.12}, kPiros, kPiros, kZold, kMagyarSavok, 3};
  const Egyenruha vertes{{0.96, 0.95, 0.92}, {0.80, 0.80, 0.78}, {0.75, 0.76, 0.78}, kFekete, kFekete, kSarga, kOsztrakSavok, 2};
  const Egyenruha dzsidas{{0.20, 0.45, 0.30}, {0.70, 0.60, 0.30}, {0.85, 0.70, 0.20}, kSarga, kFekete, kSarga, kOsztrakSavok, 2};
  const Egyenruha onkentes{{0.22, 0.20, 0.20}, {0.35, 0.30, 0.25}, kFekete, kPiros, kPiros, kZold, kMagyarSavok, 3};
  const Egyenruha nemzetor{{0.18, 0.22, 0.40}, {0.18, 0.22, 0.40}, kFekete, kPiros, kPiros, kZold, kMagyarSavok, 3};
  const Egyenruha hatarOr{{0.50, 0.36, 0.20}, {0.30, 0.34, 0.50}, kFekete, kPiros, kFekete, kSarga, kOsztrakSavok, 2};
  const double talp = h * 0.88;
  // Up to three soldiers stand at 0.22, 0.50 and 0.78 of the width, with the middle one raised 2
  // pixels.
  auto sor = [&](const Egyenruha& u, int db) {
    for (int i = 0; i < db; ++i) Baka(cr, w * (0.22 + 0.28 * i), talp - (i % 2) * 2, 26, u, true);
  };
  auto lovas = [&](const Egyenruha& u, bool dardas) {
    Lovas(cr, w * 0.42, talp - 6, 24, u);
    // dardas adds a lance from behind the rider rising to the upper right.
    if (dardas) Vonal(cr, w * 0.30, h * 0.58, w * 0.78, h * 0.05, {0.45, 0.30, 0.15}, 1.2);
  };
  switch (tipus) {
    case 1: sor(feher, 3); break;
    case 2: lovas(onkentes, false); break;
    case 3: lovas(vertes, false); break;
    case 4: lovas(huszar, false); break;
    case 5: lovas(dzsidas, true); break;
    case 6:
      Kaszas(cr, w * 0.3, talp, 26);
      Kaszas(cr, w * 0.66, talp - 2, 24);
      break;
    case 7: sor(onkentes, 2); break;
    case 8: sor(nemzetor, 3); break;
    case 9: sor(hatarOr, 3); break;
    case 10: sor(honved, 3); break;
    case 11: Agyu(cr, w * 0.55, talp - 6, 12, true); break;
    case 12:
      Agyu(cr, w * 0.62, talp - 5, 9, true);
      Lovas(cr, w * 0.25, talp - 6, 16, honved);
      break;
    case 13:  // the heavy siege piece on its bed
      cairo_rectangle(cr, w * 0.12, talp - 5, w * 0.76, 5);
      Festve(cr, {0.42, 0.28, 0.15}, 0.6);
      Agyu(cr, w * 0.5, talp - 9, 15, true);
      break;
    case 14:  // a gun behind the rampart of a fortress
      Agyu(cr, w * 0.45, talp - 16, 11, true);
      cairo_rectangle(cr, 0, talp - 12, w, 12);
      Festve(cr, {0.66, 0.60, 0.50}, 0.8);
      for (double x = 2; x < w; x += 8) Vonal(cr, x, talp - 12, x, talp, kTinta, 0.4);
      break;
    // Value 15, and any tipus outside 1 to 14, draws the two-gun battery.
    default:  // 15: the heavy battery, two pieces
      Agyu(cr, w * 0.34, talp - 12, 9, true);
      Agyu(cr, w * 0.68, talp - 5, 10, true);
      break;
  }
  Keret(cr, 0.5, 0.5, w - 1, h - 1, 0);
  return Bmp24(v.Adat());
}

}  // namespace

// Collects every archive strip in a fixed order: overlays, corps for side 1 then side 2, city
// flags, entrenchments, fortress plans, weather (i1…), ground (t1…) and rivers. Each river state
// yields an f strip followed by a d strip.
std::vector<ui::ArchivForras> ArchivKepek() {
  const HexMeret m = HexDoboz();
  std::vector<ui::ArchivForras> ki;
  Overlayek(ki, m);
  for (int oldal = 1; oldal <= 2; ++oldal) {
    // Each icon in kHadtestIkonok gives one six-frame corps strip per side.
    for (int ikon : ui::kHadtestIkonok) Hadtest(ki, m, oldal, ikon);
  }
  VarosZaszlok(ki);
  Sancok(ki, m);
  // Each fortress plan is paired with the name at the same index, and both tables have the same
  // size by construction.
  for (std::size_t i = 0; i < std::size(kErodok); ++i) Erod(ki, ui::kErodNevek[i], kErodok[i], m);
  for (int n = 1; n <= ui::kIdojarasSzam; ++n) {
    ki.push_back(Csik("i" + std::to_string(n), kIdoKockak, kIdoW, kIdoH, [n](cairo_t* cr, int k) {
      Eg(cr, n, k);
      Keretez(cr);
    }));
  }
  // Talaj indexes a four-entry colour table by n - 1, so kTalajSzam must not exceed 4. The same
  // holds for kFolyokSzam below with Viz.
  for (int n = 1; n <= ui::kTalajSzam; ++n) {
    ki.push_back(Csik("t" + std::to_string(n), kIdoKockak, kIdoW, kIdoH, [n](cairo_t* cr, int k) {
      Talaj(cr, n, k);
      Keretez(cr);
    }));
  }
  for (int n = 1; n <= ui::kFolyokSzam; ++n) {
    for (const bool duna : {false, true}) {
      ki.push_back(Csik((duna ? "d" : "f") + std::to_string(n), kIdoKockak, kIdoW, kIdoH, [n, duna](cairo_t* cr, int k) {
        Viz(cr, n, k, duna);
        Keretez(cr);
      }));
    }
  }
  return ki;
}

std::vector<Kimenet> EgysegKepek() {
  std::vector<Kimenet> k;
  // Files are named by type number, from egysegek/1.bmp to the number kEgysegTipusok. Each is a
  // finished 24-bit bitmap rather than an archive strip.
  for (int t = 1; t <= kEgysegTipusok; ++t) k.push_back({"egysegek/" + std::to_string(t) + ".bmp", EgysegKep(t)});
  return k;
}

}  // namespace kel::assetgen
