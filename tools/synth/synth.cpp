/*
 * Renders the band music into stereo buffers and packages the result as WAVE or Ogg Vorbis bytes.
 * Each instrument function hands Kevero::Hozzaad a closure that gives the sound's value s seconds
 * after its start. Hangszerel(k, d, t, mag) lays a Darab out in time: drum roll, tune with a
 * third-below second voice, then bass, after-beat chords and drums for each bar, and an optional
 * closing chord. Kesz then adds cross-feed, normalises and converts to int16. The caller's counter
 * `mag` gives each drum hit its own seed, so a run from the same start seed repeats exactly.
 */
#include "tools/synth/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

#include "tools/assetgen/kocka.h"

namespace kel::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Pitches (MIDI numbers) of the tune's range; Gs is G sharp.
enum : int {
  R = 0, E4 = 64, F4 = 65, Gs4 = 68, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79,
  Gs5 = 80, A5 = 81
};
// Chord roots of the bars: major as the pitch, minor as its negative.
constexpr int kAm = -45, kE = 40, kDm = -50, kC = 48;

// A march tune in the traditional Hungarian manner, A minor, 2/4, in sixteenths: an
// eight-bar strain (A) and its answer (B).
const std::vector<Hang> kReszA{
    {E4, 2}, {A4, 2}, {A4, 3}, {B4, 1},   {C5, 2}, {B4, 2}, {A4, 2}, {Gs4, 2},
    {A4, 2}, {B4, 2}, {C5, 3}, {D5, 1},   {E5, 4}, {E5, 4},
    {F5, 2}, {E5, 2}, {D5, 2}, {C5, 2},   {B4, 2}, {C5, 2}, {D5, 3}, {C5, 1},
    {B4, 2}, {A4, 2}, {Gs4, 2}, {B4, 2},  {A4, 4}, {R, 4}};
const std::vector<int> kAkkordA{kAm, kE, kAm, kAm, kDm, kE, kE, kAm};
const std::vector<Hang> kReszB{
    {C5, 3}, {D5, 1}, {E5, 2}, {E5, 2},   {E5, 3}, {F5, 1}, {E5, 2}, {D5, 2},
    {D5, 3}, {E5, 1}, {F5, 2}, {F5, 2},   {F5, 3}, {G5, 1}, {F5, 2}, {E5, 2},
    {E5, 2}, {A5, 2}, {Gs5, 2}, {A5, 2},  {E5, 2}, {D5, 2}, {C5, 2}, {B4, 2},
    {C5, 2}, {A4, 2}, {B4, 2}, {Gs4, 2},  {A4, 6}, {R, 2}};
const std::vector<int> kAkkordB{kC, kC, kDm, kDm, kAm, kE, kE, kAm};

// Equal temperament with MIDI 69 at 440 Hz; for example 81 gives 880 Hz and 57 gives 220 Hz.
double Frekvencia(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// The pitch a diatonic third below in the key (harmonic minor or major) on the tonic's pitch
// class.
int TercLe(int m, int alaphang, bool dur) {
  static constexpr std::array<int, 7> kMoll{0, 2, 3, 5, 7, 8, 11};  // semitones above the tonic
  static constexpr std::array<int, 7> kDur{0, 2, 4, 5, 7, 9, 11};
  const std::array<int, 7>& kFok = dur ? kDur : kMoll;
  // rel is m's scale degree in semitones above the tonic, kept in 0..11 even when m lies below
  // alaphang.
  const int rel = ((m - alaphang) % 12 + 12) % 12;
  for (int i = 0; i < 7; ++i) {
    if (kFok[i] != rel) continue;
    // Example in A minor (alaphang 9): C5 = 72 gives rel 3 and i 2, so j is 0 and le is 3, which
    // gives A4 = 69; A4 gives rel 0 and j 5, so le is 0 - 8 + 12 = 4, which gives F4 = 65.
    const int j = (i + 5) % 7;  // two steps down
    int le = rel - kFok[j];
    if (le <= 0) le += 12;
    return m - le;
  }
  // Callers treat 0 as "no note", which is also the rest pitch.
  return 0;  // outside the scale: no second voice
}

}  // namespace

