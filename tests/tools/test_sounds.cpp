// The sounds the synthesiser writes into the data root: every effect of the catalogue and the
// game music, checked as a listener would: audible, not clipped, of a sensible length, loops
// that meet without a jump, and the spectrum each kind of sound must have.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/audio/effects.h"
#include "game/audio/music.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGyoker = KEL_DATA_ROOT;

struct Hang {
  int mintavetel = 0;
  std::vector<double> bal, jobb;  // -1..1
  std::size_t Kockak() const { return bal.size(); }
  double Kozep(std::size_t i) const { return (bal[i] + jobb[i]) / 2; }
};

std::uint32_t Le(const std::vector<char>& b, std::size_t i, int bajt) {
  std::uint32_t v = 0;
  for (int k = 0; k < bajt; ++k) v |= std::uint32_t{static_cast<unsigned char>(b[i + k])} << (8 * k);
  return v;
}

// A 16-bit stereo PCM WAVE file as the synthesiser writes it.
Hang WaveOlvas(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(f)), {});
  Hang h;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || Le(b, 20, 2) != 1 || Le(b, 22, 2) != 2 ||
      Le(b, 34, 2) != 16 || Le(b, 40, 4) != b.size() - 44)
    return h;
  h.mintavetel = static_cast<int>(Le(b, 24, 4));
  for (std::size_t i = 44; i + 4 <= b.size(); i += 4) {
    h.bal.push_back(static_cast<std::int16_t>(Le(b, i, 2)) / 32768.0);
    h.jobb.push_back(static_cast<std::int16_t>(Le(b, i + 2, 2)) / 32768.0);
  }
  return h;
}

Hang OggOlvas(const fs::path& p, int& csatornak) {
  Hang h;
  OggVorbis_File vf;
  if (ov_fopen(p.c_str(), &vf) != 0) return h;
  h.mintavetel = static_cast<int>(ov_info(&vf, -1)->rate);
  csatornak = ov_info(&vf, -1)->channels;
  char puffer[8192];
  int szakasz = 0;
  long n;
  while ((n = ov_read(&vf, puffer, sizeof puffer, 0, 2, 1, &szakasz)) > 0) {
    const auto* s = reinterpret_cast<const std::int16_t*>(puffer);
    for (long i = 0; i + 1 < n / 2; i += 2) {
      h.bal.push_back(s[i] / 32768.0);
      h.jobb.push_back(s[i + 1] / 32768.0);
    }
  }
  ov_clear(&vf);
  return h;
}

void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double szog = -2 * 3.14159265358979323846 / static_cast<double>(len);
    const std::complex<double> wl(std::cos(szog), std::sin(szog));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t j = 0; j < len / 2; ++j) {
        const auto u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// The share of the sound's energy in each band (below 150 Hz, to 600, to 2500, to 6000,
// above) and its spectral centroid, from the averaged spectrum of windowed frames.
struct Szinkep {
  double savok[5] = {0, 0, 0, 0, 0};
  double kozeppont = 0;
};
Szinkep Elemez(const Hang& h) {
  constexpr std::size_t kN = 4096;
  std::vector<double> p(kN / 2, 0.0);
  for (std::size_t eleje = 0; eleje + kN <= h.Kockak(); eleje += kN / 2) {
    std::vector<std::complex<double>> a(kN);
    for (std::size_t i = 0; i < kN; ++i)
      a[i] = h.Kozep(eleje + i) * (0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * i / kN));
    Fft(a);
    for (std::size_t k = 0; k < kN / 2; ++k) p[k] += std::norm(a[k]);
  }
  Szinkep s;
  double osszes = 0;
  constexpr double kHatarok[4] = {150, 600, 2500, 6000};
  for (std::size_t k = 1; k < kN / 2; ++k) {
    const double f = static_cast<double>(k) * h.mintavetel / kN;
    int sav = 0;
    while (sav < 4 && f > kHatarok[sav]) ++sav;
    s.savok[sav] += p[k];
    s.kozeppont += f * p[k];
    osszes += p[k];
  }
  for (double& v : s.savok) v /= osszes;
  s.kozeppont /= osszes;
  return s;
}

double Rms(const Hang& h, std::size_t tol, std::size_t ig) {
  double q = 0;
  for (std::size_t i = tol; i < ig; ++i) q += h.Kozep(i) * h.Kozep(i);
  return std::sqrt(q / static_cast<double>(ig - tol));
}

