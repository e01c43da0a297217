// Presets, sources and the listener. The software modes play them as voices
// of the mixer whose volume, balance and frequency words live in the records;
// the hardware modes as the device's own voices (Voices3d), positioned by it.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "internal.h"

namespace zendor {

namespace {

// Used in the Doppler shift of UpdateFrame: fd = freq·(340 − v·dopplerFactor)/340.
constexpr float kSpeedOfSound = 340.0f;

// Words read by mixer voices through the pointers given to startVoice are written with relaxed
// atomic stores, so a concurrent read never sees a torn value.
inline void store(int32_t *p, int32_t v) { __atomic_store_n(p, v, __ATOMIC_RELAXED); }

bool validPreset(int p) { return p >= 0 && p < ZENDOR_MAX_PRESETS; }
bool validSample(int s) { return s >= 0 && s < ZENDOR_MAX_SAMPLES; }

bool sampleDefined(int s) { return validSample(s) && (zendor_Sample[s].flags & ZENDOR_SMP_DEFINED); }
bool sampleLoops(int s) { return validSample(s) && (zendor_Sample[s].flags & ZENDOR_SMP_LOOP); }

// The hardware voices of a sample in the hardware modes; null in the
// software modes and for streamed samples, which play as mixer voices.
Voices3d *hwFor(int sample) {
  // Hardware voices exist only when hardwareVoices returns one. Streamed samples stay on the mixer
  // even then.
  Voices3d *h = hardwareVoices();
  return h && !sampleIsStreamed(sample) ? h : nullptr;
}
// An invalid preset gives −1, which validSample and the other index checks reject.
int sampleOfSource(const SourceRec &r) { return validPreset(r.preset) ? zendor_Preset[r.preset].sample : -1; }

// Hardware voice keys: presets first, then sources.
int presetKey(const PresetRec &r) { return static_cast<int>(&r - zendor_Preset); }
int sourceKey(const SourceRec &r) { return ZENDOR_MAX_PRESETS + static_cast<int>(&r - zendor_Source); }

// In software the voice index alone is not proof: the mixer is asked whether voice r.voice is
// still tied to this record's curVol word, the volume pointer passed to startVoice. A voice taken
// over by another owner then reads as not held.
bool presetHoldsVoice(const PresetRec &r) {
  if (Voices3d *h = hwFor(r.sample)) return r.voice >= 0 && h->holds(presetKey(r));
  return r.voice >= 0 && mixer::voiceOwnedBy(r.voice, &r.curVol);
}
bool sourceHoldsVoice(const SourceRec &r) {
  if (Voices3d *h = hwFor(sampleOfSource(r))) return r.voice >= 0 && h->holds(sourceKey(r));
  return r.voice >= 0 && mixer::voiceOwnedBy(r.voice, &r.mixVol);
}

// The hardware volume of a level: host words are free, so the level is
// computed in 64 bits and limited to the table.
int32_t hardwareVolume(int64_t level) { return g.volumeTable[std::clamp<int64_t>(level, 0, 4096)]; }
int32_t presetLevelHw(const PresetRec &r) {
  // curVol scaled by the global volume, with 64 as unity: curVol 2048 at global volume 32 gives
  // 1024 before the table lookup.
  return hardwareVolume(static_cast<int64_t>(r.curVol) * zendor_GlobalVolume / 64);
}
// outVol of a source: gain x vol x G / 2^18, limited to 0..4096. The
// product of two free words and G needs more than 64 bits.
int32_t sourceLevelHw(const SourceRec &r) {
  // Example: gain 4096, vol 64 and global volume 64 give 4096·64·64 / 262144 = 64.
  const __int128 level = static_cast<__int128>(static_cast<int64_t>(r.gain) * r.vol) * zendor_GlobalVolume / (1 << 18);
  return static_cast<int32_t>(level < 0 ? 0 : (level > 4096 ? 4096 : level));
}
// A frequency the device can take as a pitch.
int32_t hardwareFrequency(double hz) { return std::isfinite(hz) ? static_cast<int32_t>(std::clamp(hz, 100.0, 200000.0)) : 100; }

// Starts a hardware voice on a static sample.
bool startHardware(Voices3d &h, int key, int sample, uint32_t frame, bool positional) {
  VoiceSample vs;
  // The sample must have mixer slot data. Its rate comes from the sample record, not from the
  // slot.
  if (!validSample(sample) || !mixer::slotSample(sample, vs)) return false;
  vs.rate = zendor_Sample[sample].info.rate;
  return h.start(key, sample, vs, frame, positional) == DevError::Ok;
}

void placeSource(Voices3d &h, SourceRec &r, const PresetRec &pr) {
  // The position and velocity sent are kept, so UpdateFrame resends them only after they change.
  h.setPlace(sourceKey(r), r.pos, r.vel, pr.minDist, pr.maxDist);
  std::copy(std::begin(r.pos), std::end(r.pos), r.lastPos);
  std::copy(std::begin(r.vel), std::end(r.vel), r.lastVel);
}

// Stops the voice a source holds, on whichever side plays it.
void stopSourceVoice(const SourceRec &r) {
  // Checking ownership first keeps a voice that another record now owns from being stopped.
  if (!sourceHoldsVoice(r)) return;
  if (Voices3d *h = hwFor(sampleOfSource(r)))
    h->stop(sourceKey(r));
  else
    mixer::stopVoice(r.voice);
}

// Stops a preset whatever the device state; returns the software-mode result.
uint32_t stopPresetCore(int p) {
  PresetRec &r = zendor_Preset[p];
  uint32_t result = 0;
  // Results: 1 when the preset was neither playing nor paused or has no voice, 4 when its voice
  // was taken over, 0 when the voice was stopped. In all three cases the voice and play flags are
  // cleared.
  const bool played = (r.flags & (ZENDOR_PRE_PLAYING | ZENDOR_PRE_PAUSED)) != 0;
  if (!played || r.voice < 0) {
    result = 1;
  } else if (!presetHoldsVoice(r)) {
    result = 4;
  } else if (Voices3d *h = hwFor(r.sample)) {
    h->stop(presetKey(r));
  } else {
    mixer::stopVoice(r.voice);
  }
  r.voice = -1;
  r.flags &= ~(ZENDOR_PRE_PLAYING | ZENDOR_PRE_PENDING | ZENDOR_PRE_PAUSED);
  // A streamed sample's stream is stopped too once the preset had been playing or paused.
  if (played && sampleIsStreamed(r.sample)) stopStreamOfSample(r.sample);
  return result;
}

void stopSourceCore(int s) {
  SourceRec &r = zendor_Source[s];
  // A paused source still has its PLAYING flag (PauseSource requires it), so it is stopped here as
  // well.
  if (!(r.flags & ZENDOR_SRC_PLAYING)) return;
  stopSourceVoice(r);
  r.voice = -1;
  r.flags &= ~(ZENDOR_SRC_PLAYING | ZENDOR_SRC_PENDING | ZENDOR_SRC_PAUSED);
  if (validPreset(r.preset) && sampleIsStreamed(zendor_Preset[r.preset].sample))
    stopStreamOfSample(zendor_Preset[r.preset].sample);
}

uint32_t lengthOf(int sample) { return validSample(sample) ? zendor_Sample[sample].info.length : 0; }

}  // namespace

void stopAllPresetsInternal() {
  logLine("stopping all presets");
  for (int p = 0; p < ZENDOR_MAX_PRESETS; ++p)
    if (zendor_Preset[p].flags & ZENDOR_PRE_DEFINED) stopPresetCore(p);
}

void stopAllSourcesInternal() {
  logLine("stopping all sources");
  for (int s = 0; s < ZENDOR_MAX_SOURCES; ++s)
    if (zendor_Source[s].flags & ZENDOR_SRC_DEFINED) stopSourceCore(s);
}

void stopUsersOfSample(int sample) {
  // Hardware voices let go of the sample first. Then each preset playing or paused on it, and each
  // playing source whose preset uses it, is stopped.
  if (Voices3d *h = hardwareVoices()) h->releaseSample(sample);
  for (int p = 0; p < ZENDOR_MAX_PRESETS; ++p)
    if (zendor_Preset[p].sample == sample && (zendor_Preset[p].flags & (ZENDOR_PRE_PLAYING | ZENDOR_PRE_PAUSED)))
      stopPresetCore(p);
  for (int s = 0; s < ZENDOR_MAX_SOURCES; ++s) {
    const SourceRec &r = zendor_Source[s];
    if ((r.flags & ZENDOR_SRC_PLAYING) && validPreset(r.preset) && zendor_Preset[r.preset].sample == sample)
      stopSourceCore(s);
  }
}

void initSources() {
  logLine("%s", "");
  logLine("--- zendor_InitSources started");
  int highest = -1;
  for (int i = 0; i < ZENDOR_MAX_SOURCES; ++i) {
    SourceRec &r = zendor_Source[i];
    if (!(r.flags & ZENDOR_SRC_DEFINED)) continue;
    // highest tracks the last defined source, so zendor_Sources becomes highest + 1, or 0 when
    // none is defined.
    highest = i;
    // INITIALISED keeps a second call from counting the same source's sample use twice.
    if (r.flags & ZENDOR_SRC_INITIALISED) continue;
    logLine("%d(%d):preset %d", i, static_cast<int>(r.flags), r.preset);
    if (!validPreset(r.preset)) {
      logLine("*** fatal error: invalid preset number");
      continue;
    }
    const int smp = zendor_Preset[r.preset].sample;
    if (validSample(smp)) ++zendor_Sample[smp].useCount;
    // A source already playing keeps its voice; any other starts with none.
    if (!(r.flags & ZENDOR_SRC_PLAYING)) r.voice = -1;
    r.flags |= ZENDOR_SRC_INITIALISED;
  }
  zendor_Sources = highest + 1;
  logLine("highest source:%d", zendor_Sources);
  Voices3d *h = hardwareVoices();
  // In output mode 4 the listener's environment is set on the device, with an out-of-range number
  // read as 0. eaxStatus 0 on success is what SetEnvironment later requires before it sends
  // environments.
  if (h && zendor_OutputMode == 4) {
    logLine("eax 1.0 initialization");
    const int n = zendor_Listener.environment;
    const I3dl2Reverb *env = i3dl2Environment(n >= 0 && n < kEaxEnvironments ? n : 0);
    if (env && h->setEnvironment(env) == DevError::Ok) {
      g.eaxStatus = 0;
    } else {
      logLine("eax init failed, error code:%d", 2);
    }
  }
  if (zendor_GlobalVolume != 0) {
    if (h) {
      const ListenerRec &L = zendor_Listener;
      h->setListener(L.pos, L.vel, L.front, L.top, L.rolloff);
      logLine(" free ds3d hw mem:%dk", 0);
    } else {
      logLine("allocated dpl sample memory:%dk", static_cast<int>(mixer::sampleMemory() / 1024));
    }
  }
  // The random offsets of presets and sources are seeded from the current time.
  seedRandom(static_cast<uint32_t>(std::time(nullptr)));
  logLine("--- zendor_InitSources terminated");
  logLine("%s", "");
}

void doneSources() {
  logLine("zendor_DoneSources");
  for (auto &r : zendor_Source) {
    // Flags are cleared so a later initSources processes every defined source again.
    if (r.flags & ZENDOR_SRC_PLAYING) stopSourceVoice(r);
    r.flags &= ~(ZENDOR_SRC_INITIALISED | ZENDOR_SRC_PLAYING);
    r.voice = -1;
  }
}

}  // namespace zendor

