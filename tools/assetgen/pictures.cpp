// The screen pictures. Layout rules the screens rely on:
// - menu.bmp: the label column (x 640..1010, y 96..430) and the lower right stay plain
//   parchment; the round emblem in the lower left (x < 170, y > 614) opens the credits.
// - Setup.bmp, gamesetup.bmp, OneSetup.bmp: a plain panel 48 px in from every edge and an
//   empty title cartouche (kKartus*) for the screen's own title.
// - extramontazs.bmp: a calm band across y 560..640 for the progress bar at 7/9 height.
// - koreleje.bmp, uzenet.bmp, vege.bmp, eredmeny.bmp, pszihologia.bmp and the army windows'
//   ujhad.bmp, ezredmozgat.bmp, ezredlistazas.bmp, osszhad.bmp, toboroz.bmp, varosmenu.bmp,
//   tabornok.bmp, Eletrajz.bmp: plain parchment inside the frame, for the windows over the map
//   screen, which lay out their own texts and stretch the picture.
// - csata.bmp: the battle screen, 791 x 734: plain parchment but for the vignette between the
//   two generals (x 210..581, y 58..150).
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/kocka.h"

namespace kel::assetgen {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kKisW = 360, kKisH = 270;
constexpr double kMargo = 48;
constexpr double kKartusX = 512, kKartusY = 8, kKartusW = 420, kKartusH = 72;

Kimenet Kesz(const char* nev, Vaszon& v) { return {nev, Bmp24(v.Adat())}; }

void Egbolt(cairo_t* cr, double w, double h, Szin fent, Szin lent) {
  cairo_rectangle(cr, 0, 0, w, h);
  Atmenet(cr, 0, h, fent, lent);
  cairo_new_path(cr);
}

// Horizontal engraver's lines over the sky, thinning towards the horizon.
void EgSatir(cairo_t* cr, double x0, double x1, double y0, double y1) {
  for (double y = y0; y < y1; y += 4) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_set_line_width(cr, 0.9 * (1 - (y - y0) / (y1 - y0)) + 0.1);
    SetSzin(cr, kTinta, 0.18);
    cairo_stroke(cr);
  }
}

void Nap(cairo_t* cr, double x, double y, double r, Szin c) {
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8;
    cairo_move_to(cr, x + r * 1.15 * std::cos(a), y + r * 1.15 * std::sin(a));
    cairo_line_to(cr, x + r * (i % 2 ? 1.5 : 1.8) * std::cos(a), y + r * (i % 2 ? 1.5 : 1.8) * std::sin(a));
  }
  SetSzin(cr, c, 0.8);
  cairo_set_line_width(cr, std::max(1.0, r * 0.1));
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetSzin(cr, c);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta, 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void Sator(cairo_t* cr, double x, double alap, double m) {
  cairo_move_to(cr, x - m, alap);
  cairo_line_to(cr, x, alap - m * 0.9);
  cairo_line_to(cr, x + m, alap);
  cairo_close_path(cr);
  Festve(cr, {0.90, 0.86, 0.74}, std::max(0.6, m * 0.06));
  cairo_move_to(cr, x, alap - m * 0.9);
  cairo_line_to(cr, x - m * 0.15, alap);
  cairo_stroke(cr);
}

// ---- the menu ---------------------------------------------------------------------------

// The oval vignette of the menu: a fortress above a river, the guns of both armies.
void MenuJelenet(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  Egbolt(cr, w, h, {0.70, 0.78, 0.82}, {0.95, 0.88, 0.70});
  EgSatir(cr, 0, w, 0, h * 0.45);
  Hegylanc(cr, -20, w + 20, h * 0.55, h * 0.2, 11, {0.62, 0.64, 0.66}, true);
  Dombsor(cr, w, h, h * 0.6, h * 0.06, 12, {0.66, 0.70, 0.48});
  // The fortress hill on the left, the Austrian camp on the right bank.
  Dombsor(cr, w, h, h * 0.7, h * 0.05, 13, {0.60, 0.64, 0.40});
  Erod(cr, w * 0.12, h * 0.64, w * 0.36, h * 0.22, true);
  for (int i = 0; i < 4; ++i) Sator(cr, w * (0.66 + 0.07 * i), h * 0.69 - (i % 2) * 4, h * 0.035);
  Zaszlo(cr, w * 0.86, h * 0.55, h * 0.09, h * 0.05, kOsztrakSavok, 2, h * 0.1);
  Folyo(cr, w * 0.45, h, w * 0.62, h * 0.7, w * 0.07);
  Dombsor(cr, w, h, h * 0.86, h * 0.04, 14, {0.55, 0.55, 0.33});
  for (int i = 0; i < 5; ++i) Fa(cr, w * (0.05 + 0.08 * i), h * 0.86 + (i % 2) * 6, h * 0.07, {0.30, 0.42, 0.22}, false);
  Agyu(cr, w * 0.32, h * 0.88, h * 0.08, true);
  Agyu(cr, w * 0.78, h * 0.86, h * 0.065, false);
  cairo_restore(cr);
  // The oval's engraved double rim.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2 + i * 7, h / 2 + i * 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetSzin(cr, kTinta);
    cairo_set_line_width(cr, i == 0 ? 3.0 : 1.2);
    cairo_stroke(cr);
  }
}

