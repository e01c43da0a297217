// Software mixer ("dpl"): up to 64 voices into one 16-bit stereo stream.
//
// Positions are 32.32 fixed point, amplitudes are integers. Per voice and
// pass the loop is picked once per chunk from a table of kernels built from
// one template (format x interpolation x direction x ramping x equal
// amplitudes); every kernel performs exactly the reference arithmetic, the
// template parameters only remove branches from the inner loop.
//
// One voice adds at most 2^27 in magnitude per sample (16-bit value times an
// amplitude of at most 4096, or 8-bit value times 4096 x 256), so up to 16
// voice passes are summed in 32 bits and then folded into a 64-bit
// accumulator: the sum of many full-scale voices is clipped at conversion
// and can never wrap.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "internal.h"

namespace zendor::mixer {

namespace {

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

Mixer M;
const int32_t kConstCentre = kCentre;
const int32_t kConstFront = kFront;

int ceilLog2(int n) {
  int c = 0;
  while ((1 << c) < n) ++c;
  return c;
}

inline int32_t loadWord(const int32_t *p) { return p ? __atomic_load_n(p, __ATOMIC_RELAXED) : 0; }
inline int32_t clamp4096(int32_t v) { return v < 0 ? 0 : (v > 4096 ? 4096 : v); }

// ---- kernels -------------------------------------------------------------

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
template <int I>
constexpr FlatFn flatAt() {
  return &kernelFlat<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0>;
}
template <int I>
constexpr RampFn rampAt() {
  return &kernelRamp<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0>;
}
template <int... I>
constexpr auto makeFlat(std::integer_sequence<int, I...>) {
  return std::array<FlatFn, sizeof...(I)>{flatAt<I>()...};
}
template <int... I>
constexpr auto makeRamp(std::integer_sequence<int, I...>) {
  return std::array<RampFn, sizeof...(I)>{rampAt<I>()...};
}
const auto kFlat = makeFlat(std::make_integer_sequence<int, 32>{});
const auto kRamp = makeRamp(std::make_integer_sequence<int, 16>{});

// ---- AVX2 kernels ----------------------------------------------------------------
//
// Eight output frames per step. A 32-bit gather at each frame's index reads
// the sample together with its successor (or both channels of a stereo
// frame); the arithmetic is the scalar kernel's, lane by lane, so the
// results are identical to the plain loops.

__attribute__((target("avx2"))) inline __m256i sext16lo(__m256i g) {
  return _mm256_srai_epi32(_mm256_slli_epi32(g, 16), 16);
}
__attribute__((target("avx2"))) inline __m256i byteAt(__m256i g, int k) {
  // signed byte k (0..3) of every lane
  switch (k) {
    case 0:
      return _mm256_srai_epi32(_mm256_slli_epi32(g, 24), 24);
    case 1:
      return _mm256_srai_epi32(_mm256_slli_epi32(g, 16), 24);
    case 2:
      return _mm256_srai_epi32(_mm256_slli_epi32(g, 8), 24);
    default:
      return _mm256_srai_epi32(g, 24);
  }
}
__attribute__((target("avx2"))) inline __m256i lerp(__m256i s0, __m256i s1, __m256i f) {
  return _mm256_add_epi32(s0, _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(s1, s0), f), 15));
}

// Samples of eight frames at `ints` (frame offsets from base); for mono data
// sr is left untouched.
template <bool Is16, bool Stereo, bool Interp>
__attribute__((target("avx2"))) inline void fetch8(const int *base, __m256i ints, __m256i f, __m256i &sl, __m256i &sr) {
  constexpr int frameBytes = (Is16 ? 2 : 1) * (Stereo ? 2 : 1);
  if constexpr (!Stereo) {
    const __m256i g = _mm256_i32gather_epi32(base, ints, frameBytes);
    sl = Is16 ? sext16lo(g) : byteAt(g, 0);
    if constexpr (Interp) sl = lerp(sl, Is16 ? _mm256_srai_epi32(g, 16) : byteAt(g, 1), f);
  } else if constexpr (Is16) {
    const __m256i g = _mm256_i32gather_epi32(base, ints, 4);
    sl = sext16lo(g);
    sr = _mm256_srai_epi32(g, 16);
    if constexpr (Interp) {
      const __m256i h = _mm256_i32gather_epi32(base + 1, ints, 4);
      sl = lerp(sl, sext16lo(h), f);
      sr = lerp(sr, _mm256_srai_epi32(h, 16), f);
    }
  } else {
    const __m256i g = _mm256_i32gather_epi32(base, ints, 2);
    sl = byteAt(g, 0);
    sr = byteAt(g, 1);
    if constexpr (Interp) {
      sl = lerp(sl, byteAt(g, 2), f);
      sr = lerp(sr, byteAt(g, 3), f);
    }
  }
}

