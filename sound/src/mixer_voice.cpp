// Voice rendering of the software mixer: one pass of one voice through the
// kernels, with loops, ping-pong, ramps and streamed-sample refills.
#include <algorithm>

#include "mixer_state.h"

namespace zendor::mixer {

// Puts frame 0 again one frame past the end. An interpolating kernel at the last frame then reads
// the ring's first frame as its successor. It writes into the spare bytes that follow the data.
void copyGuard(Slot &s) {
  const uint32_t fb = s.frameBytes();
  std::memcpy(s.data + static_cast<size_t>(s.length) * fb, s.data, fb);
}

namespace {
// ---- stream refill ---------------------------------------------------------

// Frames while the position stays >= limit going backward.
inline uint64_t framesDownTo(int64_t pos, int64_t limit, int64_t step) {
  if (pos < limit) return 0;
  if (step <= 0) return UINT64_MAX;
  // Counts the positions pos, pos−step, … that are still >= limit. For pos 3<<32, limit 0 and step
  // 1<<32 that is 3/1 + 1 = 4 frames (3, 2, 1, 0). A step of zero or less never goes down, hence
  // UINT64_MAX.
  return static_cast<uint64_t>(pos - limit) / static_cast<uint64_t>(step) + 1;
}


// Asks the owner for the ring segments already played (keeping the one
// before the play segment for the delayed surround copy). Returns false
// when the stream has played out and the voice must be freed.
bool refillStream(int si, uint32_t playSeg) {
  Stream &st = M.streams[si];
  Slot &s = M.slots[st.slot];
  const uint32_t fb = s.frameBytes();
  // The segment just before the play segment, wrapping: with 4 segments and playSeg 0, keep is 3.
  const uint32_t keep = (playSeg + st.segCount - 1) % st.segCount;
  while (st.nextRefillSeg != playSeg && st.nextRefillSeg != keep) {
    uint32_t first = st.nextRefillSeg;
    uint32_t last = first;
    // one contiguous run up to the keep segment or the ring's end
    while (last + 1 < st.segCount && last + 1 != keep && last + 1 != playSeg) ++last;
    const uint32_t off = first * st.segFrames * fb;
    const uint32_t bytes = (last - first + 1) * st.segFrames * fb;
    // With no fill callback the stream counts as ended.
    const int ended = st.fill ? st.fill(si, s.data + off, bytes) : 1;
    // Refilling segment 0 changes the first frame, so the guard copy past the end must be
    // refreshed.
    if (first == 0) copyGuard(s);
    st.nextRefillSeg = (last + 1) % st.segCount;
    if (ended) {
      // The first ended fill arms a countdown of one full ring in bytes. Each later ended fill
      // subtracts its bytes. When a fill is larger than what remains, the stream has played out
      // and the countdown is reset for the next start.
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

}  // namespace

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
  // Positions are 32.32 fixed point: a length of 1000 frames is 1000<<32.
  const int64_t len = static_cast<int64_t>(s.length) << 32;
  const int64_t ls = static_cast<int64_t>(s.loopStart) << 32;
  const int64_t le = static_cast<int64_t>(s.loopEnd) << 32;
  const bool is16 = (s.flags & k16Bit) != 0;
  const bool stereo = (s.flags & kStereo) != 0;
  // 8-bit samples are multiplied by 256 so they reach the same scale as 16-bit ones.
  const int scale = is16 ? 1 : 256;
  const bool streamed = (s.flags & kStreamed) != 0 && s.stream >= 0;

  uint32_t done = 0;
  int guard = 0;
  while (done < F) {
    const uint32_t remaining = F - done;
    // A negative position, as positionVoice gives the delayed surround pass, advances without
    // adding anything to the accumulator until it reaches frame 0.
    if (pos < 0) {
      const uint64_t need = framesBefore(pos, 0, step);
      const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(remaining, need));
      pos += static_cast<int64_t>(n) * step;
      done += n;
      continue;
    }
    uint32_t chunk = std::min(remaining, kChunkLimit);
    // Only the front pass refills the ring. Its chunk ends at the current segment's end (at least
    // one frame), so refillStream runs again at each segment boundary. An index past the last
    // segment, such as the guard frame, counts as the last segment.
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
    // The chunk is cut at the sample's end or the loop bound in the current direction. atEnd or
    // atLoop is set only when that bound falls inside the chunk.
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
      // With ramping off, the ramp state follows the amplitudes, so turning ramping on later
      // starts from the current level instead of zero.
      if (!M.rampOn || M.rampLen == 0) {
        rp.cur[0] = static_cast<int64_t>(ampL) << 16;
        rp.cur[1] = static_cast<int64_t>(ampR) << 16;
        rp.target[0] = ampL, rp.target[1] = ampR;
        rp.finished = true;
        // Bit 16 selects the flat kernels that compute one product for both sides of a mono voice
        // with equal amplitudes.
        const int eq = (!stereo && ampL == ampR) ? 16 : 0;
        flat(base | eq, acc + 2 * done, s.data, pos, step, chunk, ampL * scale, ampR * scale);
      } else {
        // A new ramp starts only after the previous one finished. Its increment is the 16.16
        // distance over rampLen frames: from 0 to 64 over 256 frames, inc = (64<<16)/256 = 16384,
        // a quarter step per frame.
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
          // A chunk cut to the ramp's remainder no longer reaches the end or loop bound, so those
          // flags are cleared. The next iteration measures the bound again.
          if (chunk > left) chunk = left, atEnd = atLoop = false;
          const auto &ramps = M.simd ? kAvx2Ramp : kRamp;
          ramps[base](acc + 2 * done, s.data, pos, step, chunk, rp.cur[0] * scale, rp.cur[1] * scale, rp.inc[0] * scale,
                      rp.inc[1] * scale);
          rp.cur[0] += rp.inc[0] * chunk;
          rp.cur[1] += rp.inc[1] * chunk;
          rp.count += chunk;
          // The last ramp step snaps to the exact target, dropping the remainder lost by the
          // integer division.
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
      // state counts the passes still playing (2 with surround, 1 without). Each pass that reaches
      // the end takes one away.
      v.state = v.state > 0 ? v.state - 1 : 0;
      return;
    }
    if (atLoop) {
      // Ping-pong flips direction, moves two steps the other way and keeps the position within
      // [ls, le).
      if (ping) {
        back = !back;
        pos += back ? -2 * step : 2 * step;
        if (pos < ls) pos = ls;
        if (pos >= le) pos = le - 1;
      } else if (le > ls) {
        // A forward loop wraps back by the loop length. The modulo also handles an overshoot of
        // more than one loop length.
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

// Stops and unlinks every voice on the slot, resets its stream record and frees its data before
// clearing the slot.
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
    // L = (44100·65536/rate · delay44) >> 16. At rate 22050 and delay44 10 this is 131072·10 >> 16
    // = 20 frames, so the surround pass starts 20 frames behind the front pass.
    const int64_t L = ((int64_t{44100} * 65536 / M.rate) * M.delay44) >> 16;
    v.pos[1] = (static_cast<int64_t>(frame) - L) << 32;
    v.state = 2;
  } else {
    v.pos[1] = v.pos[0];
    v.state = 1;
  }
}

}  // namespace zendor::mixer
