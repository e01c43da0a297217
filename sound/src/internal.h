// Shared internals of libzendor. Nothing here is exported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "device.h"
#include "equalizer.h"
#include "zendor.h"

namespace zendor {

// ---- log writer (log.cpp) ----------------------------------------------
void logLine(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void logTruncate();
const char *resultText(uint32_t code);
void logResult(uint32_t code);  // "*** %x %s"

// Why a sound or script could not be read: the code the interface reports (a
// load error of zendor.h or a ZENDOR_E_* status) and the words the log gives.
struct LoadError {
  uint32_t code = 0;
  std::string reason;
  int sysError = 0;  // errno of the system call that failed, else 0
  explicit operator bool() const { return code != 0; }
};
LoadError loadError(uint32_t code, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// ---- library state (interface.cpp) --------------------------------------
enum : uint32_t { kClosed = ZENDOR_E_NOTINITIALIZED };

// Play positions recorded across a change of mode or device, replayed by the
// end of zendor_UpdateSoundSystem.
struct ResumeState {
  bool due = false;
  bool recorded = false;
  int64_t preset[ZENDOR_MAX_PRESETS] = {};
  bool presetPaused[ZENDOR_MAX_PRESETS] = {};
  int64_t source[ZENDOR_MAX_SOURCES] = {};
  bool sourcePaused[ZENDOR_MAX_SOURCES] = {};
};

// The library's own state (the exported tables and settings aside; the
// mixer and each device kind keep theirs in their files).
struct LibState {
  uint32_t deviceStatus = kClosed;  // 0 = open
  uint32_t mixerStatus = kClosed;   // 0 = running
  uint32_t eaxStatus = kClosed;
  uint32_t streamStatus = kClosed;  // the mixer's output stream
  int openDeviceId = -1;            // id of the device that is open
  int mixerStreamSlot = -1;         // the mixer's stream on that device
  int hardwareLevel = 0;            // 0x800 with EFX, 0x100 without, 0 none
  DeviceSlot devices[ZENDOR_MAX_DEVICES];
  uint8_t lastGlobalVolume = 0xFF;  // for zendor_UpdateVolumes
  std::string scenePath;            // zendor_Path at zendor_Init
  int32_t volumeTable[4097] = {};
  uint32_t rng = 1;  // run-time library LCG state
  ResumeState resume;
  Equalizer eq;          // output equaliser of the mixer's stream
  bool eqActive = false;  // zendor_EnableOutputFX bit 0x1 on a stream with effects
  bool reverbActive = false;  // zendor_EnableOutputFX bit 0x2 on a stream with effects
  bool hardwareMode = false;  // the device was opened for modes 3 and 4 and has 3D voices
};
extern LibState g;

// Smallest c with 2^c >= n (0 for n <= 1).
inline int ceilLog2(int n) {
  int c = 0;
  while ((1 << c) < n) ++c;
  return c;
}

bool deviceOpen();
bool soundActive();  // device open and zendor_GlobalVolume nonzero
int rand15();
void seedRandom(uint32_t seed);
int randomOffset(int width);

// ---- mixer (mixer.cpp) ---------------------------------------------------
namespace mixer {
struct LiveWords {
  const int32_t *vol;
  const int32_t *balLR;
  const int32_t *balFR;
  const int32_t *freq;
};
// stream fill: (stream index, destination, bytes) -> 0 while data continues
using StreamFill = int (*)(int stream, void *dest, uint32_t bytes);

bool running();
int start(uint32_t bufferBytes, int voices);
void stop();
void setFormat(int rate, int interpolation, int delay44);
void setRampMs(int ms, int rate);
void setRampFrames(int frames);
void setSurround(bool on);
void setMasterVolume(int m, int s);
int rate();
uint32_t sampleMemory();

// data: signed PCM, interleaved; takes ownership of a block from allocData().
int registerStatic(int slot, void *data, uint32_t frames, uint32_t loopStart, uint32_t loopEnd, uint32_t flags);
// Ring for a streamed sample; returns 0, 2 unsupported format.
int registerStream(int slot, int stream, uint32_t sampleRate, uint32_t ms, uint32_t parts, int channels, int bits,
                   bool loop, StreamFill fill);
void freeSlot(int slot);
// Prefill the ring of a streamed slot from the start (stream playing from 0).
void prefillStream(int slot);

// The PCM of a static slot for a hardware voice (its rate left 0); false for
// an empty or streamed slot.
bool slotSample(int slot, VoiceSample &out);
void *allocData(size_t bytes);  // 8 spare zero bytes before and after
void freeData(void *p);

int startVoice(int slot, const LiveWords &w, uint32_t frame);
// True while voice v plays for the owner whose volume word is `vol`.
bool voiceOwnedBy(int v, const int32_t *vol);
std::unique_lock<std::mutex> lock();
int voiceSlot(int v);
bool voicePosition(int v, int32_t *pos, uint32_t *frac);
int seekVoice(int v, uint32_t frame);
int stopVoice(int v);
int pauseVoice(int v);
int resumeVoice(int v);
int mix(void *dest, uint32_t bytes);
int startSave(const char *path);
// Frames until a forward 32.32 position reaches limit (0 when it is there).
inline uint64_t framesBefore(int64_t pos, int64_t limit, int64_t step) {
  if (pos >= limit) return 0;
  if (step <= 0) return UINT64_MAX;
  const uint64_t d = static_cast<uint64_t>(limit - pos);
  return (d + static_cast<uint64_t>(step) - 1) / static_cast<uint64_t>(step);
}
// Adds n frames of one forward run of mono sample data (signed 8- or 16-bit)
// to acc (interleaved left/right words) through the mixer's kernel family;
// amplitudes are on the mixer's 0..4096 scale (8-bit data is scaled inside).
// The data must hold the frame after the run's last one (interpolation reads it).
void addRun(int32_t *acc, const uint8_t *data, bool is16, bool interp, int64_t &pos, int64_t step, uint32_t n,
            int32_t ampL, int32_t ampR);
int stopSave();
}  // namespace mixer

// ---- samples and streams (samples.cpp, wave.cpp) -------------------------
struct DecodedSample {
  void *data = nullptr;  // from mixer::allocData
  uint32_t bytes = 0;
  SampleInfo info{};
  uint32_t resultFlags = 0;   // 0x2/0x4 loop, 0x80 stereo, 0x200 16-bit
  const char *codec = "PCM";  // name of the decoder of compressed WAVE data
};
// Whole-sample decoding of a file or image.
LoadError decodeSample(const void *image, size_t imageSize, const char *fileName, bool loopFlag, DecodedSample &out);
void loadSamples();
void doneSamples();
void stopStreamOfSample(int sample);
bool sampleIsStreamed(int sample);
// Rewinds the sample's stream, seeks it to `frame` and fills its ring.
void streamStart(int sample, uint32_t frame);
// Moves a playing stream's decoder; the ring continues from there at its next refill.
void streamSeek(int sample, uint32_t frame);
uint32_t streamPositionFrames(int sample);
bool sampleLoadedOk(int s);
void resetStreamChannels();

// Opens a file the library reads: a regular file of at most
// ZENDOR_MAX_FILE_BYTES. What the path names is checked before it is opened,
// so a directory, pipe or device is refused without blocking or reading it.
// Returns null and says why on failure.
FILE *openInputFile(const char *path, uint64_t &size, LoadError &why);
// Reads a whole file through openInputFile; failedStep tells the script
// reader's log which step failed (1 open, 3 size, 5 read).
bool readWholeFile(const char *path, std::vector<unsigned char> &out, LoadError &why, int *failedStep = nullptr);

// ---- presets and sources (presets.cpp) -----------------------------------
void stopAllPresetsInternal();
void stopAllSourcesInternal();
void initSources();
void doneSources();
void stopUsersOfSample(int sample);

// ---- scripts (script.cpp) ------------------------------------------------
enum class ScriptKind { Scene, Config };
// Returns 1 when the file cannot be read, else 0; logs the report.
uint32_t runScriptFile(const char *path, ScriptKind kind);
// Runs a script held in memory and returns its error code (0..9).
int runScriptText(const char *text, size_t len, ScriptKind kind);

}  // namespace zendor