// Adds eight frames of left and right products to the interleaved accumulator.
__attribute__((target("avx2"))) inline void add8(int32_t *acc, __m256i L, __m256i R) {
  const __m256i lo = _mm256_unpacklo_epi32(L, R);  // L0 R0 L1 R1 | L4 R4 L5 R5
  const __m256i hi = _mm256_unpackhi_epi32(L, R);  // L2 R2 L3 R3 | L6 R6 L7 R7
  __m256i *out = reinterpret_cast<__m256i *>(acc);
  _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), _mm256_permute2x128_si256(lo, hi, 0x20)));
  _mm256_storeu_si256(out + 1, _mm256_add_epi32(_mm256_loadu_si256(out + 1), _mm256_permute2x128_si256(lo, hi, 0x31)));
}

// Low 32 bits of each of eight 64-bit lanes (four in a, four in b), shifted right by sh.
__attribute__((target("avx2"))) inline __m256i low32(__m256i a, __m256i b, int sh) {
  const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i x = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(a, sh), split);
  const __m256i y = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(b, sh), split);
  return _mm256_permute2x128_si256(x, y, 0x20);
}

// Eight-frame position lanes of a chunk: offsets from the chunk's first index
// and their fractions.
struct Lanes8 {
  __m256i relA, relB, step8;
  __attribute__((target("avx2"))) Lanes8(int64_t f0, int64_t st) {
    relA = _mm256_setr_epi64x(f0, f0 + st, f0 + 2 * st, f0 + 3 * st);
    relB = _mm256_add_epi64(relA, _mm256_set1_epi64x(4 * st));
    step8 = _mm256_set1_epi64x(8 * st);
  }
  __attribute__((target("avx2"))) void split(__m256i &ints, __m256i &frac) const {
    const __m256i sel = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i a = _mm256_permutevar8x32_epi32(relA, sel);
    const __m256i b = _mm256_permutevar8x32_epi32(relB, sel);
    ints = _mm256_permute2x128_si256(a, b, 0x31);
    frac = _mm256_srli_epi32(_mm256_permute2x128_si256(a, b, 0x20), 17);
  }
  __attribute__((target("avx2"))) void advance() {
    relA = _mm256_add_epi64(relA, step8);
    relB = _mm256_add_epi64(relB, step8);
  }
};

template <bool Is16, bool Stereo, bool Interp, bool Back, bool Equal>
__attribute__((target("avx2"))) void avx2Flat(int32_t *__restrict acc, const uint8_t *data, int64_t &posRef,
                                              int64_t step, uint32_t n, int32_t al, int32_t ar) {
  int64_t pos = posRef;
  uint32_t i = 0;
  constexpr int frameBytes = (Is16 ? 2 : 1) * (Stereo ? 2 : 1);
  if (n >= 8 && step >= 0 && step < (int64_t{1} << 40)) {
    Lanes8 lanes(static_cast<uint32_t>(pos), Back ? -step : step);
    const __m256i vl = _mm256_set1_epi32(al), vr = _mm256_set1_epi32(ar);
    const int *base = reinterpret_cast<const int *>(data + (pos >> 32) * frameBytes);
    for (; i + 8 <= n; i += 8) {
      __m256i ints, f, sl, sr;
      lanes.split(ints, f);
      fetch8<Is16, Stereo, Interp>(base, ints, f, sl, sr);
      const __m256i L = _mm256_mullo_epi32(sl, vl);
      const __m256i R = Stereo ? _mm256_mullo_epi32(sr, vr) : (Equal ? L : _mm256_mullo_epi32(sl, vr));
      add8(acc + 2 * i, L, R);
      lanes.advance();
    }
    pos += static_cast<int64_t>(i) * (Back ? -step : step);
  }
  if (i < n) kernelFlat<Is16, Stereo, Interp, Back, Equal>(acc + 2 * i, data, pos, step, n - i, al, ar);
  posRef = pos;
}

