/*
 * Provides Cairo-based drawing helpers for generated raster assets. Vaszon owns one image surface
 * and its context, set up for unhinted greyscale text and round line ends. Adat checks the
 * context's sticky error status, flushes, and hands out a view of the pixel buffer; Png does the
 * same check and then streams the surface into a byte vector. Betuk loads two faces through a
 * process-wide FreeType library and ties each FT_Face to its Cairo face. Each free function draws
 * one motif onto a caller's cairo_t, and many leave the source, line width or fill rule changed.
 * Pergamen, Dombsor and Hegylanc take a seed and draw the same picture for the same seed.
 */
#include "tools/assetgen/draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/kocka.h"

namespace kel::assetgen {

// ARGB32 keeps per-pixel alpha for transparent assets, and RGB24 is opaque. Both formats use four
// bytes per pixel. cr_ is built from s_, so s_ must be initialised first, and members are
// initialised in their declaration order in the class.
Vaszon::Vaszon(int w, int h, bool alfa)
    : w_(w), h_(h), s_(cairo_image_surface_create(alfa ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h)),
      cr_(cairo_create(s_)) {
  // cairo_set_font_options copies the options into the context, so fo can be destroyed as soon as
  // it has been applied.
  cairo_font_options_t* fo = cairo_font_options_create();
  // With hinting off, glyph outlines and advances scale linearly with the font size, so measured
  // text widths do not snap to the pixel grid.
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr_, fo);
  cairo_font_options_destroy(fo);
  // These become the defaults for every later stroke on this context, unless a drawing function
  // changes them.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

// The context is destroyed first. It holds its own reference to the surface, and the surface is
// freed once both references are released.
Vaszon::~Vaszon() {
  cairo_destroy(cr_);
  cairo_surface_destroy(s_);
}

// Cairo errors are sticky: after one failed call the context stays in error and later drawing is
// ignored, so a single check here covers everything drawn so far. The returned pointer aliases
// s_'s buffer and is valid only while this Vaszon lives. Rows are stride bytes apart, which can be
// more than w * 4.
Kepadat Vaszon::Adat() {
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr_)));
  // The flush makes sure all pending drawing has reached memory before the caller reads the raw
  // bytes.
  cairo_surface_flush(s_);
  return {w_, h_, cairo_image_surface_get_stride(s_), cairo_image_surface_get_data(s_)};
}

std::vector<std::uint8_t> Vaszon::Png() {
  // Adat is called only for its status check and flush; the pixel view is not needed here.
  Adat();
  std::vector<std::uint8_t> png;
  // The lambda captures nothing, so it converts to the plain function pointer Cairo expects. Cairo
  // calls it once per chunk, and each chunk is appended in order, so png grows into the whole
  // file.
  auto ir = [](void* hova, const unsigned char* adat, unsigned int hossz) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(hova);
    v->insert(v->end(), adat, adat + hossz);
    return CAIRO_STATUS_SUCCESS;
  };
  const cairo_status_t st = cairo_surface_write_to_png_stream(s_, ir, &png);
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("PNG failed: ") + cairo_status_to_string(st));
  return png;
}

namespace {

// The FreeType library lives until the process ends: Cairo may keep faces in its cache
// after we release them.
FT_Library Konyvtar() {
  // A function-local static is initialised once, and C++ makes that thread-safe. If
  // FT_Init_FreeType fails, the exception leaves lib uninitialised, so the next call tries again.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("cannot start FreeType");
    return l;
  }();
  return lib;
}

// Loads face index 0 of the file and wraps it in a Cairo font face that the caller owns.
cairo_font_face_t* Betolt(const std::string& fajl) {
  FT_Face face = nullptr;
  if (FT_New_Face(Konyvtar(), fajl.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot read the font " + fajl);
  cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Only the key's address matters: it names the user-data slot, and every face loaded here shares
  // that one key.
  static cairo_user_data_key_t kulcs;
  // The destroy callback runs when Cairo frees its font face. This keeps the FT_Face alive exactly
  // as long as Cairo may still use it, including while the face sits in Cairo's cache.
  if (cairo_font_face_set_user_data(f, &kulcs, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }) !=
      CAIRO_STATUS_SUCCESS) {
    // When attaching fails, no callback has been registered, so both objects must be released by
    // hand before throwing.
    cairo_font_face_destroy(f);
    FT_Done_Face(face);
    throw std::runtime_error("cannot use the font " + fajl);
  }
  return f;
}

}  // namespace

// If the bold face fails to load, the destructor will not run for a half-built object. That is why
// serif is released in the catch block before the exception is rethrown.
Betuk::Betuk(const std::string& mappa) {
  serif = Betolt(mappa + "/DejaVuSerif.ttf");
  try {
    felkover = Betolt(mappa + "/DejaVuSerif-Bold.ttf");
  } catch (...) {
    cairo_font_face_destroy(serif);
    throw;
  }
}

Betuk::~Betuk() {
  cairo_font_face_destroy(serif);
  cairo_font_face_destroy(felkover);
}

void SetSzin(cairo_t* cr, Szin c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Strokes a single segment and leaves c as the source and vastag as the line width.
void Vonal(cairo_t* cr, double x0, double y0, double x1, double y1, Szin c, double vastag) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetSzin(cr, c);
  cairo_set_line_width(cr, vastag);
  cairo_stroke(cr);
}

// Cairo stores path points in device space when they are added. The scaled unit circle therefore
// stays an ellipse after the restore, and a later stroke uses an unscaled line width. The path is
// only built here, and the caller fills or strokes it. If rx or ry is zero, the matrix cannot be
// inverted and the context enters an error state, which Adat then reports.
void Ellipszis(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// Fills the current path with c and outlines it in ink. The path is consumed, and the ink source
// and line width stay set.
void Festve(cairo_t* cr, Szin c, double vonal) {
  SetSzin(cr, c);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, vonal);
  cairo_stroke(cr);
}

