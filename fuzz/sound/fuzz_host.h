// Shared driver: loads one memory image as a static and as a streamed
// sample on the null device and mixes a little of each.
#pragma once

#include <zendor.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzzhost {

inline void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, 0x2);
  zendor_DeviceID = 0;
  zendor_OutputBufSize = 40;
  zendor_UpdateSoundSystem();
}

inline void playImage(const uint8_t *data, size_t size, uint32_t extraFlags) {
  setUp();
  // A private copy: the library keeps the pointer of a memory image.
  std::vector<uint8_t> img(data, data + size);
  zendor_CreateSample(0, ZENDOR_SMP_MEMORY | extraFlags, img.data(), static_cast<uint32_t>(img.size()));
  zendor_CreateStreamSample(1, ZENDOR_SMP_MEMORY | extraFlags, img.data(), static_cast<uint32_t>(img.size()), 20, 2);
  for (int p = 0; p < 2; ++p) {
    PresetRec &r = zendor_Preset[p];
    r = PresetRec{};
    r.sample = p;
    r.baseFreq = 30000 + 20000 * p;
    r.maxVol = 4096;
    r.flags = ZENDOR_PRE_DEFINED;
    r.voice = -1;
  }
  zendor_UpdateSoundSystem();
  zendor_PlayPreset(0);
  zendor_PlayPreset(1);
  static int16_t out[2 * 1500];
  zendor_MixOutputSample(out, 1500);
  zendor_SetPlayPosPresetSmp(0, 7);
  zendor_MixOutputSample(out, 700);
  zendor_DoneSample(0);
  zendor_DoneSample(1);
  zendor_Preset[0].flags = zendor_Preset[1].flags = 0;
}

}  // namespace fuzzhost
