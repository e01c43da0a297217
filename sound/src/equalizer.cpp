// Peaking biquads after the published audio-EQ cookbook formulas: the gain at
// the centre is exactly the band's gain, the bandwidth is in octaves between
// the -gain/2 points (semitones / 12).
#include "equalizer.h"

#include <algorithm>
#include <cmath>

#include "zendor.h"

namespace zendor {

// A non-positive rate falls back to 44100 Hz. Each band starts from a fresh Band, so the filter
// memory of both channels is zero and the gain is 0 dB; with A = 1 the design gives b0 = 1 and a2
// = b2, which is a pass-through.
void Equalizer::reset(int rate) {
  std::lock_guard lock(mtx_);
  rate_ = rate > 0 ? rate : 44100;
  for (int i = 0; i < kBands; ++i) {
    bands_[i] = Band{};
    bands_[i].centre = kCentres[i];
    bands_[i].bandwidth = kDefaultBandwidth;
    design(bands_[i]);
  }
}

// Every coefficient is divided by a0, so the normalised a0 is 1 and process can omit it. For
// example, a 1000 Hz centre at 44100 Hz gives w0 = 2π·1000/44100 ≈ 0.1425.
void Equalizer::design(Band &b) const {
  const double A = std::pow(10.0, b.gain / 40.0);
  const double w0 = 2.0 * M_PI * b.centre / rate_;
  const double octaves = b.bandwidth / 12.0;
  const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / std::sin(w0));
  const double a0 = 1.0 + alpha / A;
  b.b0 = (1.0 + alpha * A) / a0;
  b.b1 = -2.0 * std::cos(w0) / a0;
  b.b2 = (1.0 - alpha * A) / a0;
  b.a1 = b.b1;
  b.a2 = (1.0 - alpha / A) / a0;
}

// The band index is checked before locking. The top limit is 14700 Hz at 44100 Hz and 16000 Hz at
// 48000 Hz. A NaN fails every negated comparison. A redesigned band keeps its z1/z2 memory.
uint32_t Equalizer::setBand(int band, float centre, float bandwidth, float gain) {
  if (band < 0 || band >= kBands) return ZENDOR_E_INVALIDARG;
  std::lock_guard lock(mtx_);
  const float top = std::min(16000.0f, static_cast<float>(rate_) / 3.0f);
  if (!(centre >= 80.0f && centre <= top) || !(bandwidth >= 1.0f && bandwidth <= 36.0f) ||
      !(gain >= -15.0f && gain <= 15.0f))
    return ZENDOR_E_INVALIDARG;
  Band &b = bands_[band];
  b.centre = centre;
  b.bandwidth = bandwidth;
  b.gain = gain;
  design(b);
  return 0;
}

bool Equalizer::flat() const {
  std::lock_guard lock(mtx_);
  for (const Band &b : bands_)
    if (b.gain != 0.0f) return false;
  return true;
}

void Equalizer::process(int16_t *frames, uint32_t count) {
  std::lock_guard lock(mtx_);
  // Only bands with a non-zero gain are run. A skipped band's filter memory stays as it was until
  // its gain becomes non-zero again.
  Band *active[kBands];
  int n = 0;
  for (Band &b : bands_)
    if (b.gain != 0.0f) active[n++] = &b;
  if (n == 0) return;  // flat: the output stays exactly as mixed
  // frames holds count interleaved stereo frames (2·count samples). Each channel passes through
  // the active bands in order, with per-channel state. The result is rounded, then clamped, so
  // 40000.4 is written as 32767.
  for (uint32_t i = 0; i < count; ++i) {
    for (int c = 0; c < 2; ++c) {
      double x = frames[2 * i + c];
      for (int k = 0; k < n; ++k) {
        Band &b = *active[k];
        // transposed direct form II
        const double y = b.b0 * x + b.z1[c];
        b.z1[c] = b.b1 * x - b.a1 * y + b.z2[c];
        b.z2[c] = b.b2 * x - b.a2 * y;
        x = y;
      }
      frames[2 * i + c] = static_cast<int16_t>(std::clamp(std::lrint(x), -32768L, 32767L));
    }
  }
}

}  // namespace zendor