template <bool Is16, bool Stereo, bool Interp, bool Back>
__attribute__((target("avx2"))) void avx2Ramp(int32_t *__restrict acc, const uint8_t *data, int64_t &posRef,
                                              int64_t step, uint32_t n, int64_t aL, int64_t aR, int64_t iL,
                                              int64_t iR) {
  int64_t pos = posRef;
  uint32_t i = 0;
  constexpr int frameBytes = (Is16 ? 2 : 1) * (Stereo ? 2 : 1);
  if (n >= 8 && step >= 0 && step < (int64_t{1} << 40)) {
    Lanes8 lanes(static_cast<uint32_t>(pos), Back ? -step : step);
    Lanes8 ampL(aL, iL), ampR(aR, iR);
    const int *base = reinterpret_cast<const int *>(data + (pos >> 32) * frameBytes);
    for (; i + 8 <= n; i += 8) {
      __m256i ints, f, sl, sr;
      lanes.split(ints, f);
      fetch8<Is16, Stereo, Interp>(base, ints, f, sl, sr);
      const __m256i L = _mm256_mullo_epi32(sl, low32(ampL.relA, ampL.relB, 16));
      const __m256i R = _mm256_mullo_epi32(Stereo ? sr : sl, low32(ampR.relA, ampR.relB, 16));
      add8(acc + 2 * i, L, R);
      lanes.advance();
      ampL.advance();
      ampR.advance();
    }
    pos += static_cast<int64_t>(i) * (Back ? -step : step);
  }
  if (i < n)
    kernelRamp<Is16, Stereo, Interp, Back>(acc + 2 * i, data, pos, step, n - i, aL + iL * i, aR + iR * i, iL, iR);
  posRef = pos;
}

template <int I>
constexpr RampFn avx2RampAt() {
  return &avx2Ramp<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0>;
}
template <int... I>
constexpr auto makeAvx2Ramp(std::integer_sequence<int, I...>) {
  return std::array<RampFn, sizeof...(I)>{avx2RampAt<I>()...};
}
const auto kAvx2Ramp = makeAvx2Ramp(std::make_integer_sequence<int, 16>{});

template <int I>
constexpr FlatFn avx2At() {
  return &avx2Flat<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0>;
}
template <int... I>
constexpr auto makeAvx2(std::integer_sequence<int, I...>) {
  return std::array<FlatFn, sizeof...(I)>{avx2At<I>()...};
}
const auto kAvx2 = makeAvx2(std::make_integer_sequence<int, 32>{});

// Picks the kernel for one chunk: AVX2 when the processor has it.
inline void flat(int index, int32_t *acc, const uint8_t *data, int64_t &pos, int64_t step, uint32_t n, int32_t al,
                 int32_t ar) {
  (M.simd ? kAvx2 : kFlat)[index](acc, data, pos, step, n, al, ar);
}

// ---- stream refill ---------------------------------------------------------

// Frames while the position stays >= limit going backward.
inline uint64_t framesDownTo(int64_t pos, int64_t limit, int64_t step) {
  if (pos < limit) return 0;
  if (step <= 0) return UINT64_MAX;
  return static_cast<uint64_t>(pos - limit) / static_cast<uint64_t>(step) + 1;
}

void copyGuard(Slot &s) {
  const uint32_t fb = s.frameBytes();
  std::memcpy(s.data + static_cast<size_t>(s.length) * fb, s.data, fb);
}

// Asks the owner for the ring segments already played (keeping the one
// before the play segment for the delayed surround copy). Returns false
// when the stream has played out and the voice must be freed.
bool refillStream(int si, uint32_t playSeg) {
  Stream &st = M.streams[si];
  Slot &s = M.slots[st.slot];
  const uint32_t fb = s.frameBytes();
  const uint32_t keep = (playSeg + st.segCount - 1) % st.segCount;
  while (st.nextRefillSeg != playSeg && st.nextRefillSeg != keep) {
    uint32_t first = st.nextRefillSeg;
    uint32_t last = first;
    // one contiguous run up to the keep segment or the ring's end
    while (last + 1 < st.segCount && last + 1 != keep && last + 1 != playSeg) ++last;
    const uint32_t off = first * st.segFrames * fb;
    const uint32_t bytes = (last - first + 1) * st.segFrames * fb;
    const int ended = st.fill ? st.fill(si, s.data + off, bytes) : 1;
    if (first == 0) copyGuard(s);
    st.nextRefillSeg = (last + 1) % st.segCount;
    if (ended) {
      if (st.endCountdown < 0) {
        st.endCountdown = static_cast<int64_t>(s.length) * fb;
      } else if (st.endCountdown < bytes) {
        st.endCountdown = -1;
        return false;
      } else {
        st.endCountdown -= bytes;
      }
    }
  }
  return true;
}

