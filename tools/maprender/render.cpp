// The campaign map in an engraved, hand-coloured period style: parchment ground, a wash of
// colour per terrain with engraver's marks, rivers on the hex sides, roads between hex
// centres, cities with serif names, a faint hex grid and a double-ruled frame.
// Everything is drawn from fixed hashes of the hex coordinates, so the output is the same
// on every run.
#include "tools/maprender/render.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/hex.h"
#include "game/core/campaign.h"
#include "tools/assetgen/kocka.h"

namespace kel {
namespace {

// Picture size in drawing units; RenderTerkepPng scales the surface from these.
constexpr double kW = 3990.0;
constexpr double kH = 2628.0;
constexpr double kPi = 3.14159265358979323846;

// Corners of a flat-topped hex around its centre; side d runs from corner d to corner d + 1.
constexpr std::array<std::array<double, 2>, 6> kSarok{{
    {-21.0, -36.0}, {21.0, -36.0}, {42.0, 0.0}, {21.0, 36.0}, {-21.0, 36.0}, {-42.0, 0.0}}};

// Colour components in 0..1, as cairo takes them.
struct Szin {
  double r, g, b;
};

// A fixed pseudo-random stream for a hex and a purpose number.
assetgen::Kocka HexKocka(int x, int y, int cel) {
  // Mixes x, y and the purpose number into one seed, with y and cel shifted toward the high bits.
  // Each drawing step of a hex therefore gets a stream apart from the other steps, and a step's
  // draws do not shift when another step draws more or fewer numbers.
  return assetgen::Kocka((static_cast<std::uint64_t>(x) * 0x100000001B3ull) ^ (static_cast<std::uint64_t>(y) << 32) ^
                         (static_cast<std::uint64_t>(cel) << 48));
}

struct Kozep {
  double x, y;
};
Kozep Centre(Hex h) {
  const Pixel p = HexToPixel(h);
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

void SetSzin(cairo_t* cr, Szin c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Adds the hex outline to the current path without drawing it. zsugor scales the corners about the
// centre; 1.02 in TerepFolt slightly overlaps the neighbours and hides seams between fills.
void HexUt(cairo_t* cr, Kozep c, double zsugor = 1.0) {
  for (int i = 0; i < 6; ++i) {
    const double x = c.x + kSarok[i][0] * zsugor;
    const double y = c.y + kSarok[i][1] * zsugor;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

const Szin kTinta{0.23, 0.16, 0.10};      // sepia ink
const Szin kPergamen{0.93, 0.87, 0.72};   // parchment
const Szin kViz{0.36, 0.55, 0.66};        // water
const Szin kVizSotet{0.17, 0.30, 0.40};   // water outline

// Terrain codes 0..3 each have their own wash; any other code gets the outside colour.
Szin TerepSzin(int t) {
  switch (t) {
    case 0: return {0.91, 0.83, 0.62};  // plain: light ochre
    case 1: return {0.70, 0.72, 0.50};  // hills and forest: green-brown
    case 2: return {0.66, 0.69, 0.50};  // marsh: olive
    case 3: return {0.69, 0.61, 0.52};  // mountains: grey-brown
    default: return {0.80, 0.77, 0.70}; // the ring outside the map
  }
}

// Background: parchment with soft stains and a darker rim.
void Pergamen(cairo_t* cr) {
  SetSzin(cr, kPergamen);
  cairo_paint(cr);
  // Draws sixty stains from one fixed stream. Each radial pattern fades from alpha a at the centre
  // to zero at radius r, so the stains have no hard edges.
  assetgen::Kocka k = HexKocka(7, 11, 1);
  for (int i = 0; i < 60; ++i) {
    const double x = k.Kozt(0, kW), y = k.Kozt(0, kH), r = k.Kozt(80, 420);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    const double a = k.Kozt(0.03, 0.08);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.62, 0.48, 0.28, a);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.62, 0.48, 0.28, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// Terrain wash: each hex filled a little translucent so the paper shows through.
void TerepFolt(cairo_t* cr, const KampanyAllapot& k) {
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      const int t = k.Terkep[x][y].Terep;
      assetgen::Kocka r = HexKocka(x, y, 2);
      Szin c = TerepSzin(t);
      const double v = r.Kozt(-0.025, 0.025);
      // Shifts all three channels by the same small amount, blue by 70% of it, so neighbouring
      // hexes of one terrain differ slightly.
      c = {c.r + v, c.g + v, c.b + v * 0.7};
      SetSzin(cr, c, 0.82);
      HexUt(cr, Centre({x, y}), 1.02);
      cairo_fill(cr);
    }
  }
}

// m sets the size. The trunk runs from 0.9 m below the point up to 0.2 m below it, and the crown
// circle of radius 0.55 m sits above, outlined and filled in the current colour.
void Fa(cairo_t* cr, double x, double y, double m) {
  // A small engraved tree: crown and trunk.
  cairo_move_to(cr, x, y + m * 0.9);
  cairo_line_to(cr, x, y + m * 0.2);
  cairo_stroke(cr);
  cairo_arc(cr, x, y - m * 0.15, m * 0.55, 0, 2 * kPi);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void Domb(cairo_t* cr, double x, double y, double m) {
  // A hill: an arc with short hachures beneath it.
  cairo_arc(cr, x, y + m, m, kPi * 1.15, kPi * 1.85);
  cairo_stroke(cr);
  for (int i = -2; i <= 2; ++i) {
    const double a = kPi * 1.5 + i * 0.28;
    const double sx = x + m * std::cos(a), sy = y + m + m * std::sin(a);
    cairo_move_to(cr, sx, sy + 1);
    cairo_line_to(cr, sx + i * 0.8, sy + m * 0.45);
  }
  cairo_stroke(cr);
}

// The shadow triangle is filled first, so the ink outline lands on top of it. The right-flank
// hachures take a little jitter from r, which is why the stream is passed in.
void Hegy(cairo_t* cr, assetgen::Kocka& r, double x, double y, double m) {
  // A mountain peak: a sunlit left flank and a hachured shadow flank.
  const double cx = x, cy = y - m * 0.8;
  const double bx = x - m, jx = x + m * 1.05, ay = y + m * 0.45;
  cairo_set_source_rgba(cr, 0.42, 0.34, 0.26, 0.45);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, jx, ay);
  cairo_line_to(cr, cx + m * 0.1, ay);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetSzin(cr, kTinta, 0.85);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, bx, ay);
  cairo_line_to(cr, cx, cy);
  cairo_line_to(cr, jx, ay);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.8);
  const int n = 5;
  for (int i = 1; i <= n; ++i) {
    const double f = static_cast<double>(i) / (n + 1);
    const double px = cx + (jx - cx) * f, py = cy + (ay - cy) * f;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px - m * 0.35 * (1 - f) - r.Kozt(0, 2), ay - r.Kozt(0, 2));
  }
  for (int i = 1; i <= 3; ++i) {
    const double f = static_cast<double>(i) / 4;
    const double px = cx + (bx - cx) * f, py = cy + (ay - cy) * f;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + m * 0.12, py + m * 0.22);
  }
  cairo_stroke(cr);
}

void Nad(cairo_t* cr, double x, double y, double m) {
  // Marsh: a water line with reed strokes.
  cairo_move_to(cr, x - m, y);
  cairo_line_to(cr, x + m, y);
  cairo_move_to(cr, x - m * 0.6, y + m * 0.35);
  cairo_line_to(cr, x + m * 0.5, y + m * 0.35);
  cairo_stroke(cr);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, x + i * m * 0.35, y - 0.5);
    cairo_line_to(cr, x + i * m * 0.5, y - m * 0.85);
  }
  cairo_stroke(cr);
}