// Paints the whole target: a flat parchment base, faint brown blots, fibres and a darkened rim.
// Kocka values are drawn in a fixed order, so the same seed and size always give the same paper,
// but any change to the order of draws alters the whole result.
void Pergamen(cairo_t* cr, double w, double h, std::uint64_t mag) {
  SetSzin(cr, kPergamen);
  cairo_paint(cr);
  Kocka k(mag);
  // One blot per 9000 square units. For example, 1024×768 gives 786432 / 9000 = 87 blots and 522
  // fibres.
  const int foltok = static_cast<int>(w * h / 9000);
  for (int i = 0; i < foltok; ++i) {
    // Blot radius scales with the square root of the width relative to 1024. At w = 256 the factor
    // is 0.5, so radii fall between 10 and 70.
    const double x = k.Kozt(0, w), y = k.Kozt(0, h), r = k.Kozt(20, 140) * std::sqrt(w / 1024.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    const double a = k.Kozt(0.02, 0.07);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.60, 0.45, 0.25, a);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.60, 0.45, 0.25, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Paper fibres: short faint strokes.
  cairo_set_line_width(cr, 0.6);
  // All fibres go into one path and are stroked once, so where the strokes overlap they do not
  // darken each other.
  for (int i = 0; i < foltok * 6; ++i) {
    const double x = k.Kozt(0, w), y = k.Kozt(0, h), a = k.Kozt(-0.4, 0.4), l = k.Kozt(3, 10);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + l * std::cos(a), y + l * std::sin(a));
  }
  cairo_set_source_rgba(cr, 0.55, 0.42, 0.25, 0.10);
  cairo_stroke(cr);
  // Darker, foxed rim.
  const double r = std::hypot(w, h) / 2;
  // The gradient runs from 55% of the half-diagonal out to the full half-diagonal. The centre
  // stays clear, and only the corners reach the full 0.35 alpha.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.55, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.45, 0.32, 0.15, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.45, 0.32, 0.15, 0.35);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

namespace {

// A four-petalled rosette in a square, for the frame's corners.
void Rozsa(cairo_t* cr, double x, double y, double r) {
  // Parchment square first, then the petals over it, then a gold boss in the centre.
  cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
  Festve(cr, kPergamen, std::max(1.0, r * 0.12));
  for (int i = 0; i < 4; ++i) {
    // The quarter-turn offset points the petals at the square's corners: i = 0 gives 45°.
    const double a = i * kPi / 2 + kPi / 4;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    // Each petal is two Béziers out to 0.85r and back, built in rotated space. The restore keeps
    // the path already built and only resets the transform for the next petal.
    cairo_curve_to(cr, r * 0.25, -r * 0.35, r * 0.85, -r * 0.2, r * 0.85, 0);
    cairo_curve_to(cr, r * 0.85, r * 0.2, r * 0.25, r * 0.35, 0, 0);
    cairo_restore(cr);
  }
  // All four petals are filled and outlined together in one call.
  Festve(cr, {0.75, 0.27, 0.22}, std::max(0.8, r * 0.07));  // red softened by the paper
  cairo_arc(cr, x, y, r * 0.18, 0, 2 * kPi);
  SetSzin(cr, kArany);
  cairo_fill(cr);
}

}  // namespace

void Keret(cairo_t* cr, double x, double y, double w, double h, double sav) {
  // A positive sav sets the band width directly. Otherwise the width is a fortieth of the shorter
  // side, clamped to 4–14. For example, 800×600 gives 15, clamped to 14, and 200×120 gives 3,
  // raised to 4.
  const double m = sav > 0 ? sav : std::clamp(std::min(w, h) / 40.0, 4.0, 14.0);
  cairo_save(cr);
  // The band between the two rules is a darker wash with a fine hatch.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, x, y, w, h);
  cairo_rectangle(cr, x + m, y + m, w - 2 * m, h - 2 * m);
  SetSzin(cr, kPergamenSotet, 0.7);
  cairo_fill_preserve(cr);
  // The band becomes the clip, so the hatch drawn next stays inside it. The restore afterwards
  // removes the clip and returns the fill rule to its previous value.
  cairo_clip(cr);
  Satir(cr, x, y, x + w, y + h, std::max(2.5, m / 3), kPi / 4, 0.5);
  cairo_restore(cr);
  SetSzin(cr, kTinta);
  // Thick outer rule, thinner inner rule, and then a hairline 3 units further in.
  cairo_set_line_width(cr, std::max(1.5, m * 0.35));
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
  cairo_set_line_width(cr, std::max(0.8, m * 0.12));
  cairo_rectangle(cr, x + m, y + m, w - 2 * m, h - 2 * m);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + m + 3, y + m + 3, w - 2 * m - 6, h - 2 * m - 6);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  // Corner blocks wider than the band, kept inside the picture.
  const double r = m * 1.1;
  Rozsa(cr, x + r, y + r, r);
  Rozsa(cr, x + w - r, y + r, r);
  Rozsa(cr, x + r, y + h - r, r);
  Rozsa(cr, x + w - r, y + h - r, r);
}

// Translucent cream fill with a double rule: the outer rule on the edge, the inner one 4 units
// inside.
void Panel(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source_rgba(cr, 0.96, 0.92, 0.80, 0.75);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
}

