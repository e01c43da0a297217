// Exported tables, settings and the lifecycle operations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "device.h"
#include "internal.h"

// Byte settings keep the layout a host in another language expects: three
// consecutive bytes (segments, mode, volume), five consecutive bytes (swaps,
// debug, virtualisation, effects) and single bytes in 32-bit slots.
asm(R"(
    .data
    .balign 4
    .globl zendor_OutputBufSegments
    .type zendor_OutputBufSegments, @object
    .size zendor_OutputBufSegments, 1
zendor_OutputBufSegments: .byte 4
    .globl zendor_OutputMode
    .type zendor_OutputMode, @object
    .size zendor_OutputMode, 1
zendor_OutputMode: .byte 1
    .globl zendor_GlobalVolume
    .type zendor_GlobalVolume, @object
    .size zendor_GlobalVolume, 1
zendor_GlobalVolume: .byte 16
    .byte 0
    .balign 4
    .globl zendor_SwapLR
    .type zendor_SwapLR, @object
    .size zendor_SwapLR, 1
zendor_SwapLR: .byte 0
    .globl zendor_SwapFS
    .type zendor_SwapFS, @object
    .size zendor_SwapFS, 1
zendor_SwapFS: .byte 0
    .globl zendor_DebugInfo
    .type zendor_DebugInfo, @object
    .size zendor_DebugInfo, 1
zendor_DebugInfo: .byte 0
    .globl zendor_DisableMaxVirt
    .type zendor_DisableMaxVirt, @object
    .size zendor_DisableMaxVirt, 1
zendor_DisableMaxVirt: .byte 0
    .globl zendor_EnableOutputFX
    .type zendor_EnableOutputFX, @object
    .size zendor_EnableOutputFX, 1
zendor_EnableOutputFX: .byte 0
    .balign 4
    .globl zendor_Interpolation
    .type zendor_Interpolation, @object
    .size zendor_Interpolation, 1
zendor_Interpolation: .byte 1, 0, 0, 0
    .globl zendor_RampMode
    .type zendor_RampMode, @object
    .size zendor_RampMode, 1
zendor_RampMode: .byte 3, 0, 0, 0
    .text
)");

extern "C" {
// The record sizes are exported so a host can check its own layout of these arrays.
SampleRec zendor_Sample[ZENDOR_MAX_SAMPLES];
PresetRec zendor_Preset[ZENDOR_MAX_PRESETS];
SourceRec zendor_Source[ZENDOR_MAX_SOURCES];
// The rolloff and environment values are the ones zendor_Init restores.
ListenerRec zendor_Listener = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f, 0};
const int32_t zendor_SampleSize = sizeof(SampleRec);
const int32_t zendor_PresetSize = sizeof(PresetRec);
const int32_t zendor_SourceSize = sizeof(SourceRec);

int32_t zendor_DeviceID = 1;
int32_t zendor_OutputMixFreq = 44100;
int32_t zendor_OutputBufSize = 250;
int32_t zendor_MaxChannels = 32;
int32_t zendor_RampLength = 5;
int32_t zendor_StereoSeparation = 100;
int32_t zendor_SurroundSeparation = 100;
int32_t zendor_SurroundDelay = 20;
int32_t zendor_OutputPriority = 5;

// These copies of the settings last put in force start at marker values that differ from the
// defaults above, so the first zendor_UpdateSoundSystem treats the settings as changed.
// zendor_cOutputMode = 0xFF also forces clsCh on that call.
int32_t zendor_cDeviceID = 0x3FFFFFFF;
uint8_t zendor_cOutputMode = 0xFF;
int32_t zendor_ceffectsMode = 0xFFFF;
int32_t zendor_cmixfreqEffects = 0x3FFFFFFF;
int32_t zendor_cbufsizeEffects = 0x3FFFFFFF;
int32_t zendor_cbufsegmEffects = 0xFF;
int32_t zendor_cmaxchanEffects = 0x3FFFFFFF;
int32_t zendor_cinterpEffects = 0xFF;
int32_t zendor_crampmodeEffects = 0xFF;
int32_t zendor_cramplengthEffects = 0x3FFFFFFF;
uint8_t zendor_cDisableMaxVirt = 0xFF;
uint8_t zendor_cEnableOutputFX = 0xFF;