// Engraver's marks per terrain, at jittered fixed spots inside the hex.
void TerepJelek(cairo_t* cr, const KampanyAllapot& k) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  static constexpr std::array<std::array<double, 2>, 7> kHely{{
      {0, 0}, {-20, -17}, {20, -17}, {-20, 17}, {20, 17}, {0, -27}, {0, 25}}};
  // Within each row, the even columns are drawn first and the odd columns after.
  for (int y = 0; y <= k.UtolsoSor; ++y) {  // row order so lower marks overlap upper ones
    for (int pass = 0; pass < 2; ++pass) {
      for (int x = pass; x <= k.UtolsoOszlop; x += 2) {
        const int t = k.Terkep[x][y].Terep;
        const Kozep c = Centre({x, y});
        assetgen::Kocka r = HexKocka(x, y, 3);
        if (t == 1) {
          // Forest-and-hill: trees and little hills mixed.
          for (const auto& h : kHely) {
            // A spot is left empty when the first draw is below 0.25. Otherwise the next draw
            // chooses a tree (below 0.6) or a hill.
            if (r.Egy() < 0.25) continue;
            const double px = c.x + h[0] + r.Kozt(-5, 5), py = c.y + h[1] + r.Kozt(-4, 4);
            if (r.Egy() < 0.6) {
              cairo_set_source_rgba(cr, 0.25, 0.30, 0.16, 0.75);
              cairo_set_line_width(cr, 1.2);
              Fa(cr, px, py, r.Kozt(4.0, 5.5));
            } else {
              SetSzin(cr, kTinta, 0.6);
              cairo_set_line_width(cr, 1.1);
              Domb(cr, px, py, r.Kozt(6, 8));
            }
          }
        } else if (t == 2) {
          cairo_set_source_rgba(cr, 0.22, 0.30, 0.22, 0.7);
          cairo_set_line_width(cr, 1.0);
          for (const auto& h : kHely) {
            if (r.Egy() < 0.35) continue;
            Nad(cr, c.x + h[0] + r.Kozt(-4, 4), c.y + h[1] + r.Kozt(-3, 3), r.Kozt(6, 8));
          }
        } else if (t == 3) {
          // Places three peaks in fixed zones (upper left, right and lower middle), each with
          // jittered position and size; the last one is drawn over the first two.
          Hegy(cr, r, c.x + r.Kozt(-14, -8), c.y + r.Kozt(-12, -6), r.Kozt(12, 15));
          Hegy(cr, r, c.x + r.Kozt(8, 14), c.y + r.Kozt(-4, 2), r.Kozt(11, 14));
          Hegy(cr, r, c.x + r.Kozt(-8, 0), c.y + r.Kozt(14, 20), r.Kozt(10, 13));
        } else if (t == 0) {
          // Plain: a few stipple dots of ploughland.
          cairo_set_source_rgba(cr, 0.45, 0.35, 0.20, 0.35);
          for (int i = 0; i < 6; ++i) {
            cairo_arc(cr, c.x + r.Kozt(-28, 28), c.y + r.Kozt(-26, 26), 0.9, 0, 2 * kPi);
            cairo_fill(cr);
          }
        } else {
          // Outside ring: diagonal hatch.
          cairo_save(cr);
          // The hatch lines reach beyond the hex, so they are clipped to its outline; the
          // surrounding save and restore undo the clip for the next hex.
          HexUt(cr, c, 1.0);
          cairo_clip(cr);
          cairo_set_source_rgba(cr, 0.35, 0.30, 0.25, 0.35);
          cairo_set_line_width(cr, 0.9);
          for (double d = -90; d <= 90; d += 9) {
            cairo_move_to(cr, c.x + d - 40, c.y + 40);
            cairo_line_to(cr, c.x + d + 40, c.y - 40);
          }
          cairo_stroke(cr);
          cairo_restore(cr);
        }
      }
    }
  }
}

