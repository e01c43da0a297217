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
//
// The kernels live in mixer_kernels.cpp (reference) and mixer_avx2.cpp,
// voice rendering in mixer_voice.cpp, WAV recording in mixer_record.cpp.
#include <algorithm>
#include <cstdlib>

#include "mixer_state.h"

namespace zendor::mixer {

Mixer M;

namespace {
// These fixed words are what a voice reads when its owner gives no balance word: centre left/right
// and fully front. Because they are namespace-scope constants, their addresses stay valid for as
// long as a voice holds them.
const int32_t kConstCentre = kCentre;
const int32_t kConstFront = kFront;
}  // namespace

// ---- kernels for other renderers -------------------------------------------

namespace {
// The AVX2 check and ZENDOR_MIXER_KERNELS are read once, on the first call, and cached in a
// function-local static. This is kept apart from M.simd, so addRun can pick its kernels whether or
// not the mixer was ever started.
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
  // The kernel index is built from bits: 0x1 for 16-bit data, 0x4 for interpolation and 0x10 for
  // equal amplitudes. The bits 0x2 and 0x8 are never set here, so addRun only reaches the forward
  // kernels without ramping. For example, 8-bit interpolated data with amplitudes 100 and 200
  // gives index 4. Its amplitudes become 25600 and 51200 after the ×256 scale.
  const int index = (is16 ? 1 : 0) | (interp ? 4 : 0) | (ampL == ampR ? 16 : 0);
  (kernelsSimd() ? kAvx2 : kFlat)[index](acc, data, pos, step, n, ampL * scale, ampR * scale);
}

// ---- data blocks -----------------------------------------------------------

void *allocData(size_t bytes) {
  // The block gets 16 extra zeroed bytes, and the returned pointer is moved 8 bytes in. That
  // leaves 8 zero bytes on each side for kernels that read one frame past either end. freeData
  // must receive exactly this pointer, because it steps back 8 bytes before calling free.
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

// Start drops every registered slot, voice and stream under the lock. Anything registered before a
// (re)start has to be registered again.
int start(uint32_t bufferBytes, int voices) {
  std::lock_guard lock(M.mtx);
  for (int i = 0; i < kSlots; ++i) freeSlotLocked(i);
  for (auto &v : M.voice) v = Voice{};
  for (auto &s : M.streams) s = Stream{};
  M.voices = std::clamp(voices, 0, kMaxVoices);
  // chanShift lowers the output by one bit per doubling of the voice count. For example, 5 voices
  // give ceilLog2(5) = 3, 64 voices give 6, and 0 or 1 voice gives 0.
  M.chanShift = M.voices <= 1 ? 0 : ceilLog2(M.voices);
  // Passes are cut into blocks of at most kChunkLimit frames, so the
  // accumulators never need more than that.
  M.acc.assign(static_cast<size_t>(std::min<uint32_t>(bufferBytes / 4, kChunkLimit) + 64) * 2, 0);
  // acc64 is sized to match acc word for word, because fold copies and adds them by index.
  M.acc64.assign(M.acc.size(), 0);
  // ZENDOR_MIXER_KERNELS=plain keeps the reference loops (tests compare both).
  const char *k = std::getenv("ZENDOR_MIXER_KERNELS");
  // Unlike kernelsSimd, this reads the environment again at each start, so M.simd follows
  // ZENDOR_MIXER_KERNELS as it is at start time.
  M.simd = __builtin_cpu_supports("avx2") && !(k && std::strcmp(k, "plain") == 0);
  M.sampleMem = 0;
  M.running = true;
  return 0;
}

// Stop clears running first, inside the same lock, so a concurrent mix returns -1 rather than
// rendering freed slots. The stream table is left as it is until the next start resets it.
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
  // A rate of zero or below keeps the previous rate, and a negative delay44 becomes 0.
  if (rate > 0) M.rate = rate;
  M.interp = interpolation != 0;
  M.delay44 = std::max(0, delay44);
}

// Ramp settings are ignored while the mixer runs, and they are written without the lock. The
// length is rounded down to an even frame count. For example, 11025 Hz at 1 ms gives 11, which
// becomes 10 frames.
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
  // On a bad slot or null data, the call returns 1 without taking the block, so the caller still
  // owns it.
  if (slot < 0 || slot >= kSlots || !data) return 1;
  std::lock_guard lock(M.mtx);
  freeSlotLocked(slot);
  Slot &s = M.slots[slot];
  s.data = static_cast<uint8_t *>(data);
  s.length = frames;
  s.flags = flags & (kLoop | kPingPong | kStereo | k16Bit);
  // A loop is kept only when 0 ≤ loopStart < loopEnd ≤ frames. Otherwise both loop bits are
  // cleared, so, for example, a loop of 100..100 plays the sample once.
  if ((s.flags & kLoop) && loopStart < loopEnd && loopEnd <= frames) {
    s.loopStart = loopStart;
    s.loopEnd = loopEnd;
  } else {
    s.flags &= ~(kLoop | kPingPong);
  }
  // The sample memory counts the 16 guard bytes of allocData along with the frames.
  M.sampleMem += frames * s.frameBytes() + 16;
  return 0;
}