// Brass-like: a bright harmonic stack that opens up in the attack, with late vibrato.
void Rez(Kevero& k, double t, double hossz, int m, double hangero, double pan) {
  // Harmonics are kept below rate/2.2, under the Nyquist frequency with a margin; the note
  // sustains for 90 % of its length and then has an 80 ms linear release.
  const double f = Frekvencia(m), szol = hossz * 0.9, nyquist = k.Mintavetel() / 2.2;
  k.Hozzaad(t, szol + 0.08, pan, [=](double s) {
    // A 25 ms linear attack, then a swell that settles from 1.0 to 0.75 with a 0.12 s time
    // constant, times the release ramp.
    const double burok = std::min(1.0, s / 0.025) * (0.75 + 0.25 * std::exp(-s / 0.12)) *
                         (s > szol ? std::max(0.0, 1.0 - (s - szol) / 0.08) : 1.0);
    // Vibrato of 0.4 % at 5.5 Hz from 0.15 s on, as a phase that stays continuous.
    constexpr double kOmega = 2 * kPi * 5.5;
    // Warped time: its rate of change is 1 + 0.004·sin(ω(s − 0.15)), so the pitch swings ±0.4 %;
    // at s = 0.15 the cosine term is 0, so the phase has no jump.
    const double ido = s > 0.15 ? s + 0.004 / kOmega * (1 - std::cos(kOmega * (s - 0.15))) : s;
    // Harmonics 3 and above fade in over the first 50 ms while the lower two sound at once; each
    // harmonic has amplitude 1/h.
    const double fenyes = std::min(1.0, s / 0.05);
    double x = 0;
    for (int h = 1; h <= 9 && h * f < nyquist; ++h)
      x += std::sin(2 * kPi * h * f * ido) / h * (h <= 2 ? 1.0 : fenyes);
    return x * burok * hangero;
  });
}

// Reed-like: odd harmonics, soft attack.
void Nad(Kevero& k, double t, double hossz, int m, double hangero, double pan) {
  // Sustains for 92 % of the length, then a 60 ms release; the sound starts with a 40 ms attack.
  const double f = Frekvencia(m), szol = hossz * 0.92;
  k.Hozzaad(t, szol + 0.06, pan, [=](double s) {
    const double burok = std::min(1.0, s / 0.04) * (s > szol ? std::max(0.0, 1.0 - (s - szol) / 0.06) : 1.0);
    double x = 0;
    for (int h = 1; h <= 7; h += 2) x += std::sin(2 * kPi * h * f * s) / h;
    return x * burok * hangero;
  });
}

// Plucked: harmonics that die away, the higher ones faster.
void Pengetett(Kevero& k, double t, double hossz, int m, double hangero, double pan) {
  const double f = Frekvencia(m);
  k.Hozzaad(t, hossz, pan, [=](double s) {
    double x = 0;
    // Harmonic h decays at 3 + 2.5h per second, so the fundamental fades at 5.5/s and the sixth at
    // 18/s; the sound stops at hossz with no release.
    for (int h = 1; h <= 6; ++h) x += std::sin(2 * kPi * h * f * s) * std::exp(-s * (3.0 + 2.5 * h)) / h;
    return x * std::min(1.0, s / 0.004) * hangero;
  });
}

// Snare-like: a crisp noise burst over a short drum-head tone; the noise comes from a fixed seed.
void Pergo(Kevero& k, double t, double hangero, std::uint64_t mag) {
  // The closure is mutable and holds its own generator and previous sample, so each hit's noise
  // depends only on its seed.
  assetgen::Kocka zaj(mag);
  double elozo = 0;
  k.Hozzaad(t, 0.25, 0.45, [=](double s) mutable {
    const double z = zaj.Kozt(-1, 1);
    // Subtracting 0.6 of the previous sample tilts the noise towards the highs.
    const double crisp = z - 0.6 * elozo;
    elozo = z;
    return (0.7 * crisp * std::exp(-s / 0.055) + 0.5 * std::sin(2 * kPi * 190 * s) * std::exp(-s / 0.03)) * hangero;
  });
}

void Nagydob(Kevero& k, double t, double hangero) {
  k.Hozzaad(t, 0.4, 0.5, [=](double s) {
    // Pitch falls from 95 Hz towards 55 Hz with a 40 ms time constant, under a 0.14 s decay.
    const double f = 55 + 40 * std::exp(-s / 0.04);
    return std::sin(2 * kPi * f * s) * std::exp(-s / 0.14) * hangero;
  });
}

Kevero::Kevero(double hossz, int mintavetel, bool kor)
    : n_(static_cast<std::size_t>(hossz * mintavetel) + (kor ? 0 : 1)),
      rata_(mintavetel),
      kor_(kor),
      l_(n_, 0.0),
      r_(n_, 0.0) {
  if (n_ == 0 || mintavetel <= 0) throw std::invalid_argument("synth: an empty mix");
}