// ---- one voice -------------------------------------------------------------

// Renders F frames of one pass of voice v. pass 0 = front, 1 = surround.
void renderVoice(Voice &v, int pass, int32_t *acc, uint32_t F, int64_t step, int32_t ampL, int32_t ampR) {
  Slot &s = M.slots[v.slot];
  if (!s.data) {
    v.state = 0;
    return;
  }
  int64_t &pos = v.pos[pass];
  bool &back = v.back[pass];
  Ramp &rp = v.ramp[pass];
  const bool loop = (s.flags & kLoop) != 0;
  const bool ping = loop && (s.flags & kPingPong) != 0;
  const int64_t len = static_cast<int64_t>(s.length) << 32;
  const int64_t ls = static_cast<int64_t>(s.loopStart) << 32;
  const int64_t le = static_cast<int64_t>(s.loopEnd) << 32;
  const bool is16 = (s.flags & k16Bit) != 0;
  const bool stereo = (s.flags & kStereo) != 0;
  const int scale = is16 ? 1 : 256;
  const bool streamed = (s.flags & kStreamed) != 0 && s.stream >= 0;

  uint32_t done = 0;
  int guard = 0;
  while (done < F) {
    const uint32_t remaining = F - done;
    if (pos < 0) {
      const uint64_t need = framesBefore(pos, 0, step);
      const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(remaining, need));
      pos += static_cast<int64_t>(n) * step;
      done += n;
      continue;
    }
    uint32_t chunk = std::min(remaining, kChunkLimit);
    if (streamed && pass == 0) {
      Stream &st = M.streams[s.stream];
      const uint32_t idx = static_cast<uint32_t>(pos >> 32);
      const uint32_t seg = std::min(idx / st.segFrames, st.segCount - 1);
      const int64_t segEnd = static_cast<int64_t>(seg + 1) * st.segFrames << 32;
      chunk = static_cast<uint32_t>(std::min<uint64_t>(chunk, std::max<uint64_t>(1, framesBefore(pos, segEnd, step))));
      if (!refillStream(s.stream, seg)) {
        v.state = 0;
        return;
      }
    }
    bool atEnd = false, atLoop = false;
    if (!loop) {
      const uint64_t n = back ? framesDownTo(pos, 0, step) : framesBefore(pos, len, step);
      if (n <= chunk) chunk = static_cast<uint32_t>(n), atEnd = true;
    } else if (!back) {
      const uint64_t n = framesBefore(pos, le, step);
      if (n <= chunk) chunk = static_cast<uint32_t>(n), atLoop = true;
    } else {
      const uint64_t n = framesDownTo(pos, ls, step);
      if (n <= chunk) chunk = static_cast<uint32_t>(n), atLoop = true;
    }

    if (chunk > 0) {
      const int dirBit = back ? 8 : 0;
      const int base = (is16 ? 1 : 0) | (stereo ? 2 : 0) | (M.interp ? 4 : 0) | dirBit;
      if (!M.rampOn || M.rampLen == 0) {
        rp.cur[0] = static_cast<int64_t>(ampL) << 16;
        rp.cur[1] = static_cast<int64_t>(ampR) << 16;
        rp.target[0] = ampL, rp.target[1] = ampR;
        rp.finished = true;
        const int eq = (!stereo && ampL == ampR) ? 16 : 0;
        flat(base | eq, acc + 2 * done, s.data, pos, step, chunk, ampL * scale, ampR * scale);
      } else {
        if (rp.finished && (ampL != (rp.cur[0] >> 16) || ampR != (rp.cur[1] >> 16))) {
          rp.target[0] = ampL, rp.target[1] = ampR;
          rp.inc[0] = ((static_cast<int64_t>(ampL) << 16) - rp.cur[0]) / static_cast<int64_t>(M.rampLen);
          rp.inc[1] = ((static_cast<int64_t>(ampR) << 16) - rp.cur[1]) / static_cast<int64_t>(M.rampLen);
          rp.count = 0;
          rp.finished = false;
        }
        if (rp.finished) {
          const int32_t a0 = static_cast<int32_t>(rp.cur[0] >> 16), a1 = static_cast<int32_t>(rp.cur[1] >> 16);
          const int eq = (!stereo && a0 == a1) ? 16 : 0;
          flat(base | eq, acc + 2 * done, s.data, pos, step, chunk, a0 * scale, a1 * scale);
        } else {
          const uint32_t left = M.rampLen - rp.count;
          if (chunk > left) chunk = left, atEnd = atLoop = false;
          const auto &ramps = M.simd ? kAvx2Ramp : kRamp;
          ramps[base](acc + 2 * done, s.data, pos, step, chunk, rp.cur[0] * scale, rp.cur[1] * scale, rp.inc[0] * scale,
                      rp.inc[1] * scale);
          rp.cur[0] += rp.inc[0] * chunk;
          rp.cur[1] += rp.inc[1] * chunk;
          rp.count += chunk;
          if (rp.count >= M.rampLen) {
            rp.cur[0] = static_cast<int64_t>(rp.target[0]) << 16;
            rp.cur[1] = static_cast<int64_t>(rp.target[1]) << 16;
            rp.inc[0] = rp.inc[1] = 0;
            rp.finished = true;
          }
        }
      }
      done += chunk;
      guard = 0;
    } else if (++guard > 4) {
      // A loop that cannot make progress (degenerate loop points): stop.
      v.state = 0;
      return;
    }

    if (atEnd) {
      v.state = v.state > 0 ? v.state - 1 : 0;
      return;
    }
    if (atLoop) {
      if (ping) {
        back = !back;
        pos += back ? -2 * step : 2 * step;
        if (pos < ls) pos = ls;
        if (pos >= le) pos = le - 1;
      } else if (le > ls) {
        pos -= (le - ls);
        if (pos >= le || pos < ls) pos = ls + (pos - ls) % (le - ls);
        if (pos < ls) pos += (le - ls);
      } else {
        v.state = 0;
        return;
      }
    }
  }
}