void Racs(cairo_t* cr, const KampanyAllapot& k) {
  // All outlines go into one path and are stroked once in faint ink.
  cairo_set_line_width(cr, 0.7);
  SetSzin(cr, kTinta, 0.22);
  for (int x = 0; x <= k.UtolsoOszlop; ++x)
    for (int y = 0; y <= k.UtolsoSor; ++y) HexUt(cr, Centre({x, y}));
  cairo_stroke(cr);
}

// A side's water kind is the larger of this hex's entry and the entry the neighbour keeps for the
// facing side, so the water shows if either hex records it. A neighbour outside the map is
// ignored.
int FolyoOldal(const KampanyAllapot& k, Hex h, int d) {
  int f = k.Terkep[h.x][h.y].FolyoEl[d];
  const Hex n = Neighbour(h, d);
  if (k.InsideMap(n)) f = std::max(f, k.Terkep[n.x][n.y].FolyoEl[Szembe(d)]);
  return f;
}
// Each side once: from the hex that owns it (N, NE, SE), or from the inner hex at the edge.
bool SajatOldal(const KampanyAllapot& k, Hex h, int d) {
  // Without this rule the inner sides would be stroked twice, doubling the translucent water
  // colours.
  return d <= 2 || !k.InsideMap(Neighbour(h, d));
}

