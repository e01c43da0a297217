// Drawing helpers of the generated pictures: a period look of 1848 in engraved, hand-coloured
// style (parchment, double-ruled frames, woodcut-like motifs, the two sides' colours).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/bmp.h"

namespace kel::assetgen {

constexpr double kPi = 3.14159265358979323846;

struct Szin {
  double r, g, b;
};

inline constexpr Szin kTinta{0.20, 0.13, 0.08};       // sepia ink
inline constexpr Szin kPergamen{0.92, 0.86, 0.71};    // parchment
inline constexpr Szin kPergamenSotet{0.80, 0.70, 0.50};
inline constexpr Szin kPiros{0.72, 0.12, 0.12};       // Hungary: red, white, green
inline constexpr Szin kFeher{0.97, 0.95, 0.90};
inline constexpr Szin kZold{0.18, 0.45, 0.22};
inline constexpr Szin kFekete{0.08, 0.07, 0.06};      // Austria: black and yellow
inline constexpr Szin kSarga{0.95, 0.78, 0.15};
inline constexpr Szin kArany{0.72, 0.56, 0.22};
inline constexpr Szin kMagyarSavok[3] = {kPiros, kFeher, kZold};
inline constexpr Szin kOsztrakSavok[2] = {kFekete, kSarga};

// A Cairo image surface and its context; alfa chooses ARGB32 (cursors) over RGB24.
class Vaszon {
 public:
  Vaszon(int w, int h, bool alfa);
  ~Vaszon();
  Vaszon(const Vaszon&) = delete;
  Vaszon& operator=(const Vaszon&) = delete;
  cairo_t* cr() const { return cr_; }
  int w() const { return w_; }
  int h() const { return h_; }
  Kepadat Adat();  // throws when Cairo reports an error
  std::vector<std::uint8_t> Png();  // the picture as a PNG file; throws like Adat

 private:
  int w_, h_;
  cairo_surface_t* s_;
  cairo_t* cr_;
};

// The two DejaVu faces loaded from their files through FreeType, so text does not depend on
// the fonts installed on the building machine.
class Betuk {
 public:
  explicit Betuk(const std::string& mappa);  // throws when a file is missing or unreadable
  ~Betuk();
  Betuk(const Betuk&) = delete;
  Betuk& operator=(const Betuk&) = delete;
  cairo_font_face_t* serif = nullptr;
  cairo_font_face_t* felkover = nullptr;
};

enum class Igazit { Bal, Kozep, Jobb };

void SetSzin(cairo_t* cr, Szin c, double a = 1.0);
// A straight stroke in one colour.
void Vonal(cairo_t* cr, double x0, double y0, double x1, double y1, Szin c, double vastag);
// An ellipse as the current path.
void Ellipszis(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with c and outlines it in ink of the given width.
void Festve(cairo_t* cr, Szin c, double vonal);

void Pergamen(cairo_t* cr, double w, double h, std::uint64_t mag);
// Engraved double frame with corner rosettes; sav is the band width (0: from the size).
void Keret(cairo_t* cr, double x, double y, double w, double h, double sav = 0);
void Panel(cairo_t* cr, double x, double y, double w, double h);
void Kartus(cairo_t* cr, double cx, double y, double w, double h);
// Parallel hatching over a box, for the current clip.
void Satir(cairo_t* cr, double x0, double y0, double x1, double y1, double koz, double szog, double vastag);

void Zaszlo(cairo_t* cr, double x, double y, double w, double h, const Szin* savok, int n, double rud);
// Horizontal bands of equal height, e.g. kMagyarSavok, with an ink rule around them.
void Savok(cairo_t* cr, double x, double y, double w, double h, const Szin* savok, int n);
// Fills the current path, keeping it, with a vertical blend from y0 to y1.
void Atmenet(cairo_t* cr, double y0, double y1, Szin fent, Szin lent);
void Agyu(cairo_t* cr, double x, double y, double m, bool jobbra);
void Szablyak(cairo_t* cr, double cx, double cy, double m);
void Erod(cairo_t* cr, double x, double alap, double w, double h, bool zaszlo);
void Fa(cairo_t* cr, double x, double alap, double m, Szin lomb, bool kopar);
void Fenyo(cairo_t* cr, double x, double alap, double m, Szin lomb);
void Dombsor(cairo_t* cr, double w, double h, double alap, double hullam, std::uint64_t mag, Szin c);
void Hegylanc(cairo_t* cr, double x0, double x1, double alap, double magas, std::uint64_t mag, Szin c, bool ho);
void Folyo(cairo_t* cr, double x0, double y0, double x1, double y1, double szel);
void Szelrozsa(cairo_t* cr, double x, double y, double r);
void Orszag(cairo_t* cr, double x, double y, double w, double h);  // the country outline with its rivers
void Cimer(cairo_t* cr, double cx, double cy, double r);          // the round emblem
void Szoveg(cairo_t* cr, cairo_font_face_t* f, const std::string& s, double meret, double x, double y,
            Igazit ig, Szin c);

}  // namespace kel::assetgen