using namespace zendor;

extern "C" {

// ---- presets ---------------------------------------------------------------

uint32_t zendor_PlayPreset(uint32_t p) {
  if (p >= ZENDOR_MAX_PRESETS) return ZENDOR_E_INVALIDARG;
  if (!soundActive()) return ZENDOR_E_NOTINITIALIZED;
  PresetRec &r = zendor_Preset[p];
  if (!(r.flags & ZENDOR_PRE_DEFINED) || !sampleDefined(r.sample)) return ZENDOR_E_NOTINITIALIZED;
  // A pause counts only while the voice is still held; otherwise the preset starts afresh.
  const bool paused = (r.flags & ZENDOR_PRE_PAUSED) && presetHoldsVoice(r);
  if (Voices3d *h = hwFor(r.sample)) {
    const int key = presetKey(r);
    bool ok;
    if (!paused) {
      // Each fresh start draws new random volume and frequency offsets. curVol and curFreq are
      // rebuilt from them, and UpdateFrame keeps using the same offsets.
      r.volOffset = randomOffset(r.volSwing);
      r.freqOffset = randomOffset(r.freqSwing);
      store(&r.curVol, r.maxVol + r.volOffset);
      store(&r.curFreq, r.baseFreq + r.freqOffset);
      // A position set while the preset was not playing is used once and then cleared.
      const uint32_t start = (r.flags & ZENDOR_PRE_PENDING) ? r.pendingPos : 0;
      r.flags &= ~ZENDOR_PRE_PENDING;
      ok = startHardware(*h, key, r.sample, start, false);
      if (ok) {
        // Frequency and volume are sent only after the device accepted the voice.
        h->setFrequency(key, hardwareFrequency(r.curFreq));
        h->setVolume(key, presetLevelHw(r));
      }
    } else {
      ok = h->resume(key);
    }
    if (!ok) {
      logLine("*** unable to play preset %d (%s))", static_cast<int>(p), "no hardware voice");
      return ZENDOR_E_FAIL;
    }
    r.voice = key;
    r.flags = (r.flags | ZENDOR_PRE_PLAYING) & ~ZENDOR_PRE_PAUSED;
    logLine("playing preset %d", static_cast<int>(p));
    return 0;
  }
  int voice = -1;
  if (!paused) {
    r.volOffset = randomOffset(r.volSwing);
    r.freqOffset = randomOffset(r.freqSwing);
    store(&r.curVol, r.maxVol + r.volOffset);
    store(&r.curFreq, r.baseFreq + r.freqOffset);
    // A preset played again restarts: its previous voice must not linger unowned.
    if ((r.flags & ZENDOR_PRE_PLAYING) && presetHoldsVoice(r)) mixer::stopVoice(r.voice);
    const bool pending = (r.flags & ZENDOR_PRE_PENDING) != 0;
    const uint32_t start = pending ? r.pendingPos : 0;
    r.flags &= ~ZENDOR_PRE_PENDING;
    // For a streamed sample the stream starts at the pending position and the voice plays its ring
    // from frame 0.
    if (sampleIsStreamed(r.sample)) {
      streamStart(r.sample, start);
      // Presets pass no balance words, only the volume and frequency words, so they do not pan.
      voice = mixer::startVoice(r.sample, {&r.curVol, nullptr, nullptr, &r.curFreq}, 0);
    } else {
      voice = mixer::startVoice(r.sample, {&r.curVol, nullptr, nullptr, &r.curFreq}, start);
    }
  } else {
    voice = mixer::resumeVoice(r.voice) == 0 ? r.voice : -1;
    if (voice >= 0) r.flags &= ~ZENDOR_PRE_PAUSED;
  }
  // A failed start leaves the flags as they were except PENDING, which was already consumed.
  if (voice < 0) {
    logLine("*** error playing preset %d (out of channels)", static_cast<int>(p));
    return ZENDOR_E_FAIL;
  }
  r.voice = voice;
  r.flags = (r.flags | ZENDOR_PRE_PLAYING) & ~ZENDOR_PRE_PAUSED;
  logLine("playing preset %d %d", static_cast<int>(p), voice);
  return 0;
}

uint32_t zendor_StopPreset(uint32_t p) {
  if (p >= ZENDOR_MAX_PRESETS) return ZENDOR_E_INVALIDARG;
  // Returns 3 when sound is inactive and 2 for an undefined preset; otherwise stopPresetCore's 0,
  // 1 or 4.
  if (!soundActive()) return 3;
  if (!(zendor_Preset[p].flags & ZENDOR_PRE_DEFINED)) return 2;
  return stopPresetCore(static_cast<int>(p));
}

uint32_t zendor_PausePreset(uint32_t p) {
  if (p >= ZENDOR_MAX_PRESETS) return ZENDOR_E_INVALIDARG;
  if (!soundActive()) return ZENDOR_E_NOTINITIALIZED;
  PresetRec &r = zendor_Preset[p];
  // Only a playing, unpaused preset that still holds its voice can be paused.
  if (!(r.flags & ZENDOR_PRE_DEFINED) || (r.flags & ZENDOR_PRE_PAUSED) || !(r.flags & ZENDOR_PRE_PLAYING) ||
      !presetHoldsVoice(r))
    return ZENDOR_E_NOTINITIALIZED;
  if (Voices3d *h = hwFor(r.sample)) {
    if (!h->pause(presetKey(r))) return ZENDOR_E_NOTINITIALIZED;
  } else if (mixer::pauseVoice(r.voice) != 0) {
    return ZENDOR_E_NOTINITIALIZED;
  }
  r.flags |= ZENDOR_PRE_PAUSED;
  return 0;
}

uint32_t zendor_StopAllPresets(void) {
  stopAllPresetsInternal();
  return 0;
}

// ---- sources ---------------------------------------------------------------

uint32_t zendor_PlaySource(uint32_t s) {
  if (s >= ZENDOR_MAX_SOURCES) return ZENDOR_E_INVALIDARG;
  // Returns 3 when sound is inactive, 2 for a bad or undefined preset, 1 for an undefined sample
  // and 4 for a disabled source. A failed start still returns 0 and is only logged.
  if (!soundActive()) return 3;
  SourceRec &r = zendor_Source[s];
  if (!validPreset(r.preset)) return 2;
  PresetRec &pr = zendor_Preset[r.preset];
  if (!sampleDefined(pr.sample)) return 1;
  if (!(pr.flags & ZENDOR_PRE_DEFINED)) return 2;
  if (!(r.flags & ZENDOR_SRC_ENABLED)) return 4;
  const bool paused = (r.flags & ZENDOR_SRC_PAUSED) && sourceHoldsVoice(r);
  if (Voices3d *h = hwFor(pr.sample)) {
    const int key = sourceKey(r);
    bool ok;
    if (!paused) {
      // The frequency is redrawn only with NEWFREQ; otherwise the previous r.freq is kept. The
      // volume is redrawn on every fresh start.
      if (r.flags & ZENDOR_SRC_NEWFREQ) r.freq = pr.baseFreq + randomOffset(pr.freqSwing);
      r.vol = pr.maxVol + randomOffset(pr.volSwing);
      const uint32_t start = (r.flags & ZENDOR_SRC_PENDING) ? r.pendingPos : 0;
      r.flags &= ~ZENDOR_SRC_PENDING;
      ok = startHardware(*h, key, pr.sample, start, true);
      if (ok) {
        r.voice = key;
        r.flags |= ZENDOR_SRC_PLAYING;
        // Placement is sent before frequency and volume. outVol is kept for the next frame's
        // volume.
        placeSource(*h, r, pr);
        r.lastFreq = hardwareFrequency(r.freq);
        h->setFrequency(key, r.lastFreq);
        r.outVol = sourceLevelHw(r);
        h->setVolume(key, hardwareVolume(r.outVol));
      }
    } else {
      ok = h->resume(key);
    }
    // On a hardware failure PLAYING was not set, so the source stays stopped.
    if (!ok) {
      logLine("*** unable to play source %d in loop at %d with %x", static_cast<int>(s), 0, 0u);
      return 0;
    }
    r.flags &= ~ZENDOR_SRC_PAUSED;
    logLine("playing source %d", static_cast<int>(s));
    return 0;
  }
  if (!paused) {
    if (r.flags & ZENDOR_SRC_NEWFREQ) r.freq = pr.baseFreq + randomOffset(pr.freqSwing);
    r.vol = pr.maxVol + randomOffset(pr.volSwing);
    // A replay stops the source's previous mixer voice first.
    if ((r.flags & ZENDOR_SRC_PLAYING) && sourceHoldsVoice(r)) mixer::stopVoice(r.voice);
    const uint32_t start = (r.flags & ZENDOR_SRC_PENDING) ? r.pendingPos : 0;
    r.flags &= ~ZENDOR_SRC_PENDING;
    // The voice starts silent, centred and in front. UpdateFrame then computes the distance
    // volume, balance and Doppler frequency each frame.
    store(&r.mixFreq, r.freq);
    store(&r.balanceLR, 2048);
    store(&r.balanceFR, 4096);
    store(&r.mixVol, 0);
    int v;
    if (sampleIsStreamed(pr.sample)) {
      streamStart(pr.sample, start);
      v = mixer::startVoice(pr.sample, {&r.mixVol, &r.balanceLR, &r.balanceFR, &r.mixFreq}, 0);
    } else {
      v = mixer::startVoice(pr.sample, {&r.mixVol, &r.balanceLR, &r.balanceFR, &r.mixFreq}, start);
    }
    // On failure the source is left not playing and without a voice.
    if (v < 0) {
      logLine("*** out of free channels");
      logLine("*** unable to play source %d (error code:%d)", static_cast<int>(s), v);
      r.flags &= ~ZENDOR_SRC_PLAYING;
      r.voice = -1;
      return 0;
    }
    r.voice = v;
    r.flags |= ZENDOR_SRC_PLAYING;
  } else if (mixer::resumeVoice(r.voice) != 0) {
    logLine("*** unable to play source %d (error code:%d)", static_cast<int>(s), -1);
    return 0;
  }
  r.flags &= ~ZENDOR_SRC_PAUSED;
  logLine("*** playing source %d", static_cast<int>(s));
  return 0;
}

uint32_t zendor_StopSource(uint32_t s) {
  if (s >= ZENDOR_MAX_SOURCES) return ZENDOR_E_INVALIDARG;
  if (!soundActive() || !(zendor_Source[s].flags & ZENDOR_SRC_PLAYING)) return ZENDOR_E_NOTINITIALIZED;
  stopSourceCore(static_cast<int>(s));
  return 0;
}

uint32_t zendor_PauseSource(uint32_t s) {
  if (s >= ZENDOR_MAX_SOURCES) return ZENDOR_E_INVALIDARG;
  if (!soundActive()) return ZENDOR_E_NOTINITIALIZED;
  SourceRec &r = zendor_Source[s];
  if (!(r.flags & ZENDOR_SRC_PLAYING) || (r.flags & ZENDOR_SRC_PAUSED) || !sourceHoldsVoice(r))
    return ZENDOR_E_NOTINITIALIZED;
  if (Voices3d *h = hwFor(sampleOfSource(r))) {
    if (!h->pause(sourceKey(r))) return ZENDOR_E_NOTINITIALIZED;
  } else if (mixer::pauseVoice(r.voice) != 0) {
    return ZENDOR_E_NOTINITIALIZED;
  }
  r.flags |= ZENDOR_SRC_PAUSED;
  return 0;
}

uint32_t zendor_StopAllSources(void) {
  stopAllSourcesInternal();
  return 0;
}

// ---- positions ---------------------------------------------------------------

uint32_t zendor_SetPlayPosPresetSmp(uint32_t p, uint32_t frames) {
  if (p >= ZENDOR_MAX_PRESETS) return ZENDOR_E_INVALIDARG;
  PresetRec &r = zendor_Preset[p];
  if (!deviceOpen() || !(r.flags & ZENDOR_PRE_DEFINED) || !sampleDefined(r.sample)) return ZENDOR_E_NOTINITIALIZED;
  // A held voice is moved at once; otherwise the position waits as pending for the next play.
  if ((r.flags & ZENDOR_PRE_PLAYING) && presetHoldsVoice(r)) {
    // Seeking here rather than in the next fill keeps the output thread from
    // writing to the host's records.
    if (Voices3d *h = hwFor(r.sample))
      h->seek(presetKey(r), frames);
    else if (sampleIsStreamed(r.sample))
      streamSeek(r.sample, frames);
    else
      mixer::seekVoice(r.voice, frames);
    return 0;
  }
  r.pendingPos = frames;
  r.flags |= ZENDOR_PRE_PENDING;
  return 0;
}

uint32_t zendor_SetPlayPosSourceSmp(uint32_t s, uint32_t frames) {
  if (s >= ZENDOR_MAX_SOURCES) return ZENDOR_E_INVALIDARG;
  SourceRec &r = zendor_Source[s];
  if (!deviceOpen() || !(r.flags & ZENDOR_SRC_DEFINED) || !validPreset(r.preset) ||
      !sampleDefined(zendor_Preset[r.preset].sample))
    return ZENDOR_E_NOTINITIALIZED;
  const int smp = zendor_Preset[r.preset].sample;
  if ((r.flags & ZENDOR_SRC_PLAYING) && sourceHoldsVoice(r)) {
    if (Voices3d *h = hwFor(smp))
      h->seek(sourceKey(r), frames);
    else if (sampleIsStreamed(smp))
      streamSeek(smp, frames);
    else
      mixer::seekVoice(r.voice, frames);
    return 0;
  }
  r.pendingPos = frames;
  r.flags |= ZENDOR_SRC_PENDING;
  return 0;
}

uint32_t zendor_SetPlayPosPresetPercent(uint32_t p, float percent) {
  if (p >= ZENDOR_MAX_PRESETS) return ZENDOR_E_INVALIDARG;
  // f = length·percent/100: 25% of 1000 frames is 250. Zero, negative, NaN and values past 32 bits
  // give frame 0.
  const double f = static_cast<double>(lengthOf(zendor_Preset[p].sample)) * percent * 0.01;
  return zendor_SetPlayPosPresetSmp(p, f > 0 && f < 4294967295.0 ? static_cast<uint32_t>(f) : 0);
}

uint32_t zendor_SetPlayPosSourcePercent(uint32_t s, float percent) {
  if (s >= ZENDOR_MAX_SOURCES) return ZENDOR_E_INVALIDARG;
  const int p = zendor_Source[s].preset;
  const double f = validPreset(p) ? static_cast<double>(lengthOf(zendor_Preset[p].sample)) * percent * 0.01 : 0;
  return zendor_SetPlayPosSourceSmp(s, f > 0 && f < 4294967295.0 ? static_cast<uint32_t>(f) : 0);
}

uint32_t zendor_GetPlayPosPresetSmp(uint32_t p, uint32_t *frames) {
  if (p >= ZENDOR_MAX_PRESETS || !frames) return ZENDOR_E_INVALIDARG;
  const PresetRec &r = zendor_Preset[p];
  if (!deviceOpen() || !(r.flags & ZENDOR_PRE_DEFINED)) return ZENDOR_E_NOTINITIALIZED;
  // A preset not playing reports its pending position, or 0.
  if (!(r.flags & ZENDOR_PRE_PLAYING)) {
    *frames = (r.flags & ZENDOR_PRE_PENDING) ? r.pendingPos : 0;
  } else if (Voices3d *h = hwFor(r.sample)) {
    if (!presetHoldsVoice(r) || !h->position(presetKey(r), frames)) *frames = 0;
  } else if (sampleIsStreamed(r.sample)) {
    *frames = streamPositionFrames(r.sample);
  } else {
    int32_t pos = 0;
    uint32_t frac = 0;
    *frames =
        presetHoldsVoice(r) && mixer::voicePosition(r.voice, &pos, &frac) && pos > 0 ? static_cast<uint32_t>(pos) : 0;
  }
  return 0;
}

uint32_t zendor_GetPlayPosSourceSmp(uint32_t s, uint32_t *frames) {
  if (s >= ZENDOR_MAX_SOURCES || !frames) return ZENDOR_E_INVALIDARG;
  const SourceRec &r = zendor_Source[s];
  if (!deviceOpen() || !(r.flags & ZENDOR_SRC_DEFINED) || !validPreset(r.preset)) return ZENDOR_E_NOTINITIALIZED;
  const int smp = zendor_Preset[r.preset].sample;
  if (!(r.flags & ZENDOR_SRC_PLAYING)) {
    *frames = (r.flags & ZENDOR_SRC_PENDING) ? r.pendingPos : 0;
  } else if (Voices3d *h = hwFor(smp)) {
    if (!sourceHoldsVoice(r) || !h->position(sourceKey(r), frames)) *frames = 0;
  } else if (sampleIsStreamed(smp)) {
    *frames = streamPositionFrames(smp);
  } else {
    int32_t pos = 0;
    uint32_t frac = 0;
    *frames =
        sourceHoldsVoice(r) && mixer::voicePosition(r.voice, &pos, &frac) && pos > 0 ? static_cast<uint32_t>(pos) : 0;
  }
  return 0;
}

uint32_t zendor_GetPlayPosPresetPercent(uint32_t p, float *percent) {
  if (p >= ZENDOR_MAX_PRESETS || !percent) return ZENDOR_E_INVALIDARG;
  uint32_t f = 0;
  if (const uint32_t e = zendor_GetPlayPosPresetSmp(p, &f)) return e;
  const uint32_t len = lengthOf(zendor_Preset[p].sample);
  *percent = len ? static_cast<float>(static_cast<double>(f) * 100.0 / len) : 0.0f;
  return 0;
}

uint32_t zendor_GetPlayPosSourcePercent(uint32_t s, float *percent) {
  if (s >= ZENDOR_MAX_SOURCES || !percent) return ZENDOR_E_INVALIDARG;
  uint32_t f = 0;
  if (const uint32_t e = zendor_GetPlayPosSourceSmp(s, &f)) return e;
  const int p = zendor_Source[s].preset;
  const uint32_t len = validPreset(p) ? lengthOf(zendor_Preset[p].sample) : 0;
  *percent = len ? static_cast<float>(static_cast<double>(f) * 100.0 / len) : 0.0f;
  return 0;
}

// ---- listener and effects ----------------------------------------------------

uint32_t zendor_SetEnvironment(uint32_t environment) {
  if (!soundActive()) return ZENDOR_E_NOTINITIALIZED;
  // The software modes' environment is the output reverb's I3DL2 setting.
  if (zendor_OutputMode < 3 && (zendor_EnableOutputFX & 0x2) && g.reverbActive) {
    if (environment >= static_cast<uint32_t>(kReverbEnvironments)) {
      logLine("*** invalid reverb environment");
      return 0;
    }
    if (!setOutputReverb(static_cast<int>(environment)))
      logLine("*** error setting i3dl2 reverb preset:%d", static_cast<int>(environment));
  }
  if (zendor_OutputMode == 4) {
    Voices3d *h = hardwareVoices();
    // In mode 4 an invalid number returns an error. A valid one is stored even when the device
    // refuses it.
    if (environment >= static_cast<uint32_t>(kEaxEnvironments)) return ZENDOR_E_INVALIDARG;
    if (h && g.eaxStatus == 0 && h->setEnvironment(i3dl2Environment(static_cast<int>(environment))) != DevError::Ok)
      logLine("*** error setting eax environment:%d", static_cast<int>(environment));
  }
  zendor_Listener.environment = static_cast<int32_t>(environment);
  return 0;
}

uint32_t zendor_SetOutputEQBand(uint32_t band, float centre, float bandwidth, float gain) {
  if (!soundActive()) return ZENDOR_E_NOTINITIALIZED;
  // Returns 1 when the equalizer is inactive, streamStatus is nonzero or the band is out of range.
  if (!g.eqActive || g.streamStatus != 0 || band >= Equalizer::kBands) return 1;
  return g.eq.setBand(static_cast<int>(band), centre, bandwidth, gain);
}

uint32_t zendor_UpdateFrame(void) {
  zendor_UpdateVolumes();
  if (!soundActive()) return 0;
  Voices3d *h = hardwareVoices();
  for (auto &r : zendor_Preset) {
    if (!(r.flags & ZENDOR_PRE_DEFINED) || !(r.flags & ZENDOR_PRE_PLAYING)) continue;
    // The words are rebuilt from maxVol and baseFreq each frame, so changes to those reach the
    // playing voice while the drawn offsets stay the same.
    store(&r.curVol, r.maxVol + r.volOffset);
    store(&r.curFreq, r.baseFreq + r.freqOffset);
    if (hwFor(r.sample) && presetHoldsVoice(r)) {
      h->setVolume(presetKey(r), presetLevelHw(r));
      h->setFrequency(presetKey(r), hardwareFrequency(r.curFreq));
    }
  }
  const ListenerRec &L = zendor_Listener;
  // zendor_Sources is limited to 0..ZENDOR_MAX_SOURCES before it is used as a loop bound.
  const int count =
      zendor_Sources < 0 ? 0 : (zendor_Sources > ZENDOR_MAX_SOURCES ? ZENDOR_MAX_SOURCES : zendor_Sources);
  // The hardware modes' mixer voices (streamed samples) pan as in stereo.
  const int mode = zendor_OutputMode > 2 ? 1 : zendor_OutputMode;
  if (h && count > 0) {
    // With SwapFS the listener faces the other way.
    const float front[3] = {zendor_SwapFS ? -L.front[0] : L.front[0], zendor_SwapFS ? -L.front[1] : L.front[1],
                            zendor_SwapFS ? -L.front[2] : L.front[2]};
    h->setListener(L.pos, L.vel, front, L.top, L.rolloff);
  }
  for (int i = 0; i < count; ++i) {
    SourceRec &r = zendor_Source[i];
    if (!(r.flags & ZENDOR_SRC_DEFINED) || !validPreset(r.preset)) continue;
    const PresetRec &pr = zendor_Preset[r.preset];
    const float rel[3] = {r.pos[0] - L.pos[0], r.pos[1] - L.pos[1], r.pos[2] - L.pos[2]};
    const float d2 = rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2];
    const bool playing = (r.flags & ZENDOR_SRC_PLAYING) != 0;
    // The negated test is also true for a NaN distance, so such a source is handled as out of
    // range.
    if (!(d2 < pr.maxDist2)) {
      if (hwFor(pr.sample)) {
        // A static buffer plays on, silent beyond its maximum distance.
        if (playing && sourceHoldsVoice(r)) h->setVolume(sourceKey(r), g.volumeTable[0]);
        continue;
      }
      // In software, out-of-range looping or streamed sources are stopped. One-shot sources play
      // on.
      if (playing && (sampleLoops(pr.sample) || sampleIsStreamed(pr.sample))) stopSourceCore(i);
      continue;
    }
    if (!playing) {
      // Mode 0 starts an in-range source at once. Mode 1 first draws a pause of parm1 +
      // rand15·parm2/32768 frames (at least 2), counts it down one per frame and starts the source
      // when it reaches 1. With parm1 10 and parm2 0 the pause is 10, and the source starts nine
      // frames after the draw.
      if (pr.mode == 0) {
        zendor_PlaySource(static_cast<uint32_t>(i));
      } else if (pr.mode == 1) {
        if (r.pauseCount == 0) {
          // At least one frame of pause, so that small or negative parameters still retrigger.
          const int64_t pc = pr.parm1 + (static_cast<int64_t>(rand15()) * pr.parm2) / 32768;
          r.pauseCount = static_cast<int32_t>(pc < 2 ? 2 : (pc > 0x7FFFFFFF ? 0x7FFFFFFF : pc));
        } else if (--r.pauseCount <= 1) {
          r.pauseCount = 0;
          zendor_PlaySource(static_cast<uint32_t>(i));
        }
      }
      continue;
    }
    const double d = std::sqrt(static_cast<double>(d2));
    double v = 0;
    if (d > 0) {
      const double dv[3] = {static_cast<double>(r.vel[0]) - L.vel[0], static_cast<double>(r.vel[1]) - L.vel[1],
                            static_cast<double>(r.vel[2]) - L.vel[2]};
      // v is the relative velocity along the listener-to-source direction, positive when the two
      // move apart. With freq 22050, v 34 and dopplerFactor 1, fd = 22050·306/340 = 19845.
      v = (dv[0] * rel[0] + dv[1] * rel[1] + dv[2] * rel[2]) / d;
    }
    const double fd = static_cast<double>(r.freq) * (kSpeedOfSound - v * pr.dopplerFactor) / kSpeedOfSound;
    if (hwFor(pr.sample)) {
      if (sourceHoldsVoice(r)) {
        const int key = sourceKey(r);
        // Placement is resent only when the position or velocity changed since placeSource last
        // stored them.
        if (!std::equal(std::begin(r.pos), std::end(r.pos), r.lastPos) ||
            !std::equal(std::begin(r.vel), std::end(r.vel), r.lastVel))
          placeSource(*h, r, pr);
        const int32_t f = hardwareFrequency(fd);
        if (f != r.lastFreq) h->setFrequency(key, f);
        r.lastFreq = f;
        // Always sent: a source back from beyond its maximum distance was muted.
        r.outVol = sourceLevelHw(r);
        h->setVolume(key, hardwareVolume(r.outVol));
        // A mode-1 source whose hardware voice ended is marked stopped with pauseCount 0, so next
        // frame draws a new pause.
        if (pr.mode == 1 && !(r.flags & ZENDOR_SRC_PAUSED) && !h->playing(key)) {
          r.flags &= ~ZENDOR_SRC_PLAYING;
          r.pauseCount = 0;
        }
      }
      continue;
    }
    // Non-finite or too large frequencies give 0.
    const int32_t freq = std::isfinite(fd) && std::fabs(fd) < 2e9 ? static_cast<int32_t>(std::trunc(fd)) : 0;
    const int64_t base = static_cast<int64_t>(r.gain) * r.vol / 4096;
    int64_t vol = base;
    // Beyond minDist the volume falls as (minDist/d)^rolloff and is rounded up: base 4096, minDist
    // 1, d 2 and rolloff 1 give 2048.
    if (d > 0 && !(d < pr.minDist)) {  // at the listener: full volume whatever minDist says
      const double a = static_cast<double>(base) * std::pow(static_cast<double>(pr.minDist) / d, L.rolloff);
      vol = std::isfinite(a) && std::fabs(a) < 2e9 ? static_cast<int64_t>(std::ceil(a)) : 0;
    }
    // Host gains and volumes are free 32-bit words: their product is kept in
    // 64 bits and the word the mixer reads is limited to its scale.
    store(&r.mixVol, static_cast<int32_t>(std::clamp<int64_t>(vol, 0, 4096)));
    store(&r.mixFreq, freq);
    if (mode == 1 || mode == 2) {
      int32_t lr = 2048, fr = 4096;
      if (d > 0) {
        const double left[3] = {
            static_cast<double>(L.front[1]) * L.top[2] - static_cast<double>(L.front[2]) * L.top[1],
            static_cast<double>(L.front[2]) * L.top[0] - static_cast<double>(L.front[0]) * L.top[2],
            static_cast<double>(L.front[0]) * L.top[1] - static_cast<double>(L.front[1]) * L.top[0]};
        // Projection of the unit direction on front × top, times 2048 and the separation, then
        // /100. A source along that vector at separation 100 gives q = 204800, so lr = 2048 + 2048
        // = 4096, or 0 with SwapLR.
        const double q =
            std::trunc(2048.0 * (rel[0] * left[0] + rel[1] * left[1] + rel[2] * left[2]) / d * zendor_StereoSeparation);
        const int64_t qi = std::fabs(q) < 1e15 ? static_cast<int64_t>(q) : 0;
        lr = static_cast<int32_t>(zendor_SwapLR == 1 ? 2048 - qi / 100 : 2048 + qi / 100);
        if (mode == 2) {
          const double q2 = std::trunc(2048.0 * (rel[0] * L.front[0] + rel[1] * L.front[1] + rel[2] * L.front[2]) / d *
                                       zendor_SurroundSeparation);
          const int64_t q2i = std::fabs(q2) < 1e15 ? static_cast<int64_t>(q2) : 0;
          fr = static_cast<int32_t>(zendor_SwapFS == 1 ? 2048 - q2i / 100 : 2048 + q2i / 100);
        }
      } else if (mode == 2) {
        fr = 2048;
      }
      store(&r.balanceLR, lr);
      if (mode == 2) store(&r.balanceFR, fr);
    }
    // A mode-1 source whose mixer voice ended or was taken over is reset to wait for its next
    // pause.
    if (pr.mode == 1 && !(r.flags & ZENDOR_SRC_PAUSED) && !sourceHoldsVoice(r)) {
      r.flags &= ~ZENDOR_SRC_PLAYING;
      r.voice = -1;
      r.pauseCount = 0;
    }
  }
  for (auto &r : zendor_Preset) {
    if (!(r.flags & ZENDOR_PRE_PLAYING) || (r.flags & ZENDOR_PRE_PAUSED)) continue;
    // A playing, unpaused preset is marked stopped once its hardware voice ends, or its mixer
    // voice is lost or now plays another sample.
    if (hwFor(r.sample) ? !h->playing(presetKey(r)) : (!presetHoldsVoice(r) || mixer::voiceSlot(r.voice) != r.sample)) {
      r.flags &= ~ZENDOR_PRE_PLAYING;
      r.voice = -1;
    }
  }
  return 0;
}

}  // extern "C"
