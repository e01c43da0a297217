// The game music: the band plays a march, its trio, a slow and a quick dance in the
// traditional Hungarian manner, and the march again, round and round (about three and a half
// minutes).
#include <cstdint>
#include <vector>

#include "tools/synth/synth.h"

namespace kel::synth {
namespace {

// Pitches (MIDI numbers); s is sharp, b flat.
enum : int {
  R = 0, D4 = 62, E4 = 64, F4 = 65, G4 = 67, Gs4 = 68, A4 = 69, Bb4 = 70, B4 = 71, C5 = 72, Cs5 = 73, D5 = 74,
  E5 = 76, F5 = 77, G5 = 79, Gs5 = 80, A5 = 81, Bb5 = 82, B5 = 83, C6 = 84
};
// Chord roots: major as the pitch, minor as its negative.
constexpr int kAm = -45, kE = 40, kDm = -50, kA = 45, kGm = -43, kF = 41, kC = 48, kBb = 46, kG = 43;

// The trio in F major: a broad tune over a walking bass.
Darab Trio() {
  Darab d{104,
          {{C5, 2}, {F5, 2}, {F5, 3}, {E5, 1}, {D5, 2}, {C5, 2}, {Bb4, 2}, {A4, 2}, {G4, 2}, {C5, 2}, {C5, 3},
           {D5, 1}, {C5, 4}, {A4, 4},  {A4, 2}, {Bb4, 2}, {C5, 2}, {D5, 2}, {F5, 3}, {E5, 1}, {D5, 2}, {C5, 2},
           {Bb4, 2}, {A4, 2}, {G4, 2}, {E4, 2}, {F4, 4}, {R, 4}},
          {kF, kBb, kC, kF, kBb, kF, kC, kF},
          0, 0, 5, true, true};
  return d;
}

// The slow dance in D minor, with its dotted turns, and its answer in the relative major.
Darab Lassu() {
  Darab d{72,
          {{A4, 3}, {Bb4, 1}, {A4, 2}, {G4, 1}, {F4, 1}, {E4, 2}, {F4, 2}, {G4, 2}, {A4, 2},
           {D5, 3}, {Cs5, 1}, {D5, 2}, {E5, 1}, {F5, 1}, {E5, 4}, {A4, 4},
           {F5, 3}, {E5, 1}, {D5, 2}, {Cs5, 1}, {D5, 1}, {Bb4, 3}, {A4, 1}, {G4, 2}, {F4, 2},
           {E4, 3}, {F4, 1}, {G4, 2}, {E4, 2}, {D4, 6}, {R, 2}},
          {kDm, kA, kDm, kA, kGm, kDm, kA, kDm},
          0, 0, 2, false, false};
  return d;
}

Darab LassuValasz() {
  Darab d{72,
          {{C5, 2}, {F5, 2}, {F5, 3}, {G5, 1}, {A5, 2}, {G5, 2}, {F5, 2}, {E5, 2},
           {D5, 2}, {G5, 2}, {G5, 3}, {A5, 1}, {Bb5, 2}, {A5, 2}, {G5, 2}, {F5, 2},
           {E5, 2}, {A5, 2}, {A5, 3}, {G5, 1}, {F5, 2}, {E5, 2}, {D5, 2}, {Cs5, 2},
           {E5, 3}, {F5, 1}, {E5, 2}, {Cs5, 2}, {D5, 6}, {R, 2}},
          {kF, kC, kGm, kC, kA, kDm, kA, kDm},
          0, 0, 2, false, false};
  return d;
}

// The quick dance in A minor, running sixteenths, and its answer in C major.
Darab Friss() {
  Darab d{138,
          {{E5, 1}, {D5, 1}, {C5, 1}, {B4, 1}, {A4, 2}, {E5, 2},  {F5, 1}, {E5, 1}, {D5, 1}, {C5, 1}, {B4, 2}, {E5, 2},
           {E5, 1}, {D5, 1}, {C5, 1}, {B4, 1}, {A4, 1}, {B4, 1}, {C5, 1}, {D5, 1},
           {E5, 2}, {B4, 2}, {Gs4, 2}, {E4, 2},
           {A4, 1}, {B4, 1}, {C5, 1}, {D5, 1}, {E5, 2}, {A5, 2},  {G5, 1}, {F5, 1}, {E5, 1}, {D5, 1}, {C5, 2}, {F5, 2},
           {E5, 1}, {D5, 1}, {C5, 1}, {B4, 1}, {C5, 1}, {B4, 1}, {A4, 1}, {Gs4, 1},
           {A4, 2}, {E4, 2}, {A4, 2}, {R, 2}},
          {kAm, kE, kAm, kE, kAm, kDm, kE, kAm},
          0, 0, 9, false, true};
  return d;
}

Darab FrissValasz() {
  Darab d{138,
          {{G5, 1}, {E5, 1}, {C5, 1}, {E5, 1}, {G5, 2}, {C6, 2},  {B5, 1}, {A5, 1}, {G5, 1}, {F5, 1}, {E5, 2}, {D5, 2},
           {F5, 1}, {D5, 1}, {B4, 1}, {D5, 1}, {F5, 2}, {A5, 2},  {G5, 1}, {F5, 1}, {E5, 1}, {D5, 1}, {C5, 2}, {G4, 2},
           {A4, 1}, {C5, 1}, {F5, 1}, {A5, 1}, {G5, 2}, {F5, 2},  {E5, 1}, {G5, 1}, {C6, 1}, {G5, 1}, {E5, 2}, {C5, 2},
           {D5, 1}, {E5, 1}, {F5, 1}, {D5, 1}, {B4, 2}, {G4, 2},  {C5, 2}, {G4, 2}, {C5, 2}, {R, 2}},
          {kC, kG, kG, kC, kF, kC, kG, kC},
          0, 0, 0, true, true};
  return d;
}

}  // namespace

std::vector<std::int16_t> HatterZene() {
  const double kMars = 106;
  const std::vector<Darab> sor{
      MarsA(kMars), MarsB(kMars), MarsA(kMars), Trio(),          Trio(),  MarsA(kMars), MarsB(kMars),
      Lassu(),      LassuValasz(), Friss(),     FrissValasz(),   Friss(), Lassu(),      Friss(),
      FrissValasz(), Trio(),       MarsA(kMars), MarsB(kMars),   LassuValasz(), Friss(), FrissValasz(),
      Trio(),       MarsA(kMars), MarsB(kMars), MarsA(kMars)};
  // The length first: the mix is circular, so the last bar's decay sounds over the first.
  double hossz = 0;
  for (const Darab& d : sor) {
    int tizenhatodok = 0;
    for (const Hang& h : d.dallam) tizenhatodok += h.hossz;
    hossz += (tizenhatodok + 7) / 8 * 8 * 60.0 / d.tempo / 4;
  }
  Kevero k(hossz, kZeneMintavetel, true);
  std::uint64_t mag = 1;
  double t = 0;
  for (const Darab& d : sor) t = Hangszerel(k, d, t, mag);
  return k.Kesz(0.8);
}

}  // namespace kel::synth