void OldalUt(cairo_t* cr, Hex h, int d) {
  const Kozep c = Centre(h);
  // e wraps from 5 to 0, closing the hex.
  const int e = (d + 1) % 6;
  cairo_move_to(cr, c.x + kSarok[d][0], c.y + kSarok[d][1]);
  cairo_line_to(cr, c.x + kSarok[e][0], c.y + kSarok[e][1]);
}

// Water: lakes as broad filled bands, the Danube as a double-edged stream, rivers as lines.
void Vizek(cairo_t* cr, const KampanyAllapot& k) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Adds every owned side whose kind equals fajta to the current path; the caller sets the width
  // and colour and does the stroke.
  auto utak = [&](int fajta) {
    for (int x = 0; x <= k.UtolsoOszlop; ++x)
      for (int y = 0; y <= k.UtolsoSor; ++y)
        for (int d = 0; d < 6; ++d)
          if (SajatOldal(k, {x, y}, d) && FolyoOldal(k, {x, y}, d) == fajta) OldalUt(cr, {x, y}, d);
  };
  struct Reteg {
    int fajta;
    double szel;
    Szin c;
    double a;
  };
  const std::array<Reteg, 7> retegek{{
      {3, 30, kVizSotet, 0.9}, {3, 26, kViz, 1.0},   // lakes
      {2, 15, kVizSotet, 0.95}, {2, 11, kViz, 1.0},  // the Danube
      {1, 7, kVizSotet, 0.9}, {1, 4.2, kViz, 1.0},   // rivers
      {2, 3, {0.62, 0.76, 0.82}, 0.8},               // the Danube's light midline
  }};
  // Each layer rebuilds its path, since cairo_stroke clears it. A wide dark stroke followed by a
  // narrow light one leaves a dark rim; for example, 30 then 26 gives each lake band an edge 2
  // units wide on each side.
  for (const Reteg& r : retegek) {
    utak(r.fajta);
    cairo_set_line_width(cr, r.szel);
    SetSzin(cr, r.c, r.a);
    cairo_stroke(cr);
  }
  // Engraved ripple lines on the lakes.
  utak(3);
  // A narrower pale stroke over the lake bands, drawn after all other water.
  cairo_set_line_width(cr, 10);
  cairo_set_source_rgba(cr, 0.62, 0.76, 0.82, 0.6);
  cairo_stroke(cr);
}

void Utak(cairo_t* cr, const KampanyAllapot& k) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Draws in two passes, kind 1 then kind 2, so kind 2 roads lie on top. Only directions 1..3 are
  // walked from each hex, and the road kind is the larger of both ends' entries.
  for (int fajta = 1; fajta <= 2; ++fajta) {
    for (int x = 0; x <= k.UtolsoOszlop; ++x) {
      for (int y = 0; y <= k.UtolsoSor; ++y) {
        for (int d = 1; d <= 3; ++d) {
          const Hex h{x, y};
          const Hex n = Neighbour(h, d);
          if (!k.InsideMap(n)) continue;
          const int u = std::max(k.Terkep[x][y].UtEl[d], k.Terkep[n.x][n.y].UtEl[Szembe(d)]);
          if (u != fajta) continue;
          const Kozep a = Centre(h), b = Centre(n);
          cairo_move_to(cr, a.x, a.y);
          cairo_line_to(cr, b.x, b.y);
        }
      }
    }
    if (fajta == 2) {
      // A kind 2 road is a dark stroke 7.5 wide with a light core 3 wide over the same path, which
      // stroke_preserve keeps.
      cairo_set_line_width(cr, 7.5);
      cairo_set_source_rgba(cr, 0.40, 0.12, 0.08, 0.9);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 3.0);
      cairo_set_source_rgba(cr, 0.86, 0.62, 0.42, 1.0);
      cairo_stroke(cr);
    } else {
      const double dash[] = {9.0, 5.0};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_line_width(cr, 3.0);
      cairo_set_source_rgba(cr, 0.40, 0.22, 0.12, 0.85);
      cairo_stroke(cr);
      // Clears the dash so the strokes after this one are solid.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
}

