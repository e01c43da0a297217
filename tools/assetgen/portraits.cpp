// The generals' portraits: head and shoulders in an oval gilt frame, in the muted warm tones
// of an 1848 oil miniature. Every feature (face, hair, beard, age, skin, uniform details,
// headgear) is drawn from a seed made of side and number, so each portrait is its own and
// every run draws the same one. The uniform follows the side and the general's class.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/army/generals.h"
#include "game/campaign/campaign_base.h"
#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"
#include "tools/assetgen/kocka.h"

namespace kel::assetgen {
namespace {

// The portrait's oval is centred on the canvas and sits 5 px in from each edge; Lakk and Paszpartu
// both use these four values, so the varnished area and the mount's opening always line up.
constexpr double kOvalX = kPortreW / 2.0, kOvalY = kPortreH / 2.0;
constexpr double kOvalRx = kPortreW / 2.0 - 5, kOvalRy = kPortreH / 2.0 - 5;
// The part the small portrait shows: the head with its headgear and the collar, inside the oval.
constexpr double kKisY = 16, kKisH = 72, kKisW = kKisH * kPortreKisW / kPortreKisH, kKisX = (kPortreW - kKisW) / 2;

// Each portrait gets one Viselet, which picks its coat colours, its chest trim and which headgear
// it may wear, and one Fejfedo, where Nincs draws nothing on the head.
enum class Viselet { Honved, Lengyel, Osztrak, Horvat, Orosz };
enum class Fejfedo { Nincs, Csako, Kalpag, Konfederatka, Ketszarvu, Sisak, OroszSisak, Sapka };

// Maps a general's class number to a dress; any class not listed falls back on the side, so class
// 0 on side 1 gives Honved and on side 2 gives Osztrak.
Viselet ViseletOsztalybol(int oldal, int osztaly) {
  switch (osztaly) {
    case 1: case 7: return Viselet::Honved;
    case 9: return Viselet::Lengyel;
    case 3: return Viselet::Orosz;
    case 6: return Viselet::Horvat;
    case 2: case 4: case 5: case 8: return Viselet::Osztrak;
    default: return oldal == 1 ? Viselet::Honved : Viselet::Osztrak;
  }
}

// Palettes of the period's oil painters: no pure colour, everything a little warm.
constexpr Szin kBorok[] = {{0.93, 0.78, 0.64}, {0.89, 0.72, 0.57}, {0.84, 0.66, 0.50},
                           {0.80, 0.62, 0.47}, {0.94, 0.81, 0.70}};
// Every table here is indexed by db(n) with n equal to its length (5, 5, 3, 4), so a table can
// grow only together with that call.
constexpr Szin kHajak[] = {{0.09, 0.07, 0.06}, {0.22, 0.14, 0.09}, {0.36, 0.24, 0.14},
                           {0.48, 0.26, 0.13}, {0.66, 0.54, 0.34}};
// The grey that Valaszt mixes into the hair as the sitter ages.
constexpr Szin kOsz{0.80, 0.78, 0.74};
constexpr Szin kSzemek[] = {{0.25, 0.17, 0.10}, {0.30, 0.38, 0.48}, {0.35, 0.38, 0.30}};
constexpr Szin kHatterek[] = {{0.36, 0.27, 0.17}, {0.28, 0.29, 0.21}, {0.24, 0.22, 0.22}, {0.40, 0.31, 0.20}};
// Black felt of the shako and bicorne; kEzust and kSargaRez are the silver and brass of
// epaulettes, helmet fittings and chin scales.
constexpr Szin kFeketeFilc{0.10, 0.09, 0.09};
constexpr Szin kEzust{0.80, 0.81, 0.82};
constexpr Szin kSargaRez{0.78, 0.62, 0.28};

// What the seed chose.
struct Vonasok {
  // Set from the general's class, not drawn from the seed.
  Viselet viselet;
  Fejfedo fejfedo;
  // fx is the oval centre shifted by up to 2 px with the turn; all is the share of rx kept at the
  // jaw by FejUt's control points.
  double fx, fy, rx, ry, all, fordul;  // face centre, radii, jaw narrowing, turn -1..1
  Szin bor, haj, szem, hatter;
  double kor;       // 0 young .. 1 old
  int hajForma;     // 0 parted, 1 swept with full temples, 2 curly, 3 bald crown
  int bajusz;       // 0 none, 1 plain, 2 upturned, 3 drooping
  int szakall;      // 0 none, 1 side whiskers, 2 whiskers joined to the moustache, 3 full, 4 tuft
  double szemoldok;  // brow weight
  int vall;          // 0 plain, 1 gold epaulettes, 2 silver epaulettes, 3 shoulder cords
  int erem;          // medals on the chest, 0..2
  int kabatSzin;     // one of the uniform's coat colours
  // y of the shoulder line where the coat and the epaulettes start.
  double vallY;      // shoulder line
  // y of the hair's edge over the forehead; smaller means higher, so older sitters get a receding
  // hairline.
  double hajVonal;   // hairline over the forehead
  double szakallHossz;
  std::uint64_t mag;  // for the strokes of hair and fur
};

// True for the two dresses given the Hungarian rules for moustache, beard and medal colours in
// Valaszt and Mellkep.
bool Magyar(const Vonasok& v) { return v.viselet == Viselet::Honved || v.viselet == Viselet::Lengyel; }

Vonasok Valaszt(int oldal, int szam, int osztaly) {
  // The seed uses only side and number, so a general keeps the same face if his class changes;
  // only the uniform follows the class.
  Kocka k(static_cast<std::uint64_t>(oldal) * 100003u + static_cast<std::uint64_t>(szam) * 7919u + 17);
  // Scales Egy by n and truncates it to an index; this stays inside an n-entry table only while
  // Egy stays below 1.
  auto db = [&](int n) { return static_cast<int>(k.Egy() * n); };
  // Value-initialised, so a field left unset keeps zero, and fejfedo starts as the first
  // enumerator, Nincs.
  Vonasok v{};
  v.viselet = ViseletOsztalybol(oldal, osztaly);
  v.rx = k.Kozt(12.0, 15.5);
  v.ry = k.Kozt(16.0, 19.5);
  v.all = k.Kozt(0.45, 0.90);
  // Every feature comes from this one generator in the order written here, so adding, removing or
  // moving a draw changes every feature after it in every existing portrait.
  v.fordul = k.Kozt(-1, 1);
  v.fx = kOvalX + v.fordul * 2.0;
  v.fy = k.Kozt(49, 53);
  v.bor = kBorok[db(5)];
  v.kor = k.Egy();
  // The grey share is clamp(kor·1.6 − 0.7, 0, 0.9): no grey below kor 0.4375, 0.1 at kor 0.5,
  // capped at 0.9 at kor 1, so some of the base colour always stays.
  v.haj = Kever(kHajak[db(5)], kOsz, std::clamp(v.kor * 1.6 - 0.7, 0.0, 0.9));
  v.szem = kSzemek[db(3)];
  v.hatter = kHatterek[db(4)];
  // A bald crown needs kor above 0.75 and then a 60% draw. The extra Egy call happens only for old
  // sitters, which moves every later draw for them.
  v.hajForma = v.kor > 0.75 && k.Egy() < 0.6 ? 3 : db(3);
  v.szemoldok = k.Kozt(0.7, 1.5);
  const bool magyar = Magyar(v);
  // Hungarian officers nearly all wore a moustache; the imperial ones mostly whiskers too.
  v.bajusz = magyar ? 1 + db(3) : (k.Egy() < 0.2 ? 0 : 1 + db(3));
  v.szakall = db(5);
  // Style 2 sweeps the whiskers into the moustache with the chin shaved. It is dropped for the
  // Hungarian dresses and turned into plain side whiskers when there is no moustache to join.
  if (magyar && v.szakall == 2) v.szakall = 0;
  if (v.bajusz == 0 && v.szakall == 2) v.szakall = 1;
  v.vall = db(4);
  v.erem = db(3);
  v.kabatSzin = db(2);
  v.vallY = k.Kozt(83, 87);
  // Example: with ry 18 and kor 0.9 the factor is 0.48 + 0.16 plus at most ±0.04, so the hairline
  // sits about 11.5 px above fy instead of about 8.6 px for a young sitter.
  v.hajVonal = v.fy - v.ry * (0.48 + (v.kor > 0.5 ? (v.kor - 0.5) * 0.4 : 0) + k.Kozt(-0.04, 0.04));
  v.szakallHossz = k.Kozt(2, 9);
  // Drawn after all other features; the stroke routines derive their seeds by adding small offsets
  // to it.
  v.mag = k.Kovetkezo();
  // One draw chooses the headgear within the dress. Example for Honved: 0.5 falls in the 0.35..0.7
  // band and gives Csako.
  const double kalap = k.Egy();
  switch (v.viselet) {
    case Viselet::Honved: v.fejfedo = kalap < 0.35 ? Fejfedo::Nincs : kalap < 0.7 ? Fejfedo::Csako : Fejfedo::Kalpag; break;
    case Viselet::Lengyel: v.fejfedo = kalap < 0.4 ? Fejfedo::Nincs : Fejfedo::Konfederatka; break;
    case Viselet::Osztrak: v.fejfedo = kalap < 0.45 ? Fejfedo::Nincs : kalap < 0.8 ? Fejfedo::Ketszarvu : Fejfedo::Sisak; break;
    case Viselet::Horvat: v.fejfedo = kalap < 0.4 ? Fejfedo::Nincs : kalap < 0.7 ? Fejfedo::Sapka : Fejfedo::Ketszarvu; break;
    case Viselet::Orosz: v.fejfedo = kalap < 0.35 ? Fejfedo::Nincs : kalap < 0.7 ? Fejfedo::OroszSisak : Fejfedo::Sapka; break;
  }
  return v;
}

struct Egyenruha {
  Szin kabat, hajtoka, zsinor;
};

// Gives coat, collar facing and braid colours for the dress; kabatSzin changes the coat only for
// Honved and Osztrak.
Egyenruha Ruha(const Vonasok& v) {
  switch (v.viselet) {
    case Viselet::Honved:  // brown or dark blue attila, red collar, gold braid
      return {v.kabatSzin == 0 ? Szin{0.36, 0.22, 0.12} : Szin{0.13, 0.17, 0.31}, {0.60, 0.13, 0.10}, kArany};
    case Viselet::Lengyel:
      return {{0.12, 0.15, 0.30}, {0.62, 0.10, 0.18}, kEzust};
    case Viselet::Osztrak:  // the white coat, or the dark green one
      return {v.kabatSzin == 0 ? Szin{0.90, 0.88, 0.82} : Szin{0.17, 0.25, 0.17}, {0.66, 0.13, 0.12}, kArany};
    case Viselet::Horvat:
      return {{0.40, 0.27, 0.15}, {0.62, 0.14, 0.11}, kArany};
    case Viselet::Orosz:
      return {{0.11, 0.20, 0.14}, {0.62, 0.11, 0.10}, kArany};
  }
  // Reached only for a value outside the enum; the uniform is then all zero colours.
  return {};
}

// Builds a closed polygon from the points in the order given: a move to the first point, then
// lines to the rest. It leaves the path for the caller to fill or stroke.
void Ut(cairo_t* cr, std::initializer_list<std::pair<double, double>> pontok) {
  bool elso = true;
  for (const auto& [x, y] : pontok) {
    if (elso) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    elso = false;
  }
  cairo_close_path(cr);
}

// The head's outline: a round crown narrowing to the chin.
void FejUt(cairo_t* cr, const Vonasok& v) {
  // The upper half is a unit arc from π to 2π under a scale, which in Cairo's y-down space runs
  // over the top of the head. save/restore keeps the scale away from later strokes and line
  // widths; the path points are already fixed when it is restored.
  cairo_move_to(cr, v.fx - v.rx, v.fy);
  cairo_save(cr);
  cairo_translate(cr, v.fx, v.fy);
  cairo_scale(cr, v.rx, v.ry);
  cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
  cairo_restore(cr);
  // Two mirrored curves run down to the chin at fy+ry. Their lower control points sit at rx·all,
  // so a small all gives a narrow jaw.
  cairo_curve_to(cr, v.fx + v.rx, v.fy + v.ry * 0.45, v.fx + v.rx * v.all, v.fy + v.ry * 0.95, v.fx, v.fy + v.ry);
  cairo_curve_to(cr, v.fx - v.rx * v.all, v.fy + v.ry * 0.95, v.fx - v.rx, v.fy + v.ry * 0.45, v.fx - v.rx, v.fy);
  cairo_close_path(cr);
}

// Light falls from the upper left: a shadow side away from it.
void Arnyal(cairo_t* cr, double x0, double x1, double er) {
  // A horizontal gradient from x0 to x1: a warm light at the left, clear at 45%, dark brown at the
  // right. er scales both alphas, so er 1.2 gives 0.54 on the dark side.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.85, 0.18 * er);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.20, 0.10, 0.05, 0.45 * er);
  cairo_set_source(cr, p);
  // The path is preserved so callers can still stroke the same outline; each caller must clear or
  // stroke it afterwards.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Hatter(cairo_t* cr, const Vonasok& v) {
  cairo_rectangle(cr, 0, 0, kPortreW, kPortreH);
  // The light centre sits a little up and left of the face. The gradient goes from the background
  // mixed toward warm ochre to the background mixed toward black.
  SugarasAtmenet(cr, v.fx - 8, v.fy - 6, 60, Kever(v.hatter, {0.85, 0.72, 0.50}, 0.35), 1, Kever(v.hatter, kFekete, 0.45), 1);
  cairo_new_path(cr);
}

// irany is −1 for the left shoulder and +1 for the right and mirrors every offset; vall 0 draws
// nothing.
void Vallap(cairo_t* cr, double x, double y, double irany, const Vonasok& v) {
  if (v.vall == 0) return;
  const Szin c = v.vall == 2 ? kEzust : kArany;
  if (v.vall == 3) {
    // Twisted shoulder cord.
    for (int i = 0; i < 6; ++i) {
      const double t = i / 5.0;
      // Six small ellipses step 9 px outward and 2 px down to form the twisted cord in the braid
      // colour.
      Ellipszis(cr, x - irany * 9 * t, y - 1 + 2.0 * t, 1.6, 1.0);
      Festve(cr, Ruha(v).zsinor, 0.4);
    }
    return;
  }
  // Fringe hanging over the shoulder, then the pad and its crescent.
  for (int i = 0; i <= 8; ++i) {
    // Nine strands at angles from −0.9 to 0.86 rad form the fringe under the pad, so the pad drawn
    // next covers their tops.
    const double a = -0.9 + i * 0.22;
    const double bx = x + irany * 2 + std::cos(a) * 7 * irany * 0.9, by = y + 2 + std::sin(a) * 3;
    Vonal(cr, bx, by, bx + irany * 1.2, by + 6, Kever(c, kTinta, 0.25), 1.1);
  }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The rotation is applied inside save/restore, so only the ellipse path tilts and the fill that
  // follows uses normal coordinates.
  cairo_rotate(cr, irany * 0.38);
  Ellipszis(cr, 0, 0, 8.5, 3.6);
  cairo_restore(cr);
  Festve(cr, c, 0.5);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, irany * 0.38);
  Ellipszis(cr, 0, 0, 5, 1.8);
  cairo_restore(cr);
  SetSzin(cr, Kever(c, kFeher, 0.35));
  cairo_fill(cr);
}

// Draws a ribbon of three 4/3 px strips with the middle one in szalag2, then below it either a
// cross-shaped badge or a round disc, both in gold.
void Erem(cairo_t* cr, double x, double y, Szin szalag1, Szin szalag2, bool kereszt) {
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, x - 2 + i * 4.0 / 3, y, 4.0 / 3, 4);
    SetSzin(cr, i == 1 ? szalag2 : szalag1);
    cairo_fill(cr);
  }
  if (kereszt) {
    // A 12-point plus shape whose arms are 1.6 px thick, centred 6.4 px below the ribbon top.
    Ut(cr, {{x - 0.8, y + 4}, {x + 0.8, y + 4}, {x + 0.8, y + 5.6}, {x + 2.4, y + 5.6}, {x + 2.4, y + 7.2},
            {x + 0.8, y + 7.2}, {x + 0.8, y + 8.8}, {x - 0.8, y + 8.8}, {x - 0.8, y + 7.2}, {x - 2.4, y + 7.2},
            {x - 2.4, y + 5.6}, {x - 0.8, y + 5.6}});
  } else {
    cairo_arc(cr, x, y + 6.3, 2.1, 0, 2 * kPi);
  }
  Festve(cr, kArany, 0.4);
}