void Kartus(cairo_t* cr, double cx, double y, double w, double h) {
  // A scroll-ended cartouche: a plain tablet with rolled ends and red-white-green ribbons
  // behind them.
  const double x0 = cx - w / 2, x1 = cx + w / 2, t = h * 0.35;
  // ut rebuilds the tablet outline from scratch, and new_path drops any leftover path. It is
  // called twice because stroking and the inner rule each consume the path. The ends bulge out by
  // up to t = 0.35h from the straight top and bottom edges.
  auto ut = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + t, y);
    cairo_line_to(cr, x1 - t, y);
    cairo_curve_to(cr, x1 - t * 0.3, y, x1, y + h * 0.2, x1 - t * 0.2, y + h / 2);
    cairo_curve_to(cr, x1, y + h * 0.8, x1 - t * 0.3, y + h, x1 - t, y + h);
    cairo_line_to(cr, x0 + t, y + h);
    cairo_curve_to(cr, x0 + t * 0.3, y + h, x0, y + h * 0.8, x0 + t * 0.2, y + h / 2);
    cairo_curve_to(cr, x0, y + h * 0.2, x0 + t * 0.3, y, x0 + t, y);
    cairo_close_path(cr);
  };
  // Ribbons behind the ends.
  const double sz = h * 0.28;
  // s = -1 draws the left end and s = 1 the right end. The ribbons come before the tablet so the
  // tablet covers their inner edges.
  for (int s = -1; s <= 1; s += 2) {
    const double bx = cx + s * (w / 2 - t * 0.2);
    for (int i = 0; i < 3; ++i) {
      // Three slanted strips, each sz/3 tall, stacked from 0.3h down. Each takes its colour from
      // kMagyarSavok by index, so that array needs at least three entries.
      const double yy = y + h * 0.3 + i * sz / 3;
      cairo_move_to(cr, bx, yy);
      cairo_line_to(cr, bx + s * t * 1.4, yy + sz * 0.15);
      cairo_line_to(cr, bx + s * t * 1.4, yy + sz * 0.15 + sz / 3);
      cairo_line_to(cr, bx, yy + sz / 3);
      cairo_close_path(cr);
      SetSzin(cr, kMagyarSavok[i]);
      cairo_fill(cr);
    }
    // Outlines the pointed outer tip of the three strips in ink; it is stroked only, not filled.
    cairo_move_to(cr, bx + s * t * 1.4, y + h * 0.3 + sz * 0.15);
    cairo_line_to(cr, bx + s * t * 1.75, y + h * 0.3 + sz * 0.15 + sz / 2);
    cairo_line_to(cr, bx + s * t * 1.4, y + h * 0.3 + sz * 1.15);
    SetSzin(cr, kTinta);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  ut();
  // Fills the outline with a light-to-darker vertical gradient and keeps the path for the ink
  // stroke that follows.
  Atmenet(cr, y, y + h, {0.97, 0.93, 0.82}, {0.90, 0.83, 0.66});
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Inner rule and the rolled ends' spirals.
  cairo_save(cr);
  // Scaling about the tablet's centre keeps the inner outline concentric with the outer one. The
  // restore happens before stroking, so the 0.8 line width is not scaled.
  cairo_translate(cr, cx, y + h / 2);
  cairo_scale(cr, 0.92, 0.8);
  cairo_translate(cr, -cx, -(y + h / 2));
  ut();
  cairo_restore(cr);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Two concentric circles, of radius 0.08h and 0.15h, mark each rolled end. Each circle is
  // stroked before the next is added, so no joining line appears.
  for (int s = -1; s <= 1; s += 2) {
    const double ex = cx + s * (w / 2 - t * 0.55);
    for (int i = 0; i < 2; ++i) {
      cairo_arc(cr, ex, y + h / 2, h * (0.08 + 0.07 * i), 0, 2 * kPi);
      cairo_stroke(cr);
    }
  }
}

// Covers the circle around the rectangle, of radius r, with parallel lines at angle szog, spaced
// koz apart. The lines reach past the rectangle at any angle, so callers clip. For example, with a
// 100-unit diagonal and koz 5 there are 21 lines. koz must be greater than zero, or d never
// advances.
void Satir(cairo_t* cr, double x0, double y0, double x1, double y1, double koz, double szog, double vastag) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double r = std::hypot(x1 - x0, y1 - y0) / 2;
  const double dx = std::cos(szog), dy = std::sin(szog);
  for (double d = -r; d <= r; d += koz) {
    // (-dy, dx) is the unit normal to the line direction, so each line is offset d from the centre
    // along that normal.
    const double px = cx - dy * d, py = cy + dx * d;
    cairo_move_to(cr, px - dx * r, py - dy * r);
    cairo_line_to(cr, px + dx * r, py + dy * r);
  }
  cairo_set_line_width(cr, vastag);
  SetSzin(cr, kTinta, 0.55);
  cairo_stroke(cr);
}