// out.data points at the slot's own block, not a copy. The loop fields are filled only when the
// slot loops; otherwise they stay at their VoiceSample defaults.
bool slotSample(int slot, VoiceSample &out) {
  if (slot < 0 || slot >= kSlots) return false;
  std::lock_guard lock(M.mtx);
  const Slot &s = M.slots[slot];
  if (!s.data || s.stream >= 0 || s.length == 0) return false;
  out = VoiceSample{};
  out.data = s.data;
  out.frames = s.length;
  out.is16 = (s.flags & k16Bit) != 0;
  out.stereo = (s.flags & kStereo) != 0;
  if (s.flags & kLoop) {
    out.loopStart = s.loopStart;
    out.loopEnd = s.loopEnd;
  }
  return true;
}

int registerStream(int slot, int stream, uint32_t sampleRate, uint32_t ms, uint32_t parts, int channels, int bits,
                   bool loop, StreamFill fill) {
  (void)loop;  // the ring always loops; the owner decides when the data ends
  if (slot < 0 || slot >= kSlots || stream < 0 || stream >= kStreams) return 2;
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return 2;
  // Parts outside 1..64 become 4, and the ring has two segments per part. The frame count is cut
  // down to a multiple of 256, then to a multiple of segCount. For example, 44100 Hz, 500 ms and 4
  // parts give 22050 → 22016, split into 8 segments of 2752 frames.
  if (parts == 0 || parts > 64) parts = 4;
  const uint32_t segCount = 2 * parts;
  uint64_t frames = static_cast<uint64_t>(sampleRate) * ms / 1000;
  frames &= ~uint64_t{255};
  frames = frames / segCount * segCount;
  if (frames == 0 || frames > (1u << 24)) return 2;
  const uint32_t fb = static_cast<uint32_t>(channels * bits / 8);
  // The ring is allocated before the lock is taken. A return of 11 means allocation failed; a
  // return of 2 means a bad argument or a ring that would be empty or longer than 2^24 frames.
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

// A single fill call covers the whole ring, and copyGuard runs after it so it sees the new data.
// endCountdown becomes the ring's byte count when the fill reports the end (or when there is no
// fill), and -1 while data continues.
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
  // The subtraction is capped at the current total, so sampleMem cannot wrap below zero.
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
    // A streamed slot always starts at ring frame 0 and ignores `frame`; a static slot clamps the
    // frame to its length.
    positionVoice(v, (s.flags & kStreamed) ? 0 : std::min(frame, s.length));
    return i;
  }
  // All M.voices voices are busy, so the start is refused rather than taking over a playing voice.
  return -1;
}

// The owner is identified by the address of its volume word. The index check runs before the lock
// is taken.
bool voiceOwnedBy(int v, const int32_t *vol) {
  if (v < 0 || v >= M.voices) return false;
  std::lock_guard lock(M.mtx);
  return M.voice[v].state != 0 && M.voice[v].w.vol == vol;
}

// The returned lock holds M.mtx, which is not recursive. While it is held, call only functions
// here that do not lock, such as voiceSlot; any locking call would deadlock.
std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(M.mtx); }

