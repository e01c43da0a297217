// The two animated cursors: a flintlock pistol pointing up-left (its muzzle is the hotspot)
// with a flash and a puff of smoke, and an hourglass running out.
#include <cmath>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"

namespace kel::assetgen {
namespace {

constexpr int kK = kKurzorMeret;

// A light halo under the ink outline keeps the cursor visible on dark and light ground.
void Korvonal(cairo_t* cr, double vastag) {
  cairo_set_source_rgba(cr, 1.0, 0.97, 0.88, 0.85);
  cairo_set_line_width(cr, vastag + 1.6);
  cairo_stroke_preserve(cr);
}

void Pisztoly(cairo_t* cr, int kocka) {
  cairo_save(cr);
  cairo_translate(cr, 2, 2);
  cairo_rotate(cr, kPi / 4);  // local x runs from the muzzle back along the barrel
  auto agy = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 13.5, -2.0);
    cairo_line_to(cr, 21.0, -2.4);
    cairo_curve_to(cr, 24.0, -2.2, 25.5, 0.0, 27.0, 4.5);
    cairo_curve_to(cr, 27.8, 7.5, 26.5, 9.6, 23.5, 9.8);
    cairo_curve_to(cr, 21.5, 9.8, 20.8, 8.0, 20.0, 6.0);
    cairo_curve_to(cr, 19.0, 3.5, 17.0, 2.3, 13.5, 2.2);
    cairo_close_path(cr);
  };
  auto cso = [&] {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.4, -1.7, 15.5, 3.4);
  };
  agy();
  Korvonal(cr, 0.9);
  cso();
  Korvonal(cr, 0.9);
  agy();
  SetSzin(cr, {0.47, 0.27, 0.12});
  cairo_fill_preserve(cr);
  SetSzin(cr, kFekete);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cso();
  Atmenet(cr, -1.7, 1.7, {0.82, 0.83, 0.85}, {0.35, 0.36, 0.40});
  SetSzin(cr, kFekete);
  cairo_stroke(cr);
  // Brass butt cap, the flint hammer cocked on top and the trigger guard below.
  cairo_arc(cr, 25.2, 8.0, 1.6, 0, 2 * kPi);
  SetSzin(cr, kArany);
  cairo_fill(cr);
  cairo_move_to(cr, 16.0, -2.0);
  cairo_line_to(cr, 15.0, -4.6);
  cairo_line_to(cr, 17.2, -4.8);
  cairo_line_to(cr, 18.2, -2.2);
  cairo_close_path(cr);
  SetSzin(cr, kFekete);
  cairo_fill(cr);
  cairo_arc(cr, 17.6, 2.6, 2.0, 0.2, kPi - 0.2);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (kocka == 1) {
    // Flash at the muzzle: an orange star with a yellow core.
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4 + 0.2, r = (i % 2 == 0) ? 5.0 : 3.2;
      cairo_move_to(cr, 2.5, 2.5);
      cairo_line_to(cr, 2.5 + r * std::cos(a - 0.25), 2.5 + r * std::sin(a - 0.25));
      cairo_line_to(cr, 2.5 + r * std::cos(a + 0.25), 2.5 + r * std::sin(a + 0.25));
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 0.95, 0.45, 0.08, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, 2.5, 2.5, 2.0, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.45, 1.0);
    cairo_fill(cr);
  } else if (kocka >= 2) {
    // Smoke drifting off to the right, thinner on the last frame.
    const double t = kocka == 2 ? 0.0 : 1.0;
    const double a = kocka == 2 ? 0.85 : 0.5;
    const double kor[3][3] = {{4.0, 2.5, 2.4}, {7.5, 1.8, 2.8}, {11.0, 3.0, 2.4}};
    for (const auto& k : kor) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, k[0] + t * 3.0, k[1] + 0.5 - t * 0.3, k[2] + t * 0.6, 0, 2 * kPi);
    }
    cairo_set_source_rgba(cr, 0.30, 0.30, 0.30, a * 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.86, 0.86, 0.84, a);
    cairo_fill(cr);
  }
}