// Coat, collar and what a general wears on his chest.
void Mellkep(cairo_t* cr, const Vonasok& v) {
  // Order matters: neck, coat, folds, chest trim, sash, collar, epaulettes, then orders, each
  // painted over the previous one.
  const Egyenruha r = Ruha(v);
  const double cx = v.fx, y0 = v.vallY, nyak = v.rx * 0.72;
  // The neck first: the collar stands in front of it.
  Ut(cr, {{cx - nyak, v.fy + v.ry * 0.5}, {cx - nyak - 1, 80}, {cx + nyak + 1, 80}, {cx + nyak, v.fy + v.ry * 0.5}});
  SetSzin(cr, Kever(v.bor, kTinta, 0.18));
  cairo_fill_preserve(cr);
  Arnyal(cr, cx - nyak, cx + nyak, 1.2);
  cairo_new_path(cr);
  // Coat.
  cairo_move_to(cr, 0, kPortreH);
  cairo_line_to(cr, 0, y0 + 16);
  cairo_curve_to(cr, 4, y0 + 3, 16, y0 - 2, 30, y0 - 5);
  cairo_line_to(cr, cx - 11, 74);
  cairo_line_to(cr, cx + 11, 74);
  cairo_line_to(cr, kPortreW - 30, y0 - 5);
  cairo_curve_to(cr, kPortreW - 16, y0 - 2, kPortreW - 4, y0 + 3, kPortreW, y0 + 16);
  cairo_line_to(cr, kPortreW, kPortreH);
  cairo_close_path(cr);
  SetSzin(cr, r.kabat);
  cairo_fill_preserve(cr);
  Arnyal(cr, 10, kPortreW - 6, 1.0);
  SetSzin(cr, kTinta, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Folds of the cloth by the arms.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, cx + s * 30, y0 + 6);
    cairo_curve_to(cr, cx + s * 27, y0 + 14, cx + s * 28, y0 + 24, cx + s * 26, kPortreH);
    SetSzin(cr, Kever(r.kabat, kTinta, 0.5), 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // y of the chest top; the braid rows, buttons and medals are placed from it.
  const double mell = 82;
  switch (v.viselet) {
    case Viselet::Honved:
    case Viselet::Lengyel:
      // The hussar braid: cords across the chest ending in loops, toggles down the middle.
      for (int i = 0; i < 5; ++i) {
        // Five rows from y 87 to 113, 6.5 px apart. Each cord is 0.6 px shorter than the one
        // above, so 15 px at the top and 12.6 px at the bottom, with a loop at each end.
        const double y = mell + 5 + i * 6.5, hossz = 15 - i * 0.6;
        for (int s = -1; s <= 1; s += 2) {
          cairo_move_to(cr, cx + s * 1.5, y);
          cairo_curve_to(cr, cx + s * hossz * 0.5, y - 1.2, cx + s * hossz * 0.8, y - 1.2, cx + s * hossz, y);
          SetSzin(cr, Kever(r.zsinor, kTinta, 0.2));
          cairo_set_line_width(cr, 1.2);
          cairo_stroke(cr);
          cairo_arc(cr, cx + s * (hossz + 1.6), y, 1.6, 0, 2 * kPi);
          cairo_set_line_width(cr, 0.8);
          cairo_stroke(cr);
        }
        Ellipszis(cr, cx, y, 1.6, 1.1);
        Festve(cr, r.zsinor, 0.3);
      }
      break;
    case Viselet::Osztrak:
    case Viselet::Horvat:
      // Single-breasted, gilt buttons.
      Vonal(cr, cx, 76, cx, kPortreH, Kever(r.kabat, kTinta, 0.55), 0.8);
      // Buttons every 7 px from y 86 down to the canvas edge, set 2.2 px right of the centre seam.
      for (double y = mell + 4; y < kPortreH; y += 7) {
        cairo_arc(cr, cx + 2.2, y, 1.3, 0, 2 * kPi);
        Festve(cr, kArany, 0.3);
      }
      break;
    case Viselet::Orosz:
      // Double-breasted.
      for (double y = mell + 4; y < kPortreH; y += 7) {
        for (int s = -1; s <= 1; s += 2) {
          cairo_arc(cr, cx + s * 6, y, 1.3, 0, 2 * kPi);
          Festve(cr, kArany, 0.3);
        }
      }
      break;
  }
  // A black-yellow field sash across the chest for some imperial generals.
  if ((v.viselet == Viselet::Osztrak || v.viselet == Viselet::Horvat) && v.kabatSzin == 0 && v.erem != 1) {
    for (int i = 0; i < 3; ++i) {
      const double d = i * 2.2;
      // Each strip is a 2.2 px parallelogram running from the right shoulder down to the left
      // bottom corner. The middle strip is black, and the collar and epaulettes drawn later cover
      // its top.
      Ut(cr, {{cx + 22 + d, y0 - 3}, {cx + 24.2 + d, y0 - 3}, {cx - 22 + d, kPortreH}, {cx - 24.2 + d, kPortreH}});
      SetSzin(cr, i == 1 ? kFekete : kSarga);
      cairo_fill(cr);
    }
  }
  // Standing collar with its lace.
  for (int s = -1; s <= 1; s += 2) {
    // A quadrilateral per side from the outer collar corner to 1 px off the centre line, filled in
    // the facing colour and outlined.
    Ut(cr, {{cx + s * 12, 78}, {cx + s * 11.5, 70}, {cx + s * 1.0, 72.5}, {cx + s * 1.0, 79}});
    SetSzin(cr, r.hajtoka);
    cairo_fill_preserve(cr);
    SetSzin(cr, kTinta, 0.8);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    Vonal(cr, cx + s * 11.5, 70.8, cx + s * 1.2, 73.2, r.zsinor, 1.0);
    if (v.viselet == Viselet::Osztrak || v.viselet == Viselet::Orosz) {
      // The general's embroidered leaves on the collar.
      for (int i = 0; i < 3; ++i) {
        Ellipszis(cr, cx + s * (3.5 + i * 2.6), 76 - i * 0.3, 1.1, 0.7);
        SetSzin(cr, kArany);
        cairo_fill(cr);
      }
    }
  }
  // Drawn after the coat and collar so the pads lie on top of the shoulder line.
  Vallap(cr, 21, y0 - 1, -1, v);
  Vallap(cr, kPortreW - 21, y0 - 1, 1, v);
  // Orders on the left breast.
  const Szin sz1 = v.viselet == Viselet::Orosz ? Szin{0.85, 0.45, 0.10} : Magyar(v) ? kPiros : kSarga;
  for (int i = 0; i < v.erem; ++i) {
    // Only the first medal is a cross; the second, when erem is 2, is a disc 5.5 px to the right.
    Erem(cr, cx + 14 + i * 5.5, mell + 6, sz1, v.viselet == Viselet::Orosz ? kFekete : Magyar(v) ? kZold : kFekete, i == 0);
  }
}

// Short strokes of hair or fur inside the current path, which stays. Strokes are kept inside by
// testing their ends: far cheaper than drawing through a clip.
void Szalak(cairo_t* cr, double hossz, double szog, Szin c, std::uint64_t mag, double suruseg) {
  double x0, y0, x1, y1;
  // The stroke positions are drawn within the bounding box of the current path.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // The candidate count is box area times density plus 4. Example: a 30×20 box at 1/9 gives 70
  // candidates, fewer strokes after the inside test rejects some.
  const int db = static_cast<int>((x1 - x0) * (y1 - y0) * suruseg) + 4;
  std::vector<std::array<double, 4>> vonalak;
  // Its own generator seeded by mag, so the same patch gets the same strokes each run.
  Kocka k(mag);
  for (int i = 0; i < db; ++i) {
    const double x = k.Kozt(x0, x1), y = k.Kozt(y0, y1), a = szog + k.Kozt(-0.35, 0.35), l = hossz * k.Kozt(0.6, 1.2);
    const double vx = x + l * std::cos(a), vy = y + l * std::sin(a);
    if (cairo_in_fill(cr, x, y) && cairo_in_fill(cr, vx, vy)) vonalak.push_back({x, y, vx, vy});
  }
  // The caller's path is saved, replaced by the strokes, and appended back afterwards; this is why
  // the path stays.
  cairo_path_t* ut = cairo_copy_path(cr);
  cairo_new_path(cr);
  for (const auto& [ax, ay, bx, by] : vonalak) {
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
  }
  SetSzin(cr, c, 0.45);
  cairo_set_line_width(cr, 0.5);
  // Square ends: round caps on hundreds of tiny strokes cost more than the rest of the portrait.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  // Puts the cap back to round after stroking.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_append_path(cr, ut);
  cairo_path_destroy(ut);
}

// Fills the current path with hair of the given colour and strokes along it; clears the path.
void Hajjal(cairo_t* cr, const Vonasok& v, double szog, std::uint64_t mag) {
  // Base fill first, then a lighter and a sparser darker layer of strokes using seeds mag and
  // mag+1; the path is then cleared.
  SetSzin(cr, v.haj);
  cairo_fill_preserve(cr);
  Szalak(cr, 3.5, szog, Kever(v.haj, kFeher, 0.35), mag, 1 / 9.0);
  Szalak(cr, 3.5, szog, Kever(v.haj, kFekete, 0.5), mag + 1, 1 / 15.0);
  cairo_new_path(cr);
}

void HajHatul(cairo_t* cr, const Vonasok& v) {
  // Bald crown: only two side tufts behind the ears. Otherwise one large ellipse sits behind the
  // whole head and is wider for the swept style.
  if (v.hajForma == 3) {
    for (int s = -1; s <= 1; s += 2) Ellipszis(cr, v.fx + s * v.rx * 0.93, v.fy - v.ry * 0.12, 3.6, 6.5);
  } else {
    const double tomeg = v.hajForma == 1 ? 3.5 : 2.0;
    Ellipszis(cr, v.fx, v.fy - v.ry * 0.18, v.rx + tomeg, v.ry * 0.92);
  }
  // This is drawn before Fulek and Arc, so the face covers everything but the rim of hair around
  // it.
  Hajjal(cr, v, kPi / 2, v.mag);
}

void Fulek(cairo_t* cr, const Vonasok& v) {
  for (int s = -1; s <= 1; s += 2) {
    // Both ears shift opposite to the turn, and the face drawn next covers their inner halves.
    Ellipszis(cr, v.fx + s * v.rx * 0.96 - v.fordul * 0.8, v.fy + v.ry * 0.08, 2.6, 4.6);
    SetSzin(cr, Kever(v.bor, {0.75, 0.35, 0.25}, 0.15));
    cairo_fill_preserve(cr);
    SetSzin(cr, kTinta, 0.5);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
}

void Arc(cairo_t* cr, const Vonasok& v) {
  // The outline is built twice: the first copy is filled and shaded, the second is stroked after
  // the cheeks so the line lies on top.
  FejUt(cr, v);
  SetSzin(cr, v.bor);
  cairo_fill_preserve(cr);
  Arnyal(cr, v.fx - v.rx, v.fx + v.rx, 1.0);
  cairo_new_path(cr);
  // Warm cheeks.
  for (int s = -1; s <= 1; s += 2) {
    // Cheek glows at half rx out and 0.3 ry down, radius 0.4 rx, fading from 22% alpha to clear.
    cairo_arc(cr, v.fx + s * v.rx * 0.5, v.fy + v.ry * 0.3, v.rx * 0.4, 0, 2 * kPi);
    SugarasAtmenet(cr, v.fx + s * v.rx * 0.5, v.fy + v.ry * 0.3, v.rx * 0.4, {0.80, 0.30, 0.22}, 0.22,
                   {0.80, 0.30, 0.22}, 0);
    cairo_new_path(cr);
  }
  FejUt(cr, v);
  SetSzin(cr, kTinta, 0.7);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

void Vonasai(cairo_t* cr, const Vonasok& v) {
  // Features shift with the turn: with rx 14 and fordul 1, sx is 1.68 px. The nose uses 1.6·sx, so
  // it moves further than the eyes, as a nearer feature would.
  const double sx = v.fordul * v.rx * 0.12;
  const double ey = v.fy + 1, ny = v.fy + v.ry * 0.38, my = v.fy + v.ry * 0.62, mx = v.fx + sx, mw = v.rx * 0.33;
  const Szin sotet = Kever(v.bor, kTinta, 0.55);
  for (int s = -1; s <= 1; s += 2) {
    const double ex = v.fx + sx + s * v.rx * 0.42;
    // Socket, white, iris, pupil, lid.
    cairo_arc(cr, ex, ey, 3.8, 0, 2 * kPi);
    SugarasAtmenet(cr, ex, ey - 0.5, 3.8, sotet, 0.28, sotet, 0);
    cairo_new_path(cr);
    Ellipszis(cr, ex, ey, 2.2, 1.1);
    SetSzin(cr, {0.90, 0.86, 0.78});
    cairo_fill(cr);
    cairo_arc(cr, ex + v.fordul * 0.5, ey, 1.0, 0, 2 * kPi);
    SetSzin(cr, v.szem);
    cairo_fill(cr);
    cairo_arc(cr, ex + v.fordul * 0.5, ey, 0.45, 0, 2 * kPi);
    SetSzin(cr, kFekete);
    cairo_fill(cr);
    cairo_move_to(cr, ex - 2.5, ey + 0.2);
    cairo_curve_to(cr, ex - 1.5, ey - 1.6, ex + 1.5, ey - 1.6, ex + 2.5, ey + 0.2);
    SetSzin(cr, kTinta, 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    if (v.kor > 0.4) {  // bags under the eyes
      cairo_move_to(cr, ex - 2, ey + 1.8);
      cairo_curve_to(cr, ex - 1, ey + 2.6, ex + 1, ey + 2.6, ex + 2, ey + 1.8);
      // The alpha grows with age, so the bags are stronger on older sitters.
      SetSzin(cr, sotet, 0.5 * v.kor);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    // Brow: heavier at the inner end.
    const double belso = ex - s * 2.8, kulso = ex + s * 3.3;
    cairo_move_to(cr, belso, ey - 3.0);
    cairo_curve_to(cr, ex - s * 0.5, ey - 4.6, ex + s * 1.8, ey - 4.7, kulso, ey - 3.2);
    SetSzin(cr, Kever(v.haj, kFekete, 0.25));
    cairo_set_line_width(cr, v.szemoldok);
    cairo_stroke(cr);
  }
  // Nose: the shaded side of the bridge, the tip and nostrils.
  const double nx = v.fx + sx * 1.6;
  // The bridge line runs from eye height down to just above the nostrils, on the shaded side
  // opposite the light.
  cairo_move_to(cr, nx + 1.3 - v.fordul * 0.4, ey - 1);
  cairo_curve_to(cr, nx + 1.6, ey + 3, nx + 2.0, ny - 3, nx + 1.6, ny - 0.5);
  SetSzin(cr, sotet, 0.55);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, nx - 2.4, ny);
  cairo_curve_to(cr, nx - 2.6, ny + 1.6, nx - 0.8, ny + 1.8, nx, ny + 1.3);
  cairo_curve_to(cr, nx + 0.8, ny + 1.8, nx + 2.6, ny + 1.6, nx + 2.4, ny);
  SetSzin(cr, kTinta, 0.6);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  // Age lines: forehead and from the nose down.
  if (v.kor > 0.55) {
    for (int i = 0; i < 2; ++i) {
      const double y = ey - 7 - i * 2.2;
      cairo_move_to(cr, v.fx - v.rx * 0.45, y);
      cairo_curve_to(cr, v.fx - 2, y - 0.8, v.fx + 2, y - 0.8, v.fx + v.rx * 0.45, y);
    }
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, nx + s * 2.8, ny - 0.5);
      cairo_curve_to(cr, nx + s * 4.2, ny + 2, mx + s * mw * 1.4, my - 1, mx + s * mw * 1.5, my + 1.5);
    }
    SetSzin(cr, sotet, 0.55 * v.kor);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
  // Mouth and lower lip.
  cairo_move_to(cr, mx - mw, my);
  cairo_curve_to(cr, mx - mw * 0.3, my + 0.7, mx + mw * 0.3, my + 0.7, mx + mw, my);
  SetSzin(cr, {0.38, 0.16, 0.12});
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  Ellipszis(cr, mx, my + 1.7, mw * 0.6, 0.8);
  SetSzin(cr, {0.70, 0.35, 0.30}, 0.35);
  cairo_fill(cr);
}

void Szakall(cairo_t* cr, const Vonasok& v) {
  // The same mouth position as in Vonasai, so the beard and moustache fit around the drawn mouth.
  const double sx = v.fordul * v.rx * 0.12;
  const double mx = v.fx + sx, my = v.fy + v.ry * 0.62, mw = v.rx * 0.33;
  switch (v.szakall) {
    case 1:  // side whiskers down to the jaw
      for (int s = -1; s <= 1; s += 2) {
        // A band per side from the temple down to the jaw, inside the face outline. The seeds are
        // mag+10 and mag+12, so the two sides have different strokes.
        Ut(cr, {{v.fx + s * v.rx * 0.99, v.fy - 2}, {v.fx + s * v.rx * 0.92, v.fy + v.ry * 0.5},
                {v.fx + s * v.rx * 0.62, v.fy + v.ry * 0.55}, {v.fx + s * v.rx * 0.78, v.fy - 2}});
        Hajjal(cr, v, kPi / 2, v.mag + 10 + static_cast<std::uint64_t>(s + 1));
      }
      break;
    case 2:  // whiskers sweeping into the moustache, the chin shaved
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, v.fx + s * v.rx * 1.0, v.fy - 2);
        cairo_curve_to(cr, v.fx + s * v.rx * 1.05, v.fy + v.ry * 0.4, v.fx + s * v.rx * 1.15, v.fy + v.ry * 0.75,
                       v.fx + s * v.rx * 0.8, v.fy + v.ry * 0.82);
        cairo_curve_to(cr, v.fx + s * v.rx * 0.6, v.fy + v.ry * 0.85, mx + s * mw * 1.6, my + 2, mx + s * mw * 1.2, my);
        cairo_curve_to(cr, v.fx + s * v.rx * 0.5, v.fy + v.ry * 0.35, v.fx + s * v.rx * 0.7, v.fy + v.ry * 0.2,
                       v.fx + s * v.rx * 0.78, v.fy - 2);
        cairo_close_path(cr);
        Hajjal(cr, v, kPi / 2, v.mag + 20 + static_cast<std::uint64_t>(s + 1));
      }
      break;
    case 3: {  // full beard
      // al is the beard's lowest point, szakallHossz below the chin.
      const double al = v.fy + v.ry + v.szakallHossz;
      cairo_move_to(cr, v.fx - v.rx * 1.0, v.fy - 2);
      cairo_curve_to(cr, v.fx - v.rx * 1.05, v.fy + v.ry * 0.6, v.fx - v.rx * 0.8, al - 2, v.fx, al);
      cairo_curve_to(cr, v.fx + v.rx * 0.8, al - 2, v.fx + v.rx * 1.05, v.fy + v.ry * 0.6, v.fx + v.rx * 1.0, v.fy - 2);
      // After the outer outline the path comes back inside along the lower edge of the moustache
      // and around under the lip, leaving the mouth area uncovered.
      cairo_line_to(cr, v.fx + v.rx * 0.8, v.fy - 2);
      cairo_curve_to(cr, v.fx + v.rx * 0.6, v.fy + v.ry * 0.3, mx + mw * 1.3, my - 1.5, mx + mw * 0.8, my + 1.5);
      cairo_curve_to(cr, mx + mw * 0.3, my + 2.6, mx - mw * 0.3, my + 2.6, mx - mw * 0.8, my + 1.5);
      cairo_curve_to(cr, mx - mw * 1.3, my - 1.5, v.fx - v.rx * 0.6, v.fy + v.ry * 0.3, v.fx - v.rx * 0.8, v.fy - 2);
      cairo_close_path(cr);
      Hajjal(cr, v, kPi / 2, v.mag + 30);
      break;
    }
    case 4:  // a tuft under the lip
      cairo_move_to(cr, mx - 1.8, my + 2.2);
      // The tuft's length grows with szakallHossz: up to 3.6 px longer at the tip for the largest
      // value.
      cairo_curve_to(cr, mx - 1.5, my + 5, mx - 0.5, my + 6 + v.szakallHossz * 0.3, mx, my + 6.5 + v.szakallHossz * 0.4);
      cairo_curve_to(cr, mx + 0.5, my + 6 + v.szakallHossz * 0.3, mx + 1.5, my + 5, mx + 1.8, my + 2.2);
      cairo_close_path(cr);
      Hajjal(cr, v, kPi / 2, v.mag + 40);
      break;
    default:
      break;
  }
  const double ny = v.fy + v.ry * 0.38;
  // Each half of the moustache starts under the nose tip and returns to the mouth centre.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, mx, ny + 1.4);
    switch (v.bajusz) {
      case 1:
        cairo_curve_to(cr, mx + s * mw * 0.9, ny + 1.0, mx + s * mw * 1.7, my - 1.5, mx + s * mw * 1.7, my + 1.5);
        cairo_curve_to(cr, mx + s * mw * 1.1, my + 0.2, mx + s * mw * 0.4, my - 0.3, mx, my - 0.6);
        break;
      case 2:  // upturned, waxed points
        // Unlike the other styles this one is sized by rx rather than the mouth width, so the
        // waxed points reach past the cheeks and end 4.5 px above the mouth.
        cairo_curve_to(cr, mx + s * 3, ny + 0.6, mx + s * v.rx * 0.6, my - 0.8, mx + s * v.rx * 1.05, my - 4.5);
        cairo_curve_to(cr, mx + s * v.rx * 0.8, my + 0.6, mx + s * 3, my + 0.4, mx, my - 0.6);
        break;
      case 3:  // drooping
        cairo_curve_to(cr, mx + s * mw * 1.0, ny + 0.8, mx + s * mw * 1.8, my, mx + s * mw * 1.6, my + 5);
        cairo_curve_to(cr, mx + s * mw * 1.2, my + 1.5, mx + s * mw * 0.5, my - 0.2, mx, my - 0.4);
        break;
      default:
        // With no moustache the move_to is discarded and nothing is filled for this side.
        cairo_new_path(cr);
        continue;
    }
    cairo_close_path(cr);
    // The right half's strokes point right and slightly down (0.3 rad), the left half's mirror
    // them (π−0.3), so the hair grows outward from the lip.
    Hajjal(cr, v, s > 0 ? 0.3 : kPi - 0.3, v.mag + 50 + static_cast<std::uint64_t>(s + 1));
  }
}