void Csillag(cairo_t* cr, double x, double y, double r, int csucs) {
  // A bastioned trace: points alternating between the outer and inner radius.
  for (int i = 0; i < csucs * 2; ++i) {
    const double a = -kPi / 2 + i * kPi / csucs;
    const double rr = (i % 2 == 0) ? r : r * 0.6;
    if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Strokes the text outline 4 wide in translucent parchment first, then fills it in ink, so the
// letters keep a pale halo over lines and marks. felkover selects upright bold; otherwise the text
// is italic at normal weight.
void Felirat(cairo_t* cr, const std::string& s, double x, double y, double meret, bool felkover) {
  cairo_select_font_face(cr, "DejaVu Serif", felkover ? CAIRO_FONT_SLANT_NORMAL : CAIRO_FONT_SLANT_ITALIC,
                         felkover ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, meret);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4.0);
  cairo_set_source_rgba(cr, kPergamen.r, kPergamen.g, kPergamen.b, 0.85);
  cairo_stroke_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_fill(cr);
}

struct Doboz {
  double x0, y0, x1, y1;
  // Uses strict comparisons, so boxes that only touch do not intersect.
  bool Metszi(const Doboz& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Water sides as boxes, so that names can keep off the rivers where they have a choice.
std::vector<Doboz> VizDobozok(const KampanyAllapot& k) {
  std::vector<Doboz> v;
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      for (int d = 0; d < 6; ++d) {
        if (!SajatOldal(k, {x, y}, d) || FolyoOldal(k, {x, y}, d) == 0) continue;
        const Kozep c = Centre({x, y});
        const int e = (d + 1) % 6;
        const double ax = c.x + kSarok[d][0], ay = c.y + kSarok[d][1];
        const double bx = c.x + kSarok[e][0], by = c.y + kSarok[e][1];
        // Three short boxes along the side follow a slanted side closely enough.
        for (int i = 0; i < 3; ++i) {
          const double f0 = i / 3.0, f1 = (i + 1) / 3.0;
          const double px = ax + (bx - ax) * f0, py = ay + (by - ay) * f0;
          const double qx = ax + (bx - ax) * f1, qy = ay + (by - ay) * f1;
          // Each third's bounding box is padded by 4 units on every side.
          v.push_back({std::min(px, qx) - 4, std::min(py, qy) - 4, std::max(px, qx) + 4,
                       std::max(py, qy) + 4});
        }
      }
    }
  }
  return v;
}

void Varosok(cairo_t* cr, const KampanyAllapot& k) {
  // Reserves every marker before any name is placed, so no name covers a city whose name comes
  // later.
  const std::vector<Doboz> viz = VizDobozok(k);
  std::vector<Doboz> foglalt;  // markers and names already placed
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    if (v.VarosTipus < 1 || !k.InsideMap({v.X, v.Y})) continue;
    const Kozep c = Centre({v.X, v.Y});
    // Sets the marker radius by VarosTipus: 14 for type 3, 9.5 for type 2 and 6 otherwise,
    // matching the r used when drawing below.
    const double r = v.VarosTipus == 3 ? 14 : (v.VarosTipus == 2 ? 9.5 : 6);
    foglalt.push_back({c.x - r, c.y - r, c.x + r, c.y + r});
  }
  for (int i = 1; i <= kVarosSzam; ++i) {
    const Varos& v = k.Varosok[i];
    if (v.VarosTipus < 1 || !k.InsideMap({v.X, v.Y})) continue;
    const Kozep c = Centre({v.X, v.Y});
    cairo_set_line_width(cr, 1.6);
    double r = 6;
    if (v.VarosTipus == 3) {
      r = 14;
      Csillag(cr, c.x, c.y, r, 5);
      cairo_set_source_rgba(cr, 0.62, 0.16, 0.12, 1.0);
      cairo_fill_preserve(cr);
      SetSzin(cr, kTinta);
      cairo_stroke(cr);
      cairo_arc(cr, c.x, c.y, 3.2, 0, 2 * kPi);
      SetSzin(cr, kPergamen);
      cairo_fill(cr);
    } else if (v.VarosTipus == 2) {
      r = 9.5;
      cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
      SetSzin(cr, kPergamen);
      cairo_fill_preserve(cr);
      SetSzin(cr, kTinta);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      cairo_arc(cr, c.x, c.y, 5.5, 0, 2 * kPi);
      cairo_set_source_rgba(cr, 0.62, 0.16, 0.12, 1.0);
      cairo_fill(cr);
    } else {
      cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
      cairo_set_source_rgba(cr, 0.62, 0.16, 0.12, 1.0);
      cairo_fill_preserve(cr);
      SetSzin(cr, kTinta);
      cairo_stroke(cr);
    }
    const double meret = v.VarosTipus == 1 ? 17 : 21;
    const bool felkover = v.VarosTipus != 1;
    cairo_select_font_face(cr, "DejaVu Serif", felkover ? CAIRO_FONT_SLANT_NORMAL : CAIRO_FONT_SLANT_ITALIC,
                           felkover ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, meret);
    cairo_text_extents_t te;
    cairo_text_extents(cr, v.VarosNev.c_str(), &te);
    // x_advance serves as the text width; ascent and descent are taken as 0.75 and 0.25 of the
    // font size.
    const double w = te.x_advance, fel = meret * 0.75, le = meret * 0.25;
    // Right, left, above, below, and the four diagonals; the first with the least clutter.
    const std::array<std::array<double, 2>, 8> jelolt{{
        {c.x + r + 5, c.y + meret * 0.35},
        {c.x - r - 5 - w, c.y + meret * 0.35},
        {c.x - w / 2, c.y - r - 6},
        {c.x - w / 2, c.y + r + 4 + fel},
        {c.x + r, c.y - r - 2},
        {c.x + r, c.y + r + fel},
        {c.x - r - w, c.y - r - 2},
        {c.x - r - w, c.y + r + fel},
    }};
    double legjobb = 1e18;
    std::array<double, 2> hol = jelolt[0];
    Doboz hely{};
    // Each candidate scores 0.5 times its list position, plus 1000 if it comes within 30 units of
    // the picture edge, 100 per placed box it overlaps and 6 per water box. Example: the
    // right-hand place crossing two water boxes scores 12, while a clean place below scores 1.5,
    // so the name goes below. Ties keep the earlier candidate.
    for (std::size_t n = 0; n < jelolt.size(); ++n) {
      const Doboz b{jelolt[n][0] - 2, jelolt[n][1] - fel, jelolt[n][0] + w + 2, jelolt[n][1] + le};
      double pont = static_cast<double>(n) * 0.5;  // a mild preference for the order above
      if (b.x0 < 30 || b.x1 > kW - 30 || b.y0 < 30 || b.y1 > kH - 30) pont += 1000;
      for (const Doboz& f : foglalt) pont += f.Metszi(b) ? 100 : 0;
      for (const Doboz& f : viz) pont += f.Metszi(b) ? 6 : 0;
      if (pont < legjobb) {
        legjobb = pont;
        hol = jelolt[n];
        hely = b;
      }
    }
    // Reserves the chosen box so later names avoid it.
    foglalt.push_back(hely);
    Felirat(cr, v.VarosNev, hol[0], hol[1], meret, felkover);
  }
}