void freeSlotLocked(int slot) {
  Slot &s = M.slots[slot];
  for (int i = 0; i < kMaxVoices; ++i)
    if (M.voice[i].slot == slot) M.voice[i].state = 0, M.voice[i].slot = -1;
  if (s.stream >= 0) M.streams[s.stream] = Stream{};
  if (s.data) freeData(s.data);
  s = Slot{};
}

void positionVoice(Voice &v, uint32_t frame) {
  v.pos[0] = static_cast<int64_t>(frame) << 32;
  v.back[0] = v.back[1] = false;
  if (M.surround) {
    const int64_t L = ((int64_t{44100} * 65536 / M.rate) * M.delay44) >> 16;
    v.pos[1] = (static_cast<int64_t>(frame) - L) << 32;
    v.state = 2;
  } else {
    v.pos[1] = v.pos[0];
    v.state = 1;
  }
}

}  // namespace

// ---- kernels for other renderers -------------------------------------------

namespace {
bool kernelsSimd() {
  static const bool on = [] {
    const char *k = std::getenv("ZENDOR_MIXER_KERNELS");
    return __builtin_cpu_supports("avx2") && !(k && std::strcmp(k, "plain") == 0);
  }();
  return on;
}
}  // namespace

void addRun(int32_t *acc, const uint8_t *data, bool is16, bool interp, int64_t &pos, int64_t step, uint32_t n,
            int32_t ampL, int32_t ampR) {
  const int scale = is16 ? 1 : 256;
  const int index = (is16 ? 1 : 0) | (interp ? 4 : 0) | (ampL == ampR ? 16 : 0);
  (kernelsSimd() ? kAvx2 : kFlat)[index](acc, data, pos, step, n, ampL * scale, ampR * scale);
}

// ---- data blocks -----------------------------------------------------------

void *allocData(size_t bytes) {
  auto *p = static_cast<uint8_t *>(std::calloc(1, bytes + 16));
  return p ? p + 8 : nullptr;
}
void freeData(void *p) {
  if (p) std::free(static_cast<uint8_t *>(p) - 8);
}

// ---- control ---------------------------------------------------------------

bool running() { return M.running; }
int rate() { return M.rate; }
uint32_t sampleMemory() { return M.sampleMem; }

