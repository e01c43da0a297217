// AVX2 kernels of the software mixer.
//
// Eight output frames per step. A 32-bit gather at each frame's index reads
// the sample together with its successor (or both channels of a stereo
// frame); the arithmetic is the scalar kernel's, lane by lane, so the
// results are identical to the plain loops.
#include <immintrin.h>

#include "mixer_state.h"

namespace zendor::mixer {

namespace {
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

template <int I>
constexpr FlatFn avx2At() {
  return &avx2Flat<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0>;
}
template <int... I>
constexpr auto makeAvx2(std::integer_sequence<int, I...>) {
  return std::array<FlatFn, sizeof...(I)>{avx2At<I>()...};
}
}  // namespace

const std::array<RampFn, 16> kAvx2Ramp = makeAvx2Ramp(std::make_integer_sequence<int, 16>{});
const std::array<FlatFn, 32> kAvx2 = makeAvx2(std::make_integer_sequence<int, 32>{});

}  // namespace zendor::mixer