void Zaszlo(cairo_t* cr, double x, double y, double w, double h, const Szin* savok, int n, double rud) {
  // Pole, then a waving cloth in n horizontal bands.
  SetSzin(cr, kTinta);
  // The pole runs from just above the cloth down to y + rud, with a gold ball on top.
  cairo_set_line_width(cr, std::max(1.0, h * 0.07));
  cairo_move_to(cr, x, y - h * 0.1);
  cairo_line_to(cr, x, y + rud);
  cairo_stroke(cr);
  cairo_arc(cr, x, y - h * 0.12, std::max(1.0, h * 0.07), 0, 2 * kPi);
  SetSzin(cr, kArany);
  cairo_fill(cr);
  // The wave is zero at t = 0, so the cloth meets the pole straight. Top and bottom edges of each
  // band use the same offset, so neighbouring bands meet without gaps.
  auto hullam = [&](double t) { return std::sin(t * kPi * 2.2) * h * 0.08; };
  // savok must hold n colours. With n = 0 only the pole and the outline are drawn.
  for (int i = 0; i < n; ++i) {
    const double a = y + h * i / n, b = y + h * (i + 1) / n;
    cairo_move_to(cr, x, a);
    // Sixteen steps along the top edge, then back along the bottom edge, make a closed wavy band.
    for (int s = 1; s <= 16; ++s) cairo_line_to(cr, x + w * s / 16.0, a + hullam(s / 16.0));
    for (int s = 16; s >= 0; --s) cairo_line_to(cr, x + w * s / 16.0, b + hullam(s / 16.0));
    cairo_close_path(cr);
    SetSzin(cr, savok[i]);
    cairo_fill(cr);
  }
  // The outline of the whole cloth is drawn last so it sits over the band edges.
  cairo_move_to(cr, x, y);
  for (int s = 1; s <= 16; ++s) cairo_line_to(cr, x + w * s / 16.0, y + hullam(s / 16.0));
  for (int s = 16; s >= 0; --s) cairo_line_to(cr, x + w * s / 16.0, y + h + hullam(s / 16.0));
  cairo_close_path(cr);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, std::max(0.6, h * 0.03));
  cairo_stroke(cr);
}

// Flat, unwaved version of the bands: n equal stripes in a ruled box. savok must hold n colours.
void Savok(cairo_t* cr, double x, double y, double w, double h, const Szin* savok, int n) {
  for (int i = 0; i < n; ++i) {
    cairo_rectangle(cr, x, y + h * i / n, w, h / n);
    SetSzin(cr, savok[i]);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x, y, w, h);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The gradient runs vertically from fent at y0 to lent at y1, in the user space current at this
// call. The path is kept for a following stroke, and the gradient remains the source. The context
// holds its own reference to the pattern, so destroying it here is fine.
void Atmenet(cairo_t* cr, double y0, double y1, Szin fent, Szin lent) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, fent.r, fent.g, fent.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lent.r, lent.g, lent.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// Everything is drawn as a unit model around the hub. The mirror is applied before the scale by m,
// so line widths such as 0.04 also scale with m.
void Agyu(cairo_t* cr, double x, double y, double m, bool jobbra) {
  // A field gun in profile: trail, barrel and a spoked wheel; (x, y) is the wheel's hub.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (!jobbra) cairo_scale(cr, -1, 1);
  cairo_scale(cr, m, m);
  // Trail to the ground behind the wheel.
  cairo_move_to(cr, -0.1, -0.1);
  cairo_line_to(cr, -1.55, 0.95);
  cairo_line_to(cr, -1.45, 1.0);
  cairo_line_to(cr, 0.1, 0.08);
  cairo_close_path(cr);
  Festve(cr, {0.42, 0.28, 0.15}, 0.04);
  // Barrel: tapered, raised a little.
  cairo_save(cr);
  // A negative rotation tips the muzzle upward, because y grows downward.
  cairo_rotate(cr, -0.18);
  cairo_move_to(cr, -0.75, -0.2);
  cairo_line_to(cr, 1.45, -0.12);
  cairo_line_to(cr, 1.45, 0.12);
  cairo_line_to(cr, -0.75, 0.2);
  // Arcing backwards from the bottom, through the far left, to the top rounds off the breech.
  cairo_arc_negative(cr, -0.75, 0.0, 0.2, kPi / 2, -kPi / 2);
  cairo_close_path(cr);
  Atmenet(cr, -0.2, 0.2, {0.55, 0.45, 0.30}, {0.12, 0.09, 0.05});
  SetSzin(cr, kTinta);
  // Strokes with the 0.04 width that Festve left set, still in the rotated space.
  cairo_stroke(cr);
  for (double r : {-0.35, 0.3, 1.35}) {  // reinforcing rings
    cairo_move_to(cr, r, -0.2);
    cairo_line_to(cr, r, 0.2);
  }
  cairo_set_line_width(cr, 0.06);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Wheel.
  cairo_set_line_width(cr, 0.09);
  // The tyre has radius 0.62, so its lowest point is 0.62m below the hub.
  cairo_arc(cr, 0, 0, 0.62, 0, 2 * kPi);
  SetSzin(cr, kTinta);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.04);
  cairo_arc(cr, 0, 0, 0.52, 0, 2 * kPi);
  cairo_stroke(cr);
  // Twelve spokes, one every 30°, run from the hub edge to just inside the inner rim. They are all
  // stroked in one call.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    cairo_move_to(cr, 0.1 * std::cos(a), 0.1 * std::sin(a));
    cairo_line_to(cr, 0.55 * std::cos(a), 0.55 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, 0.11, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Szablyak(cairo_t* cr, double cx, double cy, double m) {
  // Two curved hussar sabres crossed at their middles, hilts down.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s * m, m);
    cairo_rotate(cr, -0.72);
    // Blade along the x axis from the guard (-0.75) to the point (1.0), curving upward.
    cairo_move_to(cr, -0.72, -0.05);
    cairo_curve_to(cr, -0.1, -0.07, 0.5, -0.1, 1.0, -0.3);
    cairo_curve_to(cr, 0.55, -0.02, -0.1, 0.05, -0.72, 0.05);
    cairo_close_path(cr);
    Atmenet(cr, -0.1, 0.06, {0.92, 0.92, 0.90}, {0.55, 0.56, 0.58});
    SetSzin(cr, kTinta);
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    // Guard and knuckle bow.
    cairo_move_to(cr, -0.74, -0.13);
    cairo_line_to(cr, -0.74, 0.13);
    cairo_set_line_width(cr, 0.06);
    SetSzin(cr, kArany);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.74, 0.1);
    cairo_curve_to(cr, -0.85, 0.2, -1.05, 0.15, -1.05, 0.02);
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    // Grip.
    cairo_move_to(cr, -0.76, 0);
    cairo_line_to(cr, -1.05, 0.0);
    cairo_set_line_width(cr, 0.09);
    SetSzin(cr, kTinta);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Wall, towers, keep and merlons all go into one path and are filled once, so their union is
// painted in a single colour.
void Erod(cairo_t* cr, double x, double alap, double w, double h, bool zaszlo) {
  // A fortress silhouette: a long crenellated wall, two towers and a keep, in dark ink.
  auto crenel = [&](double x0, double x1, double y, double fog) {
    // There are n merlons and n - 1 gaps of equal width d, starting and ending with a merlon, and
    // n is at least 2. For example, a 100-unit span with fog 7 gives n = 7 and d = 100 / 13 ≈ 7.7.
    // Each merlon is 0.5 taller than fog so it overlaps the wall with no seam.
    const int n = std::max(2, static_cast<int>((x1 - x0) / (fog * 2)));
    const double d = (x1 - x0) / (2 * n - 1);
    for (int i = 0; i < 2 * n - 1; i += 2) cairo_rectangle(cr, x0 + i * d, y - fog, d, fog + 0.5);
  };
  const double fal = h * 0.42, fog = h * 0.07;
  SetSzin(cr, {0.30, 0.24, 0.18});
  cairo_rectangle(cr, x, alap - fal, w, fal);
  crenel(x, x + w, alap - fal, fog);
  const double tw = w * 0.13;
  // The two towers stick out past the wall ends by 0.3 of a tower's width.
  for (double tx : {x - tw * 0.3, x + w - tw * 0.7}) {
    cairo_rectangle(cr, tx, alap - h * 0.68, tw, h * 0.68);
    crenel(tx - 2, tx + tw + 2, alap - h * 0.68, fog);
  }
  const double kx = x + w * 0.42, kw = w * 0.2;
  cairo_rectangle(cr, kx, alap - h * 0.85, kw, h * 0.85);
  crenel(kx - 2, kx + kw + 2, alap - h * 0.85, fog);
  cairo_fill(cr);
  // Masonry courses and windows scratched in lighter ink.
  cairo_set_source_rgba(cr, 0.85, 0.78, 0.62, 0.35);
  cairo_set_line_width(cr, std::max(0.5, h * 0.008));
  // Courses start one merlon height below the wall top and repeat every 1.2 fog down to the base.
  for (double yy = alap - fal + fog; yy < alap; yy += fog * 1.2) {
    cairo_move_to(cr, x + 2, yy);
    cairo_line_to(cr, x + w - 2, yy);
  }
  cairo_stroke(cr);
  SetSzin(cr, {0.10, 0.07, 0.05});
  cairo_move_to(cr, kx + kw * 0.3, alap);
  cairo_line_to(cr, kx + kw * 0.3, alap - fal * 0.45);
  // An arc from π to 0 goes through 3π/2, the top of the circle on screen, which gives the gate
  // its round head.
  cairo_arc(cr, kx + kw / 2, alap - fal * 0.45, kw * 0.2, kPi, 0);
  cairo_line_to(cr, kx + kw * 0.7, alap);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, kx + kw * (0.25 + 0.35 * i), alap - h * 0.7, kw * 0.14, h * 0.08);
  }
  cairo_fill(cr);
  // The pole's foot lands at alap - 1.2h + 0.35h = alap - 0.85h, exactly the keep's top.
  if (zaszlo) Zaszlo(cr, kx + kw / 2, alap - h * 1.2, h * 0.42, h * 0.26, kMagyarSavok, 3, h * 0.35);
}