// Hair over the crown: parted, swept with full temples, curly, or a bald crown with a fringe.
void HajElol(cairo_t* cr, const Vonasok& v) {
  if (v.hajForma == 3) {
    // Only two fringe patches over the ears; the crown stays bare skin.
    for (int s = -1; s <= 1; s += 2) Ellipszis(cr, v.fx + s * v.rx * 0.9, v.fy - v.ry * 0.2, 2.8, 5.2);
    Hajjal(cr, v, kPi / 2, v.mag + 60);
    return;
  }
  // valasz is the parting point, 0.35 rx left of centre.
  const double tomeg = v.hajForma == 1 ? 2.5 : 1.2, hv = v.hajVonal, valasz = v.fx - v.rx * 0.35;
  cairo_move_to(cr, v.fx - v.rx - 1, v.fy - v.ry * 0.05);
  cairo_save(cr);
  cairo_translate(cr, v.fx, v.fy);
  // The hair's upper edge is the head's arc enlarged by 1.2 px sideways and by tomeg upward, so
  // the hair stands slightly above the skull.
  cairo_scale(cr, v.rx + 1.2, v.ry + tomeg);
  cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
  cairo_restore(cr);
  cairo_line_to(cr, v.fx + v.rx + 1, v.fy - v.ry * 0.05);
  // The lower edge comes back from the right temple along the hairline to the parting and on to
  // the left temple, framing the forehead.
  cairo_curve_to(cr, v.fx + v.rx * 0.85, v.fy - v.ry * 0.3, v.fx + v.rx * 0.6, hv + 1, v.fx + v.rx * 0.2, hv);
  if (v.hajForma == 1) {  // a forelock swept up
    cairo_curve_to(cr, v.fx - 1, hv - 1, v.fx - 3, hv + 3, valasz, hv + 1);
  } else {
    cairo_line_to(cr, valasz, hv - 0.5);
  }
  cairo_curve_to(cr, v.fx - v.rx * 0.7, hv + 1, v.fx - v.rx * 0.88, v.fy - v.ry * 0.3, v.fx - v.rx - 1, v.fy - v.ry * 0.05);
  cairo_close_path(cr);
  Hajjal(cr, v, v.hajForma == 2 ? kPi / 4 : 0.2, v.mag + 70);
  if (v.hajForma == 2) {  // curls round the crown
    Kocka k(v.mag + 71);
    // Eleven curls at angles π to 2π, every π/10, set along the enlarged crown arc; their radii
    // come from a seeded generator.
    for (int i = 0; i <= 10; ++i) {
      const double a = kPi + i * kPi / 10;
      const double x = v.fx + (v.rx + 1.2) * std::cos(a), y = v.fy + (v.ry + tomeg) * std::sin(a);
      cairo_arc(cr, x, y, k.Kozt(1.6, 2.4), 0, 2 * kPi);
    }
    SetSzin(cr, v.haj);
    cairo_fill_preserve(cr);
    SetSzin(cr, Kever(v.haj, kFekete, 0.5), 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  } else if (v.hajForma == 0) {
    // The parting: a line from the hairline up to just above the top of the skull.
    Vonal(cr, valasz, hv, valasz + 0.8, v.fy - v.ry - 0.5, Kever(v.haj, kFekete, 0.5), 0.6);
  }
  if (v.hajForma == 1) {  // full temples over the ears, the fashion of the forties
    // These patches cover the upper ears, which Fulek has already drawn.
    for (int s = -1; s <= 1; s += 2) Ellipszis(cr, v.fx + s * (v.rx + 0.3), v.fy - v.ry * 0.15, 3.8, 6.0);
    Hajjal(cr, v, kPi / 2, v.mag + 72);
  }
}

// Rings are filled from largest to smallest, so gyuruk[0] is the outer colour. Example: n 3 and r
// 3.4 give radii 3.4, 2.27 and 1.13. gyuruk must hold n colours.
void Kokarda(cairo_t* cr, double x, double y, double r, const Szin* gyuruk, int n) {
  for (int i = 0; i < n; ++i) {
    cairo_arc(cr, x, y, r * (n - i) / n, 0, 2 * kPi);
    SetSzin(cr, gyuruk[i]);
    cairo_fill(cr);
  }
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetSzin(cr, kTinta, 0.7);
  cairo_set_line_width(cr, 0.4);
  cairo_stroke(cr);
}

// Brass chin scales down both cheeks.
void Allszij(cairo_t* cr, const Vonasok& v, double fent) {
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 6; ++i) {
      const double t = i / 5.0;
      // Six scales per side from fent down to 0.55 ry below the face centre, moving inward by up
      // to 15% of rx.
      cairo_arc(cr, v.fx + s * v.rx * (1.0 - 0.15 * t), fent + (v.fy + v.ry * 0.55 - fent) * t, 1.2, 0, 2 * kPi);
      Festve(cr, kSargaRez, 0.3);
    }
  }
}