void Homokora(cairo_t* cr, int kocka, int kockak) {
  const double f = static_cast<double>(kocka) / (kockak - 1);  // share of the sand run down
  auto uveg = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 9.0, 5.0);
    cairo_curve_to(cr, 9.0, 11.0, 14.5, 13.0, 14.8, 16.0);
    cairo_curve_to(cr, 14.5, 19.0, 9.0, 21.0, 9.0, 27.0);
    cairo_line_to(cr, 23.0, 27.0);
    cairo_curve_to(cr, 23.0, 21.0, 17.5, 19.0, 17.2, 16.0);
    cairo_curve_to(cr, 17.5, 13.0, 23.0, 11.0, 23.0, 5.0);
    cairo_close_path(cr);
  };
  uveg();
  Korvonal(cr, 1.0);
  cairo_set_source_rgba(cr, 0.85, 0.92, 0.96, 0.75);
  cairo_fill(cr);
  cairo_save(cr);
  uveg();
  cairo_clip(cr);
  const Szin homok{0.86, 0.66, 0.25};
  // Top: the sand surface sinks towards the neck.
  const double felso = 8.0 + f * 8.0;
  if (f < 1.0) {
    cairo_rectangle(cr, 0, felso, kK, 16.0 - felso);
    SetSzin(cr, homok);
    cairo_fill(cr);
  }
  // Bottom: a heap that grows from the floor.
  const double also = 27.0 - f * 8.0;
  cairo_move_to(cr, 6.0, 27.0);
  cairo_line_to(cr, 6.0, also + 2.5);
  cairo_curve_to(cr, 12.0, also + 1.0, 14.0, also, 16.0, also - 0.5);
  cairo_curve_to(cr, 18.0, also, 20.0, also + 1.0, 26.0, also + 2.5);
  cairo_line_to(cr, 26.0, 27.0);
  cairo_close_path(cr);
  SetSzin(cr, homok);
  cairo_fill(cr);
  if (f < 1.0) {
    cairo_move_to(cr, 16.0, 15.5);
    cairo_line_to(cr, 16.0, also);
    cairo_set_line_width(cr, 1.0);
    SetSzin(cr, homok);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  uveg();
  SetSzin(cr, kFekete);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // Wooden frame: two plates and two turned posts.
  for (double y : {2.0, 27.0}) {
    cairo_rectangle(cr, 5.5, y, 21.0, 3.0);
  }
  Korvonal(cr, 0.8);
  SetSzin(cr, {0.50, 0.30, 0.13});
  cairo_fill_preserve(cr);
  SetSzin(cr, kFekete);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (double x : {7.0, 25.0}) {
    cairo_move_to(cr, x, 5.0);
    cairo_line_to(cr, x, 27.0);
  }
  SetSzin(cr, kFekete);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

template <typename Rajz>
Kimenet Csik(const char* nev, int kockak, int hotX, int hotY, Rajz rajz) {
  Vaszon v(kK * kockak, kK, true);
  cairo_t* cr = v.cr();
  for (int i = 0; i < kockak; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * kK, 0, kK, kK);
    cairo_clip(cr);
    cairo_translate(cr, i * kK, 0);
    rajz(cr, i);
    cairo_restore(cr);
  }
  return {nev, Bmp32Alfa(v.Adat(), hotX, hotY)};
}

}  // namespace

std::vector<Kimenet> Kurzorok() {
  std::vector<Kimenet> k;
  k.push_back(Csik("pisztoly.ani", 4, 2, 2, [](cairo_t* cr, int i) { Pisztoly(cr, i); }));
  k.push_back(Csik("ora.ani", 8, 16, 16, [](cairo_t* cr, int i) { Homokora(cr, i, 8); }));
  return k;
}

}  // namespace kel::assetgen