// The trunk is stroked first so the crown can cover its top. A bare tree returns before any crown
// is drawn.
void Fa(cairo_t* cr, double x, double alap, double m, Szin lomb, bool kopar) {
  SetSzin(cr, {0.30, 0.20, 0.12});
  cairo_set_line_width(cr, m * 0.12);
  cairo_move_to(cr, x, alap);
  cairo_line_to(cr, x, alap - m * 0.9);
  cairo_stroke(cr);
  if (kopar) {
    cairo_set_line_width(cr, m * 0.05);
    for (int i = 0; i < 5; ++i) {
      // Five branches fan out around straight up, 0.45 rad apart, starting at heights from 0.5m to
      // 0.98m.
      const double a = -kPi / 2 + (i - 2) * 0.45;
      const double by = alap - m * (0.5 + 0.12 * i);
      cairo_move_to(cr, x, by);
      cairo_line_to(cr, x + m * 0.5 * std::cos(a), by + m * 0.6 * std::sin(a));
    }
    cairo_stroke(cr);
    return;
  }
  // Each entry is {x offset, y offset, radius}, in units of m from the trunk foot.
  const std::array<std::array<double, 3>, 4> kor{{{0, -1.25, 0.5}, {-0.32, -0.95, 0.38}, {0.33, -0.98, 0.38}, {0, -0.8, 0.35}}};
  for (const auto& k : kor) {
    // Starting a new sub-path stops each arc from being joined to the end of the previous one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + k[0] * m, alap + k[1] * m, k[2] * m, 0, 2 * kPi);
  }
  SetSzin(cr, lomb);
  cairo_fill(cr);
  for (const auto& k : kor) {
    cairo_new_sub_path(cr);
    // Angles 0.1π to 0.9π lie below each circle's centre on screen, so only the lower rims are
    // shaded in ink.
    cairo_arc(cr, x + k[0] * m, alap + k[1] * m, k[2] * m, kPi * 0.1, kPi * 0.9);
  }
  SetSzin(cr, kTinta, 0.6);
  cairo_set_line_width(cr, std::max(0.5, m * 0.04));
  cairo_stroke(cr);
}