std::vector<std::int16_t> Kevero::Kesz(double csucsAranya) {
  // A little room: each side hears the other a few milliseconds late (around the loop's end
  // too when the mix is circular).
  const std::size_t d1 = static_cast<std::size_t>(rata_) * 17 / 1000, d2 = static_cast<std::size_t>(rata_) * 23 / 1000;
  if (kor_) {
    // The copies let every cross-feed term read the channels as they were before mixing; the index
    // wraps backwards around the loop.
    const std::vector<double> l0 = l_, r0 = r_;
    for (std::size_t i = 0; i < n_; ++i) {
      l_[i] += 0.16 * r0[(i + n_ - d1 % n_) % n_];
      r_[i] += 0.16 * l0[(i + n_ - d2 % n_) % n_];
    }
  } else {
    // Walking downwards leaves the earlier samples that are read unmodified, so no copy is needed.
    for (std::size_t i = n_; i-- > 0;) {
      if (i >= d1) l_[i] += 0.16 * r_[i - d1];
      if (i >= d2) r_[i] += 0.16 * l_[i - d2];
    }
  }
  // Starting just above zero keeps a silent mix from dividing by zero.
  double csucs = 1e-9;
  for (std::size_t i = 0; i < n_; ++i) csucs = std::max({csucs, std::abs(l_[i]), std::abs(r_[i])});
  // Scales the loudest sample to csucsAranya of 32767; with the default 0.89 the peak becomes
  // about 29163.
  const double g = csucsAranya * 32767.0 / csucs;
  // A 0.4 s fade (8820 samples at 22050 Hz), capped at the mix length; it is zero for a loop.
  const std::size_t lecseng = kor_ ? 0 : std::min<std::size_t>(n_, static_cast<std::size_t>(rata_) * 2 / 5);
  std::vector<std::int16_t> ki(n_ * 2);
  for (std::size_t i = 0; i < n_; ++i) {
    double f = 1.0;
    // Linear ramp over the last lecseng samples; when lecseng is 0 the condition can never hold,
    // so it never divides by zero.
    if (i + lecseng > n_) f = static_cast<double>(n_ - i) / lecseng;
    ki[2 * i] = static_cast<std::int16_t>(std::nearbyint(l_[i] * g * f));
    ki[2 * i + 1] = static_cast<std::int16_t>(std::nearbyint(r_[i] * g * f));
  }
  return ki;
}

namespace {

// The bars of d's tune; std::invalid_argument when the tune or its chords do not fit.
int Utemek(const Darab& d) {
  // The negated test also rejects a NaN tempo.
  if (!(d.tempo > 20 && d.tempo < 300)) throw std::invalid_argument("synth: tempo out of range");
  int tizenhatodok = 0;
  for (const Hang& h : d.dallam) {
    if (h.hossz <= 0) throw std::invalid_argument("synth: a note without length");
    tizenhatodok += h.hossz;
  }
  // A 2/4 bar is 8 sixteenths, rounded up; march strain A adds up to 64 sixteenths, which is 8
  // bars. Extra chords are allowed, since only the first utemek are read.
  const int utemek = (tizenhatodok + 7) / 8;
  if (static_cast<int>(d.akkordok.size()) < utemek) throw std::invalid_argument("synth: a bar without its chord");
  return utemek;
}

}  // namespace