int32_t zendor_Devices = 0;
int32_t zendor_DSDevices = 0;
int32_t zendor_WaveOutDevices = 0;
int32_t zendor_FirstDSDeviceID = 1;
int32_t zendor_FirstWaveOutDeviceID = 1;
char *zendor_DeviceName[ZENDOR_MAX_DEVICES];
char zendor_DeviceNameStr[ZENDOR_MAX_DEVICES][256];
int32_t zendor_Sources = 0;
char zendor_Path[256];
}

namespace zendor {

LibState g;

// A deviceStatus of 0 means open. Sound is active only when the device is open and the global
// volume is non-zero.
bool deviceOpen() { return g.deviceStatus == 0; }
bool soundActive() { return deviceOpen() && zendor_GlobalVolume != 0; }

void seedRandom(uint32_t seed) { g.rng = seed; }
// This is a linear congruential step. The result is bits 16..30 of the state, in the range
// 0..32767.
int rand15() {
  g.rng = g.rng * 214013u + 2531011u;
  return static_cast<int>((g.rng >> 16) & 0x7FFF);
}
// r·width/32768 lies in 0..width-1 and is then shifted down by width/2. For width 100, r = 0 gives
// -50 and r = 32767 gives 49. The 64-bit product keeps large widths from overflowing.
int randomOffset(int width) {
  const int r = rand15();
  return static_cast<int>((static_cast<int64_t>(r) * width) / 32768 - width / 2);
}

namespace {

// The copies are returned to their marker values, so the next zendor_UpdateSoundSystem rebuilds
// everything.
void resetCopies() {
  zendor_cDeviceID = 0x3FFFFFFF;
  zendor_cOutputMode = 0xFF;
  zendor_ceffectsMode = 0xFFFF;
  zendor_cmixfreqEffects = 0x3FFFFFFF;
  zendor_cbufsizeEffects = 0x3FFFFFFF;
  zendor_cbufsegmEffects = 0xFF;
  zendor_cmaxchanEffects = 0x3FFFFFFF;
  zendor_cinterpEffects = 0xFF;
  zendor_crampmodeEffects = 0xFF;
  zendor_cramplengthEffects = 0x3FFFFFFF;
  zendor_cDisableMaxVirt = 0xFF;
  zendor_cEnableOutputFX = 0xFF;
}

// Modes 0..2 share class 0, so switching between them does not count as a class change. Mode 3 is
// class 1 and mode 4 is class 2.
int modeClass(int mode) { return mode == 3 ? 1 : (mode == 4 ? 2 : 0); }

// G·64 is divided by 2^s, where s comes from ceilLog2(G), and s is passed along with the result.
// For G = 20 and s = 5 this passes 40 and 5. A volume of zero passes 0, 0.
void updateMasterVolume() {
  const int G = zendor_GlobalVolume;
  if (G == 0) {
    mixer::setMasterVolume(0, 0);
    return;
  }
  const int s = ceilLog2(G);
  mixer::setMasterVolume(G * 64 / (1 << s), s);
}

ResumeState &resume = g.resume;

// The recorded flag makes only the first call of an update capture positions. Later calls in the
// same zendor_UpdateSoundSystem therefore cannot overwrite them after sounds were stopped. A value
// of -1 marks a slot that was not playing.
void recordPositions() {
  if (resume.recorded) return;
  resume.recorded = true;
  resume.due = true;
  for (int p = 0; p < ZENDOR_MAX_PRESETS; ++p) {
    const PresetRec &r = zendor_Preset[p];
    resume.preset[p] = -1;
    resume.presetPaused[p] = false;
    if ((r.flags & ZENDOR_PRE_DEFINED) && (r.flags & ZENDOR_PRE_PLAYING)) {
      uint32_t f = 0;
      zendor_GetPlayPosPresetSmp(static_cast<uint32_t>(p), &f);
      resume.preset[p] = f;
      resume.presetPaused[p] = (r.flags & ZENDOR_PRE_PAUSED) != 0;
    }
  }
  for (int s = 0; s < ZENDOR_MAX_SOURCES; ++s) {
    const SourceRec &r = zendor_Source[s];
    resume.source[s] = -1;
    resume.sourcePaused[s] = false;
    if ((r.flags & ZENDOR_SRC_DEFINED) && (r.flags & ZENDOR_SRC_PLAYING)) {
      uint32_t f = 0;
      zendor_GetPlayPosSourceSmp(static_cast<uint32_t>(s), &f);
      resume.source[s] = f;
      resume.sourcePaused[s] = (r.flags & ZENDOR_SRC_PAUSED) != 0;
    }
  }
}

// This runs only after a recording. Every recorded slot gets its position back, but only slots
// that were not paused are played again. Paused ones stay stopped at that position.
void resumePlaying() {
  if (!resume.due) return;
  resume.due = false;
  resume.recorded = false;
  for (int p = 0; p < ZENDOR_MAX_PRESETS; ++p) {
    if (resume.preset[p] < 0) continue;
    zendor_SetPlayPosPresetSmp(static_cast<uint32_t>(p), static_cast<uint32_t>(resume.preset[p]));
    if (!resume.presetPaused[p]) zendor_PlayPreset(static_cast<uint32_t>(p));
  }
  for (int s = 0; s < ZENDOR_MAX_SOURCES; ++s) {
    if (resume.source[s] < 0) continue;
    zendor_SetPlayPosSourceSmp(static_cast<uint32_t>(s), static_cast<uint32_t>(resume.source[s]));
    if (!resume.sourcePaused[s]) zendor_PlaySource(static_cast<uint32_t>(s));
  }
}

// Releases the hardware voices, their buffers and the environment while the
// device is still open (after their positions were recorded).
void releaseHardwareVoices() {
  Voices3d *h = hardwareVoices();
  if (!h) return;
  if (const int n = h->objectsAlive()) logLine("ds3d release (objects:%d)", n);
  h->releaseAll();
  // The environment was released with the voices, so the EAX state is marked closed.
  g.eaxStatus = kClosed;
}

// Only samples that are both defined and loaded are freed.
void freeAllSamples() {
  for (uint32_t i = 0; i < ZENDOR_MAX_SAMPLES; ++i)
    if ((zendor_Sample[i].flags & ZENDOR_SMP_DEFINED) && (zendor_Sample[i].flags & ZENDOR_SMP_LOADED))
      zendor_FreeSample(i);
}

// OutputBufSize·rate/250 equals OutputBufSize thousandths of a second of 4-byte frames. The result
// is capped, then rounded down to a multiple of 256. For example, 250 at 44100 Hz gives 44100,
// which becomes 44032.
uint32_t bufferBytes() {
  const int64_t b = static_cast<int64_t>(zendor_OutputBufSize) * zendor_OutputMixFreq / 250;
  return b <= 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(b, 0x7FFFFFFF) & ~int64_t{255});
}

}  // namespace
}  // namespace zendor