void Keret(cairo_t* cr) {
  // Double rule with a pale margin band and corner rosettes, inside the picture.
  const double m = 10;
  // An even-odd fill of the outer rectangle together with the inner one at 18 units colours only
  // the band between them. The fill rule goes back to winding before anything else is filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_rectangle(cr, m + 8, m + 8, kW - 2 * (m + 8), kH - 2 * (m + 8));
  cairo_set_source_rgba(cr, 0.90, 0.83, 0.66, 0.92);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 5);
  cairo_rectangle(cr, m / 2 + 1, m / 2 + 1, kW - m - 2, kH - m - 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_rectangle(cr, m + 8, m + 8, kW - 2 * (m + 8), kH - 2 * (m + 8));
  cairo_stroke(cr);
  // Alternating scale bar ticks along the band, like a graduated border.
  for (double x = m + 8; x < kW - m - 8; x += 63) {
    const bool sotet = static_cast<int>((x - m - 8) / 63) % 2 == 0;
    if (!sotet) continue;
    cairo_rectangle(cr, x, m + 1, std::min(63.0, kW - m - 8 - x), 6);
    cairo_rectangle(cr, x, kH - m - 7, std::min(63.0, kW - m - 8 - x), 6);
  }
  for (double y = m + 8; y < kH - m - 8; y += 72) {
    const bool sotet = static_cast<int>((y - m - 8) / 72) % 2 == 0;
    if (!sotet) continue;
    cairo_rectangle(cr, m + 1, y, 6, std::min(72.0, kH - m - 8 - y));
    cairo_rectangle(cr, kW - m - 7, y, 6, std::min(72.0, kH - m - 8 - y));
  }
  cairo_fill(cr);
  // Adds four-point stars at the corners, on top of the rules.
  for (const auto& s : std::array<std::array<double, 2>, 4>{
           {{m + 4, m + 4}, {kW - m - 4, m + 4}, {m + 4, kH - m - 4}, {kW - m - 4, kH - m - 4}}}) {
    Csillag(cr, s[0], s[1], 13, 4);
    SetSzin(cr, kTinta);
    cairo_fill(cr);
  }
}