double Hangszerel(Kevero& k, const Darab& d, double t0, std::uint64_t& mag) {
  const int utemek = Utemek(d);
  // Example: at tempo 106 a sixteenth lasts 60/106/4 ≈ 0.1415 s.
  const double tizenhatod = 60.0 / d.tempo / 4;
  const double kezdet = t0 + d.bevezeto * 8 * tizenhatod;
  // vege is rounded up to whole bars, so a tune whose last bar is short still ends on a bar line.
  const double vege = kezdet + utemek * 8 * tizenhatod;

  // Drum roll before the tune, growing louder.
  for (int i = 0; i < d.bevezeto * 16; ++i)
    Pergo(k, t0 + i * tizenhatod / 2, 0.25 + 0.5 * i / (d.bevezeto * 16.0), mag++);

  // The tune and its second voice.
  double t = kezdet;
  for (const Hang& h : d.dallam) {
    const double hossz = h.hossz * tizenhatod;
    // A rest only moves t forward.
    if (h.magassag != 0) {
      Rez(k, t, hossz, h.magassag, 0.30, 0.40);
      const int also = TercLe(h.magassag, d.alaphang, d.dur);
      if (also != 0) Nad(k, t, hossz, also, 0.14, 0.64);
    }
    t += hossz;
  }

  // Bass, after-beat chords and the drums, bar by bar.
  for (int u = 0; u < utemek; ++u) {
    const double ut = kezdet + u * 8 * tizenhatod;
    const int gyok = std::abs(d.akkordok[u]);
    // A negative chord takes a minor third (3 semitones), a positive one a major third (4); kAm =
    // -45 has root 45.
    const int terc = d.akkordok[u] < 0 ? 3 : 4;
    Pengetett(k, ut, 4 * tizenhatod, gyok, 0.55, 0.5);
    // Oom-pah bass: the root on beat one, its fifth on beat two.
    Pengetett(k, ut + 4 * tizenhatod, 4 * tizenhatod, gyok + 7, 0.45, 0.5);
    for (int b = 0; b < 2; ++b) {
      // After-beat chords on sixteenths 2 and 6, an octave above the root; A minor gives 57, 60
      // and 64.
      const double ot = ut + (b * 4 + 2) * tizenhatod;
      for (int iv : {0, terc, 7}) Pengetett(k, ot, 2 * tizenhatod, gyok + 12 + iv, 0.12, 0.58);
    }
    // Snare loudness for each sixteenth of the bar; a 0 leaves that sixteenth silent.
    static constexpr std::array<double, 8> kRitmus{1.0, 0, 0.45, 0.55, 0.85, 0, 0.45, 0.35};
    if (d.pergo) {
      for (int i = 0; i < 8; ++i)
        if (kRitmus[i] > 0) Pergo(k, ut + i * tizenhatod, 0.32 * kRitmus[i], mag++);
    }
    Nagydob(k, ut, 0.6);
  }

  // The closing chord on the tonic of the last bar.
  if (d.lecsenges > 0) {
    // The closing chord is two octaves above the last bar's root: root+24, its third and root+31
    // (the fifth); A minor gives 69, 72 and 76.
    const int vegso = std::abs(d.akkordok[utemek - 1]);
    const int vegsoTerc = d.akkordok[utemek - 1] < 0 ? 3 : 4;
    // The brass lasts 80 % of lecsenges, and its release adds 80 ms; the plucked root rings for
    // the whole tail.
    for (int iv : {24, 24 + vegsoTerc, 31}) Rez(k, vege, d.lecsenges * 0.8, vegso + iv, 0.14, 0.45);
    Pengetett(k, vege, d.lecsenges, vegso, 0.7, 0.5);
    Nagydob(k, vege, 0.8);
    for (int i = 0; i < 3; ++i) Pergo(k, vege + i * 0.03, 0.35, mag++);
  }
  // The returned time leaves out the closing tail, so a piece chained after this one starts at the
  // bar line and overlaps any closing chord.
  return vege;
}

std::vector<std::int16_t> Hangszerel(const Darab& d) {
  const int utemek = Utemek(d);
  const double tizenhatod = 60.0 / d.tempo / 4;
  // Sized for roll, bars and tail at the default 22050 Hz; the mix is not circular, so Kesz fades
  // its end.
  Kevero k(d.bevezeto * 8 * tizenhatod + utemek * 8 * tizenhatod + d.lecsenges);
  std::uint64_t mag = 1;
  Hangszerel(k, d, 0, mag);
  return k.Kesz();
}

