// A small band synthesiser for the title music and the farewell phrase: a brass-like lead,
// a reed-like second voice a third below, a plucked oom-pah bass and a snare-like drum.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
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
  double lecsenges;            // seconds of the final chord after the tune (0: none)
  int alaphang = 9;            // pitch class of the key's tonic (A)
  bool dur = false;            // major, or harmonic minor
  bool pergo = true;           // the march's snare pattern
};

// A stereo mix. A circular one (a loop) wraps what runs past its end onto its start, so that
// its end flows into its beginning without a click.
class Kevero {
 public:
  explicit Kevero(double hossz, int mintavetel = kMintavetel, bool kor = false);
  int Mintavetel() const { return rata_; }
  double Hossz() const { return static_cast<double>(n_) / rata_; }

  // A sound placed at time t; jel(s) gives its value s seconds in. pan 0 left .. 1 right.
  template <typename Jel>
  void Hozzaad(double t, double hossz, double pan, Jel jel) {
    const double gl = std::cos(pan * 1.5707963267948966), gr = std::sin(pan * 1.5707963267948966);
    // A sound may start before the mix (a grace note on the first beat): a circular mix takes
    // that part from its end, any other leaves it out.
    const long long eleje = static_cast<long long>(t * rata_);
    const long long db = static_cast<long long>(hossz * rata_);
    const long long n = static_cast<long long>(n_);
    for (long long i = 0; i < db; ++i) {
      long long jj = eleje + i;
      if (jj < 0 || jj >= n) {
        if (!kor_ && jj >= n) break;
        if (!kor_) continue;
        jj = ((jj % n) + n) % n;
      }
      const std::size_t j = static_cast<std::size_t>(jj);
      const double x = jel(static_cast<double>(i) / rata_);
      l_[j] += x * gl;
      r_[j] += x * gr;
    }
  }
  // Left and right mixes, to filter in place.
  std::vector<double>& Bal() { return l_; }
  std::vector<double>& Jobb() { return r_; }

  // Interleaved 16-bit samples: a little room, the peak at `csucs` of full scale, and (when
  // not circular) a short fade at the end.
  std::vector<std::int16_t> Kesz(double csucs = 0.89);

 private:
  std::size_t n_;
  int rata_;
  bool kor_;
  std::vector<double> l_, r_;
};

// The band's instruments: a note of midi pitch m from time t for hossz seconds, at a loudness
// and a place (pan 0 left .. 1 right); the drums' noise from the seed `mag`.
void Rez(Kevero& k, double t, double hossz, int m, double hangero, double pan);        // brass-like
void Nad(Kevero& k, double t, double hossz, int m, double hangero, double pan);        // reed-like
void Pengetett(Kevero& k, double t, double hossz, int m, double hangero, double pan);  // plucked
void Pergo(Kevero& k, double t, double hangero, std::uint64_t mag);                    // snare-like
void Nagydob(Kevero& k, double t, double hangero);                                     // bass drum

// Interleaved left/right samples.
std::vector<std::int16_t> Hangszerel(const Darab& d);
// The band plays d into k from time t on (without the drum roll's and closing chord's
// defaults when d asks for none); the time its last bar ends. `mag` seeds the drums.
double Hangszerel(Kevero& k, const Darab& d, double t, std::uint64_t& mag);

// A 16-bit PCM WAVE file of interleaved stereo samples.
std::vector<std::uint8_t> Wave(const std::vector<std::int16_t>& minta, int mintavetel = kMintavetel);
// The same samples as Ogg Vorbis (libvorbis, quality 0..1).
std::vector<std::uint8_t> Vorbis(const std::vector<std::int16_t>& minta, int mintavetel, float minoseg);

Darab Focim();   // the title music, about 30 s
Darab Bucsu();   // the farewell phrase, about 7 s
// The strains of the march: its first (A) and its answer (B).
Darab MarsA(double tempo);
Darab MarsB(double tempo);

// The game music: about three and a half minutes of march, trio, slow and quick dances played by the
// band, at 44.1 kHz; its end flows into its beginning.
std::vector<std::int16_t> HatterZene();
constexpr int kZeneMintavetel = 44100;

// A sound effect of the catalogue by its file name (without folder and extension); its
// samples at kMintavetel. Throws std::invalid_argument for a name it does not know.
std::vector<std::int16_t> Hatas(const std::string& nev);
// The effects' file names, in the catalogue's order.
const std::vector<std::string>& HatasNevek();

}  // namespace kel::synth