int start(uint32_t bufferBytes, int voices) {
  std::lock_guard lock(M.mtx);
  for (int i = 0; i < kSlots; ++i) freeSlotLocked(i);
  for (auto &v : M.voice) v = Voice{};
  for (auto &s : M.streams) s = Stream{};
  M.voices = std::clamp(voices, 0, kMaxVoices);
  M.chanShift = M.voices <= 1 ? 0 : ceilLog2(M.voices);
  // Passes are cut into blocks of at most kChunkLimit frames, so the
  // accumulators never need more than that.
  M.acc.assign(static_cast<size_t>(std::min<uint32_t>(bufferBytes / 4, kChunkLimit) + 64) * 2, 0);
  M.acc64.assign(M.acc.size(), 0);
  // ZENDOR_MIXER_KERNELS=plain keeps the reference loops (tests compare both).
  const char *k = std::getenv("ZENDOR_MIXER_KERNELS");
  M.simd = __builtin_cpu_supports("avx2") && !(k && std::strcmp(k, "plain") == 0);
  M.sampleMem = 0;
  M.running = true;
  return 0;
}

void stop() {
  std::lock_guard lock(M.mtx);
  M.running = false;
  for (auto &v : M.voice) v = Voice{};
  for (int i = 0; i < kSlots; ++i) freeSlotLocked(i);
  M.acc.clear();
  M.acc.shrink_to_fit();
  M.acc64.clear();
  M.acc64.shrink_to_fit();
  M.sampleMem = 0;
}

void setFormat(int rate, int interpolation, int delay44) {
  std::lock_guard lock(M.mtx);
  if (rate > 0) M.rate = rate;
  M.interp = interpolation != 0;
  M.delay44 = std::max(0, delay44);
}

void setRampMs(int ms, int rate) {
  if (M.running) return;
  if (ms <= 0 || rate <= 0) {
    M.rampOn = false, M.rampLen = 0;
    return;
  }
  M.rampLen = static_cast<uint32_t>((static_cast<int64_t>(rate) * ms / 1000) & ~int64_t{1});
  M.rampOn = M.rampLen > 0;
}

void setRampFrames(int frames) {
  if (M.running) return;
  M.rampLen = frames > 0 ? static_cast<uint32_t>(frames) : 0;
  M.rampOn = M.rampLen > 0;
}

void setSurround(bool on) {
  std::lock_guard lock(M.mtx);
  M.surround = on;
}

void setMasterVolume(int m, int s) {
  std::lock_guard lock(M.mtx);
  M.masterM = m;
  M.masterS = s;
}

// ---- slots -------------------------------------------------------------------

int registerStatic(int slot, void *data, uint32_t frames, uint32_t loopStart, uint32_t loopEnd, uint32_t flags) {
  if (slot < 0 || slot >= kSlots || !data) return 1;
  std::lock_guard lock(M.mtx);
  freeSlotLocked(slot);
  Slot &s = M.slots[slot];
  s.data = static_cast<uint8_t *>(data);
  s.length = frames;
  s.flags = flags & (kLoop | kPingPong | kStereo | k16Bit);
  if ((s.flags & kLoop) && loopStart < loopEnd && loopEnd <= frames) {
    s.loopStart = loopStart;
    s.loopEnd = loopEnd;
  } else {
    s.flags &= ~(kLoop | kPingPong);
  }
  M.sampleMem += frames * s.frameBytes() + 16;
  return 0;
}

int registerStream(int slot, int stream, uint32_t sampleRate, uint32_t ms, uint32_t parts, int channels, int bits,
                   bool loop, StreamFill fill) {
  (void)loop;  // the ring always loops; the owner decides when the data ends
  if (slot < 0 || slot >= kSlots || stream < 0 || stream >= kStreams) return 2;
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return 2;
  if (parts == 0 || parts > 64) parts = 4;
  const uint32_t segCount = 2 * parts;
  uint64_t frames = static_cast<uint64_t>(sampleRate) * ms / 1000;
  frames &= ~uint64_t{255};
  frames = frames / segCount * segCount;
  if (frames == 0 || frames > (1u << 24)) return 2;
  const uint32_t fb = static_cast<uint32_t>(channels * bits / 8);
  void *data = allocData(frames * fb);
  if (!data) return 11;
  std::lock_guard lock(M.mtx);
  freeSlotLocked(slot);
  Slot &s = M.slots[slot];
  s.data = static_cast<uint8_t *>(data);
  s.length = static_cast<uint32_t>(frames);
  s.loopStart = 0;
  s.loopEnd = s.length;
  s.flags = kLoop | kStreamed | (channels == 2 ? kStereo : 0) | (bits == 16 ? k16Bit : 0);
  s.stream = stream;
  Stream &st = M.streams[stream];
  st = Stream{};
  st.used = true;
  st.fill = fill;
  st.slot = slot;
  st.segCount = segCount;
  st.segFrames = s.length / segCount;
  M.sampleMem += s.length * fb + 16;
  return 0;
}