std::vector<std::uint8_t> Wave(const std::vector<std::int16_t>& minta, int mintavetel) {
  // Samples must come in left/right pairs, and the byte count must leave 36 + data within the
  // 32-bit RIFF size field.
  if (minta.size() % 2 != 0 || minta.size() * 2 > 0x7FFFFFF0u) throw std::invalid_argument("WAVE: bad sample count");
  const std::uint32_t adat = static_cast<std::uint32_t>(minta.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + adat);
  auto n4 = [&](const char* s) { b.insert(b.end(), s, s + 4); };
  // Writes the low `bajt` bytes of v, least significant first (little-endian).
  auto le = [&](std::uint32_t v, int bajt) {
    for (int i = 0; i < bajt; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  n4("RIFF");
  // RIFF size is the file length minus 8: "WAVE" (4) + fmt chunk (24) + data header (8) + data.
  le(36 + adat, 4);
  n4("WAVE");
  n4("fmt ");
  le(16, 4);
  le(1, 2);  // PCM
  le(2, 2);  // stereo
  le(static_cast<std::uint32_t>(mintavetel), 4);
  // Byte rate is rate × 2 channels × 2 bytes; the block align of 4 and the 16 bits follow.
  le(static_cast<std::uint32_t>(mintavetel) * 4, 4);
  le(4, 2);
  le(16, 2);
  n4("data");
  le(adat, 4);
  // The cast to uint16 keeps the two's-complement bit pattern of negative samples.
  for (std::int16_t s : minta) le(static_cast<std::uint16_t>(s), 2);
  return b;
}

std::vector<std::uint8_t> Vorbis(const std::vector<std::int16_t>& minta, int mintavetel, float minoseg) {
  if (minta.size() % 2 != 0) throw std::invalid_argument("Vorbis: bad sample count");
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On failure only vi has been set up, so it is the only thing to clear.
  if (vorbis_encode_init_vbr(&vi, 2, mintavetel, minoseg) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("Vorbis: the encoder refused its settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1848);  // a fixed serial number: every run writes the same bytes
  std::vector<std::uint8_t> ki;
  ogg_page lap;
  auto ir = [&] {
    ki.insert(ki.end(), lap.header, lap.header + lap.header_len);
    ki.insert(ki.end(), lap.body, lap.body + lap.body_len);
  };
  ogg_packet fej, megj, kod;
  vorbis_analysis_headerout(&vd, &vc, &fej, &megj, &kod);
  ogg_stream_packetin(&os, &fej);
  ogg_stream_packetin(&os, &megj);
  ogg_stream_packetin(&os, &kod);
  while (ogg_stream_flush(&os, &lap) != 0) ir();
  const std::size_t kockak = minta.size() / 2;
  constexpr std::size_t kAdag = 4096;
  bool vege = false;
  for (std::size_t i = 0; !vege;) {
    // Once every frame has been fed, db becomes 0 and writing 0 samples tells the encoder the
    // input has ended.
    const std::size_t db = std::min(kAdag, kockak - i);
    if (db == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** puffer = vorbis_analysis_buffer(&vd, static_cast<int>(db));
      for (std::size_t j = 0; j < db; ++j) {
        // Maps int16 onto floats in [-1, 1).
        puffer[0][j] = minta[2 * (i + j)] / 32768.0f;
        puffer[1][j] = minta[2 * (i + j) + 1] / 32768.0f;
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(db));
      i += db;
    }
    // Standard libvorbis loop: take each ready block, analyse it, pass it through bitrate
    // management and page out every packet it yields.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet csomag;
      while (vorbis_bitrate_flushpacket(&vd, &csomag)) {
        ogg_stream_packetin(&os, &csomag);
        while (ogg_stream_pageout(&os, &lap) != 0) {
          ir();
          if (ogg_page_eos(&lap)) vege = true;
        }
      }
    }
    // The pass that signalled end of input is the last one, even if no end-of-stream page came out
    // during it.
    if (db == 0) vege = true;
  }
  while (ogg_stream_flush(&os, &lap) != 0) ir();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return ki;
}

Darab MarsA(double tempo) {
  // No roll and no closing chord; the defaults give A minor with the snare pattern.
  Darab d{tempo, kReszA, kAkkordA, 0, 0};
  return d;
}

Darab MarsB(double tempo) {
  Darab d{tempo, kReszB, kAkkordB, 0, 0};
  return d;
}

Darab Focim() {
  // One bar of roll, strains A B A (24 bars) and a 1.6 s closing chord: at 106 that is 25 × 1.132
  // + 1.6 ≈ 29.9 s.
  Darab d{106, {}, {}, 1, 1.6};
  for (const auto* r : {&kReszA, &kReszB, &kReszA}) d.dallam.insert(d.dallam.end(), r->begin(), r->end());
  for (const auto* a : {&kAkkordA, &kAkkordB, &kAkkordA}) d.akkordok.insert(d.akkordok.end(), a->begin(), a->end());
  return d;
}

Darab Bucsu() {
  // The answer's last four bars, slower.
  Darab d{84, {}, {}, 0, 1.5};
  int tizenhatod = 0;
  for (const Hang& h : kReszB) {
    // Strain B's first 32 sixteenths are its first four bars, so the tune keeps only its last
    // four; at tempo 84 they last 32 × 0.1786 ≈ 5.7 s, plus the 1.5 s tail.
    if (tizenhatod >= 32) d.dallam.push_back(h);
    tizenhatod += h.hossz;
  }
  d.akkordok.assign(kAkkordB.begin() + 4, kAkkordB.end());
  return d;
}

}  // namespace kel::synth
