// Plays generated XM modules through the library as a host would: a streamed
// memory sample, preset 0 at the module's rate, the null device, and a mixer
// set to unity gain (2 voices, global volume 4, no ramping) so that the output
// is the module player's output.
#pragma once

#include <xmp.h>

#include <algorithm>
#include <cmath>

#include "xm_builder.h"
#include "zendor_test.h"

namespace zt {

class ModuleHost : public Host {
 protected:
  std::vector<uint8_t> image;
  void SetUp() override {
    Host::SetUp();
    zendor_RampMode = 0;
    zendor_MaxChannels = 2;
    zendor_GlobalVolume = 4;
  }
  // Loads the song as sample 0; with amp != 0 the amplification is set to it.
  bool load(const xmb::Song &s, bool loop = false, uint32_t amp = 4096) { return loadImage(xmb::build(s), loop, amp); }
  bool loadImage(std::vector<uint8_t> img, bool loop = false, uint32_t amp = 4096) {
    image = std::move(img);
    zendor_DoneSample(0);
    EXPECT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY | (loop ? ZENDOR_SMP_LOOP : 0u), image.data(),
                                            static_cast<uint32_t>(image.size()), 200, 4));
    zendor_UpdateSoundSystem();
    if (!(zendor_Sample[0].flags & ZENDOR_SMP_LOADED)) return false;
    if (amp) zendor_SetSampleAmplification(0, amp);
    preset(0, 0, 44100);
    return true;
  }
  void play() { EXPECT_EQ(0u, zendor_PlayPreset(0)); }
  // Interleaved stereo output of the next `frames` frames.
  std::vector<int16_t> render(uint32_t frames) {
    std::vector<int16_t> all;
    all.reserve(frames * 2);
    for (uint32_t done = 0; done < frames;) {
      const uint32_t n = std::min<uint32_t>(1024, frames - done);
      auto out = mix(n);
      all.insert(all.end(), out.begin(), out.end());
      zendor_UpdateFrame();
      done += n;
    }
    return all;
  }
  ZendorModuleInfo info() {
    ZendorModuleInfo i{};
    EXPECT_EQ(0u, zendor_GetModuleInfo(0, &i));
    return i;
  }
};

// One channel (0 left, 1 right) of interleaved stereo, frames [from, to).
inline std::vector<int> channel(const std::vector<int16_t> &st, int ch, size_t from = 0, size_t to = SIZE_MAX) {
  std::vector<int> v;
  to = std::min(to, st.size() / 2);
  for (size_t i = from; i < to; ++i) v.push_back(st[2 * i + ch]);
  return v;
}

// Frequency from the rising zero crossings (interpolated) of a signal at 44.1 kHz.
inline double frequency(const std::vector<int> &v, double rate = 44100) {
  double first = -1, last = -1;
  int count = 0;
  for (size_t i = 1; i < v.size(); ++i)
    if (v[i - 1] < 0 && v[i] >= 0) {
      const double t = static_cast<double>(i - 1) + static_cast<double>(-v[i - 1]) / (v[i] - v[i - 1]);
      if (first < 0) first = t;
      last = t;
      ++count;
    }
  return count < 2 ? 0 : (count - 1) * rate / (last - first);
}

inline int peakOf(const std::vector<int> &v) {
  int p = 0;
  for (int x : v) p = std::max(p, std::abs(x));
  return p;
}

// The song length libxmp finds for an image, in ms (-1 when it cannot load it).
inline int libxmpLengthMs(const std::vector<uint8_t> &img) {
  xmp_context ctx = xmp_create_context();
  int ms = -1;
  if (xmp_load_module_from_memory(ctx, img.data(), static_cast<long>(img.size())) == 0) {
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    ms = mi.seq_data[0].duration;
    xmp_release_module(ctx);
  }
  xmp_free_context(ctx);
  return ms;
}

}  // namespace zt