// A fur dome over a base line of width 2·fel at by, magas high. The strokes point upward and are
// denser than hair (0.4 and 0.22), using seeds mag and mag+1; the path is cleared.
void Kucsma(cairo_t* cr, const Vonasok& v, double by, double magas, double fel, Szin c, std::uint64_t mag) {
  cairo_move_to(cr, v.fx - fel, by);
  cairo_curve_to(cr, v.fx - fel * 1.08, by - magas * 0.6, v.fx - fel * 0.85, by - magas, v.fx, by - magas);
  cairo_curve_to(cr, v.fx + fel * 0.85, by - magas, v.fx + fel * 1.08, by - magas * 0.6, v.fx + fel, by);
  cairo_close_path(cr);
  SetSzin(cr, c);
  cairo_fill_preserve(cr);
  Arnyal(cr, v.fx - fel, v.fx + fel, 1.0);
  Szalak(cr, 2.2, -kPi / 2, Kever(c, kFeher, 0.3), mag, 0.4);
  Szalak(cr, 2.2, -kPi / 2, kFekete, mag + 1, 0.22);
  cairo_new_path(cr);
}

void Fejfedoje(cairo_t* cr, const Vonasok& v) {
  const double by = v.fy - v.ry * 0.55, ht = v.fy - v.ry;
  switch (v.fejfedo) {
    case Fejfedo::Nincs:
      return;
    case Fejfedo::Csako: {  // the honvéd shako, widening upwards, rosette in the national colours
      const double aw = v.rx * 1.05, fw = v.rx * 1.2, fent = ht - 12;
      // The shako is narrower at the brim (1.05 rx) than at the top (1.2 rx), 12 px above the
      // skull.
      Ut(cr, {{v.fx - aw, by}, {v.fx - fw, fent}, {v.fx + fw, fent}, {v.fx + aw, by}});
      SetSzin(cr, kFeketeFilc);
      cairo_fill_preserve(cr);
      Arnyal(cr, v.fx - fw, v.fx + fw, 1.0);
      SetSzin(cr, kTinta);
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
      Ut(cr, {{v.fx - fw * 0.99, fent + 1.2}, {v.fx + fw * 0.99, fent + 1.2}, {v.fx + fw * 0.97, fent + 3}, {v.fx - fw * 0.97, fent + 3}});
      SetSzin(cr, kArany);
      cairo_fill(cr);
      Ellipszis(cr, v.fx, fent, fw, 1.6);
      Festve(cr, {0.22, 0.20, 0.19}, 0.5);
      const Szin rozsa[] = {kZold, kFeher, kPiros};
      Kokarda(cr, v.fx, fent + 7.5, 3.4, rozsa, 3);
      Ellipszis(cr, v.fx, fent - 1.8, 2.2, 1.6);
      Festve(cr, kArany, 0.4);
      // The dark crescent below the brim is the peak, drawn last so it lies over the face.
      cairo_move_to(cr, v.fx - aw - 0.5, by - 0.8);
      cairo_curve_to(cr, v.fx - aw * 0.5, by + 5, v.fx + aw * 0.5, by + 5, v.fx + aw + 0.5, by - 0.8);
      cairo_close_path(cr);
      Festve(cr, {0.05, 0.05, 0.05}, 0.5);
      return;
    }
    case Fejfedo::Kalpag: {  // fur kalpag with the cloth bag and an egret plume in a jewelled clasp
      const double fel = v.rx * 1.18;
      // The cloth bag hangs to the right and is drawn before the fur, so the fur covers its base;
      // its colour follows kabatSzin.
      cairo_move_to(cr, v.fx - fel * 0.3, by - 12);
      cairo_curve_to(cr, v.fx + fel * 0.4, by - 17, v.fx + fel * 1.2, by - 12, v.fx + fel * 1.25, by - 4);
      cairo_curve_to(cr, v.fx + fel * 0.9, by - 8, v.fx + fel * 0.4, by - 9, v.fx - fel * 0.3, by - 8);
      cairo_close_path(cr);
      Festve(cr, v.kabatSzin == 0 ? Szin{0.62, 0.13, 0.10} : Szin{0.20, 0.35, 0.22}, 0.5);
      Kucsma(cr, v, by + 1, 13, fel, {0.17, 0.12, 0.08}, v.mag + 80);
      const double kx = v.fx - v.rx * 0.45, ky = by - 5;
      Kocka k(v.mag + 81);
      // Nine plume strokes rise from the clasp at kx, ky and are stroked together; the clasp is
      // drawn over their roots.
      for (int i = 0; i < 9; ++i) {
        const double a = -kPi / 2 + k.Kozt(-0.45, 0.35), l = k.Kozt(14, 22);
        cairo_move_to(cr, kx, ky);
        cairo_curve_to(cr, kx + std::cos(a) * l * 0.4, ky + std::sin(a) * l * 0.5, kx + std::cos(a + 0.5) * l * 0.8,
                       ky + std::sin(a) * l * 0.8, kx + std::cos(a + 0.7) * l, ky + std::sin(a) * l);
      }
      SetSzin(cr, {0.95, 0.93, 0.88}, 0.85);
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
      cairo_arc(cr, kx, ky, 2.2, 0, 2 * kPi);
      Festve(cr, kArany, 0.4);
      cairo_arc(cr, kx, ky, 1.0, 0, 2 * kPi);
      SetSzin(cr, {0.65, 0.05, 0.10});
      cairo_fill(cr);
      return;
    }
    case Fejfedo::Konfederatka: {  // square-topped crimson cap on a black lambskin band
      const double fel = v.rx * 1.05, fent = ht - 11;
      // The crimson top flares to 1.45·fel and ends 11 px above the skull; the lambskin band drawn
      // next covers its lower part.
      Ut(cr, {{v.fx - fel * 0.95, by - 5}, {v.fx - fel * 1.45, fent}, {v.fx + fel * 1.45, fent}, {v.fx + fel * 0.95, by - 5}});
      SetSzin(cr, {0.62, 0.10, 0.18});
      cairo_fill_preserve(cr);
      Arnyal(cr, v.fx - fel * 1.45, v.fx + fel * 1.45, 1.0);
      SetSzin(cr, kTinta);
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
      Vonal(cr, v.fx, fent, v.fx, by - 5, kEzust, 0.7);
      Kucsma(cr, v, by + 1, 6.5, fel, {0.08, 0.07, 0.07}, v.mag + 82);
      const Szin lengyel[] = {kFeher, kPiros};
      Kokarda(cr, v.fx + fel * 0.55, by - 8, 2.6, lengyel, 2);
      return;
    }
    case Fejfedo::Ketszarvu: {  // the general's bicorne worn athwart, green feathers, black-yellow rosette
      // The hat is 1.9 rx to each side, wider than the head, because it is worn athwart.
      const double fel = v.rx * 1.9, fent = ht - 13;
      auto kalap = [&] {
        cairo_move_to(cr, v.fx - fel, by + 1);
        cairo_curve_to(cr, v.fx - fel * 0.5, by - 2.5, v.fx + fel * 0.5, by - 2.5, v.fx + fel, by + 1);
        cairo_curve_to(cr, v.fx + fel * 0.85, by - 7, v.fx + fel * 0.55, fent + 2, v.fx, fent + 2);
        cairo_curve_to(cr, v.fx - fel * 0.55, fent + 2, v.fx - fel * 0.85, by - 7, v.fx - fel, by + 1);
        cairo_close_path(cr);
      };
      kalap();
      SetSzin(cr, kFeketeFilc);
      cairo_fill_preserve(cr);
      Arnyal(cr, v.fx - fel, v.fx + fel, 1.0);
      SetSzin(cr, kArany);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      Kocka k(v.mag + 83);
      for (int i = 0; i < 26; ++i) {
        // Feather roots spread across 60% of the width. y grows with t², so the feathers at the
        // ends sit lower and the middle ones rise to the crown of the hat.
        const double t = k.Kozt(-1, 1), x = v.fx + t * fel * 0.6, y = fent + 3 + t * t * (by - fent - 7);
        const double a = -kPi / 2 + t * 1.2 + k.Kozt(-0.3, 0.3), l = k.Kozt(3, 6);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(a) * l * 0.5, y + std::sin(a) * l * 0.5, x + std::cos(a + 0.6) * l,
                       y + std::sin(a + 0.6) * l, x + std::cos(a + 0.9) * l * 1.1, y + std::sin(a + 0.9) * l * 0.8);
        // Every third feather is a lighter green.
        SetSzin(cr, i % 3 == 0 ? Szin{0.32, 0.52, 0.26} : Szin{0.18, 0.36, 0.18});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
      Ut(cr, {{v.fx - 1.1, by - 1.5}, {v.fx - 1.1, by - 8.5}, {v.fx + 1.1, by - 8.5}, {v.fx + 1.1, by - 1.5}});
      SetSzin(cr, kArany);
      cairo_fill(cr);
      const Szin rozsa[] = {kSarga, kFekete};
      Kokarda(cr, v.fx, by - 9, 2.4, rozsa, 2);
      return;
    }
    case Fejfedo::Sisak:
    case Fejfedo::OroszSisak: {
      const bool orosz = v.fejfedo == Fejfedo::OroszSisak;
      const double fel = v.rx * 1.1, magas = v.ry * (orosz ? 0.85 : 0.75);
      // The crest ball is drawn before the dome, so the dome covers its lower half.
      if (!orosz) {  // the black crest along the comb
        Ellipszis(cr, v.fx, by - magas - 1, 4.5, 4.5);
        Festve(cr, kFekete, 0.4);
      }
      // The dome is a half ellipse over by+1 built with a scaled arc, like the skull in FejUt.
      cairo_move_to(cr, v.fx - fel, by + 1);
      cairo_save(cr);
      cairo_translate(cr, v.fx, by + 1);
      cairo_scale(cr, fel, magas + 1);
      cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
      cairo_restore(cr);
      cairo_close_path(cr);
      SetSzin(cr, orosz ? kFeketeFilc : Szin{0.62, 0.64, 0.66});
      cairo_fill_preserve(cr);
      Arnyal(cr, v.fx - fel, v.fx + fel, 1.2);
      SetSzin(cr, kTinta);
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
      Vonal(cr, v.fx - fel, by + 0.5, v.fx + fel, by + 0.5, kSargaRez, 1.4);
      if (orosz) {
        // Russian helmets get a spike rising 10 px above the dome on a brass base; the others get
        // a brass comb ridge.
        Ut(cr, {{v.fx - 1.6, by - magas + 1}, {v.fx, by - magas - 10}, {v.fx + 1.6, by - magas + 1}});
        Festve(cr, kSargaRez, 0.4);
        Ellipszis(cr, v.fx, by - magas + 0.5, 3.2, 1.6);
        Festve(cr, kSargaRez, 0.4);
      } else {
        Ut(cr, {{v.fx - 2.0, by - magas * 0.5}, {v.fx - 2.2, by - magas - 2}, {v.fx + 2.2, by - magas - 2}, {v.fx + 2.0, by - magas * 0.5}});
        Festve(cr, kSargaRez, 0.4);
      }
      // The front plate.
      Ellipszis(cr, v.fx, by - magas * 0.4, 3.6, magas * 0.3);
      Festve(cr, kSargaRez, 0.5);
      Ellipszis(cr, v.fx, by - magas * 0.4, 1.6, magas * 0.15);
      SetSzin(cr, kFekete, 0.7);
      cairo_fill(cr);
      cairo_move_to(cr, v.fx - fel * 0.8, by + 0.5);
      cairo_curve_to(cr, v.fx - fel * 0.4, by + 5, v.fx + fel * 0.4, by + 5, v.fx + fel * 0.8, by + 0.5);
      cairo_close_path(cr);
      Festve(cr, {0.05, 0.05, 0.05}, 0.5);
      // Chin scales start at the brim and run down the cheeks.
      Allszij(cr, v, by + 1);
      return;
    }
    case Fejfedo::Sapka: {  // the peaked forage cap: dark crown, coloured band
      const Egyenruha r = Ruha(v);
      const double fel = v.rx * 1.08;
      // The flat top is drawn first as a wide ellipse, and the trapezoid body below covers its
      // front half.
      Ellipszis(cr, v.fx, by - 7, fel * 1.2, 3.2);
      // Orosz caps use the coat colour for the crown and the facing colour for the band. The other
      // dresses use the facing colour for the crown and a black band.
      Festve(cr, v.viselet == Viselet::Orosz ? r.kabat : r.hajtoka, 0.5);
      Ut(cr, {{v.fx - fel, by}, {v.fx - fel * 1.2, by - 7}, {v.fx + fel * 1.2, by - 7}, {v.fx + fel, by}});
      SetSzin(cr, v.viselet == Viselet::Orosz ? r.kabat : r.hajtoka);
      cairo_fill_preserve(cr);
      Arnyal(cr, v.fx - fel, v.fx + fel, 1.0);
      SetSzin(cr, kTinta);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
      Ut(cr, {{v.fx - fel, by}, {v.fx - fel * 1.05, by - 3.5}, {v.fx + fel * 1.05, by - 3.5}, {v.fx + fel, by}});
      SetSzin(cr, v.viselet == Viselet::Orosz ? r.hajtoka : kFekete);
      cairo_fill(cr);
      Ellipszis(cr, v.fx, by - 5, 1.4, 1.8);
      Festve(cr, v.viselet == Viselet::Orosz ? Szin{0.85, 0.45, 0.10} : kSarga, 0.4);
      cairo_move_to(cr, v.fx - fel * 0.9, by);
      cairo_curve_to(cr, v.fx - fel * 0.4, by + 4.5, v.fx + fel * 0.4, by + 4.5, v.fx + fel * 0.9, by);
      cairo_close_path(cr);
      Festve(cr, {0.05, 0.05, 0.05}, 0.5);
      return;
    }
  }
}