void Fenyo(cairo_t* cr, double x, double alap, double m, Szin lomb) {
  for (int i = 0; i < 3; ++i) {
    // Tier i = 0 is the lowest and widest. Each tier's base is 0.32m above the one below it and
    // 0.1m narrower on each side, and every apex is 0.45m above its base.
    const double t = alap - m * (0.25 + i * 0.32), sz = m * (0.42 - i * 0.1);
    cairo_move_to(cr, x, t - m * 0.45);
    cairo_line_to(cr, x + sz, t);
    cairo_line_to(cr, x - sz, t);
    cairo_close_path(cr);
  }
  SetSzin(cr, lomb);
  // The three triangles are filled as one union, but the stroke still outlines each of them,
  // including the overlapping edges.
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta, 0.7);
  cairo_set_line_width(cr, std::max(0.5, m * 0.03));
  cairo_stroke(cr);
  // The stub of trunk fills the gap between the ground and the lowest tier's base at 0.25m.
  cairo_rectangle(cr, x - m * 0.04, alap - m * 0.25, m * 0.08, m * 0.25);
  SetSzin(cr, {0.30, 0.20, 0.12});
  cairo_fill(cr);
}

void Dombsor(cairo_t* cr, double w, double h, double alap, double hullam, std::uint64_t mag, Szin c) {
  Kocka k(mag);
  // The ridge is the sum of two sines. f1 gives 0.75 to 1.5 full waves across the width and f2
  // gives 2 to 3.5, and the ridge rises at most 0.9 hullam above alap. The four values are drawn
  // in this order from mag, so one seed always gives the same ridge.
  const double f1 = k.Kozt(1.5, 3.0), f2 = k.Kozt(4.0, 7.0), p1 = k.Kozt(0, 6.28), p2 = k.Kozt(0, 6.28);
  auto y = [&](double x) {
    const double t = x / w;
    return alap - hullam * (0.6 * std::sin(t * f1 * kPi + p1) + 0.3 * std::sin(t * f2 * kPi + p2));
  };
  cairo_move_to(cr, 0, h);
  // The ridge is sampled every 4 units. If w is not a multiple of 4, the last sample falls short,
  // and the line to (w, h) closes the gap.
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, y(x));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  SetSzin(cr, c);
  cairo_fill(cr);
  // Engraved contour and hachures under the ridge.
  cairo_move_to(cr, 0, y(0));
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, y(x));
  SetSzin(cr, kTinta, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // lejto compares points 4 units either side. A positive value means the ground falls to the
  // right. The hachure length is 2.5 lejto, capped at 14: lejto 2 gives 5.
  for (double x = 6; x < w; x += 9) {
    const double yy = y(x);
    const double lejto = y(x + 4) - y(x - 4);
    if (lejto <= 0) continue;  // shade only the slopes turned away from the light
    cairo_move_to(cr, x, yy + 3);
    cairo_line_to(cr, x - 2, yy + 3 + std::min(14.0, lejto * 2.5));
  }
  SetSzin(cr, kTinta, 0.35);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

// Keeps adding peaks until the next start reaches x1, so the last peak can reach past x1. magas
// must be greater than zero, or x never advances.
void Hegylanc(cairo_t* cr, double x0, double x1, double alap, double magas, std::uint64_t mag, Szin c, bool ho) {
  Kocka k(mag);
  double x = x0;
  while (x < x1) {
    const double sz = k.Kozt(0.5, 1.0) * magas * 1.3;
    const double m = k.Kozt(0.6, 1.0) * magas;
    const double cx = x + sz * k.Kozt(0.4, 0.6), top = alap - m;
    cairo_move_to(cr, x - sz * 0.2, alap);
    cairo_line_to(cr, cx, top);
    // Each base runs from 0.2 sz left of x to 1.2 sz right of it, and the step is only 0.55–0.85
    // sz, so neighbouring peaks overlap.
    cairo_line_to(cr, x + sz * 1.2, alap);
    cairo_close_path(cr);
    SetSzin(cr, c);
    cairo_fill_preserve(cr);
    SetSzin(cr, kTinta, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Shadowed right flank.
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, x + sz * 1.2, alap);
    cairo_line_to(cr, cx + sz * 0.05, alap);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.15, 0.10, 0.08, 0.25);
    cairo_fill(cr);
    if (ho) {
      const double f = 0.3;
      const double lx = cx + (x - sz * 0.2 - cx) * f, rx = cx + (x + sz * 1.2 - cx) * f, yy = top + m * f;
      cairo_move_to(cr, cx, top);
      cairo_line_to(cr, rx, yy);
      cairo_line_to(cr, cx + (rx - cx) * 0.4, yy - m * 0.05);
      cairo_line_to(cr, cx, yy + m * 0.03);
      cairo_line_to(cr, cx - (cx - lx) * 0.5, yy - m * 0.06);
      cairo_line_to(cr, lx, yy);
      cairo_close_path(cr);
      SetSzin(cr, {0.98, 0.98, 0.97});
      cairo_fill(cr);
    }
    x += sz * k.Kozt(0.55, 0.85);
  }
}

