// The sound effects of the catalogue, each built from a few physical ideas: a shot is a crack
// and a boom with a tail, a hoof or a foot a short thump and click, wind and rain are filtered
// noise, fire is crackle over a roar. Loops are mixed circularly, so their ends meet without
// a click. Every noise comes from a fixed seed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/kocka.h"
#include "tools/synth/synth.h"

namespace kel::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSr = kMintavetel;

using assetgen::Kocka;

// A second-order filter (the usual audio cookbook forms).
class Szuro {
 public:
  static Szuro Sav(double f, double q) { return Szuro(f, q, 0); }      // band-pass, 0 dB peak
  static Szuro Alul(double f, double q) { return Szuro(f, q, 1); }     // low-pass
  static Szuro Felul(double f, double q) { return Szuro(f, q, 2); }    // high-pass
  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  // A new centre for a moving filter, keeping its state.
  void Hangol(double f, double q) { Szamol(f, q); }

 private:
  Szuro(double f, double q, int fajta) : fajta_(fajta) { Szamol(f, q); }
  void Szamol(double f, double q) {
    const double w = 2 * kPi * std::clamp(f, 10.0, kSr * 0.45) / kSr, c = std::cos(w), alfa = std::sin(w) / (2 * q);
    const double a0 = 1 + alfa;
    if (fajta_ == 0) {
      b0_ = alfa / a0, b1_ = 0, b2_ = -alfa / a0;
    } else if (fajta_ == 1) {
      b0_ = (1 - c) / 2 / a0, b1_ = (1 - c) / a0, b2_ = b0_;
    } else {
      b0_ = (1 + c) / 2 / a0, b1_ = -(1 + c) / a0, b2_ = b0_;
    }
    a1_ = -2 * c / a0;
    a2_ = (1 - alfa) / a0;
  }
  int fajta_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Le(double s, double ido) { return std::exp(-s / ido); }
double Fel(double s, double ido) { return std::min(1.0, s / ido); }

// --- single events

// A musket shot: a sharp crack, the powder's thud, and a tail that grows duller with distance
// (0 near .. 1 far).
void Loves(Kevero& k, double t, double hangero, double pan, double tav, std::uint64_t mag) {
  Kocka z(mag);
  Szuro eles = Szuro::Felul(1500 - 1000 * tav, 0.7), tompa = Szuro::Alul(900 - 500 * tav, 0.8);
  Szuro farok = Szuro::Alul(500 - 250 * tav, 0.7);
  const double g = hangero * (1 - 0.55 * tav);
  k.Hozzaad(t, 0.9, pan, [=](double s) mutable {
    const double n = z.Kozt(-1, 1);
    return g * ((1 - tav) * 1.2 * eles(n) * Le(s, 0.006) + 1.1 * tompa(n) * Le(s, 0.035) +
                (0.35 + 0.5 * tav) * farok(n) * Le(s, 0.25) * Fel(s, 0.02));
  });
}

// A cannon: a crack, a falling boom and a long rumble; far ones are duller and later
// echoed.
void Agyu(Kevero& k, double t, double hangero, double pan, double tav, std::uint64_t mag) {
  Kocka z(mag);
  Szuro dorej = Szuro::Alul(180 - 80 * tav, 0.9), moraj = Szuro::Alul(90, 0.7), csatt = Szuro::Felul(700, 0.7);
  const double g = hangero * (1 - 0.5 * tav);
  double fazis = 0;
  k.Hozzaad(t, 2.6, pan, [=](double s) mutable {
    const double n = z.Kozt(-1, 1);
    const double f = 34 + 50 * Le(s, 0.08);
    fazis += 2 * kPi * f / kSr;
    return g * ((1 - tav) * 0.8 * csatt(n) * Le(s, 0.01) + 1.6 * std::sin(fazis) * Le(s, 0.35) * Fel(s, 0.004) +
                2.2 * dorej(n) * Le(s, 0.22) + 1.4 * moraj(n) * Le(s, 0.9) * Fel(s, 0.05));
  });
  // The echo from the hills.
  Kocka z2(mag + 77);
  Szuro visszhang = Szuro::Alul(140, 0.7);
  k.Hozzaad(t + 0.45 + 0.4 * tav, 1.8, 1 - pan, [=](double s) mutable {
    return g * 0.9 * visszhang(z2.Kozt(-1, 1)) * Le(s, 0.5) * Fel(s, 0.08);
  });
}

// A hoof on hard ground: a dull thump and a click.
void Pata(Kevero& k, double t, double hangero, double pan, std::uint64_t mag) {
  Kocka z(mag);
  Szuro kattan = Szuro::Sav(1400 + 400 * z.Egy(), 2.0);
  const double f = 95 + 40 * z.Egy();
  k.Hozzaad(t, 0.12, pan, [=](double s) mutable {
    return hangero * (std::sin(2 * kPi * f * s) * Le(s, 0.022) + 0.9 * kattan(z.Kozt(-1, 1)) * Le(s, 0.007));
  });
}

// A boot on a dusty road: a soft thump and the crunch of grit.
void Lepes(Kevero& k, double t, double hangero, double pan, std::uint64_t mag) {
  Kocka z(mag);
  Szuro ropog = Szuro::Sav(900 + 700 * z.Egy(), 1.2), dobban = Szuro::Alul(160, 0.8);
  k.Hozzaad(t, 0.16, pan, [=](double s) mutable {
    const double n = z.Kozt(-1, 1);
    const double szemcse = z.Egy() < 0.3 ? 1.0 : 0.25;  // grit: uneven before the filter shapes it
    return hangero * (0.9 * ropog(n * szemcse) * Le(s, 0.04) * Fel(s, 0.005) + 2.0 * dobban(n) * Le(s, 0.03));
  });
}

// Steel on steel: inharmonic ringing partials over a scrape.
void Kard(Kevero& k, double t, double hangero, double pan, std::uint64_t mag) {
  Kocka z(mag);
  const double f = 1900 + 900 * z.Egy();
  Szuro karc = Szuro::Felul(3000, 0.7);
  k.Hozzaad(t, 0.6, pan, [=](double s) mutable {
    double x = 0;
    const double arany[4] = {1.0, 1.47, 2.09, 2.76};
    for (int i = 0; i < 4; ++i) x += std::sin(2 * kPi * f * arany[i] * s) * Le(s, 0.25 / (1 + i)) / (1 + i);
    return hangero * (0.6 * x + 0.5 * karc(z.Kozt(-1, 1)) * Le(s, 0.015));
  });
}

// A voice calling "hurrá": a buzz through the formants of an open vowel, rising.
void Kialt(Kevero& k, double t, double hangero, double pan, std::uint64_t mag) {
  Kocka z(mag);
  const double f0 = 150 + 90 * z.Egy(), hossz = 0.5 + 0.4 * z.Egy();
  Szuro f1 = Szuro::Sav(720 + 80 * z.Egy(), 5), f2 = Szuro::Sav(1180 + 120 * z.Egy(), 6);
  double fazis = 0;
  k.Hozzaad(t, hossz + 0.15, pan, [=](double s) mutable {
    const double f = f0 * (1 + 0.25 * std::min(1.0, s / hossz)) * (1 + 0.02 * std::sin(2 * kPi * 5.5 * s));
    fazis += f / kSr;
    fazis -= std::floor(fazis);
    const double fuz = 2 * fazis - 1 + 0.15 * z.Kozt(-1, 1);  // sawtooth with breath
    const double burok = Fel(s, 0.06) * (s > hossz ? Le(s - hossz, 0.05) : 1.0);
    return hangero * (f1(fuz) + 0.6 * f2(fuz)) * burok;
  });
}

// A church bell: inharmonic partials, the low ones lasting.
void Harang(Kevero& k, double t, double hangero, double pan, double f) {
  k.Hozzaad(t, 3.0, pan, [=](double s) {
    const double arany[6] = {0.5, 1.0, 1.19, 1.5, 2.0, 2.61};
    double x = 0;
    for (int i = 0; i < 6; ++i) x += std::sin(2 * kPi * f * arany[i] * s) * Le(s, 1.6 / (1 + 0.6 * i)) / (1 + 0.3 * i);
    return hangero * x * Fel(s, 0.002);
  });
}

// A hammer on timber: a pitched knock.
void Kopp(Kevero& k, double t, double hangero, double pan, double f, std::uint64_t mag) {
  Kocka z(mag);
  Szuro kattan = Szuro::Sav(2500, 1.5);
  k.Hozzaad(t, 0.25, pan, [=](double s) mutable {
    return hangero * (std::sin(2 * kPi * f * s) * Le(s, 0.04) + 0.5 * std::sin(2 * kPi * f * 2.3 * s) * Le(s, 0.02) +
                      0.8 * kattan(z.Kozt(-1, 1)) * Le(s, 0.004));
  });
}

// A bird's chirp: a quick sweep upward, a few in a trill.
void Csiripel(Kevero& k, double t, double hangero, double pan, std::uint64_t mag) {
  Kocka z(mag);
  const int db = 2 + static_cast<int>(z.Egy() * 5);
  const double f0 = 2600 + 1400 * z.Egy(), emel = 1200 + 1500 * z.Egy(), hossz = 0.05 + 0.05 * z.Egy();
  for (int i = 0; i < db; ++i) {
    double fazis = 0;
    k.Hozzaad(t + i * (hossz + 0.03), hossz, pan, [=](double s) mutable {
      const double u = s / hossz;
      fazis += 2 * kPi * (f0 + emel * u * u) / kSr;
      return hangero * std::sin(fazis) * std::sin(kPi * u);
    });
  }
}

// --- continuous sounds

// A continuous sound under a loop: rendered `atfedes` longer than the loop, faded in and out
// over that much at its two ends, and wrapped so that its end covers its beginning.
template <typename Jel>
void Folyamatos(Kevero& k, double atfedes, double pan, Jel jel) {
  const double hossz = k.Hossz();
  k.Hozzaad(0, hossz + atfedes, pan, [=](double s) mutable {
    const double v = jel(s);
    if (s < atfedes) return v * std::sin(kPi / 2 * s / atfedes);
    if (s > hossz) return v * std::cos(kPi / 2 * (s - hossz) / atfedes);
    return v;
  });
}

// Filtered noise: the far rumble of a battle, wind, the hiss of rain.
void Moraj(Kevero& k, double hangero, double f, std::uint64_t mag) {
  Kocka z(mag);
  Szuro a = Szuro::Alul(f, 0.7), b = Szuro::Alul(f, 0.7);
  Folyamatos(k, 0.5, 0.5, [=](double s) mutable {
    return hangero * b(a(z.Kozt(-1, 1))) * (1 + 0.35 * std::sin(2 * kPi * 0.7 * s) * std::sin(2 * kPi * 0.23 * s));
  });
}

// Musketry of a battle over the loop: `volleys` ragged volleys and scattered shots.
void Puskatuz(Kevero& k, int sortuzek, double szorvany, double tav, double hangero, Kocka& r, std::uint64_t& mag) {
  const double hossz = k.Hossz();
  for (int v = 0; v < sortuzek; ++v) {
    const double t0 = hossz * (v + 0.3 * r.Egy()) / sortuzek, pan = r.Kozt(0.15, 0.85);
    const int db = 14 + static_cast<int>(r.Egy() * 18);
    for (int i = 0; i < db; ++i)
      Loves(k, t0 + 0.45 * r.Egy() * r.Egy(), hangero * r.Kozt(0.5, 1.0), std::clamp(pan + r.Kozt(-0.2, 0.2), 0.0, 1.0),
            std::clamp(tav + r.Kozt(-0.1, 0.2), 0.0, 1.0), mag++);
  }
  const int szorvanyDb = static_cast<int>(szorvany * hossz);
  for (int i = 0; i < szorvanyDb; ++i)
    Loves(k, hossz * r.Egy(), hangero * r.Kozt(0.3, 0.8), r.Egy(), std::clamp(tav + r.Kozt(0.0, 0.4), 0.0, 1.0), mag++);
}

void Agyuzas(Kevero& k, int db, double tav, double hangero, Kocka& r, std::uint64_t& mag) {
  const double hossz = k.Hossz();
  for (int i = 0; i < db; ++i)
    Agyu(k, hossz * (i + 0.6 * r.Egy()) / db, hangero * r.Kozt(0.7, 1.0), r.Kozt(0.1, 0.9),
         std::clamp(tav + r.Kozt(-0.1, 0.3), 0.0, 1.0), mag++);
}

// Horses galloping over the loop: each keeps a stride that divides the loop, so the loop
// repeats without a seam.
void Vagtat(Kevero& k, int lovak, double hangero, Kocka& r, std::uint64_t& mag) {
  const double hossz = k.Hossz();
  for (int l = 0; l < lovak; ++l) {
    const int lepesek = static_cast<int>(hossz / 0.46) + static_cast<int>(r.Egy() * 3) - 1;
    const double ut = hossz / lepesek, eltol = ut * r.Egy(), pan = r.Kozt(0.1, 0.9), g = hangero * r.Kozt(0.5, 1.0);
    for (int i = 0; i < lepesek; ++i)
      for (double d : {0.0, 0.085, 0.17, 0.23})
        Pata(k, eltol + i * ut + d * ut / 0.46, g * (d == 0.0 ? 1.0 : 0.8), pan, mag++);
  }
}

// A column on the march: every foot of a rank at the step, a little apart.
void Menetel(Kevero& k, double t0, double hossz, double lepes, int labak, double hangero, Kocka& r, std::uint64_t& mag) {
  for (double t = t0; t < t0 + hossz; t += lepes)
    for (int i = 0; i < labak; ++i) {
      const double burok = std::sin(kPi * std::clamp((t - t0) / hossz, 0.0, 1.0));  // comes up, passes
      Lepes(k, t + r.Kozt(-0.03, 0.03), hangero * burok * r.Kozt(0.5, 1.0), r.Kozt(0.2, 0.8), mag++);
    }
}

// Equipment rattling: small metallic ticks.
void Csorog(Kevero& k, double t0, double hossz, double suruseg, double hangero, Kocka& r, std::uint64_t& mag) {
  const int db = static_cast<int>(suruseg * hossz);
  for (int i = 0; i < db; ++i) {
    const double t = t0 + hossz * r.Egy();
    const double burok = std::sin(kPi * (t - t0) / hossz);
    const double f = 3000 + 2500 * r.Egy();
    Kocka z(mag++);
    k.Hozzaad(t, 0.06, r.Egy(), [=](double s) mutable {
      return hangero * burok * (std::sin(2 * kPi * f * s) + 0.3 * z.Kozt(-1, 1)) * Le(s, 0.012);
    });
  }
}

// --- the catalogue

using Keszito = std::function<std::vector<std::int16_t>()>;

std::vector<std::int16_t> Csatakezdete() {
  Kevero k(5.2);
  // The bugle's call on its natural notes, and the drums rolling beneath.
  const std::pair<int, double> hivas[] = {{67, 0.18}, {72, 0.18}, {76, 0.18}, {79, 0.5},  {76, 0.18},
                                          {79, 0.18}, {84, 0.9},  {79, 0.25}, {84, 1.2}};
  double t = 0.15;
  for (auto [m, h] : hivas) {
    Rez(k, t, h, m, 0.45, 0.6);
    t += h + 0.04;
  }
  std::uint64_t mag = 10;
  for (int i = 0; i < 60; ++i) Pergo(k, 0.1 + i * 0.07, 0.15 + 0.25 * i / 60.0, mag++);
  Nagydob(k, t - 1.2, 0.8);
  Nagydob(k, t, 0.9);
  return k.Kesz();
}

std::vector<std::int16_t> Erodagyuzasa() {
  Kevero k(6.0);
  Kocka r(3);
  std::uint64_t mag = 300;
  const double idok[] = {0.05, 1.1, 1.6, 3.0};
  for (double t : idok) Agyu(k, t, r.Kozt(0.8, 1.0), r.Kozt(0.2, 0.8), 0.05, mag++);
  // Shot striking the walls: stone breaking.
  for (double t : idok) {
    Kocka z(mag++);
    Szuro kodarab = Szuro::Sav(600, 0.8);
    k.Hozzaad(t + 0.9, 0.8, r.Egy(), [=](double s) mutable {
      const double n = z.Kozt(-1, 1) * (z.Egy() < 0.2 ? 1.0 : 0.3);
      return 0.5 * kodarab(n) * Le(s, 0.2) * Fel(s, 0.01);
    });
  }
  return k.Kesz();
}

std::vector<std::int16_t> Eso() {
  Kevero k(6.0);
  Kocka z(4), r(5);
  Szuro sziszeg = Szuro::Alul(5000, 0.7), sziszeg2 = Szuro::Felul(400, 0.7);
  k.Hozzaad(0, 6.0, 0.5, [=](double s) mutable {
    return 0.35 * sziszeg2(sziszeg(z.Kozt(-1, 1))) * Fel(s, 0.8);
  });
  std::uint64_t mag = 500;
  for (int i = 0; i < 1500; ++i) {
    const double t = 6.0 * r.Egy(), f = 2500 + 4000 * r.Egy(), g = r.Kozt(0.05, 0.3);
    Kocka zz(mag++);
    Szuro csepp = Szuro::Sav(f, 3.0);
    k.Hozzaad(t, 0.03, r.Egy(), [=](double s) mutable { return g * csepp(zz.Kozt(-1, 1)) * Le(s, 0.004); });
  }
  // A rumble of far thunder.
  Kocka m(7);
  Szuro dorges = Szuro::Alul(120, 0.8);
  k.Hozzaad(2.6, 2.5, 0.35, [=](double s) mutable {
    return 0.9 * dorges(m.Kozt(-1, 1)) * Fel(s, 0.4) * Le(s, 0.8) * (1 + 0.5 * std::sin(2 * kPi * 3 * s));
  });
  return k.Kesz(0.6);
}

std::vector<std::int16_t> Felkeles() {
  Kevero k(5.5);
  // The alarm bell struck fast, a drum, and the crowd's shouts.
  for (int i = 0; i < 12; ++i) Harang(k, 0.05 + i * 0.38, 0.35, 0.3, i % 2 ? 392 : 440);
  std::uint64_t mag = 700;
  Kocka r(8);
  for (int i = 0; i < 40; ++i) Kialt(k, 0.8 + 4.0 * r.Egy(), r.Kozt(0.25, 0.5), r.Egy(), mag++);
  for (int i = 0; i < 10; ++i) Nagydob(k, 0.4 + i * 0.5, 0.5);
  return k.Kesz();
}

std::vector<std::int16_t> Gyalogcsata() {
  Kevero k(6.0, kMintavetel, true);
  Kocka r(9);
  std::uint64_t mag = 900;
  Moraj(k, 0.5, 140, 10);
  Puskatuz(k, 4, 7, 0.2, 0.9, r, mag);
  Agyuzas(k, 1, 0.7, 0.6, r, mag);
  for (int i = 0; i < 10; ++i) Kialt(k, 6.0 * r.Egy(), 0.15, r.Egy(), mag++);
  return k.Kesz(0.85);
}

std::vector<std::int16_t> Gyalogsagvonul() {
  Kevero k(5.5);
  Kocka r(11);
  std::uint64_t mag = 1100;
  Menetel(k, 0, 5.5, 0.54, 14, 0.35, r, mag);
  Csorog(k, 0, 5.5, 30, 0.03, r, mag);
  // The drummer's cadence.
  for (double t = 0.2; t < 5.0; t += 0.54) {
    const double g = std::sin(kPi * t / 5.5);
    Pergo(k, t, 0.2 * g, mag++);
    Pergo(k, t + 0.27, 0.12 * g, mag++);
    Pergo(k, t + 0.405, 0.08 * g, mag++);
  }
  return k.Kesz();
}

std::vector<std::int16_t> Gyozelemzene() {
  // A bright fanfare in C major with the closing chord.
  Darab d{112,
          {{67, 2}, {72, 2}, {76, 3}, {79, 1}, {79, 4}, {76, 2}, {79, 2}, {84, 3}, {83, 1}, {81, 2}, {79, 2}, {77, 2},
           {76, 2}, {74, 2}, {76, 2}, {77, 3}, {74, 1}, {79, 4}, {67, 4}, {72, 2}, {76, 2}, {79, 2}, {84, 2},
           {83, 2}, {79, 2}, {81, 2}, {83, 2}, {84, 4}},
          {48, 48, 41, 43, 43, 48, 43, 48},
          0, 2.2, 0, true, true};
  return Hangszerel(d);
}

std::vector<std::int16_t> Hadseregvonul() {
  Kevero k(6.0);
  Kocka r(12);
  std::uint64_t mag = 1200;
  Menetel(k, 0, 6.0, 0.56, 10, 0.3, r, mag);
  Csorog(k, 0, 6.0, 30, 0.07, r, mag);
  // Gun carriages and wagons: a grinding roll with the thump of the wheels' joints.
  Kocka z(13);
  Szuro gordul = Szuro::Alul(220, 0.9), nyikorog = Szuro::Sav(900, 12);
  k.Hozzaad(0, 6.0, 0.45, [=](double s) mutable {
    const double n = z.Kozt(-1, 1), burok = std::sin(kPi * s / 6.0);
    const double dob = Le(std::fmod(s, 0.72), 0.03);
    return burok * (1.2 * gordul(n) * (0.6 + 0.8 * dob) + 0.15 * nyikorog(n) * (0.5 + 0.5 * std::sin(2 * kPi * 0.9 * s)));
  });
  for (double t = 0.3; t < 5.6; t += 0.42) Pata(k, t + r.Kozt(0, 0.05), 0.3 * std::sin(kPi * t / 6.0), 0.7, mag++);
  return k.Kesz();
}

std::vector<std::int16_t> Lovascsata() {
  Kevero k(6.0, kMintavetel, true);
  Kocka r(14);
  std::uint64_t mag = 1400;
  Moraj(k, 0.6, 120, 15);
  Vagtat(k, 14, 0.35, r, mag);
  for (int i = 0; i < 18; ++i) Kard(k, 6.0 * r.Egy(), r.Kozt(0.25, 0.5), r.Egy(), mag++);
  Puskatuz(k, 0, 3, 0.3, 0.6, r, mag);
  for (int i = 0; i < 8; ++i) Kialt(k, 6.0 * r.Egy(), 0.2, r.Egy(), mag++);
  return k.Kesz(0.85);
}

std::vector<std::int16_t> Lovassagvonul() {
  Kevero k(5.5);
  Kocka r(16);
  std::uint64_t mag = 1600;
  // Trotting: two beats to a stride, each horse its own.
  for (int l = 0; l < 10; ++l) {
    const double ut = r.Kozt(0.36, 0.42), eltol = ut * r.Egy(), pan = r.Kozt(0.15, 0.85);
    for (double t = eltol; t < 5.5; t += ut)
      for (double d : {0.0, 0.5}) {
        const double g = std::sin(kPi * std::clamp((t + d * ut) / 5.5, 0.0, 1.0));
        Pata(k, t + d * ut, 0.3 * g, pan, mag++);
      }
  }
  Csorog(k, 0, 5.5, 60, 0.1, r, mag);  // bits and sabre scabbards
  return k.Kesz();
}

std::vector<std::int16_t> Szepido() {
  Kevero k(6.0);
  Kocka r(17), z(18);
  Szuro szello = Szuro::Alul(700, 0.7);
  k.Hozzaad(0, 6.0, 0.5, [=](double s) mutable {
    return 0.12 * szello(z.Kozt(-1, 1)) * (0.7 + 0.3 * std::sin(2 * kPi * 0.3 * s)) * Fel(s, 0.8);
  });
  std::uint64_t mag = 1800;
  for (int i = 0; i < 16; ++i) Csiripel(k, 5.4 * r.Egy(), r.Kozt(0.15, 0.35), r.Egy(), mag++);
  return k.Kesz(0.7);
}

std::vector<std::int16_t> Teliszel() {
  Kevero k(6.5);
  Kocka z(19), z2(20);
  Szuro huz1 = Szuro::Sav(400, 9), huz2 = Szuro::Sav(620, 11), sziszeg = Szuro::Felul(2500, 0.7);
  k.Hozzaad(0, 6.5, 0.5, [=](double s) mutable {
    // The howl's pitch wanders with the gusts.
    const double roham = 0.5 + 0.5 * std::sin(2 * kPi * 0.21 * s) * std::sin(2 * kPi * 0.13 * s + 1);
    huz1.Hangol(330 + 260 * roham + 40 * std::sin(2 * kPi * 0.7 * s), 9);
    huz2.Hangol(560 + 320 * roham, 11);
    const double n = z.Kozt(-1, 1);
    return (1.3 * huz1(n) + 0.9 * huz2(n) + 0.12 * sziszeg(z2.Kozt(-1, 1))) * (0.35 + 0.65 * roham) * Fel(s, 0.7);
  });
  return k.Kesz(0.7);
}

std::vector<std::int16_t> Uzenet() {
  Kevero k(1.8);
  // The post horn's two notes.
  Rez(k, 0.05, 0.22, 72, 0.5, 0.5);
  Rez(k, 0.3, 0.9, 79, 0.5, 0.5);
  return k.Kesz();
}

std::vector<std::int16_t> Veresegzene() {
  // A slow dirge in A minor, muffled drum under it.
  Darab d{60,
          {{69, 4}, {69, 3}, {69, 1}, {69, 4}, {72, 3}, {71, 1}, {72, 3}, {71, 1}, {69, 3}, {68, 1}, {69, 6}, {0, 2}},
          {-45, -45, 40, -45},
          0, 2.5, 9, false, false};
  return Hangszerel(d);
}

std::vector<std::int16_t> Hosszucsata() {
  Kevero k(8.0, kMintavetel, true);
  Kocka r(21);
  std::uint64_t mag = 2100;
  Moraj(k, 0.7, 110, 22);
  Agyuzas(k, 6, 0.3, 0.9, r, mag);
  Puskatuz(k, 5, 8, 0.35, 0.7, r, mag);
  Vagtat(k, 5, 0.2, r, mag);
  return k.Kesz(0.85);
}

std::vector<std::int16_t> Vonat() {
  Kevero k(6.5);
  Kocka z(23), r(24);
  // The engine's whistle: a chord of three pipes with breath.
  Szuro lehelet = Szuro::Sav(1800, 2);
  k.Hozzaad(0.1, 1.3, 0.55, [=](double s) mutable {
    double x = 0;
    for (double f : {622.0, 784.0, 932.0}) x += std::sin(2 * kPi * f * s);
    return 0.3 * (x + 0.8 * lehelet(z.Kozt(-1, 1))) * Fel(s, 0.05) * (s > 1.1 ? Le(s - 1.1, 0.06) : 1.0);
  });
  // Chuffs of the steam, accented in fours, speeding up a little.
  std::uint64_t mag = 2300;
  double t = 0.9, koz = 0.3;
  for (int i = 0; t < 6.3; ++i) {
    Kocka zz(mag++);
    Szuro goz = Szuro::Sav(900 + 300 * r.Egy(), 0.9);
    const double g = (i % 4 == 0 ? 0.7 : 0.45) * std::min(1.0, (t - 0.7) / 0.8);
    k.Hozzaad(t, 0.25, 0.5, [=](double s) mutable { return g * goz(zz.Kozt(-1, 1)) * Fel(s, 0.01) * Le(s, 0.07); });
    t += koz;
    koz = std::max(0.2, koz * 0.985);
  }
  // The wheels over the rail joints.
  for (double c = 1.4; c < 6.3; c += 1.05) {
    Pata(k, c, 0.35, 0.45, mag++);
    Pata(k, c + 0.14, 0.3, 0.45, mag++);
  }
  return k.Kesz();
}

std::vector<std::int16_t> Tuz() {
  Kevero k(6.0);
  Kocka z(25), r(26);
  Szuro zugas = Szuro::Alul(260, 0.8), sziszeg = Szuro::Sav(3000, 0.8);
  k.Hozzaad(0, 6.0, 0.5, [=](double s) mutable {
    const double n = z.Kozt(-1, 1);
    return (0.5 * zugas(n) * (0.7 + 0.3 * std::sin(2 * kPi * 0.5 * s + std::sin(2 * kPi * 1.3 * s))) +
            0.05 * sziszeg(n)) * Fel(s, 0.6);
  });
  std::uint64_t mag = 2500;
  // Crackles, in bursts, and the pop of a knot in a beam now and then.
  for (int i = 0; i < 320; ++i) {
    const double t = 6.0 * r.Egy(), g = r.Egy() < 0.1 ? 0.8 : r.Kozt(0.15, 0.6), f = 900 + 3000 * r.Egy();
    Kocka zz(mag++);
    Szuro pattan = Szuro::Sav(f, 1.5);
    k.Hozzaad(t, 0.04, r.Egy(), [=](double s) mutable { return g * pattan(zz.Kozt(-1, 1)) * Le(s, 0.003); });
  }
  return k.Kesz(0.7);
}

std::vector<std::int16_t> Sancepites() {
  Kevero k(5.5);
  Kocka r(27);
  std::uint64_t mag = 2700;
  // Three diggers: the spade driven in (a scrape), then the earth thrown (a soft thud).
  for (int asok = 0; asok < 3; ++asok) {
    const double ut = r.Kozt(1.05, 1.3), pan = 0.2 + 0.3 * asok;
    for (double t = r.Kozt(0, 0.6); t < 5.0; t += ut) {
      Kocka z(mag++);
      Szuro karc = Szuro::Sav(700, 1.5), fold = Szuro::Alul(300, 0.8);
      k.Hozzaad(t, 0.25, pan, [=](double s) mutable {
        karc.Hangol(600 + 1400 * s / 0.25, 1.5);
        return 0.6 * karc(z.Kozt(-1, 1)) * Fel(s, 0.03) * Le(s, 0.1);
      });
      Kocka z2(mag++);
      k.Hozzaad(t + 0.5, 0.3, pan, [=](double s) mutable {
        return 1.4 * fold(z2.Kozt(-1, 1)) * Fel(s, 0.01) * Le(s, 0.06);
      });
    }
  }
  return k.Kesz();
}

std::vector<std::int16_t> Csatazaj(int valtozat) {
  // Four battle noises: far off, the musketry of the line, the guns' duel, and the whole.
  const double hosszak[4] = {7.0, 6.0, 7.0, 6.5};
  Kevero k(hosszak[valtozat], kMintavetel, true);
  Kocka r(30 + static_cast<std::uint64_t>(valtozat));
  std::uint64_t mag = 3000 + 1000 * static_cast<std::uint64_t>(valtozat);
  switch (valtozat) {
    case 0:
      Moraj(k, 1.0, 90, mag++);
      Agyuzas(k, 4, 0.85, 0.8, r, mag);
      Puskatuz(k, 2, 6, 0.85, 0.6, r, mag);
      break;
    case 1:
      Moraj(k, 0.5, 150, mag++);
      Puskatuz(k, 5, 10, 0.15, 0.9, r, mag);
      for (int i = 0; i < 12; ++i) Kialt(k, k.Hossz() * r.Egy(), 0.15, r.Egy(), mag++);
      break;
    case 2:
      Moraj(k, 0.6, 100, mag++);
      Agyuzas(k, 7, 0.2, 1.0, r, mag);
      Puskatuz(k, 1, 4, 0.6, 0.5, r, mag);
      break;
    default:
      Moraj(k, 0.7, 120, mag++);
      Agyuzas(k, 3, 0.4, 0.9, r, mag);
      Puskatuz(k, 3, 7, 0.4, 0.8, r, mag);
      Vagtat(k, 4, 0.15, r, mag);
      break;
  }
  return k.Kesz(0.85);
}

std::vector<std::int16_t> Erodepites() {
  Kevero k(5.5);
  Kocka r(28);
  std::uint64_t mag = 2800;
  // Hammers on beams, a mason's chisel on stone, and a saw.
  for (int m = 0; m < 2; ++m) {
    const double ut = r.Kozt(0.42, 0.55), f = m ? 520 : 380;
    for (double t = r.Kozt(0, 0.3); t < 5.2; t += ut) Kopp(k, t, 0.5, 0.25 + 0.5 * m, f * r.Kozt(0.97, 1.03), mag++);
  }
  for (double t = 0.7; t < 5.0; t += 0.8) Kard(k, t, 0.12, 0.5, mag++);
  Kocka z(29);
  Szuro fureszel = Szuro::Sav(2600, 2.5);
  k.Hozzaad(1.0, 3.6, 0.6, [=](double s) mutable {
    const double huzas = std::abs(std::sin(2 * kPi * 1.1 * s));
    return 0.35 * fureszel(z.Kozt(-1, 1)) * huzas * Fel(s, 0.2) * (s > 3.3 ? Le(s - 3.3, 0.08) : 1.0);
  });
  return k.Kesz();
}

const std::vector<std::pair<std::string, Keszito>>& Katalogus() {
  static const std::vector<std::pair<std::string, Keszito>> k{
      {"csatakezdete", Csatakezdete},
      {"erodagyuzasa", Erodagyuzasa},
      {"eso", Eso},
      {"felkeles", Felkeles},
      {"gyalogcsata", Gyalogcsata},
      {"gyalogsagvonul", Gyalogsagvonul},
      {"gyozelemzene", Gyozelemzene},
      {"hadseregvonul", Hadseregvonul},
      {"lovascsata", Lovascsata},
      {"lovassagvonul", Lovassagvonul},
      {"szepido", Szepido},
      {"teliszel", Teliszel},
      {"uzenet", Uzenet},
      {"veresegzene", Veresegzene},
      {"hosszucsata", Hosszucsata},
      {"vonat", Vonat},
      {"tuz", Tuz},
      {"Sancepites", Sancepites},
      {"Csatazaj3001", [] { return Csatazaj(0); }},
      {"Csatazaj3002", [] { return Csatazaj(1); }},
      {"Csatazaj3003", [] { return Csatazaj(2); }},
      {"csatazaj", [] { return Csatazaj(3); }},
      {"Erodepites", Erodepites},
  };
  return k;
}

}  // namespace

std::vector<std::int16_t> Hatas(const std::string& nev) {
  for (const auto& [n, f] : Katalogus())
    if (n == nev) return f();
  throw std::invalid_argument("synth: no sound effect named " + nev);
}

const std::vector<std::string>& HatasNevek() {
  static const std::vector<std::string> nevek = [] {
    std::vector<std::string> v;
    for (const auto& e : Katalogus()) v.push_back(e.first);
    return v;
  }();
  return nevek;
}

}  // namespace kel::synth