// Old varnish over the oval: muted colours, a warm brown cast, darker away from the sitter.
// Done on the pixels: Cairo's blend modes through an oval clip cost more than all the drawing.
void Lakk(Vaszon& vaszon, const Vonasok& v) {
  cairo_surface_t* s = vaszon.felulet();
  // Cairo must flush pending drawing before the bytes are read and must be told afterwards that
  // they changed, or it would work with stale data.
  cairo_surface_flush(s);
  unsigned char* adat = cairo_image_surface_get_data(s);
  const int sor = cairo_image_surface_get_stride(s);
  constexpr double kSzurke = 0.4;                     // share of grey
  constexpr Szin kMeleg{1.0, 0.916, 0.776};           // the warm cast
  // The dark brown the edges fade toward, already on the 0..255 scale of the channels.
  constexpr Szin kSotet{0.15 * 255, 0.08 * 255, 0.03 * 255};
  const double vx = v.fx - 4, vy = v.fy + 4;          // centre of the darkening
  for (int y = 0; y < kPortreH; ++y) {
    for (int x = 0; x < kPortreW; ++x) {
      // ox, oy place the pixel centre in oval units; a value above 1 is outside the oval.
      const double ox = (x + 0.5 - kOvalX) / kOvalRx, oy = (y + 0.5 - kOvalY) / kOvalRy;
      if (ox * ox + oy * oy > 1.0) continue;  // the mount covers it
      std::uint32_t p;
      // Each pixel is one native-endian 32-bit word as Cairo stores it: alpha in the top byte,
      // then red, green, blue.
      std::memcpy(&p, adat + y * sor + x * 4, 4);
      double c[3] = {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
                     static_cast<double>(p & 0xFF)};
      // Luminance with weights 0.3, 0.59 and 0.11; each channel moves 40% of the way toward it.
      const double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
      // No darkening within 26 px of a point just left of and below the face centre, rising to the
      // full 0.6 at 68 px. Example: 47 px gives 0.5·0.6 = 0.3.
      const double a = std::clamp((std::hypot(x + 0.5 - vx, y + 0.5 - vy) - 26) / 42, 0.0, 1.0) * 0.6;
      const double meleg[3] = {kMeleg.r, kMeleg.g, kMeleg.b}, sotet[3] = {kSotet.r, kSotet.g, kSotet.b};
      std::uint32_t ki = p & 0xFF000000u;
      for (int i = 0; i < 3; ++i) {
        // Example with a = 0 and pixel (200, 100, 50): l = 124.5, and red becomes 200 − 75.5·0.4 =
        // 169.8 × 1.0, which is 170.
        const double e = ((c[i] + (l - c[i]) * kSzurke) * meleg[i]) * (1 - a) + sotet[i] * a;
        // Alpha is kept from the source; the three channels are rebuilt into bits 16, 8 and 0.
        ki |= static_cast<std::uint32_t>(std::clamp(std::lround(e), 0L, 255L)) << (16 - 8 * i);
      }
      std::memcpy(adat + y * sor + x * 4, &ki, 4);
    }
  }
  cairo_surface_mark_dirty(s);
}