// The near end is 2 szel wide and the far end 0.2 szel. The right bank's control points sit
// further out than the left's, so the river swells through its bend.
void Folyo(cairo_t* cr, double x0, double y0, double x1, double y1, double szel) {
  // A meandering river narrowing into the distance (from the near end x0, y0).
  const double dx = x1 - x0, dy = y1 - y0;
  cairo_move_to(cr, x0 - szel, y0);
  cairo_curve_to(cr, x0 + dx * 0.3 + szel, y0 + dy * 0.2, x0 + dx * 0.2, y0 + dy * 0.7, x1 - szel * 0.1, y1);
  cairo_line_to(cr, x1 + szel * 0.1, y1);
  cairo_curve_to(cr, x0 + dx * 0.2 + szel * 0.6, y0 + dy * 0.7, x0 + dx * 0.3 + szel * 2.5, y0 + dy * 0.2,
                 x0 + szel, y0);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.40, 0.58, 0.70, 0.95);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta, 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// A filled disc with a double ring, then eight points. Even i are the four main points of length
// r, and odd i the diagonals at 0.55r. i = 0 points up, because a starts at -π/2.
void Szelrozsa(cairo_t* cr, double x, double y, double r) {
  cairo_set_line_width(cr, std::max(0.8, r * 0.02));
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * kPi);
  SetSzin(cr, kPergamen, 0.9);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r * 0.66, 0, 2 * kPi);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 + i * kPi / 4;
    const double hossz = (i % 2 == 0) ? r : r * 0.55, sz = r * 0.13;
    const double tx = x + hossz * std::cos(a), ty = y + hossz * std::sin(a);
    // Each point is split along its axis into a dark half and a light half, which makes it look
    // raised.
    for (int o = -1; o <= 1; o += 2) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + sz * std::cos(a + o * kPi / 2), y + sz * std::sin(a + o * kPi / 2));
      cairo_line_to(cr, tx, ty);
      cairo_close_path(cr);
      SetSzin(cr, o < 0 ? kTinta : kPergamen);
      cairo_fill_preserve(cr);
      SetSzin(cr, kTinta);
      cairo_stroke(cr);
    }
  }
  SetSzin(cr, kPiros);
  cairo_arc(cr, x, y, r * 0.06, 0, 2 * kPi);
  cairo_fill(cr);
}

namespace {
// The kingdom's outline and rivers in longitude and latitude (rough, hand-traced).
constexpr double kLon0 = 15.3, kLon1 = 26.4, kLat0 = 44.3, kLat1 = 49.7;
// Border points as {longitude, latitude}. The first point is not repeated, because Orszag closes
// the path. The river tables below are open polylines.
constexpr std::array<std::array<double, 2>, 34> kHatar{{
    {17.1, 48.1}, {17.3, 48.6}, {17.8, 48.9}, {18.5, 49.4}, {19.2, 49.5}, {19.8, 49.3}, {20.4, 49.4},
    {21.2, 49.3}, {22.0, 49.1}, {22.7, 49.0}, {23.3, 48.5}, {24.0, 48.0}, {24.8, 47.8}, {25.3, 47.7},
    {25.8, 47.3}, {26.1, 46.8}, {26.2, 46.2}, {25.9, 45.8}, {25.4, 45.5}, {24.5, 45.5}, {23.6, 45.4},
    {22.8, 45.2}, {22.4, 44.7}, {21.5, 44.7}, {20.5, 44.8}, {19.4, 44.9}, {18.3, 45.1}, {17.2, 45.2},
    {16.2, 45.2}, {15.6, 45.5}, {16.2, 46.3}, {16.1, 46.9}, {16.5, 47.6}, {16.9, 47.9}}};
constexpr std::array<std::array<double, 2>, 11> kDuna{{
    {17.1, 48.1}, {17.9, 47.75}, {18.8, 47.8}, {19.1, 47.7}, {19.05, 47.45}, {18.95, 46.8},
    {18.9, 46.0}, {19.2, 45.4}, {20.3, 44.85}, {21.4, 44.75}, {22.4, 44.65}}};
constexpr std::array<std::array<double, 2>, 9> kTisza{{
    {24.0, 48.0}, {23.0, 48.2}, {22.2, 48.3}, {21.4, 48.2}, {20.8, 47.6}, {20.2, 47.2},
    {20.1, 46.3}, {20.2, 45.7}, {20.25, 45.2}}};
constexpr std::array<std::array<double, 2>, 5> kMaros{{{25.0, 46.8}, {23.8, 46.2}, {22.4, 46.0}, {21.2, 46.1}, {20.15, 46.25}}};
constexpr std::array<std::array<double, 2>, 4> kDrava{{{15.9, 46.5}, {16.9, 46.2}, {17.9, 45.8}, {18.85, 45.55}}};
}  // namespace