void prefillStream(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  std::lock_guard lock(M.mtx);
  Slot &s = M.slots[slot];
  if (!s.data || s.stream < 0) return;
  Stream &st = M.streams[s.stream];
  const uint32_t bytes = s.length * s.frameBytes();
  const int ended = st.fill ? st.fill(s.stream, s.data, bytes) : 1;
  copyGuard(s);
  st.nextRefillSeg = 0;
  st.endCountdown = ended ? static_cast<int64_t>(bytes) : -1;
}

void freeSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  std::lock_guard lock(M.mtx);
  Slot &s = M.slots[slot];
  if (s.data) M.sampleMem -= std::min(M.sampleMem, s.length * s.frameBytes() + 16);
  freeSlotLocked(slot);
}

// ---- voices ------------------------------------------------------------------

int startVoice(int slot, const LiveWords &w, uint32_t frame) {
  std::lock_guard lock(M.mtx);
  if (!M.running || slot < 0 || slot >= kSlots || !M.slots[slot].data) return -1;
  for (int i = 0; i < M.voices; ++i) {
    Voice &v = M.voice[i];
    if (v.state != 0) continue;
    v = Voice{};
    v.slot = slot;
    v.w = w;
    if (!v.w.balLR) v.w.balLR = &kConstCentre;
    if (!v.w.balFR) v.w.balFR = &kConstFront;
    const Slot &s = M.slots[slot];
    positionVoice(v, (s.flags & kStreamed) ? 0 : std::min(frame, s.length));
    return i;
  }
  return -1;
}

bool voiceOwnedBy(int v, const int32_t *vol) {
  if (v < 0 || v >= M.voices) return false;
  std::lock_guard lock(M.mtx);
  return M.voice[v].state != 0 && M.voice[v].w.vol == vol;
}

std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(M.mtx); }

int voiceSlot(int v) {
  if (v < 0 || v >= M.voices) return -1;
  return M.voice[v].state ? M.voice[v].slot : -1;
}

bool voicePosition(int v, int32_t *pos, uint32_t *frac) {
  if (v < 0 || v >= M.voices) return false;
  std::lock_guard lock(M.mtx);
  const int64_t p = M.voice[v].pos[0];
  *pos = static_cast<int32_t>(p >> 32);
  *frac = static_cast<uint32_t>(p);
  return true;
}

int seekVoice(int v, uint32_t frame) {
  std::lock_guard lock(M.mtx);
  if (!M.running || v < 0 || v >= M.voices || M.voice[v].slot < 0) return -1;
  Voice &vc = M.voice[v];
  const Slot &s = M.slots[vc.slot];
  const int keep = vc.state == 3 ? vc.savedState : -1;
  positionVoice(vc, std::min(frame, s.length));
  if (keep >= 0) vc.savedState = vc.state, vc.state = 3;
  return 0;
}

int stopVoice(int v) {
  std::lock_guard lock(M.mtx);
  if (!M.running || v < 0 || v >= M.voices) return -1;
  M.voice[v].state = 0;
  return 0;
}

int pauseVoice(int v) {
  std::lock_guard lock(M.mtx);
  if (!M.running || v < 0 || v >= M.voices) return -1;
  Voice &vc = M.voice[v];
  if (vc.state == 0 || vc.state == 3) return -1;
  vc.savedState = vc.state;
  vc.state = 3;
  return 0;
}

int resumeVoice(int v) {
  std::lock_guard lock(M.mtx);
  if (!M.running || v < 0 || v >= M.voices) return -1;
  Voice &vc = M.voice[v];
  if (vc.state != 3) return -1;
  vc.state = vc.savedState;
  return 0;
}

// ---- the pass ----------------------------------------------------------------