// The mount round the oval opening and its gilt rim: the same for every portrait, drawn once
// with the opening left clear.
std::unique_ptr<Vaszon> Paszpartu() {
  auto vaszon = std::make_unique<Vaszon>(kPortreW, kPortreH, true);
  cairo_t* cr = vaszon->cr();
  cairo_save(cr);
  // With even-odd the rectangle minus the oval is the clip, so the paper texture and hatching
  // cover only the mount, never the opening.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, kPortreW, kPortreH);
  cairo_new_sub_path(cr);
  Ellipszis(cr, kOvalX, kOvalY, kOvalRx, kOvalRy);
  cairo_clip(cr);
  Pergamen(cr, kPortreW, kPortreH, 4848);
  Satir(cr, 0, 0, kPortreW, kPortreH, 2.5, kPi / 4, 0.4);
  cairo_restore(cr);
  // The gilt rim with a bead moulding.
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // The even-odd annulus between the oval and one 3.5 px larger is the gilt rim, lit by a diagonal
  // gradient from pale gold at the top left to dark brown at the bottom right.
  Ellipszis(cr, kOvalX, kOvalY, kOvalRx + 3.5, kOvalRy + 3.5);
  cairo_new_sub_path(cr);
  Ellipszis(cr, kOvalX, kOvalY, kOvalRx, kOvalRy);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kPortreW, kPortreH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.82, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0.5, kArany.r, kArany.g, kArany.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.40, 0.28, 0.10);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // 48 beads, one every π/24 (7.5°), centred on the middle of the rim and added as sub-paths so
  // one fill draws them all.
  for (int i = 0; i < 48; ++i) {
    const double a = i * kPi / 24;
    cairo_new_sub_path(cr);
    cairo_arc(cr, kOvalX + (kOvalRx + 1.75) * std::cos(a), kOvalY + (kOvalRy + 1.75) * std::sin(a), 0.8, 0, 2 * kPi);
  }
  SetSzin(cr, {1.0, 0.92, 0.62}, 0.8);
  cairo_fill(cr);
  for (double d : {0.0, 3.5}) {
    Ellipszis(cr, kOvalX, kOvalY, kOvalRx + d, kOvalRy + d);
    SetSzin(cr, kTinta);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  // The half-pixel offset puts the 1 px border exactly on the outermost pixels.
  cairo_rectangle(cr, 0.5, 0.5, kPortreW - 1, kPortreH - 1);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  vaszon->Adat();  // throws when the drawing failed
  return vaszon;
}

