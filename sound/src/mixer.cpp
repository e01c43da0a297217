// Software mixer ("dpl"): up to 64 voices into one 16-bit stereo stream.
//
// Positions are 32.32 fixed point, amplitudes are integers. Per voice and
// pass the loop is picked once per chunk from a table of kernels built from
// one template (format x interpolation x direction x ramping x equal
// amplitudes); every kernel performs exactly the reference arithmetic, the
// template parameters only remove branches from the inner loop.
//
// The accumulator is 64-bit per channel so that the sum of many full-scale
// voices is clipped at conversion and can never wrap.
#include "internal.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zendor::mixer {

namespace {

constexpr int kMaxVoices = 64;
constexpr int kSlots = ZENDOR_MAX_SAMPLES;
constexpr int kStreams = 4;
constexpr uint32_t kChunkLimit = 16384;
constexpr int32_t kCentre = 2048;
constexpr int32_t kFront = 4096;

enum SlotFlags : uint32_t {
  kLoop = 0x2,
  kPingPong = 0x4,
  kStreamed = 0x8,
  kStereo = 0x80,
  k16Bit = 0x200,
};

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
  uint32_t count = 0;       // frames ramped; == length means finished
  bool finished = true;
};

struct Voice {
  int state = 0;
  int savedState = 0;
  bool back[2] = {false, false};  // ping-pong direction: front, surround
  int slot = -1;
  int64_t pos[2] = {0, 0};        // 32.32: front, surround
  LiveWords w{};
  Ramp ramp[2];
};

struct Mixer {
  std::mutex mtx;
  bool running = false;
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
  std::vector<int64_t> acc;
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
void kernelFlat(int64_t *__restrict acc, const uint8_t *data, int64_t &posRef, int64_t step, uint32_t n,
                int32_t al, int32_t ar) {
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
    if constexpr (Back) pos -= step; else pos += step;
  }
  posRef = pos;
}

// Ramping amplitudes in 16.16 (x256 for 8-bit data).
template <bool Is16, bool Stereo, bool Interp, bool Back>
void kernelRamp(int64_t *__restrict acc, const uint8_t *data, int64_t &posRef, int64_t step, uint32_t n,
                int64_t aL, int64_t aR, int64_t iL, int64_t iR) {
  int64_t pos = posRef;
  for (uint32_t i = 0; i < n; ++i) {
    int32_t l, r;
    fetch<Is16, Stereo, Interp>(data, pos, l, r);
    acc[2 * i] += l * static_cast<int32_t>(aL >> 16);
    acc[2 * i + 1] += r * static_cast<int32_t>(aR >> 16);
    aL += iL;
    aR += iR;
    if constexpr (Back) pos -= step; else pos += step;
  }
  posRef = pos;
}

using FlatFn = void (*)(int64_t *, const uint8_t *, int64_t &, int64_t, uint32_t, int32_t, int32_t);
using RampFn = void (*)(int64_t *, const uint8_t *, int64_t &, int64_t, uint32_t, int64_t, int64_t, int64_t,
                        int64_t);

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

// ---- stream refill ---------------------------------------------------------

// Frames until the position leaves [.., limit) going forward (>= 0).
inline uint64_t framesBefore(int64_t pos, int64_t limit, int64_t step) {
  if (pos >= limit) return 0;
  if (step <= 0) return UINT64_MAX;
  const uint64_t d = static_cast<uint64_t>(limit - pos);
  return (d + static_cast<uint64_t>(step) - 1) / static_cast<uint64_t>(step);
}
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
void renderVoice(Voice &v, int pass, int64_t *acc, uint32_t F, int64_t step, int32_t ampL, int32_t ampR) {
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
        kFlat[base | eq](acc + 2 * done, s.data, pos, step, chunk, ampL * scale, ampR * scale);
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
          kFlat[base | eq](acc + 2 * done, s.data, pos, step, chunk, a0 * scale, a1 * scale);
        } else {
          const uint32_t left = M.rampLen - rp.count;
          if (chunk > left) chunk = left, atEnd = atLoop = false;
          kRamp[base](acc + 2 * done, s.data, pos, step, chunk, rp.cur[0] * scale, rp.cur[1] * scale,
                      rp.inc[0] * scale, rp.inc[1] * scale);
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
  M.acc.assign(static_cast<size_t>(bufferBytes / 4 + 64) * 2, 0);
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

void setSurround(bool on) { M.surround = on; }

void setMasterVolume(int m, int s) {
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

bool slotHasData(int slot) { return slot >= 0 && slot < kSlots && M.slots[slot].data; }
uint32_t slotLength(int slot) { return slotHasData(slot) ? M.slots[slot].length : 0; }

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

int voiceState(int v) {
  if (v < 0 || v >= M.voices) return -1;
  return M.voice[v].state;
}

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

int mix(void *dest, uint32_t bytes) {
  std::lock_guard lock(M.mtx);
  if (!M.running) return -1;
  const uint32_t F = bytes / 4;
  if (F == 0) return 0;
  if (M.acc.size() < static_cast<size_t>(F) * 2) M.acc.resize(static_cast<size_t>(F) * 2);
  int64_t *acc = M.acc.data();
  std::memset(acc, 0, static_cast<size_t>(F) * 2 * sizeof(int64_t));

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
    if (v.state == 2 || !M.surround) renderVoice(v, 0, acc, F, step, left, right), any = true;
    if (M.surround && v.state != 0) renderVoice(v, 1, acc, F, step, rear, -rear), any = true;
  }

  uint8_t *out = static_cast<uint8_t *>(dest);
  if (!out) {
    if (M.scratch.size() < bytes) M.scratch.resize(bytes);
    out = M.scratch.data();
  }
  const int shift = 12 + M.chanShift - M.masterS;
  if (!any) {
    std::memset(out, 0, static_cast<size_t>(F) * 4);
  } else {
    for (uint32_t i = 0; i < F * 2; ++i) {
      int64_t x = shift >= 0 ? (acc[i] >> shift) : (acc[i] << -shift);
      x = std::clamp<int64_t>(x, -32768, 32767);
      const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(x));
      out[2 * i] = static_cast<uint8_t>(u & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
  }
  if (M.wav) {
    if (std::fwrite(out, 1, static_cast<size_t>(F) * 4, M.wav) == static_cast<size_t>(F) * 4) M.wavBytes += F * 4;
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
