// Internal state of the software mixer, shared by its files: the reference
// and AVX2 kernel tables, voice rendering, the pass and WAV recording.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "internal.h"

namespace zendor::mixer {

constexpr int kMaxVoices = 64;
constexpr int kSlots = ZENDOR_MAX_SAMPLES;
constexpr int kStreams = 4;
constexpr uint32_t kChunkLimit = 16384;
constexpr int32_t kCentre = 2048;
constexpr int32_t kFront = 4096;

constexpr uint32_t kLoop = 0x2;
constexpr uint32_t kPingPong = 0x4;
constexpr uint32_t kStreamed = 0x8;
constexpr uint32_t kStereo = 0x80;
constexpr uint32_t k16Bit = 0x200;

struct Slot {
  uint8_t *data = nullptr;  // first frame; 8 spare bytes on either side
  uint32_t length = 0;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
  uint32_t flags = 0;
  int stream = -1;
  uint32_t frameBytes() const { return ((flags & k16Bit) ? 2u : 1u) * ((flags & kStereo) ? 2u : 1u); }
};

struct Stream {
  bool used = false;
  StreamFill fill = nullptr;
  int slot = -1;
  uint32_t segFrames = 0;
  uint32_t segCount = 0;
  uint32_t nextRefillSeg = 0;
  int64_t endCountdown = -1;
};

struct Ramp {
  int64_t cur[2] = {0, 0};  // 16.16
  int64_t inc[2] = {0, 0};  // 16.16 per frame
  int32_t target[2] = {0, 0};
  uint32_t count = 0;  // frames ramped; == length means finished
  bool finished = true;
};

struct Voice {
  int state = 0;
  int savedState = 0;
  bool back[2] = {false, false};  // ping-pong direction: front, surround
  int slot = -1;
  int64_t pos[2] = {0, 0};  // 32.32: front, surround
  LiveWords w{};
  Ramp ramp[2];
};

struct Mixer {
  std::mutex mtx;
  std::atomic<bool> running{false};
  int voices = 0;
  int chanShift = 0;
  int rate = 44100;
  bool interp = true;
  bool surround = false;
  int delay44 = 0;
  bool rampOn = false;
  uint32_t rampLen = 0;
  int masterM = 64;
  int masterS = 4;
  uint32_t sampleMem = 0;
  std::vector<int32_t> acc;    // the current group of up to 16 passes
  std::vector<int64_t> acc64;  // folded groups
  bool simd = false;           // AVX2 kernels in use
  std::vector<uint8_t> scratch;
  Slot slots[kSlots];
  Stream streams[kStreams];
  Voice voice[kMaxVoices];
  FILE *wav = nullptr;
  uint32_t wavBytes = 0;
};

extern Mixer M;


inline int32_t loadWord(const int32_t *p) { return p ? __atomic_load_n(p, __ATOMIC_RELAXED) : 0; }
inline int32_t clamp4096(int32_t v) { return v < 0 ? 0 : (v > 4096 ? 4096 : v); }


// ---- kernels (mixer_kernels.cpp: reference, mixer_avx2.cpp: AVX2) ---------

template <bool Is16, bool Stereo, bool Interp>
inline void fetch(const uint8_t *data, int64_t pos, int32_t &l, int32_t &r) {
  const int32_t idx = static_cast<int32_t>(pos >> 32);
  const int32_t f = static_cast<int32_t>(static_cast<uint32_t>(pos) >> 17);
  constexpr int ch = Stereo ? 2 : 1;
  auto at = [&](int32_t i) -> int32_t {
    if constexpr (Is16) {
      int16_t v;
      std::memcpy(&v, data + static_cast<ptrdiff_t>(i) * 2, 2);
      return v;
    } else {
      return static_cast<int8_t>(data[i]);
    }
  };
  const int32_t b = idx * ch;
  int32_t s0 = at(b);
  if constexpr (Interp) {
    const int32_t s1 = at(b + ch);
    s0 = s0 + (((s1 - s0) * f) >> 15);
  }
  l = s0;
  if constexpr (Stereo) {
    int32_t t0 = at(b + 1);
    if constexpr (Interp) {
      const int32_t t1 = at(b + 1 + ch);
      t0 = t0 + (((t1 - t0) * f) >> 15);
    }
    r = t0;
  } else {
    r = s0;
  }
}

// Constant amplitudes. al/ar already carry the x256 of 8-bit data.
template <bool Is16, bool Stereo, bool Interp, bool Back, bool Equal>
void kernelFlat(int32_t *__restrict acc, const uint8_t *data, int64_t &posRef, int64_t step, uint32_t n, int32_t al,
                int32_t ar) {
  int64_t pos = posRef;
  for (uint32_t i = 0; i < n; ++i) {
    int32_t l, r;
    fetch<Is16, Stereo, Interp>(data, pos, l, r);
    if constexpr (Equal && !Stereo) {
      const int32_t p = l * al;
      acc[2 * i] += p;
      acc[2 * i + 1] += p;
    } else {
      acc[2 * i] += l * al;
      acc[2 * i + 1] += r * ar;
    }
    if constexpr (Back)
      pos -= step;
    else
      pos += step;
  }
  posRef = pos;
}

// Ramping amplitudes in 16.16 (x256 for 8-bit data).
template <bool Is16, bool Stereo, bool Interp, bool Back>
void kernelRamp(int32_t *__restrict acc, const uint8_t *data, int64_t &posRef, int64_t step, uint32_t n, int64_t aL,
                int64_t aR, int64_t iL, int64_t iR) {
  int64_t pos = posRef;
  for (uint32_t i = 0; i < n; ++i) {
    int32_t l, r;
    fetch<Is16, Stereo, Interp>(data, pos, l, r);
    acc[2 * i] += l * static_cast<int32_t>(aL >> 16);
    acc[2 * i + 1] += r * static_cast<int32_t>(aR >> 16);
    aL += iL;
    aR += iR;
    if constexpr (Back)
      pos -= step;
    else
      pos += step;
  }
  posRef = pos;
}

using FlatFn = void (*)(int32_t *, const uint8_t *, int64_t &, int64_t, uint32_t, int32_t, int32_t);
using RampFn = void (*)(int32_t *, const uint8_t *, int64_t &, int64_t, uint32_t, int64_t, int64_t, int64_t, int64_t);

// Table index: is16 | stereo << 1 | interp << 2 | back << 3 (| equal << 4 for flat loops)
extern const std::array<FlatFn, 32> kFlat;
extern const std::array<RampFn, 16> kRamp;
extern const std::array<FlatFn, 32> kAvx2;
extern const std::array<RampFn, 16> kAvx2Ramp;

// ---- voice rendering (mixer_voice.cpp) -------------------------------------

// Picks the kernel for one chunk: AVX2 when the processor has it.
inline void flat(int index, int32_t *acc, const uint8_t *data, int64_t &pos, int64_t step, uint32_t n, int32_t al,
                 int32_t ar) {
  (M.simd ? kAvx2 : kFlat)[index](acc, data, pos, step, n, al, ar);
}
// Renders F frames of one pass of voice v. pass 0 = front, 1 = surround.
void renderVoice(Voice &v, int pass, int32_t *acc, uint32_t F, int64_t step, int32_t ampL, int32_t ampR);
void freeSlotLocked(int slot);
// Copies the first frame after the ring's end so interpolation can read it.
void copyGuard(Slot &s);
void positionVoice(Voice &v, uint32_t frame);

// ---- WAV recording (mixer_record.cpp) -------------------------------------
// Appends one block of the mixed output to the recording, if any (under the lock).
void recordBlock(const uint8_t *out, uint32_t frames);

}  // namespace zendor::mixer