// Draws the portrait; the small one for lists goes into kicsi.
std::vector<std::uint8_t> PortreKep(const PortreAlany& a, const Vaszon& paszpartu, Vaszon& kicsi) {
  const Vonasok v = Valaszt(a.oldal, a.szam, a.osztaly);
  // The big canvas is drawn back to front; each call paints over the ones before it, so changing
  // the order changes what is hidden.
  Vaszon nagy(kPortreW, kPortreH, false);
  cairo_t* cr = nagy.cr();
  Hatter(cr, v);
  Mellkep(cr, v);
  HajHatul(cr, v);
  Fulek(cr, v);
  Arc(cr, v);
  Vonasai(cr, v);
  Szakall(cr, v);
  HajElol(cr, v);
  Fejfedoje(cr, v);
  // The varnish comes after all the drawing and before the mount is painted, so it tints only the
  // sitter.
  Lakk(nagy, v);
  // The small one is the head and collar without the mount, in a plain gilt line.
  Kicsinyit(nagy, kKisX, kKisY, kKisW, kKisH, kicsi);
  cairo_t* kc = kicsi.cr();
  cairo_rectangle(kc, 1, 1, kPortreKisW - 2, kPortreKisH - 2);
  SetSzin(kc, kArany);
  cairo_set_line_width(kc, 1.0);
  cairo_stroke(kc);
  cairo_rectangle(kc, 0, 0, kPortreKisW, kPortreKisH);
  SetSzin(kc, kTinta);
  cairo_stroke(kc);
  // The shared mount is painted last over the big canvas, covering everything outside the oval.
  cairo_set_source_surface(cr, paszpartu.felulet(), 0, 0);
  cairo_paint(cr);
  return Bmp24(nagy.Adat());
}

