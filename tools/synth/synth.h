// A small band synthesiser for the title music and the farewell phrase: a brass-like lead,
// a reed-like second voice a third below, a plucked oom-pah bass and a snare-like drum.
#pragma once
#include <cstdint>
#include <vector>

namespace kel::synth {

constexpr int kMintavetel = 22050;  // samples per second, stereo 16-bit

// One note of a voice: MIDI pitch (0 = rest) and length in sixteenths.
struct Hang {
  int magassag;
  int hossz;
};

struct Darab {
  double tempo;                // quarter notes per minute
  std::vector<Hang> dallam;    // the tune
  std::vector<int> akkordok;   // the chord root (MIDI) of each 2/4 bar, minor when negative
  int bevezeto;                // bars of drum roll before the tune
  double lecsenges;            // seconds of the final chord after the tune
};

// Interleaved left/right samples.
std::vector<std::int16_t> Hangszerel(const Darab& d);

// A 16-bit PCM WAVE file of interleaved stereo samples at kMintavetel.
std::vector<std::uint8_t> Wave(const std::vector<std::int16_t>& minta);

Darab Focim();   // the title music, about 30 s
Darab Bucsu();   // the farewell phrase, about 7 s

}  // namespace kel::synth