void Orszag(cairo_t* cr, double x, double y, double w, double h) {
  // Maps longitude linearly onto x, and latitude onto y inverted so north is up. For example, the
  // capital at {19.05, 47.5} maps to x + 0.338w, y + 0.407h.
  auto p = [&](const std::array<double, 2>& q) {
    return std::array<double, 2>{x + (q[0] - kLon0) / (kLon1 - kLon0) * w, y + (kLat1 - q[1]) / (kLat1 - kLat0) * h};
  };
  // auto lets one lambda take tables of different lengths. The first point starts a new sub-path
  // and the rest extend it.
  auto vonal = [&](const auto& pontok) {
    bool elso = true;
    for (const auto& q : pontok) {
      const auto v = p(q);
      if (elso) cairo_move_to(cr, v[0], v[1]);
      else cairo_line_to(cr, v[0], v[1]);
      elso = false;
    }
  };
  vonal(kHatar);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.86, 0.80, 0.58, 0.9);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // While clipped to the country, only the inner half of the wide stroke shows, which shades along
  // the inside of the border. The path is kept through the restore so the ink border can be
  // stroked next.
  cairo_clip_preserve(cr);
  // The Carpathian rim shaded along the inside of the border.
  SetSzin(cr, {0.55, 0.45, 0.30}, 0.35);
  cairo_set_line_width(cr, w * 0.035);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, std::max(1.2, w * 0.006));
  cairo_stroke(cr);
  // Hatched border band in red outside the line, as on hand-coloured maps.
  vonal(kHatar);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, kPiros.r, kPiros.g, kPiros.b, 0.35);
  cairo_set_line_width(cr, std::max(2.0, w * 0.012));
  cairo_stroke(cr);
  // All four rivers share this blue, and the first river is stroked slightly thicker than the
  // rest.
  cairo_set_source_rgba(cr, 0.25, 0.42, 0.60, 1.0);
  cairo_set_line_width(cr, std::max(1.5, w * 0.008));
  vonal(kDuna);
  cairo_stroke(cr);
  cairo_set_line_width(cr, std::max(1.0, w * 0.005));
  vonal(kTisza);
  cairo_stroke(cr);
  vonal(kMaros);
  cairo_stroke(cr);
  vonal(kDrava);
  cairo_stroke(cr);
  // The capital.
  const auto b = p({19.05, 47.5});
  cairo_arc(cr, b[0], b[1], std::max(2.5, w * 0.012), 0, 2 * kPi);
  Festve(cr, kPiros, 1.0);
}

void Cimer(cairo_t* cr, double cx, double cy, double r) {
  // A round medallion: laurel ring, a shield in the tricolour, crossed sabres behind it.
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Festve(cr, kArany, std::max(1.0, r * 0.05));
  cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * kPi);
  Festve(cr, kPergamen, std::max(0.6, r * 0.025));
  // Laurel leaves in pairs along the lower half of the ring.
  for (int i = 0; i < 14; ++i) {
    // Fourteen angles from 0.05π to 0.95π. All have a positive sine, so the leaves follow the
    // lower half of the ring on screen.
    const double a = kPi * (0.05 + 0.9 * i / 13.0);
    for (int o = -1; o <= 1; o += 2) {
      // Each pair sits just inside and just outside radius 0.92r, with the leaves tilted 0.5 rad
      // in opposite directions. All 28 ellipses are filled green in one call.
      const double lx = cx + r * (0.92 + o * 0.035) * std::cos(a), ly = cy + r * (0.92 + o * 0.035) * std::sin(a);
      cairo_save(cr);
      cairo_translate(cr, lx, ly);
      cairo_rotate(cr, a + kPi / 2 + o * 0.5);
      cairo_scale(cr, r * 0.075, r * 0.03);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
    }
  }
  SetSzin(cr, kZold);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * kPi);
  // Clipping to 0.82r keeps the sabre tips inside the ring.
  cairo_clip(cr);
  Szablyak(cr, cx, cy + r * 0.12, r * 0.78);
  cairo_restore(cr);
  // Shield.
  const double sw = r * 0.7, sh = r * 0.85, sx = cx - sw / 2, sy = cy - sh * 0.5;
  auto pajzs = [&] {
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + sw, sy);
    cairo_line_to(cr, sx + sw, sy + sh * 0.55);
    cairo_curve_to(cr, sx + sw, sy + sh * 0.85, cx + sw * 0.1, sy + sh * 0.95, cx, sy + sh);
    cairo_curve_to(cr, cx - sw * 0.1, sy + sh * 0.95, sx, sy + sh * 0.85, sx, sy + sh * 0.55);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  // The shield path is built twice, because clipping consumes the first copy.
  pajzs();
  cairo_clip(cr);
  for (int i = 0; i < 3; ++i) {
    // Each stripe is 0.5 wider than a third, so neighbouring stripes overlap slightly and no
    // antialiased seam shows between them.
    cairo_rectangle(cr, sx + sw * i / 3, sy, sw / 3 + 0.5, sh);
    SetSzin(cr, kMagyarSavok[i]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  pajzs();
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, std::max(1.0, r * 0.04));
  cairo_stroke(cr);
  // A small crown above the shield.
  const double ky = sy - r * 0.05, kw = sw * 0.7;
  cairo_move_to(cr, cx - kw / 2, ky);
  cairo_line_to(cr, cx - kw / 2, ky - r * 0.12);
  cairo_line_to(cr, cx - kw / 4, ky - r * 0.06);
  cairo_line_to(cr, cx, ky - r * 0.17);
  cairo_line_to(cr, cx + kw / 4, ky - r * 0.06);
  cairo_line_to(cr, cx + kw / 2, ky - r * 0.12);
  cairo_line_to(cr, cx + kw / 2, ky);
  cairo_close_path(cr);
  Festve(cr, kArany, std::max(0.6, r * 0.02));
}

// y is the baseline. Kozep and Jobb shift the start by half or all of the advance width, which
// includes the glyphs' side bearings. For any other value of ig, the text starts at x.
void Szoveg(cairo_t* cr, cairo_font_face_t* f, const std::string& s, double meret, double x, double y,
            Igazit ig, Szin c) {
  cairo_set_font_face(cr, f);
  cairo_set_font_size(cr, meret);
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  double bx = x;
  if (ig == Igazit::Kozep) bx = x - te.x_advance / 2;
  if (ig == Igazit::Jobb) bx = x - te.x_advance;
  cairo_move_to(cr, bx, y);
  // The glyph outlines are added as a path and filled with the current source, so any colour or
  // alpha in c applies to the text.
  cairo_text_path(cr, s.c_str());
  SetSzin(cr, c);
  cairo_fill(cr);
}

}  // namespace kel::assetgen