// The portrait's file name under the data root, with '/' between folders.
std::string FajlNev(int oldal, int szam, bool kis) {
  std::string nev = PortreFajl(oldal, szam, kis);
  // Backslashes from PortreFajl become forward slashes.
  for (char& c : nev) c = c == '\\' ? '/' : c;
  return nev;
}

}  // namespace

std::vector<PortreAlany> PortreAlanyok(const std::filesystem::path& adatGyoker) {
  // A game is created and given a new campaign base only to read how many generals each side has
  // and the class of each.
  const auto j = Jatek::Uj(FajlFeloldo(adatGyoker, adatGyoker));
  NewCampaignBase(*j);
  std::vector<PortreAlany> ki;
  for (int s = 1; s <= 2; ++s) {
    // Each listed general's Nemzetiseg becomes the class that chooses his uniform.
    for (int t = 1; t <= j->k.Oldal[s].TabornokSzam; ++t) ki.push_back({s, t, j->k.TB(s, t).Nemzetiseg});
  }
  // Substitutes of every group for both sides: a generated general's group does not follow
  // from his side. The uniform does: honvéd on side 1; on side 2 imperial, or Russian for the
  // third group's numbers.
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 3; ++g) {
      const auto gi = static_cast<std::size_t>(g);
      // Indexes 1 to 3 are read, so both substitute tables need at least four entries. Numbers
      // already in the list are skipped, so no portrait is listed twice.
      for (int n = kHelyettesPortreElso[gi]; n < kHelyettesPortreElso[gi] + kHelyettesPortreDb[gi]; ++n) {
        bool van = false;
        for (const PortreAlany& p : ki) van = van || (p.oldal == s && p.szam == n);
        // Side 1 gets class 1 (Honved); on side 2, group 3 gets class 3 (Orosz) and the other
        // groups class 2 (Osztrak).
        if (!van) ki.push_back({s, n, s == 1 ? 1 : g == 3 ? 3 : 2});
      }
    }
  }
  return ki;
}

std::vector<Kimenet> Portrek(const std::vector<PortreAlany>& alanyok) {
  std::vector<Kimenet> ki;
  // The mount is drawn once and shared by every portrait.
  const auto paszpartu = Paszpartu();
  for (const PortreAlany& a : alanyok) {
    // A fresh small canvas for each subject, which PortreKep fills.
    Vaszon kicsi(kPortreKisW, kPortreKisH, false);
    auto nagy = PortreKep(a, *paszpartu, kicsi);
    // Two outputs per subject in a fixed order: the big portrait, then the small one.
    ki.push_back({FajlNev(a.oldal, a.szam, false), std::move(nagy)});
    ki.push_back({FajlNev(a.oldal, a.szam, true), Bmp24(kicsi.Adat())});
  }
  return ki;
}

}  // namespace kel::assetgen
