// The side panel's pictures of the map screen: a thermometer for each temperature state, the
// flag of the side to move, and a landscape for each terrain class of the selected hex.
#include <cmath>
#include <string>

#include "game/ui/toolkit/map_pictures.h"
#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/kocka.h"

namespace kel::assetgen {
namespace {

constexpr int kHomeroW = 24, kHomeroH = 64;
constexpr int kZaszloW = 48, kZaszloH = 32;
constexpr int kTajW = 160, kTajH = 96;
// The game's name of a picture as a path under pictures/.
Kimenet Kesz(const std::string& jatekNev, Vaszon& v) {
  std::string nev = jatekNev.substr(jatekNev.find('\\') + 1);
  for (char& c : nev) c = c == '\\' ? '/' : c;
  return {nev, Bmp24(v.Adat())};
}

Kimenet Homero(int allapot) {
  Vaszon v(kHomeroW, kHomeroH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kHomeroW, kHomeroH, 500 + allapot);
  const double cx = kHomeroW / 2.0, gomb = kHomeroH - 10, fent = 6;
  // Scale marks: frost, mild and warm thirds.
  for (int i = 0; i <= 6; ++i) {
    const double y = fent + 4 + i * (gomb - fent - 12) / 6.0;
    cairo_move_to(cr, cx + 4, y);
    cairo_line_to(cr, cx + (i % 2 ? 7 : 9), y);
  }
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 2.5, gomb);
  cairo_line_to(cr, cx - 2.5, fent + 2);
  cairo_arc(cr, cx, fent + 2, 2.5, kPi, 0);
  cairo_line_to(cr, cx + 2.5, gomb);
  cairo_close_path(cr);
  SetSzin(cr, {0.96, 0.97, 0.98});
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  const Szin higany = allapot == 1 ? Szin{0.20, 0.40, 0.80} : allapot == 2 ? Szin{0.85, 0.55, 0.15} : kPiros;
  const double szint = gomb - (gomb - fent - 6) * (allapot == 1 ? 0.2 : allapot == 2 ? 0.5 : 0.85);
  cairo_rectangle(cr, cx - 1.5, szint, 3, gomb - szint);
  SetSzin(cr, higany);
  cairo_fill(cr);
  cairo_arc(cr, cx, gomb + 2, 5, 0, 2 * kPi);
  SetSzin(cr, higany);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_stroke(cr);
  if (allapot == 1) {
    // A snow crystal beside the frost.
    for (int i = 0; i < 3; ++i) {
      const double a = i * kPi / 3;
      cairo_move_to(cr, 6 - 4 * std::cos(a), 14 - 4 * std::sin(a));
      cairo_line_to(cr, 6 + 4 * std::cos(a), 14 + 4 * std::sin(a));
    }
    SetSzin(cr, {0.20, 0.40, 0.80});
    cairo_stroke(cr);
  } else if (allapot == 3) {
    cairo_arc(cr, 6, 12, 3, 0, 2 * kPi);
    SetSzin(cr, {0.95, 0.70, 0.10});
    cairo_fill(cr);
  }
  return Kesz(ui::HomeroKep(allapot), v);
}

Kimenet OldalZaszlo(const char* nev, const Szin* savok, int n) {
  Vaszon v(kZaszloW, kZaszloH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kZaszloW, kZaszloH, 600 + n);
  Zaszlo(cr, 8, 6, 34, 20, savok, n, 24);
  return Kesz(nev, v);
}

// A small engraved view of a terrain class: plain, hills and forest, marsh, mountains, and
// the map's edge.
Kimenet Taj(int osztaly) {
  Vaszon v(kTajW, kTajH, false);
  cairo_t* cr = v.cr();
  const double w = kTajW, h = kTajH;
  cairo_rectangle(cr, 0, 0, w, h);
  Atmenet(cr, 0, h * 0.6, {0.58, 0.72, 0.86}, {0.93, 0.91, 0.82});
  cairo_new_path(cr);
  const std::uint64_t mag = 700 + static_cast<std::uint64_t>(osztaly);
  Kocka k(mag);
  switch (osztaly) {
    case 0:
      Dombsor(cr, w, h, h * 0.6, 2, mag, {0.72, 0.74, 0.45});
      Dombsor(cr, w, h, h * 0.75, 2, mag + 1, {0.82, 0.72, 0.38});
      // A draw-well and a lone poplar on the puszta.
      cairo_move_to(cr, 110, h * 0.74);
      cairo_line_to(cr, 110, h * 0.4);
      cairo_move_to(cr, 96, h * 0.45);
      cairo_line_to(cr, 130, h * 0.36);
      SetSzin(cr, kTinta);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      Fa(cr, 36, h * 0.7, 26, {0.35, 0.50, 0.22}, false);
      break;
    case 1:
      Dombsor(cr, w, h, h * 0.5, 10, mag, {0.55, 0.65, 0.42});
      Dombsor(cr, w, h, h * 0.68, 8, mag + 1, {0.45, 0.58, 0.30});
      for (int i = 0; i < 9; ++i) Fa(cr, 8 + i * 18 + k.Kozt(-4, 4), h * 0.8 + k.Kozt(-3, 6), k.Kozt(18, 26), {0.25, 0.45, 0.20}, false);
      break;
    case 2:
      Dombsor(cr, w, h, h * 0.62, 2, mag, {0.55, 0.62, 0.45});
      for (int i = 0; i < 5; ++i) {
        const double x = 20 + i * 30 + k.Kozt(-5, 5);
        Ellipszis(cr, x, h * 0.75 + (i % 2) * 8, k.Kozt(12, 18), 3.5);
        cairo_set_source_rgba(cr, 0.45, 0.60, 0.70, 0.9);
        cairo_fill(cr);
      }
      // Reeds.
      for (int i = 0; i < 40; ++i) {
        const double x = k.Kozt(0, w), y = k.Kozt(h * 0.7, h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + k.Kozt(-2, 2), y - k.Kozt(6, 12));
      }
      SetSzin(cr, {0.40, 0.42, 0.20});
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
      break;
    case 3:
      Hegylanc(cr, -10, w + 10, h * 0.75, h * 0.6, mag, {0.62, 0.60, 0.58}, true);
      for (int i = 0; i < 8; ++i) Fenyo(cr, 6 + i * 20 + k.Kozt(-4, 4), h + 2, k.Kozt(16, 24), {0.18, 0.32, 0.20});
      break;
    default:
      // The edge of the known map: a ruled border and blank parchment.
      Pergamen(cr, w, h, mag);
      Satir(cr, 0, 0, w, h, 6, 0.8, 0.5);
      break;
  }
  Keret(cr, 0, 0, w, h, 4);
  return Kesz(ui::TajKep(osztaly), v);
}

}  // namespace

std::vector<Kimenet> PanelKepek() {
  std::vector<Kimenet> ki;
  for (int n = 1; n <= ui::kHomersekletSzam; ++n) ki.push_back(Homero(n));
  ki.push_back(OldalZaszlo(ui::kMagyarZaszloKep, kMagyarSavok, 3));
  ki.push_back(OldalZaszlo(ui::kOsztrakZaszloKep, kOsztrakSavok, 2));
  for (int t = 0; t < ui::kTerepSzam; ++t) ki.push_back(Taj(t));
  return ki;
}

}  // namespace kel::assetgen