// A loop played round: the step from its last sample to its first is no larger than the
// steps around it, and its end is as loud as its beginning.
void HurokEllenoriz(const Hang& h) {
  const std::size_t n = h.Kockak(), w = static_cast<std::size_t>(h.mintavetel / 100);
  for (const auto* c : {&h.bal, &h.jobb}) {
    double helyi = 0;
    for (std::size_t i = 1; i < w; ++i) {
      helyi = std::max(helyi, std::abs((*c)[i] - (*c)[i - 1]));
      helyi = std::max(helyi, std::abs((*c)[n - i] - (*c)[n - i - 1]));
    }
    EXPECT_LE(std::abs((*c)[0] - (*c)[n - 1]), helyi + 1e-9);
  }
  const std::size_t fel = static_cast<std::size_t>(h.mintavetel / 2);
  const double eleje = Rms(h, 0, fel), vege = Rms(h, n - fel, n);
  EXPECT_GT(vege, eleje / 4);
  EXPECT_GT(eleje, vege / 4);
}

void AltalanosEllenoriz(const Hang& h, double tol, double ig) {
  ASSERT_GT(h.Kockak(), 0u);
  const double mp = static_cast<double>(h.Kockak()) / h.mintavetel;
  EXPECT_GE(mp, tol);
  EXPECT_LE(mp, ig);
  double csucs = 0;
  for (std::size_t i = 0; i < h.Kockak(); ++i) csucs = std::max({csucs, std::abs(h.bal[i]), std::abs(h.jobb[i])});
  EXPECT_LT(csucs, 0.95);                             // no clipping
  EXPECT_GT(Rms(h, 0, h.Kockak()), 0.02);             // clearly audible
}

TEST(GeneratedSounds, EveryEffectOfTheCatalogueIsThereAudibleAndLoopsCleanly) {
  for (const kel::KatalogusHang& k : kel::kHangKatalogus) {
    const std::string nev = std::string(k.nev).substr(5);  // after "Wave\"
    SCOPED_TRACE(nev);
    const Hang h = WaveOlvas(kGyoker / "Wave" / (nev + kel::kHatasKiterjesztes));
    ASSERT_EQ(h.mintavetel, 22050);
    AltalanosEllenoriz(h, 1.0, 12.0);
    if (k.ismetel) {
      HurokEllenoriz(h);
    } else {
      // A sound played once fades out, so a cut does not click.
      EXPECT_LT(std::abs(h.Kozep(h.Kockak() - 1)), 0.01);
    }
  }
}

// What each kind of sound must be made of.
TEST(GeneratedSounds, EachSoundHasTheSpectrumOfWhatItNames) {
  struct Eset {
    const char* nev;
    int sav;         // the band that must hold at least `resz` of the energy (0..4)
    double resz;
    double kozepTol, kozepIg;  // spectral centroid, Hz
  };
  const Eset esetek[] = {
      {"erodagyuzasa", 0, 0.8, 20, 300},      // heavy guns: a deep boom
      {"Csatazaj3003", 0, 0.7, 20, 400},      // the guns' duel
      {"hosszucsata", 0, 0.6, 20, 800},       // a large battle: guns under the musketry
      {"lovassagvonul", 0, 0.6, 50, 1000},    // hooves: thumps
      {"csatakezdete", 2, 0.5, 800, 3000},    // the bugle's call
      {"uzenet", 2, 0.5, 600, 2500},          // the post horn
      {"vonat", 2, 0.5, 500, 2500},           // whistle and steam
      {"eso", 3, 0.3, 1500, 6000},            // rain: hiss and drops
      {"szepido", 3, 0.8, 2500, 5500},        // birdsong
      {"teliszel", 2, 0.2, 800, 4000},        // the wind's howl
      {"Erodepites", 1, 0.4, 300, 2000},      // hammers on timber
      {"felkeles", 1, 0.5, 150, 1000},        // bells and shouts
      {"gyozelemzene", 2, 0.25, 400, 1500},   // the band
      {"veresegzene", 1, 0.3, 300, 1200},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.nev);
    const Szinkep s = Elemez(WaveOlvas(kGyoker / "Wave" / (std::string(e.nev) + ".wav")));
    EXPECT_GE(s.savok[e.sav], e.resz);
    EXPECT_GE(s.kozeppont, e.kozepTol);
    EXPECT_LE(s.kozeppont, e.kozepIg);
  }
  // Musketry cracks: the infantry loops reach far above the guns.
  for (const char* nev : {"gyalogcsata", "Csatazaj3002"}) {
    SCOPED_TRACE(nev);
    const Szinkep s = Elemez(WaveOlvas(kGyoker / "Wave" / (std::string(nev) + ".wav")));
    EXPECT_GE(s.savok[3] + s.savok[4], 0.1);
  }
}

TEST(GeneratedSounds, TheGameMusicIsMinutesOfVorbisAt44100ThatLoops) {
  int csatornak = 0;
  const Hang h = OggOlvas(kGyoker / "Wave" / "hatterzene.ogg", csatornak);
  ASSERT_EQ(h.mintavetel, 44100);
  EXPECT_EQ(csatornak, 2);
  AltalanosEllenoriz(h, 180.0, 300.0);
  HurokEllenoriz(h);
  const Szinkep s = Elemez(h);
  EXPECT_GE(s.savok[1] + s.savok[2], 0.5);  // the band's melody and chords
}

}  // namespace