int voiceSlot(int v) {
  if (v < 0 || v >= M.voices) return -1;
  return M.voice[v].state ? M.voice[v].slot : -1;
}

// The high 32 bits of the position are the frame and the low 32 bits the fraction. For example,
// 0x0000000A80000000 is frame 10 plus a half. The call returns true for an idle voice too.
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
  // A paused voice is repositioned and then put back into the pause. The state that positionVoice
  // leaves becomes its savedState, so a later resume continues from the new place.
  const int keep = vc.state == 3 ? vc.savedState : -1;
  positionVoice(vc, std::min(frame, s.length));
  if (keep >= 0) vc.savedState = vc.state, vc.state = 3;
  return 0;
}

// Only the state is cleared, so voiceSlot returns -1 from here on.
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
  // An idle or already paused voice is refused, so savedState is never overwritten with 3.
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
  // The first fold copies the 32-bit group into acc64, and each later fold adds to it. Either way
  // acc is zeroed again afterwards. A fold happens before the 17th pass of a group.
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
    // The step is freq/rate in 32.32, kept to 13 fractional bits by the division. For example,
    // 22050 over 44100 gives (22050 << 13) / 44100 = 4096, and 4096 << 19 = 2^31, which is half a
    // frame per output frame. A negative frequency becomes step 0.
    const int64_t step = ((static_cast<int64_t>(freq) << 13) / M.rate) << 19;
    const int32_t A = clamp4096(loadWord(v.w.balLR));
    const int32_t B = clamp4096(loadWord(v.w.balFR));
    const int32_t vol = clamp4096(loadWord(v.w.vol));
    // The gains use m/64 as the master factor. For example, A = 2048, B = 4096, m = 64 and vol =
    // 4096 give left 2048, right 2048 and rear 0.
    const int32_t rear = (((4096 - B) * m >> 6) * vol) >> 12;
    const int32_t left = ((((A * B) >> 12) * m >> 6) * vol) >> 12;
    const int32_t right = ((((B * (4096 - A)) >> 12) * m >> 6) * vol) >> 12;
    if (v.state == 2 || !M.surround) {
      if (passes == 16) fold();
      renderVoice(v, 0, acc, F, step, left, right), any = true, ++passes;
    }
    // The rear pass is added in opposite phase on both sides. It runs only if the voice still
    // plays after its front pass.
    if (M.surround && v.state != 0) {
      if (passes == 16) fold();
      renderVoice(v, 1, acc, F, step, rear, -rear), any = true, ++passes;
    }
  }

  uint8_t *out = dest;
  // With no destination, the block is still mixed into scratch. Voice positions therefore advance,
  // and recordBlock still receives the block.
  if (!out) {
    if (M.scratch.size() < static_cast<size_t>(F) * 4) M.scratch.resize(static_cast<size_t>(F) * 4);
    out = M.scratch.data();
  }
  // The shift depends on the voice count and master shift. For example, 64 voices and masterS 0
  // give a shift of 18, so a 2^27 voice sum becomes 512. A negative shift multiplies instead.
  const int shift = 12 + M.chanShift - M.masterS;
  if (!any) {
    std::memset(out, 0, static_cast<size_t>(F) * 4);
  } else {
    if (folded) fold();
    for (uint32_t i = 0; i < F * 2; ++i) {
      const int64_t a = folded ? acc64[i] : acc[i];
      int64_t x = shift >= 0 ? (a >> shift) : (a * (int64_t{1} << -shift));
      x = std::clamp<int64_t>(x, -32768, 32767);
      // Samples are written as little-endian bytes whatever the host order is.
      const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(x));
      out[2 * i] = static_cast<uint8_t>(u & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
  }
  recordBlock(out, F);
}

}  // namespace

// Each 4 bytes of the buffer is one 16-bit stereo frame, and any remainder below 4 bytes is left
// untouched. The lock is held for the whole call, while the blocks of at most kChunkLimit frames
// are mixed. The call returns the frame count, or -1 when the mixer is stopped.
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

}  // namespace zendor::mixer