Kimenet Menu(const Betuk& b) {
  Vaszon v(kW, kH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kW, kH, 101);
  Keret(cr, 1, 1, kW - 2, kH - 2, 10);
  Szoveg(cr, b.felkover, "Vorlanda", 76, 320, 108, Igazit::Kozep, kTinta);
  Szoveg(cr, b.serif, "1848–1849", 32, 320, 152, Igazit::Kozep, {0.45, 0.10, 0.08});
  Savok(cr, 130, 170, 380, 12, kMagyarSavok, 3);
  MenuJelenet(cr, 50, 200, 540, 400);
  Szablyak(cr, 320, 640, 60);
  Cimer(cr, 92, 684, 56);
  return Kesz("menu.bmp", v);
}

// ---- the settings and setup screens --------------------------------------------------------

enum class Beallito { Menu, Jatek, Hadjarat };

Kimenet BeallitoKep(const char* nev, Beallito fajta) {
  Vaszon v(kW, kH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kW, kH, fajta == Beallito::Menu ? 201 : fajta == Beallito::Jatek ? 202 : 203);
  Keret(cr, 1, 1, kW - 2, kH - 2, 12);
  Panel(cr, kMargo, kMargo, kW - 2 * kMargo, kH - 2 * kMargo);
  // Motifs in the margins only; the panel stays plain.
  const double lent = kH - kMargo / 2 + 2;
  switch (fajta) {
    case Beallito::Menu:
      Savok(cr, 120, kMargo / 2 - 6, 150, 12, kMagyarSavok, 3);
      Savok(cr, kW - 270, kMargo / 2 - 6, 150, 12, kMagyarSavok, 3);
      Szablyak(cr, kW / 2.0, lent, 17);
      break;
    case Beallito::Jatek:
      Zaszlo(cr, 140, 15, 56, 22, kMagyarSavok, 3, 28);
      Zaszlo(cr, kW - 200, 15, 56, 22, kOsztrakSavok, 2, 28);
      Agyu(cr, 200, lent, 14, true);
      Agyu(cr, kW - 200, lent, 14, false);
      break;
    case Beallito::Hadjarat:
      Szablyak(cr, 200, kMargo / 2, 17);
      Szablyak(cr, kW - 200, kMargo / 2, 17);
      Agyu(cr, kW / 2.0 - 60, lent, 14, true);
      Agyu(cr, kW / 2.0 + 60, lent, 14, false);
      break;
  }
  Kartus(cr, kKartusX, kKartusY, kKartusW, kKartusH);
  return Kesz(nev, v);
}

// ---- the loading montage -------------------------------------------------------------------

Kimenet Montazs() {
  Vaszon v(kW, kH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kW, kH, 301);
  Keret(cr, 1, 1, kW - 2, kH - 2, 12);
  Orszag(cr, 222, 90, 580, 420);
  Szelrozsa(cr, 880, 170, 60);
  Zaszlo(cr, 60, 70, 120, 70, kMagyarSavok, 3, 120);
  Zaszlo(cr, 60, 300, 120, 70, kOsztrakSavok, 2, 120);
  Cimer(cr, 880, 420, 70);
  // The progress band stays clear; the scenes sit below it.
  cairo_save(cr);
  cairo_rectangle(cr, 20, 650, kW - 40, 100);
  cairo_clip(cr);
  Dombsor(cr, kW, kH, 712, 14, 302, {0.66, 0.68, 0.46});
  Erod(cr, 700, 730, 220, 70, false);
  Agyu(cr, 180, 716, 24, true);
  Agyu(cr, 330, 720, 20, true);
  for (int i = 0; i < 4; ++i) Fa(cr, 480 + i * 45, 740, 30, {0.30, 0.42, 0.22}, false);
  cairo_restore(cr);
  SetSzin(cr, kTinta);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 20, 650);
  cairo_line_to(cr, kW - 20, 650);
  cairo_stroke(cr);
  return Kesz("extramontazs.bmp", v);
}

