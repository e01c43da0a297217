// The five-band output equaliser: peaking biquads on 16-bit stereo. A band
// at 0 dB is skipped, so a flat equaliser leaves the output bit for bit.
#pragma once

#include <cstdint>
#include <mutex>

namespace zendor {

class Equalizer {
 public:
  static constexpr int kBands = 5;
  static constexpr float kCentres[kBands] = {80.0f, 260.0f, 800.0f, 2500.0f, 8000.0f};
  static constexpr float kDefaultBandwidth = 36.0f;  // semitones

  // All bands flat at their standard centres, for output at `rate` Hz.
  void reset(int rate);
  // 0; ZENDOR_E_INVALIDARG for a centre outside 80 Hz..min(16 kHz, rate / 3),
  // a bandwidth outside 1..36 semitones or a gain outside -15..15 dB (the
  // band keeps its settings). `band` must be 0..4.
  uint32_t setBand(int band, float centre, float bandwidth, float gain);
  bool flat() const;
  void process(int16_t *frames, uint32_t count);

 private:
  struct Band {
    float centre = 0, bandwidth = 0, gain = 0;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1[2] = {0, 0}, z2[2] = {0, 0};
  };
  void design(Band &b) const;
  mutable std::mutex mtx_;
  Band bands_[kBands];
  int rate_ = 44100;
};

}  // namespace zendor