// A compass rose with the north mark, in the lower right.
void Szelrozsa(cairo_t* cr, double x, double y, double r) {
  cairo_set_line_width(cr, 1.2);
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * kPi);
  cairo_set_source_rgba(cr, kPergamen.r, kPergamen.g, kPergamen.b, 0.85);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_stroke(cr);
  // Even i are the four cardinal points at full length r; odd i are the diagonals at 0.55 r. Each
  // point is two triangles meeting along its axis: the left half is filled in ink, and the right
  // half in parchment with an ink outline.
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 + i * kPi / 4;
    const double hossz = (i % 2 == 0) ? r : r * 0.55;
    const double sz = r * 0.13;
    const double tx = x + hossz * std::cos(a), ty = y + hossz * std::sin(a);
    const double lx = x + sz * std::cos(a - kPi / 2), ly = y + sz * std::sin(a - kPi / 2);
    const double jx = x + sz * std::cos(a + kPi / 2), jy = y + sz * std::sin(a + kPi / 2);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, lx, ly);
    cairo_line_to(cr, tx, ty);
    cairo_close_path(cr);
    SetSzin(cr, kTinta);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, jx, jy);
    cairo_line_to(cr, tx, ty);
    cairo_close_path(cr);
    SetSzin(cr, kPergamen);
    cairo_fill_preserve(cr);
    SetSzin(cr, kTinta);
    cairo_stroke(cr);
  }
  Felirat(cr, "É", x - 7, y - r - 8, 24, true);
}

}  // namespace

std::string RenderTerkepPng(const KampanyAllapot& k, const std::string& png, double scale) {
  // Builds a surface of kW by kH times scale (for example, 0.5 gives 1995 by 1314) and scales the
  // context, so all drawing works in kW by kH units. Returns an empty string on success, otherwise
  // a message.
  const int w = static_cast<int>(std::lround(kW * scale));
  const int h = static_cast<int>(std::lround(kH * scale));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return "cannot make a " + std::to_string(w) + " x " + std::to_string(h) + " picture";
  }
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  cairo_font_options_t* fo = cairo_font_options_create();
  // Turning hinting off keeps glyph outlines and advances off the pixel grid, so text measures and
  // looks the same at any scale.
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);

  // Draws in painter's order: each layer covers the ones before it, so cities and names sit above
  // water and roads, and the frame is drawn last over every edge.
  Pergamen(cr);
  TerepFolt(cr, k);
  TerepJelek(cr, k);
  Racs(cr, k);
  Vizek(cr, k);
  Utak(cr, k);
  Varosok(cr, k);
  Szelrozsa(cr, kW - 150, kH - 150, 80);
  Keret(cr);

  std::string hiba;
  // Reads the context's error state before the context is destroyed; the PNG is written only when
  // drawing succeeded.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) hiba = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  if (hiba.empty()) {
    const cairo_status_t st = cairo_surface_write_to_png(s, png.c_str());
    if (st != CAIRO_STATUS_SUCCESS) hiba = "cannot write " + png + ": " + cairo_status_to_string(st);
  }
  cairo_surface_destroy(s);
  return hiba;
}

}  // namespace kel