// ---- the campaign pictures -------------------------------------------------------------------

struct Evszak {
  Szin egFent, egLent, tavol, kozel, elo, lomb;
  bool kopar, ho, levelek, virag, buza;
};

void Taj(cairo_t* cr, const Evszak& e, std::uint64_t mag) {
  const double w = kKisW, h = kKisH;
  Egbolt(cr, w, h, e.egFent, e.egLent);
  EgSatir(cr, 0, w, 8, h * 0.4);
  Dombsor(cr, w, h, h * 0.52, 18, mag, e.tavol);
  Dombsor(cr, w, h, h * 0.66, 14, mag + 1, e.kozel);
  Folyo(cr, w * 0.55, h, w * 0.7, h * 0.62, 22);
  Dombsor(cr, w, h, h * 0.84, 10, mag + 2, e.elo);
  Kocka k(mag);
  for (int i = 0; i < 5; ++i) {
    const double x = w * (0.05 + 0.09 * i) + k.Kozt(-6, 6);
    Fa(cr, x, h * 0.78 + k.Kozt(-4, 6), k.Kozt(26, 34), e.lomb, e.kopar);
    if (e.virag) {
      for (int j = 0; j < 10; ++j) {
        cairo_arc(cr, x + k.Kozt(-12, 12), h * 0.78 - k.Kozt(24, 48), 1.6, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.98, 0.80, 0.85, 1.0);
        cairo_fill(cr);
      }
    }
  }
  if (e.buza) {
    // Sheaves and stubble on the near field.
    for (int i = 0; i < 4; ++i) {
      const double x = w * 0.72 + i * 22, y = h * 0.9 + (i % 2) * 5;
      cairo_move_to(cr, x - 7, y);
      cairo_line_to(cr, x - 2, y - 18);
      cairo_line_to(cr, x + 2, y - 18);
      cairo_line_to(cr, x + 7, y);
      cairo_close_path(cr);
      SetSzin(cr, {0.85, 0.68, 0.25});
      cairo_fill_preserve(cr);
      SetSzin(cr, kTinta, 0.8);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
    for (double x = 10; x < w; x += 5) {
      cairo_move_to(cr, x, h * 0.97);
      cairo_line_to(cr, x + 1, h * 0.93 - std::fmod(x * 7, 5));
    }
    SetSzin(cr, {0.55, 0.42, 0.12}, 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  if (e.levelek) {
    for (int i = 0; i < 40; ++i) {
      cairo_save(cr);
      cairo_translate(cr, k.Kozt(10, w - 10), k.Kozt(20, h * 0.8));
      cairo_rotate(cr, k.Kozt(0, kPi));
      cairo_scale(cr, 3.0, 1.5);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      const Szin c = i % 3 == 0 ? Szin{0.75, 0.25, 0.08} : (i % 3 == 1 ? Szin{0.88, 0.55, 0.10} : Szin{0.62, 0.40, 0.12});
      SetSzin(cr, c);
      cairo_fill(cr);
    }
  }
  if (e.ho) {
    for (int i = 0; i < 140; ++i) {
      cairo_arc(cr, k.Kozt(0, w), k.Kozt(0, h), k.Kozt(0.8, 2.0), 0, 2 * kPi);
      SetSzin(cr, {1.0, 1.0, 1.0}, 0.9);
      cairo_fill(cr);
    }
  }
}

Kimenet Kampany(const char* nev, const Evszak& e, std::uint64_t mag, int motivum) {
  Vaszon v(kKisW, kKisH, false);
  cairo_t* cr = v.cr();
  Taj(cr, e, mag);
  switch (motivum) {
    case 0:  // autumn 1848: the guns drawn up, the tricolour raised
      Agyu(cr, 318, 232, 15, false);
      Zaszlo(cr, 200, 128, 36, 22, kMagyarSavok, 3, 60);
      break;
    case 1:  // winter: a fortress under snow
      Erod(cr, 200, 172, 110, 48, true);
      break;
    case 2:  // spring: the fortress on its hill, troops' tents below it
      Erod(cr, 210, 170, 100, 44, true);
      Sator(cr, 130, 200, 12);
      Sator(cr, 160, 204, 12);
      break;
    default:  // summer: the sun and the enemy's colours
      Nap(cr, 290, 55, 18, {0.98, 0.80, 0.30});
      Zaszlo(cr, 220, 140, 32, 18, kOsztrakSavok, 2, 40);
      Agyu(cr, 150, 232, 13, true);
      break;
  }
  Keret(cr, 0, 0, kKisW, kKisH);
  return Kesz(nev, v);
}

Kimenet Erdely() {
  Vaszon v(kKisW, kKisH, false);
  cairo_t* cr = v.cr();
  Egbolt(cr, kKisW, kKisH, {0.58, 0.70, 0.82}, {0.92, 0.90, 0.80});
  EgSatir(cr, 0, kKisW, 8, 90);
  Hegylanc(cr, -30, kKisW + 30, 150, 95, 401, {0.60, 0.60, 0.62}, true);
  Hegylanc(cr, -40, kKisW + 40, 190, 70, 402, {0.48, 0.52, 0.42}, true);
  Dombsor(cr, kKisW, kKisH, 215, 12, 403, {0.40, 0.52, 0.30});
  Folyo(cr, 150, kKisH, 190, 205, 16);
  Kocka k(404);
  for (int i = 0; i < 14; ++i) {
    const double x = 8 + i * 26 + k.Kozt(-5, 5);
    if (x > 135 && x < 215) continue;
    Fenyo(cr, x, 236 + k.Kozt(-6, 10), k.Kozt(28, 40), {0.16, 0.32, 0.18});
  }
  Zaszlo(cr, 268, 196, 28, 17, kMagyarSavok, 3, 30);
  Keret(cr, 0, 0, kKisW, kKisH);
  return Kesz("erdely.bmp", v);
}

Kimenet Teljes() {
  Vaszon v(kKisW, kKisH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kKisW, kKisH, 501);
  Orszag(cr, 30, 38, 300, 215);
  Szelrozsa(cr, 318, 48, 22);
  Savok(cr, 18, 18, 42, 18, kMagyarSavok, 3);
  Savok(cr, 18, 232, 42, 18, kOsztrakSavok, 2);
  Keret(cr, 0, 0, kKisW, kKisH);
  return Kesz("teljes.bmp", v);
}

Kimenet Tanulo() {
  // The schoolroom: a map sheet on the desk with dividers, a compass, a book and ink.
  Vaszon v(kKisW, kKisH, false);
  cairo_t* cr = v.cr();
  Egbolt(cr, kKisW, kKisH, {0.45, 0.30, 0.18}, {0.32, 0.20, 0.11});
  for (double x = 0; x < kKisW; x += 45) {  // wall panelling
    cairo_rectangle(cr, x + 4, 6, 37, 60);
  }
  SetSzin(cr, kTinta, 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Desk top in perspective with wood grain.
  cairo_move_to(cr, 0, 78);
  cairo_line_to(cr, kKisW, 78);
  cairo_line_to(cr, kKisW, kKisH);
  cairo_line_to(cr, 0, kKisH);
  cairo_close_path(cr);
  SetSzin(cr, {0.55, 0.36, 0.19});
  cairo_fill(cr);
  Kocka k(601);
  for (int i = 0; i < 30; ++i) {
    const double y = 80 + i * 6.3;
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 120, y + k.Kozt(-3, 3), 240, y + k.Kozt(-3, 3), kKisW, y + k.Kozt(-2, 2));
  }
  SetSzin(cr, kTinta, 0.25);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  // Map sheet.
  cairo_save(cr);
  cairo_translate(cr, 150, 160);
  cairo_rotate(cr, -0.06);
  cairo_rectangle(cr, -120, -70, 240, 150);
  SetSzin(cr, kTinta, 0.35);
  cairo_fill(cr);
  cairo_rectangle(cr, -124, -74, 240, 150);
  Festve(cr, kPergamen, 1.0);
  Orszag(cr, -112, -64, 216, 132);
  cairo_restore(cr);
  // Dividers standing open across the map.
  SetSzin(cr, {0.30, 0.30, 0.32});
  cairo_set_line_width(cr, 3.0);
  cairo_move_to(cr, 150, 100);
  cairo_line_to(cr, 110, 200);
  cairo_move_to(cr, 150, 100);
  cairo_line_to(cr, 200, 195);
  cairo_stroke(cr);
  cairo_arc(cr, 150, 98, 5, 0, 2 * kPi);
  SetSzin(cr, kArany);
  cairo_fill(cr);
  Szelrozsa(cr, 305, 215, 40);
  // Book and inkwell with a quill.
  cairo_rectangle(cr, 280, 95, 70, 60);
  SetSzin(cr, {0.45, 0.10, 0.08});
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_stroke(cr);
  cairo_rectangle(cr, 284, 150, 66, 8);
  Festve(cr, kFeher, 0.8);
  cairo_arc(cr, 30, 110, 14, 0, 2 * kPi);
  SetSzin(cr, {0.10, 0.10, 0.14});
  cairo_fill(cr);
  cairo_move_to(cr, 30, 106);
  cairo_curve_to(cr, 40, 80, 55, 66, 70, 56);
  cairo_curve_to(cr, 58, 72, 46, 88, 32, 106);
  SetSzin(cr, kFeher);
  cairo_fill_preserve(cr);
  SetSzin(cr, kTinta);
  cairo_stroke(cr);
  Keret(cr, 0, 0, kKisW, kKisH);
  return Kesz("tanulo.bmp", v);
}

// ---- credits and farewell -------------------------------------------------------------------

Kimenet Kredit(const Betuk& b) {
  Vaszon v(kW, kH, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, kW, kH, 701);
  Keret(cr, 1, 1, kW - 2, kH - 2, 12);
  Cimer(cr, 512, 165, 95);
  Szoveg(cr, b.felkover, "Kelmoria", 64, 512, 335, Igazit::Kozep, kTinta);
  Szoveg(cr, b.serif, "1848–1849", 30, 512, 378, Igazit::Kozep, {0.45, 0.10, 0.08});
  Savok(cr, 362, 398, 300, 9, kMagyarSavok, 3);
  const char* sorok[] = {"Kelmoria — a game of the Hungarian war of 1848–49", "Made by the Kelmoria developers",
                         "Fonts: DejaVu", "Music: an original march in the old Hungarian manner"};
  double y = 470;
  for (const char* s : sorok) {
    Szoveg(cr, b.serif, s, 26, 512, y, Igazit::Kozep, kTinta);
    y += 52;
  }
  Agyu(cr, 140, 680, 34, true);
  Agyu(cr, kW - 140, 680, 34, false);
  Szablyak(cr, 512, 690, 42);
  return Kesz("kredit.bmp", v);
}

Kimenet Zaro(const Betuk& b) {
  // Evening over the river and the fortress.
  Vaszon v(kW, kH, false);
  cairo_t* cr = v.cr();
  Egbolt(cr, kW, kH, {0.35, 0.36, 0.52}, {0.96, 0.66, 0.36});
  EgSatir(cr, 0, kW, 0, 380);
  Nap(cr, 700, 405, 48, {0.98, 0.72, 0.30});
  Hegylanc(cr, -40, kW + 40, 470, 120, 801, {0.45, 0.38, 0.45}, false);
  Dombsor(cr, kW, kH, 520, 30, 802, {0.40, 0.38, 0.30});
  Folyo(cr, 560, kH, 690, 520, 110);
  Dombsor(cr, kW, kH, 640, 26, 803, {0.32, 0.28, 0.20});
  Erod(cr, 120, 560, 330, 150, true);
  for (int i = 0; i < 6; ++i) Fa(cr, 820 + i * 34, 650 + (i % 2) * 8, 50, {0.22, 0.28, 0.16}, false);
  // Foreground: a gun left on the bank, reeds along the water.
  Agyu(cr, 400, 700, 44, true);
  for (int i = 0; i < 40; ++i) {
    const double x = 520 + i * 6.5;
    cairo_move_to(cr, x, 740);
    cairo_line_to(cr, x + std::sin(i * 1.7) * 4, 700 - std::fmod(i * 13.0, 22.0));
  }
  SetSzin(cr, {0.18, 0.15, 0.10});
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Keret(cr, 1, 1, kW - 2, kH - 2, 12);
  Kartus(cr, 512, 40, 560, 120);
  Szoveg(cr, b.felkover, "Viszontlátásra!", 52, 512, 118, Igazit::Kozep, kTinta);
  Szoveg(cr, b.serif, "Kelmoria  1848–1849", 28, 512, 200, Igazit::Kozep, kFeher);
  return Kesz("zaro.bmp", v);
}

// ---- windows over the map screen ---------------------------------------------------------

Kimenet AblakHatter(const char* nev, int w, int h, std::uint64_t mag) {
  Vaszon v(w, h, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, w, h, mag);
  Keret(cr, 1, 1, w - 2, h - 2, 8);
  return Kesz(nev, v);
}

// The end window's picture: the fortress under the winner's flag, or under both for a draw,
// the sky clear for a victory and overcast for a draw.
Kimenet VegeKep(const char* nev, int gyoztes) {
  constexpr double w = 320, h = 400;
  Vaszon v(static_cast<int>(w), static_cast<int>(h), false);
  cairo_t* cr = v.cr();
  const bool dontetlen = gyoztes == 0;
  Egbolt(cr, w, h, dontetlen ? Szin{0.62, 0.64, 0.66} : Szin{0.62, 0.74, 0.86}, {0.95, 0.88, 0.70});
  EgSatir(cr, 0, w, 0, h * 0.4);
  if (!dontetlen) Nap(cr, w * 0.8, h * 0.14, h * 0.045, {0.98, 0.84, 0.40});
  Hegylanc(cr, -20, w + 20, h * 0.5, h * 0.16, 31 + gyoztes, {0.62, 0.64, 0.66}, true);
  Dombsor(cr, w, h, h * 0.58, h * 0.05, 32 + gyoztes, {0.66, 0.70, 0.48});
  Erod(cr, w * 0.1, h * 0.66, w * 0.8, h * 0.2, false);
  // The flagstaffs on the keep: one flying high, or two at half-mast.
  if (gyoztes == 1) Zaszlo(cr, w * 0.5, h * 0.3, h * 0.16, h * 0.1, kMagyarSavok, 3, h * 0.2);
  if (gyoztes == 2) Zaszlo(cr, w * 0.5, h * 0.3, h * 0.16, h * 0.1, kOsztrakSavok, 2, h * 0.2);
  if (dontetlen) {
    Zaszlo(cr, w * 0.36, h * 0.38, h * 0.11, h * 0.07, kMagyarSavok, 3, h * 0.14);
    Zaszlo(cr, w * 0.64, h * 0.38, h * 0.11, h * 0.07, kOsztrakSavok, 2, h * 0.14);
  }
  Dombsor(cr, w, h, h * 0.82, h * 0.04, 33 + gyoztes, {0.55, 0.55, 0.33});
  Agyu(cr, w * 0.3, h * 0.9, h * 0.07, true);
  Agyu(cr, w * 0.72, h * 0.9, h * 0.07, false);
  Keret(cr, 1, 1, w - 2, h - 2, 6);
  return Kesz(nev, v);
}

// The battle screen: parchment for its lists and slots, and between the two generals a field
// where the guns of both sides fire at each other through their smoke.
Kimenet CsataKep() {
  constexpr int w = 791, h = 734;
  constexpr double vx = 210, vy = 58, vw = 371, vh = 92;
  Vaszon v(w, h, false);
  cairo_t* cr = v.cr();
  Pergamen(cr, w, h, 1105);
  cairo_save(cr);
  cairo_rectangle(cr, vx, vy, vw, vh);
  cairo_clip(cr);
  cairo_translate(cr, vx, vy);
  Egbolt(cr, vw, vh, {0.70, 0.74, 0.78}, {0.95, 0.88, 0.70});
  EgSatir(cr, 0, vw, 0, vh * 0.45);
  Hegylanc(cr, -10, vw + 10, vh * 0.55, vh * 0.22, 51, {0.62, 0.64, 0.66}, false);
  Dombsor(cr, vw, vh, vh * 0.7, vh * 0.06, 52, {0.66, 0.70, 0.48});
  for (int i = 0; i < 7; ++i) {  // powder smoke drifting between the lines
    cairo_arc(cr, vw * (0.3 + i * 0.07), vh * (0.55 - (i % 3) * 0.08), vh * (0.10 + (i % 2) * 0.05), 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.93, 0.92, 0.88, 0.75);
    cairo_fill(cr);
  }
  Agyu(cr, vw * 0.18, vh * 0.82, vh * 0.12, true);
  Agyu(cr, vw * 0.82, vh * 0.82, vh * 0.12, false);
  Szablyak(cr, vw * 0.5, vh * 0.78, vh * 0.16);
  cairo_restore(cr);
  Keret(cr, vx, vy, vw, vh, 0);
  Keret(cr, 1, 1, w - 2, h - 2, 10);
  return Kesz("csata.bmp", v);
}

}  // namespace

std::vector<Kimenet> Kepek(const Betuk& b) {
  std::vector<Kimenet> k;
  k.push_back(Menu(b));
  k.push_back(BeallitoKep("Setup.bmp", Beallito::Menu));
  k.push_back(BeallitoKep("gamesetup.bmp", Beallito::Jatek));
  k.push_back(BeallitoKep("OneSetup.bmp", Beallito::Hadjarat));
  k.push_back(Montazs());
  k.push_back(AblakHatter("koreleje.bmp", 680, 640, 1101));
  k.push_back(AblakHatter("uzenet.bmp", 520, 260, 1102));
  k.push_back(AblakHatter("vege.bmp", 760, 600, 1103));
  k.push_back(AblakHatter("eredmeny.bmp", 620, 600, 1104));
  k.push_back(AblakHatter("pszihologia.bmp", 640, 380, 1106));
  k.push_back(CsataKep());
  // The army, recruitment and general windows.
  k.push_back(AblakHatter("ujhad.bmp", 700, 640, 1111));
  k.push_back(AblakHatter("ezredmozgat.bmp", 720, 640, 1112));
  k.push_back(AblakHatter("ezredlistazas.bmp", 720, 620, 1113));
  k.push_back(AblakHatter("osszhad.bmp", 960, 640, 1114));
  k.push_back(AblakHatter("toboroz.bmp", 620, 600, 1115));
  k.push_back(AblakHatter("varosmenu.bmp", 420, 300, 1116));
  k.push_back(AblakHatter("tabornok.bmp", 700, 620, 1117));
  k.push_back(AblakHatter("Eletrajz.bmp", 640, 600, 1118));
  k.push_back(VegeKep("gy1.bmp", 1));
  k.push_back(VegeKep("gy3.bmp", 0));
  k.push_back(VegeKep("gy5.bmp", 2));
  k.push_back(Tanulo());
  k.push_back(Erdely());
  const Evszak osz{{0.62, 0.66, 0.70}, {0.94, 0.84, 0.62}, {0.72, 0.58, 0.40}, {0.76, 0.54, 0.28},
                   {0.62, 0.42, 0.20}, {0.82, 0.45, 0.12}, false, false, true, false, false};
  const Evszak tel{{0.62, 0.66, 0.72}, {0.88, 0.89, 0.90}, {0.86, 0.88, 0.92}, {0.93, 0.94, 0.96},
                   {0.97, 0.97, 0.98}, {0.5, 0.5, 0.5}, true, true, false, false, false};
  const Evszak tavasz{{0.55, 0.72, 0.88}, {0.92, 0.94, 0.86}, {0.62, 0.74, 0.52}, {0.52, 0.72, 0.38},
                      {0.46, 0.68, 0.30}, {0.48, 0.72, 0.32}, false, false, false, true, false};
  const Evszak nyar{{0.45, 0.62, 0.85}, {0.96, 0.92, 0.74}, {0.55, 0.62, 0.40}, {0.78, 0.70, 0.32},
                    {0.88, 0.74, 0.30}, {0.20, 0.38, 0.16}, false, false, false, false, true};
  k.push_back(Kampany("osz.bmp", osz, 411, 0));
  k.push_back(Kampany("tel.bmp", tel, 421, 1));
  k.push_back(Kampany("tavasz.bmp", tavasz, 431, 2));
  k.push_back(Kampany("nyar.bmp", nyar, 441, 3));
  k.push_back(Teljes());
  k.push_back(Kredit(b));
  k.push_back(Zaro(b));
  return k;
}

}  // namespace kel::assetgen