using namespace zendor;

extern "C" {

// zendor_Init clears the tables and enumerates devices but opens nothing; zendor_UpdateSoundSystem
// opens the device. zendor_Path may fill its whole array without a terminator, so its length is
// bounded with strnlen.
uint32_t zendor_Init(void *window, uint32_t flags) {
  (void)window;  // only a DirectSound-style cooperative level would need it
  logTruncate();
  logLine("%s", "");
  logLine("--- zendor_Init started");
  g.scenePath.assign(zendor_Path, strnlen(zendor_Path, sizeof zendor_Path));
  g.volumeTable[0] = -10000;
  // volumeTable entries are 2000·log10(i/4096), truncated, which is hundredths of a decibel. Index
  // 4096 gives 0 and index 2048 gives -602. Index 0 cannot take a logarithm and is set to -10000.
  for (int i = 1; i <= 4096; ++i) g.volumeTable[i] = static_cast<int32_t>(std::trunc(2000.0 * std::log10(i / 4096.0)));
  std::memset(zendor_Sample, 0, sizeof zendor_Sample);
  std::memset(zendor_Preset, 0, sizeof zendor_Preset);
  std::memset(zendor_Source, 0, sizeof zendor_Source);
  resetStreamChannels();
  resetCopies();
  zendor_Sources = 0;
  // This seeds the comparison in zendor_UpdateVolumes with the current volume.
  g.lastGlobalVolume = zendor_GlobalVolume;
  enumerateDevices(flags);
  zendor_DeviceID = 1;
  zendor_Listener.rolloff = 0.5f;
  zendor_Listener.environment = 0;
  logLine("--- zendor_Init terminated");
  logLine("%s", "");
  return 0;
}

// Each setting is compared with its copy from the last call. Work is then torn down in order:
// positions are recorded before sounds stop, hardware voices are released while the device is
// still open, and the mixer stops before the device closes. What is closed is then reopened and
// the copies are updated.
uint32_t zendor_UpdateSoundSystem(void) {
  logLine("%s", "");
  logLine("--- zendor_UpdateSoundSystem started");
  // The null device has no hardware 3D.
  if (zendor_DeviceID == 0 && zendor_OutputMode > 2) {
    logLine("*** warning: (null) device used, output mode set to stereo");
    zendor_OutputMode = 1;
  }
  const int mode = zendor_OutputMode;
  const int cls = modeClass(mode);
  // A class change is also forced right after the copies were reset.
  const bool clsCh = zendor_cOutputMode == 0xFF || cls != modeClass(zendor_cOutputMode);
  const bool devCh = zendor_DeviceID != zendor_cDeviceID;
  const bool rateCh = zendor_OutputMixFreq != zendor_cmixfreqEffects;
  const bool bufCh = zendor_OutputBufSize != zendor_cbufsizeEffects;
  const bool segCh = zendor_OutputBufSegments != zendor_cbufsegmEffects;
  const bool chanCh = zendor_MaxChannels != zendor_cmaxchanEffects;
  const bool interpCh = zendor_Interpolation != zendor_cinterpEffects;
  const bool rampModeCh = zendor_RampMode != zendor_crampmodeEffects;
  const bool rampLenCh = zendor_RampLength != zendor_cramplengthEffects;
  const bool virtCh = zendor_DisableMaxVirt != zendor_cDisableMaxVirt;
  const bool fxCh = zendor_EnableOutputFX != zendor_cEnableOutputFX;
  const bool modeCh = mode != zendor_cOutputMode;
  const int G = zendor_GlobalVolume;

  // The EAX property set belongs to the hardware device kind.
  if ((clsCh || devCh || rateCh || virtCh) && g.eaxStatus == 0) {
    logLine("dsnd_DoneEAX");
    g.eaxStatus = kClosed;
  }
  // Anything that shapes the mixer's output stream closes it.
  if (devCh || rateCh || clsCh || rampLenCh || rampModeCh || interpCh || chanCh || bufCh || segCh || fxCh || G == 0)
    closeMixerStream();
  // Leaving or entering the hardware modes: remember what played, stop it.
  resume.recorded = false;
  // This applies only when the mode changed, either the old or the new mode is above 1, and this
  // is not the first update. Switching 0 to 1 does nothing here, but 1 to 2 or 1 to 3 does. The
  // recordPositions calls that follow are no-ops once positions are recorded.
  if (modeCh && (zendor_cOutputMode > 1 || mode > 1) && zendor_cOutputMode != 0xFF) {
    recordPositions();
    releaseHardwareVoices();
    stopAllSourcesInternal();
    stopAllPresetsInternal();
  }
  // A new device or mixer layout: release sources and the loaded sample data.
  if (devCh || rateCh || rampLenCh || rampModeCh || clsCh || bufCh || segCh || chanCh || virtCh) {
    recordPositions();
    releaseHardwareVoices();
    stopAllSourcesInternal();
    stopAllPresetsInternal();
    doneSources();
    freeAllSamples();
  }
  // Layout changes need a fresh mixer::start, which happens further down.
  if ((devCh || rampLenCh || rampModeCh || rateCh || clsCh || chanCh || bufCh || segCh) && mixer::running()) {
    logLine("dpl_Done");
    mixer::stop();
    g.mixerStatus = kClosed;
  }
  // Close the device that must be reopened (output effects reopen it every time).
  if ((devCh || rateCh || clsCh || fxCh || virtCh || (zendor_EnableOutputFX && g.streamStatus == 0)) && deviceOpen()) {
    // Positions are recorded here only when hardware voices exist.
    if (hardwareVoices()) recordPositions();
    releaseHardwareVoices();
    closeMixerStream();
    closeDevice();
  }
  // The same byte count sizes the mixer, the auto ramp and the mixer's stream.
  const uint32_t bytes = bufferBytes();
  // Whatever is closed is tried again, changed settings or not.
  if (!deviceOpen()) openDevice(zendor_DeviceID);
  // Silence in the hardware modes: their voices go as the mixer's stream does.
  if (G == 0 && hardwareVoices()) {
    releaseHardwareVoices();
    stopAllSourcesInternal();
    stopAllPresetsInternal();
  }
  // Priority and volume ramping are set only in modes 0..2. Ramping is reapplied only when the
  // ramp mode or length changed.
  if (zendor_OutputMode < 3) {
    logLine("output module priority class:%d", zendor_OutputPriority);
    setOutputPriority(zendor_OutputPriority);
    if (rampModeCh || rampLenCh) {
      logLine("effects ramp mode:%d", zendor_RampMode);
      switch (zendor_RampMode) {
        case 1:
          mixer::setRampMs(zendor_RampLength, zendor_OutputMixFreq);
          logLine("ramp length:%d ms", zendor_RampLength);
          break;
        case 2:
          mixer::setRampFrames(zendor_RampLength);
          logLine("ramp length:%d samples", zendor_RampLength);
          break;
        // Auto ramping uses one buffer segment of frames. For example, 44032 bytes in 4 segments
        // gives 11008/4 = 2752 frames. Zero segments count as 1.
        case 3: {
          const int segs = zendor_OutputBufSegments ? zendor_OutputBufSegments : 1;
          const int len = static_cast<int>((bytes / 4) / static_cast<uint32_t>(segs));
          mixer::setRampFrames(len);
          logLine("auto-ramping length:%d samples", len);
          break;
        }
        default:
          mixer::setRampFrames(0);
          logLine("volume ramping is off");
          break;
      }
    }
  }
  // With zero volume or no open device the mixer is not started, yet the copies below still record
  // the settings as in force.
  if (G != 0 && deviceOpen()) {
    mixer::setSurround(zendor_OutputMode == 2);
    // The hardware modes keep the mixer and its stream for streamed samples.
    if (!mixer::running()) {
      logLine("dpl_Init (buffer size:%d bytes segments:%d channels:%d)", bytes, zendor_OutputBufSegments,
              zendor_MaxChannels);
      if (mixer::start(bytes, zendor_MaxChannels) == 0) {
        g.mixerStatus = 0;
      } else {
        logLine("*** dpl_Init failed");
      }
    }
    // A streamStatus other than 0 means the mixer's stream is not open. Reopening it also reloads
    // the samples and sources released above.
    if (mixer::running() && g.streamStatus != 0) {
      logLine("dpl_SetFormat (%d Hz, interpolation %d, delay %d)", zendor_OutputMixFreq, zendor_Interpolation,
              zendor_SurroundDelay);
      // The delay in 44.1 kHz samples, kept within one minute.
      const double delay = std::clamp(static_cast<double>(zendor_SurroundDelay) * 44.1, 0.0, 2646000.0);
      mixer::setFormat(zendor_OutputMixFreq, zendor_Interpolation, static_cast<int>(delay));
      openMixerStream(bytes);
      // The squared distance is kept beside maxDist, recomputed on every reopen.
      for (auto &p : zendor_Preset) p.maxDist2 = p.maxDist * p.maxDist;
      loadSamples();
      initSources();
    }
  }
  // The settings are now in force.
  zendor_cDeviceID = zendor_DeviceID;
  zendor_cOutputMode = zendor_OutputMode;
  // The effects-mode copy mirrors the output mode.
  zendor_ceffectsMode = zendor_OutputMode;
  zendor_cmixfreqEffects = zendor_OutputMixFreq;
  zendor_cbufsizeEffects = zendor_OutputBufSize;
  zendor_cbufsegmEffects = zendor_OutputBufSegments;
  zendor_cmaxchanEffects = zendor_MaxChannels;
  zendor_cinterpEffects = zendor_Interpolation;
  zendor_crampmodeEffects = zendor_RampMode;
  zendor_cramplengthEffects = zendor_RampLength;
  zendor_cDisableMaxVirt = zendor_DisableMaxVirt;
  zendor_cEnableOutputFX = zendor_EnableOutputFX;
  updateMasterVolume();
  // The master volume is set before any recorded sounds are played again.
  resumePlaying();
  logLine("--- zendor_UpdateSoundSystem terminated");
  logLine("%s", "");
  return 0;
}

// Only crossing to or from zero needs a full update, because zero volume closes the mixer's stream
// and hardware voices. For example, 16 to 8 only changes the master volume, while 8 to 0 rebuilds.
uint32_t zendor_UpdateVolumes(void) {
  if (!deviceOpen()) return 0;
  const uint8_t G = zendor_GlobalVolume;
  if ((G == 0) != (g.lastGlobalVolume == 0)) {
    g.lastGlobalVolume = G;
    zendor_UpdateSoundSystem();
  }
  g.lastGlobalVolume = G;
  updateMasterVolume();
  return 0;
}

// Every sample record is reset, so the scene script defines samples from empty. The path is
// zendor_Path followed by name, and a null name uses zendor_Path alone. The script's result is
// returned.
uint32_t zendor_LoadScene(const char *name) {
  logLine("%s", "");
  logLine("--- zendor_LoadScene started");
  for (auto &s : zendor_Sample) {
    s.flags = 0;
    s.useCount = 0;
    s.buffer = nullptr;
  }
  std::string path(zendor_Path, strnlen(zendor_Path, sizeof zendor_Path));
  if (name) path += name;
  logLine("interpreting sound ini file : %s", path.c_str());
  const uint32_t r = runScriptFile(path.c_str(), ScriptKind::Scene);
  logLine("--- zendor_LoadScene terminated");
  logLine("%s", "");
  return r;
}

// Sources and samples are stopped and released only while the device is open. Preset flags are
// cleared in every case.
uint32_t zendor_DoneScene(void) {
  logLine("%s", "");
  logLine("--- zendor_DoneScene started");
  if (deviceOpen()) {
    stopAllSourcesInternal();
    stopAllPresetsInternal();
    doneSources();
    doneSamples();
    releaseHardwareVoices();
  }
  for (auto &p : zendor_Preset) p.flags = 0;
  logLine("--- zendor_DoneScene terminated");
  logLine("%s", "");
  return 0;
}

// The scene is released first, while the device is still open, then the stream, the mixer and the
// device. The copies are reset, so a later zendor_UpdateSoundSystem rebuilds everything.
uint32_t zendor_Done(void) {
  logLine("%s", "");
  logLine("--- zendor_Done started");
  zendor_DoneScene();
  closeMixerStream();
  if (mixer::running()) {
    logLine("dpl_Done");
    mixer::stop();
  }
  if (deviceOpen()) closeDevice();
  g.deviceStatus = kClosed;
  g.mixerStatus = kClosed;
  g.openDeviceId = -1;
  resetCopies();
  logLine("--- zendor_Done terminated");
  logLine("%s", "");
  return 0;
}

// Lines end in CR LF. A failure to open or to close the file returns 1; buffered write errors can
// surface only at fclose.
uint32_t zendor_SaveConfig(const char *path) {
  logLine("saving config to %s", path ? path : "");
  FILE *f = path ? std::fopen(path, "wb") : nullptr;
  if (!f) {
    logLine("*** unable to write zendor.ini");
    return 1;
  }
  std::fprintf(f, "rem generated by zendor\r\n");
  std::fprintf(f, "device(num(%d),priority(%d));\r\n", zendor_DeviceID, zendor_OutputPriority);
  std::fprintf(f,
               "effects(mode(%d),maxchans(%d),mixfreq(%d),bufsize(%d),bufsegments(%d),swaplr(%d),swapfs(%d),"
               "seplr(%d),sepfs(%d),disablemaxvirt(%d),interp(%d),rampmode(%d),ramplength(%d),enablefx(%d));\r\n",
               zendor_OutputMode, zendor_MaxChannels, zendor_OutputMixFreq, zendor_OutputBufSize,
               zendor_OutputBufSegments, zendor_SwapLR, zendor_SwapFS, zendor_StereoSeparation,
               zendor_SurroundSeparation, zendor_DisableMaxVirt, zendor_Interpolation, zendor_RampMode,
               zendor_RampLength, zendor_EnableOutputFX);
  std::fprintf(f, "volume(effects(%d));\r\n", zendor_GlobalVolume);
  std::fprintf(f, "end;\r\n");
  const bool ok = std::fclose(f) == 0;
  if (!ok) {
    logLine("*** unable to write zendor.ini");
    return 1;
  }
  logLine("done saving");
  return 0;
}

uint32_t zendor_LoadConfig(const char *path) {
  logLine("loading config from %s", path ? path : "");
  return runScriptFile(path, ScriptKind::Config);
}

// Each lookup returns the lowest undefined index, or 0xFFFFFFFF when every slot is defined.
uint32_t zendor_GetFreeSample(void) {
  for (uint32_t i = 0; i < ZENDOR_MAX_SAMPLES; ++i)
    if (!(zendor_Sample[i].flags & ZENDOR_SMP_DEFINED)) return i;
  return 0xFFFFFFFFu;
}
uint32_t zendor_GetFreePreset(void) {
  for (uint32_t i = 0; i < ZENDOR_MAX_PRESETS; ++i)
    if (!(zendor_Preset[i].flags & ZENDOR_PRE_DEFINED)) return i;
  return 0xFFFFFFFFu;
}
uint32_t zendor_GetFreeSource(void) {
  for (uint32_t i = 0; i < ZENDOR_MAX_SOURCES; ++i)
    if (!(zendor_Source[i].flags & ZENDOR_SRC_DEFINED)) return i;
  return 0xFFFFFFFFu;
}

// Frames are 4 bytes each. The 0x3FFFFFFF limit keeps frames·4 within 32 bits, since 0x3FFFFFFF·4
// = 0xFFFFFFFC. A negative mixer result returns 0.
int32_t zendor_MixOutputSample(void *destination, uint32_t frames) {
  if (!mixer::running() || frames == 0 || frames > 0x3FFFFFFFu) return 0;
  const int r = mixer::mix(destination, frames * 4);
  return r < 0 ? 0 : r;
}

// Seconds become truncated frames; 0.01 s at 44100 Hz is 441 frames. NaN and anything under one
// frame fail the !(f >= 1.0) test.
int32_t zendor_MixOutputTime(void *destination, float seconds) {
  const double f = static_cast<double>(seconds) * zendor_OutputMixFreq;
  if (!(f >= 1.0) || f > 0x3FFFFFFF) return 0;
  return zendor_MixOutputSample(destination, static_cast<uint32_t>(f));
}

// zendor_StartSave always returns 0; a failure is only logged.
uint32_t zendor_StartSave(const char *path) {
  if (mixer::startSave(path) != 0) logLine("*** unable to create wave file %s", path ? path : "");
  return 0;
}

// Unlike zendor_MixOutputSample, a null destination is rejected here.
int32_t zendor_RenderDevice(void *destination, uint32_t frames) {
  if (!destination || frames == 0 || frames > 0x3FFFFFFFu) return 0;
  return renderDevice(destination, frames);
}

uint32_t zendor_StopSave(void) { return static_cast<uint32_t>(mixer::stopSave()); }

}  // extern "C"