namespace {

// One pass over F frames (at most kChunkLimit), under the lock.
void mixBlock(uint8_t *dest, uint32_t F) {
  const size_t words = static_cast<size_t>(F) * 2;
  if (M.acc.size() < words) M.acc.resize(words), M.acc64.resize(words);
  int32_t *acc = M.acc.data();
  int64_t *acc64 = M.acc64.data();
  std::memset(acc, 0, words * sizeof(int32_t));
  int passes = 0;       // passes in the current 32-bit group
  bool folded = false;  // acc64 holds earlier groups
  auto fold = [&] {
    if (!folded) {
      for (size_t i = 0; i < words; ++i) acc64[i] = acc[i];
      folded = true;
    } else {
      for (size_t i = 0; i < words; ++i) acc64[i] += acc[i];
    }
    std::memset(acc, 0, words * sizeof(int32_t));
    passes = 0;
  };

  const int m = M.masterM;
  bool any = false;
  for (int i = 0; i < M.voices; ++i) {
    Voice &v = M.voice[i];
    if (v.state != 1 && v.state != 2) continue;
    int32_t freq = loadWord(v.w.freq);
    if (freq < 0) freq = 0;
    const int64_t step = ((static_cast<int64_t>(freq) << 13) / M.rate) << 19;
    const int32_t A = clamp4096(loadWord(v.w.balLR));
    const int32_t B = clamp4096(loadWord(v.w.balFR));
    const int32_t vol = clamp4096(loadWord(v.w.vol));
    const int32_t rear = (((4096 - B) * m >> 6) * vol) >> 12;
    const int32_t left = ((((A * B) >> 12) * m >> 6) * vol) >> 12;
    const int32_t right = ((((B * (4096 - A)) >> 12) * m >> 6) * vol) >> 12;
    if (v.state == 2 || !M.surround) {
      if (passes == 16) fold();
      renderVoice(v, 0, acc, F, step, left, right), any = true, ++passes;
    }
    if (M.surround && v.state != 0) {
      if (passes == 16) fold();
      renderVoice(v, 1, acc, F, step, rear, -rear), any = true, ++passes;
    }
  }

  uint8_t *out = dest;
  if (!out) {
    if (M.scratch.size() < static_cast<size_t>(F) * 4) M.scratch.resize(static_cast<size_t>(F) * 4);
    out = M.scratch.data();
  }
  const int shift = 12 + M.chanShift - M.masterS;
  if (!any) {
    std::memset(out, 0, static_cast<size_t>(F) * 4);
  } else {
    if (folded) fold();
    for (uint32_t i = 0; i < F * 2; ++i) {
      const int64_t a = folded ? acc64[i] : acc[i];
      int64_t x = shift >= 0 ? (a >> shift) : (a * (int64_t{1} << -shift));
      x = std::clamp<int64_t>(x, -32768, 32767);
      const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(x));
      out[2 * i] = static_cast<uint8_t>(u & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
  }
  // A RIFF file ends at 4 GiB: recording stops appending there.
  if (M.wav && uint64_t{M.wavBytes} + uint64_t{F} * 4 <= 0xFFFFFFFFu - 36) {
    if (std::fwrite(out, 1, static_cast<size_t>(F) * 4, M.wav) == static_cast<size_t>(F) * 4) M.wavBytes += F * 4;
  }
}

}  // namespace

int mix(void *dest, uint32_t bytes) {
  std::lock_guard lock(M.mtx);
  if (!M.running) return -1;
  const uint32_t F = bytes / 4;
  auto *out = static_cast<uint8_t *>(dest);
  for (uint32_t done = 0; done < F;) {
    const uint32_t n = std::min(F - done, kChunkLimit);
    mixBlock(out ? out + static_cast<size_t>(done) * 4 : nullptr, n);
    done += n;
  }
  return static_cast<int>(F);
}

// ---- WAV recording -------------------------------------------------------------

namespace {
void put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

int startSave(const char *path) {
  std::lock_guard lock(M.mtx);
  if (M.wav) std::fclose(M.wav), M.wav = nullptr;
  if (!path) return 1;
  FILE *f = std::fopen(path, "wb");
  if (!f) return 1;
  uint8_t h[44] = {};
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);
  put16(h + 22, 2);
  put32(h + 24, static_cast<uint32_t>(M.rate));
  put32(h + 28, static_cast<uint32_t>(M.rate) * 4);
  put16(h + 32, 4);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, 0);
  if (std::fwrite(h, 1, 44, f) != 44) {
    std::fclose(f);
    return 1;
  }
  M.wav = f;
  M.wavBytes = 0;
  return 0;
}

int stopSave() {
  std::lock_guard lock(M.mtx);  // waits for a running pass
  if (!M.wav) return 0;
  uint8_t b[4];
  put32(b, M.wavBytes + 36);
  std::fseek(M.wav, 4, SEEK_SET);
  std::fwrite(b, 1, 4, M.wav);
  put32(b, M.wavBytes);
  std::fseek(M.wav, 40, SEEK_SET);
  std::fwrite(b, 1, 4, M.wav);
  std::fclose(M.wav);
  M.wav = nullptr;
  M.wavBytes = 0;
  return 0;
}

}  // namespace zendor::mixer
