// The "dx" device kind on OpenAL Soft. dx0 is OpenAL's default device, the
// others follow OpenAL's device list. An output stream is one AL source with
// one queued buffer per segment: a segment the source has played is
// unqueued, refilled by the stream's callback and queued again. A real
// device has an output thread doing that; the loopback device (zendor_Init
// flag ZENDOR_INIT_LOOPBACK) has none, and the host's render call refills
// the segments between the pieces it renders.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "device.h"
#include "internal.h"

namespace zendor {

namespace {

// Four stream slots. Every slot argument is checked against 0..3.
constexpr int kSlots = 4;
// Limits for the device's mix rate and for stream rates. makeBuffer clamps sample rates to
// 1000..kMaxRate.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
// Presets and sources share one key range. A key indexes voiceSource, voiceSample and voicePlaced
// together.
constexpr int kVoiceKeys = ZENDOR_MAX_PRESETS + ZENDOR_MAX_SOURCES;

// One output stream: a single AL source fed by `queued` AL buffers that hold segBytes each.
struct AlStream {
  bool used = false;
  bool playing = false;
  ALuint source = 0;
  ALuint buffers[kMaxSegments] = {};
  uint32_t segments = 0;
  // For example, 1 segment gives 2 buffers and 4 segments give 4.
  uint32_t queued = 0;  // AL buffers: the segments, but never fewer than two
  uint32_t segBytes = 0;
  uint32_t rate = 0;
  ALenum format = AL_FORMAT_STEREO16;
  FillFn fill = nullptr;
  std::vector<uint8_t> scratch;
  // Unlike the ALSA kind, this counter leaves out the initial fills made by playStream.
  uint64_t counter = 0;       // segments refilled after the first queueing
  // −1 while data continues. Once the fill reports an end, it counts down the bytes still to play.
  int64_t endCountdown = -1;  // bytes still to play after the data ended
};

// The single device record A. The mutex is recursive because close holds it while calling voice
// methods that lock it again.
struct AlDevice {
  std::recursive_mutex mtx;  // guards the streams against the output thread
  ALCdevice *dev = nullptr;
  ALCcontext *ctx = nullptr;
  bool loopback = false;
  uint32_t rate = 44100;
  AlStream streams[kSlots];
  ALuint effect = 0;      // the output reverb
  ALuint effectSlot = 0;  // that the mixer's stream sends to
  int reverbStream = -1;
  bool eaxReverb = false;  // the EAX reverb (with its HF reference) is available
  // Hardware voices: one source per preset or source, one buffer per sample.
  ALuint voiceSource[kVoiceKeys] = {};
  // −1 when the key has no sample. open sets every entry to −1, and releaseVoice resets the entry.
  int voiceSample[kVoiceKeys] = {};
  bool voicePlaced[kVoiceKeys] = {};
  ALuint sampleBuffer[ZENDOR_MAX_SAMPLES] = {};
  // The clamped rate each buffer was made with; setFrequency divides by it.
  uint32_t sampleRate[ZENDOR_MAX_SAMPLES] = {};
  float rolloff = 1.0f;
  ALuint envEffect = 0;  // the environment of the positional voices
  ALuint envSlot = 0;
  bool envEax = false;
  std::thread thread;
  std::atomic<bool> quit{false};
  std::atomic<int> priority{5};
  bool running = false;
};
// Process-wide state. setOpenalLoopback only stores a flag, which the next open reads.
AlDevice A;
bool useLoopback = false;

// Refills one played segment of stream s; false once the stream has ended.
bool refillOne(int slot, AlStream &s) {
  ALuint b = 0;
  alSourceUnqueueBuffers(s.source, 1, &b);
  const int ended = s.fill ? s.fill(slot, s.scratch.data(), s.segBytes) : 1;
  ++s.counter;
  if (ended) {
    // The stream plays on for one buffer length after its data ended.
    const int64_t size = static_cast<int64_t>(s.segBytes) * s.segments;
    if (s.endCountdown < 0) {
      s.endCountdown = size;
    } else if (s.endCountdown < s.segBytes) {
      s.endCountdown = -1;
      s.playing = false;
      alSourceStop(s.source);
      return false;
    } else {
      s.endCountdown -= s.segBytes;
    }
  }
  alBufferData(b, s.format, s.scratch.data(), static_cast<ALsizei>(s.segBytes), static_cast<ALsizei>(s.rate));
  alSourceQueueBuffers(s.source, 1, &b);
  return true;
}

// Serves every playing stream once; true when a segment was refilled.
bool serviceAll() {
  std::lock_guard lock(A.mtx);
  bool any = false;
  for (int i = 0; i < kSlots; ++i) {
    AlStream &s = A.streams[i];
    if (!s.used || !s.playing) continue;
    // Counted once: a stopped source reports its whole queue as played,
    // the segments just queued again included.
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    // Stops early once refillOne ends the stream, so no buffer is unqueued after the stop.
    for (; processed > 0 && s.playing; --processed) any |= refillOne(i, s);
    ALint state = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    // A source that ran dry stops by itself; it resumes with the refilled queue.
    if (s.playing && state != AL_PLAYING) alSourcePlay(s.source);
  }
  return any;
}

// Runs only for a real device; on the loopback device render calls serviceAll instead.
void threadMain() {
  int applied = -1;
  while (!A.quit.load()) {
    const int want = A.priority.load();
    if (want != applied) {
      applyThreadPriority(want);
      applied = want;
    }
    if (!serviceAll()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Clearing AL_BUFFER empties the source's queue so that the buffers can be deleted. Only `queued`
// handles are deleted because only that many were generated.
void releaseStream(AlStream &s) {
  if (s.source) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
  }
  if (s.queued) alDeleteBuffers(static_cast<ALsizei>(s.queued), s.buffers);
  s = AlStream{};
}

// I3DL2 units to EFX: millibels to linear gains, percent to fractions,
// each kept inside EFX's ranges; then loads the effect into its slot.
DevError loadReverb(ALuint effect, ALuint slot, bool eax, const I3dl2Reverb &r) {
  auto gain = [](int mB, float top) { return std::clamp(std::pow(10.0f, mB / 2000.0f), 0.0f, top); };
  auto set = [&](ALenum eaxParam, ALenum param, float v) { alEffectf(effect, eax ? eaxParam : param, v); };
  // Clears any earlier error so that the final check covers only the calls made here.
  alGetError();
  set(AL_EAXREVERB_DENSITY, AL_REVERB_DENSITY, std::clamp(r.density / 100.0f, 0.0f, 1.0f));
  set(AL_EAXREVERB_DIFFUSION, AL_REVERB_DIFFUSION, std::clamp(r.diffusion / 100.0f, 0.0f, 1.0f));
  set(AL_EAXREVERB_GAIN, AL_REVERB_GAIN, gain(r.room, 1.0f));
  set(AL_EAXREVERB_GAINHF, AL_REVERB_GAINHF, gain(r.roomHF, 1.0f));
  set(AL_EAXREVERB_DECAY_TIME, AL_REVERB_DECAY_TIME, std::clamp(r.decayTime, 0.1f, 20.0f));
  set(AL_EAXREVERB_DECAY_HFRATIO, AL_REVERB_DECAY_HFRATIO, std::clamp(r.decayHFRatio, 0.1f, 2.0f));
  set(AL_EAXREVERB_REFLECTIONS_GAIN, AL_REVERB_REFLECTIONS_GAIN, gain(r.reflections, 3.16f));
  set(AL_EAXREVERB_REFLECTIONS_DELAY, AL_REVERB_REFLECTIONS_DELAY, std::clamp(r.reflectionsDelay, 0.0f, 0.3f));
  set(AL_EAXREVERB_LATE_REVERB_GAIN, AL_REVERB_LATE_REVERB_GAIN, gain(r.reverb, 10.0f));
  set(AL_EAXREVERB_LATE_REVERB_DELAY, AL_REVERB_LATE_REVERB_DELAY, std::clamp(r.reverbDelay, 0.0f, 0.1f));
  set(AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, AL_REVERB_ROOM_ROLLOFF_FACTOR, std::clamp(r.roomRolloff, 0.0f, 10.0f));
  // Only the EAX reverb has an HF reference; plain reverb has no such parameter.
  if (eax) alEffectf(effect, AL_EAXREVERB_HFREFERENCE, std::clamp(r.hfReference, 1000.0f, 20000.0f));
  // A slot takes a copy of its effect: load it again.
  alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect));
  // Any refused parameter or slot load reports BadFormat; the values already set stay set.
  return alGetError() == AL_NO_ERROR ? DevError::Ok : DevError::BadFormat;
}

// Creates an effect with the EAX reverb (plain reverb without it) in a new
// slot; false when EFX refuses. *eax tells which reverb it got.
bool makeReverbSlot(ALuint *effect, ALuint *slot, bool *eax) {
  alGetError();
  alGenEffects(1, effect);
  alGenAuxiliaryEffectSlots(1, slot);
  if (alGetError() != AL_NO_ERROR) return false;
  alEffecti(*effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
  *eax = alGetError() == AL_NO_ERROR;
  if (!*eax) alEffecti(*effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  alAuxiliaryEffectSloti(*slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(*effect));
  return alGetError() == AL_NO_ERROR;
}

// Detaches the effect from the slot before deleting the slot and then the effect. Zero handles are
// skipped, and both are reset to 0, so a second call does nothing.
void deleteReverbSlot(ALuint *effect, ALuint *slot) {
  if (*slot) {
    alAuxiliaryEffectSloti(*slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    alDeleteAuxiliaryEffectSlots(1, slot);
  }
  if (*effect) alDeleteEffects(1, effect);
  *effect = *slot = 0;
}

// Opens the default loopback device. open uses it when loopback is set, and openalLevel uses it as
// a probe.
ALCdevice *openLoopback() { return alcLoopbackOpenDeviceSOFT(nullptr); }

// The hardware voices on OpenAL sources. The library's frame is left-handed
// (z ahead), OpenAL's right-handed (-z ahead): z changes sign on the way.
class AlVoices final : public Voices3d {
 public:
  // Makes the sample's buffer on first use and reuses it afterwards. It makes one source per key
  // and rebinds it on each start. A non-positional voice sits at the listener with rolloff 0, so
  // distance leaves it unchanged, and it has no environment send. Only a positional voice sends to
  // the environment slot, and only when one exists.
  DevError start(int key, int sampleId, const VoiceSample &smp, uint32_t frame, bool positional) override {
    if (!validKey(key) || sampleId < 0 || sampleId >= ZENDOR_MAX_SAMPLES || !smp.data || !smp.frames) return DevError::BadSlot;
    std::lock_guard lock(A.mtx);
    // Without a context, which means the device is closed, no voice can start.
    if (!A.ctx) return DevError::BadSlot;
    ALuint &buf = A.sampleBuffer[sampleId];
    if (!buf && !makeBuffer(sampleId, smp)) return DevError::OpenFailed;
    ALuint &src = A.voiceSource[key];
    alGetError();
    if (!src) {
      alGenSources(1, &src);
      if (alGetError() != AL_NO_ERROR) {
        src = 0;
        return DevError::NoSlot;
      }
    }
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(src, AL_LOOPING, smp.loopStart < smp.loopEnd ? AL_TRUE : AL_FALSE);
    // Our volumes and frequencies only: no Doppler shift of OpenAL's own.
    alSourcef(src, AL_DOPPLER_FACTOR, 0.0f);
    alSourcei(src, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcef(src, AL_ROLLOFF_FACTOR, positional ? A.rolloff : 0.0f);
    if (!positional) {
      alSource3f(src, AL_POSITION, 0, 0, 0);
      alSource3f(src, AL_VELOCITY, 0, 0, 0);
    }
    alSource3i(src, AL_AUXILIARY_SEND_FILTER, positional && A.envSlot ? static_cast<ALint>(A.envSlot) : AL_EFFECTSLOT_NULL,
               0, AL_FILTER_NULL);
    // The start frame is clamped to the last frame. For example, frame 5000 of a 1000-frame sample
    // starts at 999.
    alSourcei(src, AL_SAMPLE_OFFSET, static_cast<ALint>(std::min(frame, smp.frames - 1)));
    alSourcePlay(src);
    // On failure voiceSample and voicePlaced keep their old values.
    if (alGetError() != AL_NO_ERROR) return DevError::OpenFailed;
    A.voiceSample[key] = sampleId;
    A.voicePlaced[key] = positional;
    return DevError::Ok;
  }

  // Keeps the source, so holds() stays true until the voice is released.
  void stop(int key) override {
    std::lock_guard lock(A.mtx);
    if (const ALuint src = sourceOf(key)) alSourceStop(src);
  }
  // Each succeeds only from the stated state: pause only while playing, resume only while paused;
  // otherwise the call returns false.
  bool pause(int key) override { return moveFrom(key, AL_PLAYING, alSourcePause); }
  bool resume(int key) override { return moveFrom(key, AL_PAUSED, alSourcePlay); }
  // True from the first start until the voice is released, whether or not it still plays.
  bool holds(int key) override {
    std::lock_guard lock(A.mtx);
    return sourceOf(key) != 0;
  }
  bool playing(int key) override {
    std::lock_guard lock(A.mtx);
    const ALuint src = sourceOf(key);
    const ALint st = src ? state(src) : AL_STOPPED;
    return st == AL_PLAYING || st == AL_PAUSED;
  }
  // Negative offsets are reported as 0.
  bool position(int key, uint32_t *frame) override {
    std::lock_guard lock(A.mtx);
    const ALuint src = sourceOf(key);
    if (!src) return false;
    ALint off = 0;
    alGetSourcei(src, AL_SAMPLE_OFFSET, &off);
    *frame = off > 0 ? static_cast<uint32_t>(off) : 0;
    return true;
  }
  // Works out the frame count from the buffer's size. For example, a 16-bit stereo buffer of 40000
  // bytes has 10000 frames, so a seek to frame 10000 or beyond is ignored.
  void seek(int key, uint32_t frame) override {
    std::lock_guard lock(A.mtx);
    const ALuint src = sourceOf(key);
    if (!src) return;
    ALint bytes = 0, bits = 16, ch = 1;
    const ALuint buf = A.sampleBuffer[A.voiceSample[key]];
    alGetBufferi(buf, AL_SIZE, &bytes);
    alGetBufferi(buf, AL_BITS, &bits);
    alGetBufferi(buf, AL_CHANNELS, &ch);
    const uint32_t frames = static_cast<uint32_t>(bytes) / static_cast<uint32_t>(std::max(1, bits / 8 * ch));
    if (frame < frames) alSourcei(src, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  }
  // Pitch is hz divided by the sample's rate. For example, 44100 Hz on a 22050 Hz sample gives
  // pitch 2.0. Nothing changes when the voice has no source.
  void setFrequency(int key, int32_t hz) override {
    std::lock_guard lock(A.mtx);
    const ALuint src = sourceOf(key);
    const uint32_t rate = src ? A.sampleRate[A.voiceSample[key]] : 0;
    if (rate) alSourcef(src, AL_PITCH, static_cast<float>(static_cast<double>(hz) / rate));
  }
  // −10000 mB or lower is silence. Other values give 10^(mB/2000); for example, −600 gives about
  // 0.501.
  void setVolume(int key, int32_t mB) override {
    std::lock_guard lock(A.mtx);
    if (const ALuint src = sourceOf(key))
      alSourcef(src, AL_GAIN, mB <= -10000 ? 0.0f : std::pow(10.0f, static_cast<float>(mB) / 2000.0f));
  }
  // Applies only to positional voices, with z negated. The reference distance falls back to 1 when
  // minDist is not a positive finite number, and the maximum is at least the reference. For
  // example, min 10 with max 5 gives 10 for both.
  void setPlace(int key, const float pos[3], const float vel[3], float minDist, float maxDist) override {
    std::lock_guard lock(A.mtx);
    const ALuint src = sourceOf(key);
    if (!src || !A.voicePlaced[key]) return;
    alSource3f(src, AL_POSITION, pos[0], pos[1], -pos[2]);
    alSource3f(src, AL_VELOCITY, vel[0], vel[1], -vel[2]);
    const float ref = std::isfinite(minDist) && minDist > 0 ? minDist : 1.0f;
    alSourcef(src, AL_REFERENCE_DISTANCE, ref);
    alSourcef(src, AL_MAX_DISTANCE, std::isfinite(maxDist) && maxDist > ref ? maxDist : ref);
    alSourcef(src, AL_ROLLOFF_FACTOR, A.rolloff);
  }
  // Stores the rolloff for later start and setPlace calls; voices already placed keep their old
  // rolloff until their next setPlace. A negative or non-finite rolloff becomes 0.
  void setListener(const float pos[3], const float vel[3], const float front[3], const float top[3],
                   float rolloff) override {
    std::lock_guard lock(A.mtx);
    if (!A.ctx) return;
    // Distances attenuate as (min / d)^rolloff, as in the software modes.
    alDistanceModel(AL_EXPONENT_DISTANCE_CLAMPED);
    alListener3f(AL_POSITION, pos[0], pos[1], -pos[2]);
    alListener3f(AL_VELOCITY, vel[0], vel[1], -vel[2]);
    const ALfloat orient[6] = {front[0], front[1], -front[2], top[0], top[1], -top[2]};
    alListenerfv(AL_ORIENTATION, orient);
    A.rolloff = std::isfinite(rolloff) && rolloff >= 0 ? rolloff : 0.0f;
  }
  // Null deletes the environment. The first non-null call creates the slot and attaches every
  // positional voice already made; later calls only reload the parameters.
  DevError setEnvironment(const I3dl2Reverb *r) override {
    std::lock_guard lock(A.mtx);
    if (!A.dev) return DevError::BadSlot;
    if (!r) {
      closeEnvironment();
      return DevError::Ok;
    }
    if (!alcIsExtensionPresent(A.dev, "ALC_EXT_EFX")) return DevError::NotImplemented;
    if (!A.envSlot) {
      if (!makeReverbSlot(&A.envEffect, &A.envSlot, &A.envEax)) {
        closeEnvironment();
        return DevError::OpenFailed;
      }
      for (int k = 0; k < kVoiceKeys; ++k)
        if (A.voiceSource[k] && A.voicePlaced[k])
          alSource3i(A.voiceSource[k], AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(A.envSlot), 0, AL_FILTER_NULL);
    }
    return loadReverb(A.envEffect, A.envSlot, A.envEax, *r);
  }
  // Voices that play the sample are released first, because AL does not delete a buffer still
  // attached to a source.
  void releaseSample(int sampleId) override {
    if (sampleId < 0 || sampleId >= ZENDOR_MAX_SAMPLES) return;
    std::lock_guard lock(A.mtx);
    if (!A.sampleBuffer[sampleId]) return;
    for (int k = 0; k < kVoiceKeys; ++k)
      if (A.voiceSource[k] && A.voiceSample[k] == sampleId) releaseVoice(k);
    alDeleteBuffers(1, &A.sampleBuffer[sampleId]);
    A.sampleBuffer[sampleId] = 0;
  }
  // Does nothing more for keys and samples that are already empty.
  void releaseAll() override {
    std::lock_guard lock(A.mtx);
    // Sources first (they hold buffers and sends), then buffers, then the slot.
    for (int k = 0; k < kVoiceKeys; ++k)
      if (A.voiceSource[k]) releaseVoice(k);
    for (auto &b : A.sampleBuffer)
      if (b) {
        alDeleteBuffers(1, &b);
        b = 0;
      }
    closeEnvironment();
  }
  // Counts the environment slot, the sources and the buffers; the effect behind the slot is not
  // counted separately.
  int objectsAlive() override {
    std::lock_guard lock(A.mtx);
    int n = A.envSlot ? 1 : 0;
    for (const ALuint s : A.voiceSource) n += s != 0;
    for (const ALuint b : A.sampleBuffer) n += b != 0;
    return n;
  }

 private:
  static bool validKey(int key) { return key >= 0 && key < kVoiceKeys; }
  // Applies `change` to the voice when it is in state `from`.
  static bool moveFrom(int key, ALint from, void (*change)(ALuint)) {
    std::lock_guard lock(A.mtx);
    const ALuint src = sourceOf(key);
    if (!src || state(src) != from) return false;
    change(src);
    return true;
  }
  // 0 for an invalid key or when no context exists, which makes every voice call a no-op after
  // close.
  static ALuint sourceOf(int key) { return validKey(key) && A.ctx ? A.voiceSource[key] : 0; }
  static ALint state(ALuint src) {
    ALint st = AL_STOPPED;
    alGetSourcei(src, AL_SOURCE_STATE, &st);
    return st;
  }
  // The send and the buffer are detached before the source is deleted, so the slot and the buffer
  // can be deleted afterwards.
  static void releaseVoice(int k) {
    ALuint &src = A.voiceSource[k];
    alSourceStop(src);
    alSource3i(src, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    alSourcei(src, AL_BUFFER, 0);
    alDeleteSources(1, &src);
    src = 0;
    A.voiceSample[k] = -1;
  }
  static void closeEnvironment() { deleteReverbSlot(&A.envEffect, &A.envSlot); }
  // One AL buffer per sample; 8-bit data (signed here, unsigned in AL) is
  // widened to 16 bits.
  static bool makeBuffer(int id, const VoiceSample &smp) {
    const uint32_t ch = smp.stereo ? 2 : 1;
    const size_t n = static_cast<size_t>(smp.frames) * ch;
    std::vector<int16_t> wide;
    const void *pcm = smp.data;
    if (!smp.is16) {
      wide.resize(n);
      for (size_t i = 0; i < n; ++i) wide[i] = static_cast<int16_t>(static_cast<int8_t>(smp.data[i]) * 256);
      pcm = wide.data();
    }
    // For example, a rate of 500 becomes 1000, and 0 also becomes 1000.
    const uint32_t rate = std::clamp<uint32_t>(smp.rate, 1000, kMaxRate);
    alGetError();
    ALuint &buf = A.sampleBuffer[id];
    alGenBuffers(1, &buf);
    if (alGetError() != AL_NO_ERROR) {
      buf = 0;
      return false;
    }
    alBufferData(buf, smp.stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm, static_cast<ALsizei>(n * 2),
                 static_cast<ALsizei>(rate));
    if (smp.loopStart < smp.loopEnd && smp.loopEnd <= smp.frames && alIsExtensionPresent("AL_SOFT_loop_points")) {
      const ALint pts[2] = {static_cast<ALint>(smp.loopStart), static_cast<ALint>(smp.loopEnd)};
      alBufferiv(buf, AL_LOOP_POINTS_SOFT, pts);
    }
    // An error from the data upload or from the loop points deletes the buffer, so start reports
    // OpenFailed.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buf);
      buf = 0;
      return false;
    }
    A.sampleRate[id] = rate;
    return true;
  }
};

// The only voice object. voices3d() hands it out only while a context exists.
AlVoices voices;

// The "dx" kind on OpenAL Soft. Every call works on the single record A, and the output effects
// and the hardware voices are available only here.
class OpenAlKind final : public OutputKind {
 public:
  const char *tag() const override { return "dx"; }
  const char *doneLine() const override { return "dsnd_Done"; }
  bool outputEffects() const override { return true; }
  bool hardware3d() const override { return true; }
  Voices3d *voices3d() override { return A.ctx ? &voices : nullptr; }

  // Entry 0 has an empty target, which opens OpenAL's default device. The full device list is used
  // when ALC_ENUMERATE_ALL_EXT exists. There are at most 16 entries.
  int enumerate(std::vector<DeviceEntry> &out, int room) override {
    if (room <= 0) return 0;
    out.push_back(DeviceEntry{"default device", ""});
    int n = 1;
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
    const ALCchar *list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    // A list of NUL-terminated names ended by an empty one.
    for (const ALCchar *p = list; p && *p && n < room && n < 16; p += std::strlen(p) + 1, ++n)
      out.push_back(DeviceEntry{p, p});
    return n;
  }

  // Opens at the rate in zendor_OutputMixFreq and logs output mode 3 as 1, 4 as 2 and any other as
  // 0. A loopback device must have its render format of float stereo; both kinds of device turn
  // HRTF off and allow one auxiliary send per source. After this the streams and voices start
  // empty, the rolloff is 1, and only a real device gets an output thread.
  DevError open(const DeviceEntry &entry, int number) override {
    if (A.dev) return DevError::AlreadyOpen;
    const uint32_t rate = static_cast<uint32_t>(zendor_OutputMixFreq);
    logLine("dsnd_Init (dev:%d,mode:%d)", number, zendor_OutputMode == 3 ? 1 : (zendor_OutputMode == 4 ? 2 : 0));
    if (rate < kMinRate || rate > kMaxRate) return DevError::BadFormat;
    ALCdevice *dev = useLoopback ? openLoopback() : alcOpenDevice(entry.target.empty() ? nullptr : entry.target.c_str());
    if (!dev) return DevError::BadDevice;
    const ALCint attrs[] = {ALC_FREQUENCY, static_cast<ALCint>(rate), ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 1, 0};
    // The loopback device needs its render format; a real device takes the rest as hints.
    const ALCint realAttrs[] = {ALC_FREQUENCY, static_cast<ALCint>(rate), ALC_HRTF_SOFT, ALC_FALSE,
                                ALC_MAX_AUXILIARY_SENDS, 1, 0};
    ALCcontext *ctx = alcCreateContext(dev, useLoopback ? attrs : realAttrs);
    // Every al* call acts on the current context, so one that cannot be made current is useless.
    if (!ctx || !alcMakeContextCurrent(ctx)) {
      if (ctx) alcDestroyContext(ctx);
      alcCloseDevice(dev);
      return DevError::OpenFailed;
    }
    A.dev = dev;
    A.ctx = ctx;
    A.loopback = useLoopback;
    A.rate = rate;
    for (auto &s : A.streams) s = AlStream{};
    std::fill(std::begin(A.voiceSample), std::end(A.voiceSample), -1);
    A.rolloff = 1.0f;
    if (!A.loopback) {
      A.quit = false;
      try {
        A.thread = std::thread(threadMain);
      } catch (...) {
        // close() undoes the context and device opened above.
        close();
        return DevError::NoThread;
      }
      A.running = true;
    }
    // Queried only for the log lines below.
    ALCint mono = 0, stereo = 0, freq = 0;
    alcGetIntegerv(dev, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(dev, ALC_STEREO_SOURCES, 1, &stereo);
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &freq);
    logLine("directsound interface initialized (%dHz/16bit/stereo)", freq);
    logLine("device:%s (%d)", A.loopback ? "loopback" : alcGetString(dev, ALC_DEVICE_SPECIFIER), number);
    // Uses the same 0x800 and 0x100 values that openalLevel reports.
    logLine("flags:0%xh", alcIsExtensionPresent(dev, "ALC_EXT_EFX") ? 0x800u : 0x100u);
    logLine("sample rate range:%dHz-%dHz", static_cast<int>(kMinRate), static_cast<int>(kMaxRate));
    logLine("max hw buffers:%d (%d streaming,%d static)", mono + stereo, stereo, mono);
    logLine("speaker config:%d", 2);
    logLine("sfx mode:%d", zendor_OutputMode);
    return DevError::Ok;
  }

  // Joins the thread first so that it no longer touches the streams. Then, under the lock, it
  // releases voices, effects and streams before destroying the context and closing the device.
  void close() override {
    if (A.running) {
      A.quit = true;
      if (A.thread.joinable()) A.thread.join();
      A.running = false;
    }
    std::lock_guard lock(A.mtx);
    // Every AL object goes before the context and the device.
    if (const int n = voices.objectsAlive()) {
      logLine("*** ds3d objects left at close:%d", n);
      voices.releaseAll();
    }
    closeEffects();
    for (auto &s : A.streams)
      if (s.used) releaseStream(s);
    if (A.ctx) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(A.ctx);
    }
    if (A.dev) alcCloseDevice(A.dev);
    A.ctx = nullptr;
    A.dev = nullptr;
    A.loopback = false;
  }

  // True for the loopback device too: it has no thread, but the host's render calls do the
  // refills.
  bool threadRunning() const override { return A.running || A.loopback; }
  void setPriority(int index) override { A.priority = index; }

  // A frame is 2 bytes for mono and 4 otherwise. Makes one source and max(segments, 2) buffers,
  // then sets the source up to play its data unchanged.
  DevError createStream(const DeviceEntry &, const StreamSpec &spec, int *slotOut) override {
    if (!A.ctx) return DevError::BadSlot;
    const uint32_t frameBytes = spec.channels == 1 ? 2 : 4;
    const uint32_t segBytes = segmentBytes(spec.byteSize, spec.segments, frameBytes);
    if (segBytes == 0) return DevError::BadSegments;
    if (spec.rate < kMinRate || spec.rate > kMaxRate) return DevError::BadFormat;
    std::lock_guard lock(A.mtx);
    int slot = -1;
    for (int i = 0; i < kSlots && slot < 0; ++i)
      if (!A.streams[i].used) slot = i;
    if (slot < 0) return DevError::NoSlot;
    AlStream &s = A.streams[slot];
    s = AlStream{};
    alGetError();
    alGenSources(1, &s.source);
    // On failure the slot is not marked used, so it stays free.
    if (alGetError() != AL_NO_ERROR) return DevError::OpenFailed;
    // A queue of one buffer runs dry before it can be refilled, so a single
    // segment is queued twice.
    const uint32_t queued = std::max<uint32_t>(spec.segments, 2);
    alGenBuffers(static_cast<ALsizei>(queued), s.buffers);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &s.source);
      s = AlStream{};
      return DevError::OpenFailed;
    }
    // The output plays as it is: no panning, distance or resampling.
    alSourcei(s.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s.source, AL_ROLLOFF_FACTOR, 0.0f);
    s.used = true;
    s.segments = spec.segments;
    s.queued = queued;
    s.segBytes = segBytes;
    s.rate = spec.rate;
    s.format = spec.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    s.fill = spec.fill;
    s.scratch.assign(segBytes, 0);
    *slotOut = slot;
    return DevError::Ok;
  }

  // Fills every queued buffer in order, so a single-segment stream calls fill twice. Queues them
  // all and plays. counter stays 0 here.
  DevError playStream(int slot) override {
    if (slot < 0 || slot >= kSlots) return DevError::BadSlot;
    std::lock_guard lock(A.mtx);
    AlStream &s = A.streams[slot];
    if (!s.used) return DevError::BadSlot;
    for (uint32_t i = 0; i < s.queued; ++i) {
      if (s.fill) s.fill(slot, s.scratch.data(), s.segBytes);
      alBufferData(s.buffers[i], s.format, s.scratch.data(), static_cast<ALsizei>(s.segBytes),
                   static_cast<ALsizei>(s.rate));
    }
    alSourceQueueBuffers(s.source, static_cast<ALsizei>(s.queued), s.buffers);
    alSourcePlay(s.source);
    s.playing = true;
    return DevError::Ok;
  }

  // Releases the source and buffers, but not the output reverb; closeEffects later skips a stream
  // that is no longer used.
  DevError closeStream(int slot) override {
    if (slot < 0 || slot >= kSlots) return DevError::BadSlot;
    std::lock_guard lock(A.mtx);
    if (!A.streams[slot].used) return DevError::BadSlot;
    releaseStream(A.streams[slot]);
    return DevError::Ok;
  }

  // Read under the lock; both the thread and render advance counter.
  uint64_t segmentsDone(int slot) override {
    if (slot < 0 || slot >= kSlots) return 0;
    std::lock_guard lock(A.mtx);
    return A.streams[slot].counter;
  }

  // Renders only on the loopback device and returns 0 otherwise. Each float sample is scaled by
  // 32768, rounded and clamped: 1.0 becomes 32767 and −0.5 becomes −16384. The frame count is
  // returned whole.
  int32_t render(void *dest, uint32_t frames) override {
    if (!A.loopback || !A.dev || !dest) return 0;
    std::lock_guard lock(A.mtx);
    // Pieces of at most one segment, each followed by the refills it made
    // due, so no queue runs dry inside a piece.
    uint32_t piece = 1024;
    for (const auto &s : A.streams)
      if (s.used && s.playing) piece = std::min(piece, s.segBytes / (s.format == AL_FORMAT_MONO16 ? 2 : 4));
    // Keeps the piece at least one frame, so the loop always advances.
    piece = std::max<uint32_t>(piece, 1);
    // Interleaved stereo floats, the format the loopback context was created with.
    std::vector<float> buf(static_cast<size_t>(piece) * 2);
    auto *out = static_cast<int16_t *>(dest);
    for (uint32_t done = 0; done < frames;) {
      const uint32_t n = std::min(piece, frames - done);
      alcRenderSamplesSOFT(A.dev, buf.data(), static_cast<ALCsizei>(n));
      for (uint32_t i = 0; i < n * 2; ++i) {
        const long v = std::lrint(static_cast<double>(buf[i]) * 32768.0);
        out[static_cast<size_t>(done) * 2 + i] = static_cast<int16_t>(std::clamp<long>(v, -32768, 32767));
      }
      done += n;
      // Refills after each piece, as the output thread does for a real device.
      serviceAll();
    }
    return static_cast<int32_t>(frames);
  }

  // Only one output reverb exists at a time: any earlier effect, slot and send are removed before
  // a new slot is made and attached to this stream's send 0.
  DevError enableReverb(int slot) override {
    std::lock_guard lock(A.mtx);
    if (!A.dev || slot < 0 || slot >= kSlots || !A.streams[slot].used) return DevError::BadSlot;
    if (!alcIsExtensionPresent(A.dev, "ALC_EXT_EFX")) return DevError::NotImplemented;
    closeEffects();
    if (!makeReverbSlot(&A.effect, &A.effectSlot, &A.eaxReverb)) {
      closeEffects();
      return DevError::OpenFailed;
    }
    alSource3i(A.streams[slot].source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(A.effectSlot), 0, AL_FILTER_NULL);
    if (alGetError() != AL_NO_ERROR) {
      closeEffects();
      return DevError::OpenFailed;
    }
    A.reverbStream = slot;
    return DevError::Ok;
  }

  // Needs enableReverb to have made the effect first.
  DevError setReverb(const I3dl2Reverb &r) override {
    std::lock_guard lock(A.mtx);
    if (!A.effect) return DevError::BadSlot;
    return loadReverb(A.effect, A.effectSlot, A.eaxReverb, r);
  }

  void disableReverb() override {
    std::lock_guard lock(A.mtx);
    closeEffects();
  }

  // BadFormat and BadDevice each log their own result code; anything else logs ZENDOR_E_FAIL.
  void logOpenFailure(DevError e) override {
    logLine("*** directsound init failed (soundcard may be busy)");
    logResult(e == DevError::BadFormat ? ZENDOR_E_BADFORMAT
                                       : (e == DevError::BadDevice ? 0x88780078u : ZENDOR_E_FAIL));
  }
  void logStreamFailure(DevError e) override {
    // NoSlot logs 8, BadSegments logs ZENDOR_E_INVALIDARG, and anything else logs ZENDOR_E_FAIL.
    logResult(e == DevError::NoSlot ? 8u : (e == DevError::BadSegments ? ZENDOR_E_INVALIDARG : ZENDOR_E_FAIL));
  }
  void logStreamStarted() override { logLine("dpl streaming channel playback started"); }
  // This kind logs no line when the mixer's stream closes.
  void logStreamClosing(int) override {}

 private:
  // Detaches the stream's send, then releases the slot and the effect.
  static void closeEffects() {
    if (A.reverbStream >= 0 && A.streams[A.reverbStream].used)
      alSource3i(A.streams[A.reverbStream].source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    deleteReverbSlot(&A.effect, &A.effectSlot);
    A.reverbStream = -1;
  }
};

}  // namespace

// Read at the next open; a device already open keeps its mode.
void setOpenalLoopback(bool on) { useLoopback = on; }

// Opens and closes a loopback device as a probe. When that fails it reports 0x100 if device
// enumeration exists and 0 otherwise.
int openalLevel() {
  ALCdevice *d = openLoopback();
  if (!d) return alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") ? 0x100 : 0;
  const bool efx = alcIsExtensionPresent(d, "ALC_EXT_EFX");
  alcCloseDevice(d);
  return efx ? 0x800 : 0x100;
}

// Constructed on first call and shared by every later call.
OutputKind &openalKind() {
  static OpenAlKind k;
  return k;
}

}  // namespace zendor
