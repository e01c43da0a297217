// waveOut role on ALSA PCM devices. Entry 0 ("wave mapper") is ALSA's
// "default"; the others are the playback PCMs of the sound cards. One output
// thread refills each playing stream segment by segment, a segment being
// one ALSA period.
#include <alsa/asoundlib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "device.h"
#include "internal.h"

namespace zendor {

namespace {

// Four stream slots per device. Every function that takes a slot rejects any value outside 0..3,
// and createStream hands out the lowest unused one.
constexpr int kSlots = 4;

// One ALSA playback stream. block holds segments × segBytes bytes and is reused in a circle:
// writeSegment fills segment counter % segments, so the position follows from counter alone.
struct WaveStream {
  bool used = false;
  int state = 0;  // 0 closed, 1 open and paused, 2 playing
  snd_pcm_t *pcm = nullptr;
  // Set when snd_pcm_type reports the null PCM, whose avail count does not follow a real clock;
  // service then schedules segments from start and rate instead of from free space.
  bool paced = false;  // PCM without a clock of its own (null): pace by time
  FillFn fill = nullptr;
  std::vector<uint8_t> block;
  uint32_t segBytes = 0;
  uint32_t segments = 0;
  // Counts every segment written, including the segments prefilled by wavePlayStream, so it
  // already equals segments when playback starts.
  uint64_t counter = 0;  // segments completed
  std::chrono::steady_clock::time_point start;
  uint32_t rate = 44100;
  // Set by waveCreateStream to the smaller of one segment and the hardware buffer, both in frames.
  uint32_t wakeFrames = 0;  // free frames that call for the next segment
};

// The single device record W. mtx is held by the output thread while it serves streams, so fill
// callbacks run under it and the create, play and close functions wait for a pass to finish.
struct WaveDevice {
  std::mutex mtx;  // guards the stream records against the output thread
  WaveStream streams[kSlots];
  std::thread thread;
  std::atomic<bool> quit{false};
  // The priority index last requested; the output thread applies it at the start of its next pass.
  std::atomic<int> priority{5};
  bool running = false;
};
WaveDevice W;

// Fills the next segment through the callback (always as slot 0) and writes all of it. Frames are
// 4 bytes, 16-bit stereo, as checked at creation. On -EAGAIN it waits up to 100 ms for room; other
// errors go through snd_pcm_recover, and if that fails the rest of the segment is dropped. counter
// advances in every case.
void writeSegment(WaveStream &s) {
  // For example, with 4 segments and counter 6 the segment is 2, at byte offset 2 × segBytes in
  // block.
  const uint32_t k = static_cast<uint32_t>(s.counter % s.segments);
  uint8_t *dest = s.block.data() + static_cast<size_t>(k) * s.segBytes;
  if (s.fill) s.fill(0, dest, s.segBytes);
  snd_pcm_sframes_t frames = s.segBytes / 4;
  const uint8_t *p = dest;
  while (frames > 0) {
    const snd_pcm_sframes_t w = snd_pcm_writei(s.pcm, p, static_cast<snd_pcm_uframes_t>(frames));
    if (w == -EAGAIN) {
      snd_pcm_wait(s.pcm, 100);
      continue;
    }
    if (w < 0) {
      if (snd_pcm_recover(s.pcm, static_cast<int>(w), 1) < 0) break;
      continue;
    }
    frames -= w;
    p += w * 4;
  }
  ++s.counter;
}

// Serves a stream once; returns true when a segment was written.
bool service(WaveStream &s) {
  // Only streams that are in use and playing (state 2) are served.
  if (!s.used || s.state != 2) return false;
  // Pacing by time: the first `segments` segments are written at start, so the segment with
  // counter c is due once c − segments + 1 segments have played. For example, with 4 segments of
  // 1024 frames at 44100 Hz, counter 4 is due about 23219 µs after start.
  if (s.paced) {
    const auto due = s.start + std::chrono::microseconds(static_cast<int64_t>(s.counter - s.segments + 1) *
                                                         (s.segBytes / 4) * 1000000 / s.rate);
    if (std::chrono::steady_clock::now() < due) return false;
    writeSegment(s);
    return true;
  }
  // A negative avail means an xrun or a suspend; recover and try again on the next pass.
  snd_pcm_sframes_t avail = snd_pcm_avail_update(s.pcm);
  if (avail < 0) {
    snd_pcm_recover(s.pcm, static_cast<int>(avail), 1);
    return false;
  }
  // Writes only once a whole wakeFrames is free, so writeSegment seldom has to wait on -EAGAIN.
  if (static_cast<uint32_t>(avail) < s.wakeFrames) return false;
  writeSegment(s);
  return true;
}

// The output thread loop. Each pass serves every stream once under the lock and gathers the poll
// descriptors of playing streams that have their own clock. After any write it loops at once;
// otherwise it polls those descriptors for up to 5 ms, or sleeps 2 ms when there are none.
void threadMain() {
  int applied = -1;
  while (!W.quit.load()) {
    const int want = W.priority.load();
    if (want != applied) {
      applyThreadPriority(want);
      applied = want;
    }
    bool any = false;
    pollfd fds[8];
    int nfds = 0;
    {
      std::lock_guard lock(W.mtx);
      for (auto &s : W.streams) any |= service(s);
      for (auto &s : W.streams) {
        // Gathering stops at four descriptors. Each call may add up to 8 − nfds more, which keeps
        // the total within fds.
        if (!s.used || s.state != 2 || s.paced || nfds >= 4) continue;
        const int n = snd_pcm_poll_descriptors(s.pcm, fds + nfds, 8 - nfds);
        if (n > 0) nfds += n;
      }
    }
    if (any) continue;
    if (nfds > 0)
      poll(fds, static_cast<nfds_t>(nfds), 5);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Declared ahead because waveClose closes every slot before this function is defined.
DevError waveCloseStream(int slot);

// Entry 0 is ALSA's "default" whenever room allows one entry. Then each sound card (opened as
// hw:N) adds each of its PCM devices that has a playback stream, named "card: pcm" and opened
// through plughw so that ALSA converts format and rate. There are at most 16 entries.
int waveEnumerate(std::vector<DeviceEntry> &out, int room) {
  int n = 0;
  if (room <= 0) return 0;
  out.push_back(DeviceEntry{"wave mapper", "default"}), ++n;
  int card = -1;
  while (n < room && n < 16 && snd_card_next(&card) == 0 && card >= 0) {
    char hw[32];
    std::snprintf(hw, sizeof hw, "hw:%d", card);
    snd_ctl_t *ctl = nullptr;
    if (snd_ctl_open(&ctl, hw, 0) < 0) continue;
    snd_ctl_card_info_t *info;
    // alloca storage lasts until the function returns, so each card and device allocates anew.
    snd_ctl_card_info_alloca(&info);
    const char *cardName = "card";
    if (snd_ctl_card_info(ctl, info) == 0) cardName = snd_ctl_card_info_get_name(info);
    int dev = -1;
    while (n < room && n < 16 && snd_ctl_pcm_next_device(ctl, &dev) == 0 && dev >= 0) {
      snd_pcm_info_t *pinfo;
      snd_pcm_info_alloca(&pinfo);
      snd_pcm_info_set_device(pinfo, static_cast<unsigned>(dev));
      snd_pcm_info_set_subdevice(pinfo, 0);
      snd_pcm_info_set_stream(pinfo, SND_PCM_STREAM_PLAYBACK);
      // Skips devices that have no playback stream.
      if (snd_ctl_pcm_info(ctl, pinfo) < 0) continue;
      char name[256];
      std::snprintf(name, sizeof name, "%s: %s", cardName, snd_pcm_info_get_name(pinfo));
      char pcm[64];
      std::snprintf(pcm, sizeof pcm, "plughw:%d,%d", card, dev);
      out.push_back(DeviceEntry{name, pcm}), ++n;
    }
    snd_ctl_close(ctl);
  }
  return n;
}

// Does nothing while the thread runs. Otherwise it clears every stream record and starts the
// output thread. The entry and number are ignored because each stream opens its own PCM in
// waveCreateStream.
DevError waveOpen() {
  if (W.running) return DevError::Ok;
  {
    std::lock_guard lock(W.mtx);
    for (auto &s : W.streams) s = WaveStream{};
  }
  W.quit = false;
  try {
    W.thread = std::thread(threadMain);
  } catch (...) {
    return DevError::NoThread;
  }
  W.running = true;
  return DevError::Ok;
}

// Streams are closed first, each under the mutex, so the thread finishes any pass in progress;
// only then is the thread told to quit and joined.
void waveClose() {
  for (int i = 0; i < kSlots; ++i) waveCloseStream(i);
  if (!W.running) return;
  W.quit = true;
  if (W.thread.joinable()) W.thread.join();
  W.running = false;
}

// Checks the segmentation with 4-byte frames and the format, opens the PCM in non-blocking mode
// and asks for interleaved S16_LE stereo. The rate is set as near the request as the device
// allows, one period is about one segment, and the number of periods is about the segment count
// (at least two).
DevError waveCreateStream(const DeviceEntry &entry, const StreamSpec &spec, int *slotOut) {
  const uint32_t rate = spec.rate, byteSize = spec.byteSize, segments = spec.segments;
  const uint32_t segBytes = segmentBytes(byteSize, segments, 4);
  if (segBytes == 0) return DevError::BadSegments;
  // Ten seconds of 16-bit stereo at 192 kHz is far beyond any sane buffer.
  if (segBytes < 64 || rate == 0 || rate > 768000 || byteSize > 192000u * 4 * 10) return DevError::BadFormat;
  // The slot is only looked up here; it stays unused until the record is filled at the end, after
  // the PCM opened.
  int slot = -1;
  {
    std::lock_guard lock(W.mtx);
    for (int i = 0; i < kSlots; ++i)
      if (!W.streams[i].used) {
        slot = i;
        break;
      }
  }
  if (slot < 0) return DevError::NoSlot;
  snd_pcm_t *pcm = nullptr;
  int e = snd_pcm_open(&pcm, entry.target.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  // errno mapping: ENOENT, ENODEV or EINVAL mean no such device, EBUSY means busy, and anything
  // else is a plain open failure.
  if (e < 0)
    return e == -ENOENT || e == -ENODEV || e == -EINVAL ? DevError::BadDevice
                                                        : (e == -EBUSY ? DevError::Allocated : DevError::OpenFailed);
  snd_pcm_hw_params_t *hw;
  snd_pcm_hw_params_alloca(&hw);
  // Receives the rate the device accepts. The stream keeps the requested rate in s.rate, which is
  // what pacing uses.
  unsigned r = rate;
  snd_pcm_uframes_t period = segBytes / 4;
  unsigned periods = segments < 2 ? 2 : segments;
  if (snd_pcm_hw_params_any(pcm, hw) < 0 || snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
      snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16_LE) < 0 ||
      snd_pcm_hw_params_set_channels(pcm, hw, 2) < 0 || snd_pcm_hw_params_set_rate_near(pcm, hw, &r, nullptr) < 0) {
    snd_pcm_close(pcm);
    return DevError::BadFormat;
  }
  // Both are only hints whose results go unchecked; the period actually granted is read back
  // below.
  snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, nullptr);
  snd_pcm_hw_params_set_periods_near(pcm, hw, &periods, nullptr);
  if (snd_pcm_hw_params(pcm, hw) < 0) {
    snd_pcm_close(pcm);
    return DevError::BadFormat;
  }
  snd_pcm_uframes_t hwBuffer = 0;
  // The granted buffer size bounds wakeFrames for devices whose buffer is smaller than a segment.
  snd_pcm_hw_params_get_buffer_size(hw, &hwBuffer);
  snd_pcm_hw_params_get_period_size(hw, &period, nullptr);
  // Start again by itself after an underrun once a period is queued.
  snd_pcm_sw_params_t *sw;
  snd_pcm_sw_params_alloca(&sw);
  // Applied on a best-effort basis; a failure here leaves ALSA's default start threshold in place.
  if (snd_pcm_sw_params_current(pcm, sw) == 0) {
    snd_pcm_sw_params_set_start_threshold(pcm, sw, period);
    snd_pcm_sw_params(pcm, sw);
  }
  std::lock_guard lock(W.mtx);
  WaveStream &s = W.streams[slot];
  s = WaveStream{};
  s.used = true;
  s.state = 1;
  s.pcm = pcm;
  s.paced = snd_pcm_type(pcm) == SND_PCM_TYPE_NULL;
  s.fill = spec.fill;
  s.segBytes = segBytes;
  s.segments = segments;
  // Zero-filled, segBytes × segments bytes, for example 4 × 4096 = 16384.
  s.block.assign(static_cast<size_t>(segBytes) * segments, 0);
  s.rate = rate;
  // A device whose buffer is smaller than one of our segments is fed as soon
  // as its buffer has room; writeSegment then waits for the rest.
  s.wakeFrames = static_cast<uint32_t>(std::min<snd_pcm_uframes_t>(segBytes / 4, hwBuffer ? hwBuffer : segBytes / 4));
  *slotOut = slot;
  return DevError::Ok;
}

// Prepares the PCM, marks the stream playing and records start for pacing, then prefills every
// segment, which leaves counter equal to segments. It starts the PCM explicitly only if the start
// threshold did not already start it during those writes.
DevError wavePlayStream(int slot) {
  if (slot < 0 || slot >= kSlots) return DevError::BadSlot;
  std::lock_guard lock(W.mtx);
  WaveStream &s = W.streams[slot];
  if (!s.used) return DevError::BadSlot;
  // Resets the PCM after an earlier stop or xrun so that writes are accepted again.
  snd_pcm_prepare(s.pcm);
  s.state = 2;
  s.start = std::chrono::steady_clock::now();
  for (uint32_t i = 0; i < s.segments; ++i) writeSegment(s);
  if (snd_pcm_state(s.pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(s.pcm);
  return DevError::Ok;
}

// Drops the pending frames, closes the PCM and resets the record, which frees the slot for
// createStream.
DevError waveCloseStream(int slot) {
  if (slot < 0 || slot >= kSlots) return DevError::BadSlot;
  std::lock_guard lock(W.mtx);
  WaveStream &s = W.streams[slot];
  if (!s.used) return DevError::BadSlot;
  if (s.pcm) {
    snd_pcm_drop(s.pcm);
    snd_pcm_close(s.pcm);
  }
  s = WaveStream{};
  return DevError::Ok;
}

// Read under the lock because the output thread advances counter. It includes the prefilled
// segments and is 0 for a free slot.
uint64_t waveSegmentsDone(int slot) {
  if (slot < 0 || slot >= kSlots) return 0;
  std::lock_guard lock(W.mtx);
  return W.streams[slot].counter;
}

// The "wo" kind: a thin layer over the wave functions and the single record W. open ignores the
// entry and the number.
class AlsaKind final : public OutputKind {
 public:
  const char *tag() const override { return "wo"; }
  const char *doneLine() const override { return "wave_Done"; }
  int enumerate(std::vector<DeviceEntry> &out, int room) override { return waveEnumerate(out, room); }
  DevError open(const DeviceEntry &, int) override { return waveOpen(); }
  void close() override { waveClose(); }
  bool threadRunning() const override { return W.running; }
  // Only stored; the output thread applies it on its next pass.
  void setPriority(int index) override { W.priority = index; }
  DevError createStream(const DeviceEntry &entry, const StreamSpec &spec, int *slot) override {
    return waveCreateStream(entry, spec, slot);
  }
  DevError playStream(int slot) override { return wavePlayStream(slot); }
  DevError closeStream(int slot) override { return waveCloseStream(slot); }
  uint64_t segmentsDone(int slot) override { return waveSegmentsDone(slot); }
  void logOpenFailure(DevError e) override {
    // Reports the numeric code that deviceResultCode gives for the failure.
    logLine("*** waveout init failed (device may be busy) error code:%d", deviceResultCode(e));
  }
  void logStreamFailure(DevError e) override {
    logLine("*** %x waveout error", static_cast<unsigned>(deviceResultCode(e)));
  }
  void logStreamStarted() override { logLine("streaming device playback started"); }
  void logStreamClosing(int slot) override { logLine("wave_DoneStreamDevice(%d)", slot); }
};

}  // namespace

// Constructed on first call and shared by every later call.
OutputKind &alsaKind() {
  static AlsaKind k;
  return k;
}

}  // namespace zendor
