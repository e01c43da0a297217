// Output devices: one interface that every device kind implements, and the
// device list built from the table of kinds (device.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reverb_presets.h"
#include "zendor.h"

namespace zendor {

// Results of the device layer. The interface turns them into the codes it
// reports and logs (deviceResultCode).
enum class DevError {
  Ok,
  NoThread,       // the output thread could not be created
  BadFormat,      // the device refused the stream's format or size
  Allocated,      // the device is busy
  BadDevice,      // no such device number
  OpenFailed,     // any other refusal of the device
  NoSlot,         // all stream slots are in use
  BadSlot,        // no stream in that slot
  BadSegments,    // segment count outside 1..8, or a segment of zero frames
  BadPriority,    // priority index outside 0..5
  AlreadyOpen,    // the device is open already
  NotImplemented, // the kind cannot do this
};

// Fill callback of an output stream: writes exactly `bytes` bytes and
// returns 0 while data continues, nonzero once its data has ended.
using FillFn = int (*)(int slot, void *dest, uint32_t bytes);

constexpr uint32_t kMaxSegments = 8;

struct DeviceEntry {
  std::string name;    // description shown in the device list
  std::string target;  // what the kind opens (PCM name, device specifier)
};

struct StreamSpec {
  uint32_t rate = 44100;
  int channels = 2;  // 16-bit samples
  uint32_t byteSize = 0;
  uint32_t segments = 4;
  FillFn fill = nullptr;
};

// Checks a stream's segmentation: 1..8 segments of at least one whole frame.
// Returns the segment size in bytes (whole frames), or 0 when refused.
uint32_t segmentBytes(uint32_t byteSize, uint32_t segments, uint32_t frameBytes);

// What a hardware voice plays: one sample's PCM (signed, interleaved).
struct VoiceSample {
  const uint8_t *data = nullptr;
  uint32_t frames = 0;
  uint32_t rate = 0;
  uint32_t loopStart = 0, loopEnd = 0;  // loopStart < loopEnd when it loops
  bool is16 = false;
  bool stereo = false;
};

// The device's own voices of the hardware modes, one per preset or source
// (a key the caller chooses). Positions and vectors are in the library's
// left-handed frame; the kind converts them.
class Voices3d {
 public:
  virtual ~Voices3d() = default;
  // Starts `key` on `sample` at `frame`; positional voices are placed in 3D.
  virtual DevError start(int key, int sampleId, const VoiceSample &sample, uint32_t frame, bool positional) = 0;
  virtual void stop(int key) = 0;
  virtual bool pause(int key) = 0;   // keeps the position
  virtual bool resume(int key) = 0;
  virtual bool holds(int key) = 0;    // started and not released
  virtual bool playing(int key) = 0;  // playing or paused
  virtual bool position(int key, uint32_t *frame) = 0;
  virtual void seek(int key, uint32_t frame) = 0;
  // Frequency in Hz, already clamped by the caller; volume in millibels.
  virtual void setFrequency(int key, int32_t hz) = 0;
  virtual void setVolume(int key, int32_t millibels) = 0;
  virtual void setPlace(int key, const float pos[3], const float vel[3], float minDist, float maxDist) = 0;
  virtual void setListener(const float pos[3], const float vel[3], const float front[3], const float top[3],
                           float rolloff) = 0;
  // The environment every positional voice sends to; null turns it off.
  virtual DevError setEnvironment(const I3dl2Reverb *r) = 0;
  // Deletes the sample's buffer, stopping every voice that plays it.
  virtual void releaseSample(int sampleId) = 0;
  // Deletes every voice, buffer and the environment.
  virtual void releaseAll() = 0;
  // Voices and buffers alive (for tests of the release order).
  virtual int objectsAlive() = 0;
};

// One device kind (null, OpenAL Soft, ALSA). Numbers are zero-based within
// the kind; the device list gives each entry its id.
class OutputKind {
 public:
  virtual ~OutputKind() = default;
  virtual const char *tag() const = 0;  // "null", "dx", "wo"
  virtual const char *doneLine() const = 0;  // logged when the device closes
  virtual bool hardware3d() const { return false; }  // can play modes 3 and 4
  virtual Voices3d *voices3d() { return nullptr; }     // while open, on kinds with hardware 3D
  virtual bool outputEffects() const { return false; }  // equaliser and reverb on the mixer's stream
  // Lists at most `room` devices.
  virtual int enumerate(std::vector<DeviceEntry> &out, int room) = 0;
  virtual DevError open(const DeviceEntry &entry, int number) = 0;
  virtual void close() = 0;
  virtual bool threadRunning() const = 0;
  virtual void setPriority(int index) = 0;
  virtual DevError createStream(const DeviceEntry &entry, const StreamSpec &spec, int *slot) = 0;
  virtual DevError playStream(int slot) = 0;
  virtual DevError closeStream(int slot) = 0;
  virtual uint64_t segmentsDone(int slot) = 0;
  // Renders frames of 16-bit stereo from a device the host pulls (the
  // loopback device); 0 for devices that play by themselves.
  virtual int32_t render(void *, uint32_t) { return 0; }
  // The output reverb on stream `slot`: one effect slot the stream sends to.
  virtual DevError enableReverb(int) { return DevError::NotImplemented; }
  virtual DevError setReverb(const I3dl2Reverb &) { return DevError::NotImplemented; }
  virtual void disableReverb() {}
  // Log lines of the open failure and of the mixer's stream start/close.
  virtual void logOpenFailure(DevError e) = 0;
  virtual void logStreamFailure(DevError e) = 0;
  virtual void logStreamStarted() = 0;
  virtual void logStreamClosing(int slot) = 0;
};

OutputKind &nullKind();
OutputKind &alsaKind();
OutputKind &openalKind();
// 0x800 when OpenAL Soft with EFX is present, 0x100 without EFX, else 0.
int openalLevel();
// Opens dx devices as OpenAL Soft's loopback device (rendered by the host).
void setOpenalLoopback(bool on);

// One entry of the device list.
struct DeviceSlot {
  OutputKind *kind = nullptr;
  int number = 0;  // within the kind
  DeviceEntry entry;
};

// Part codes of the waveOut-style results (2 format .. 6 no slot).
int deviceResultCode(DevError e);

void enumerateDevices(uint32_t flags);
// Opens device `id` and updates the device status; failures are logged.
void openDevice(int id);
void closeDevice();
void openMixerStream(uint32_t bufferBytes);
void closeMixerStream();
// Segments the mixer's stream has completed (0 without a stream).
uint64_t streamSegmentsDone();
// Sets the output reverb to I3DL2 environment `env`; false when it fails.
bool setOutputReverb(int env);
// The open device's hardware voices in modes 3 and 4, else null.
Voices3d *hardwareVoices();
// zendor_RenderDevice: pulls frames from the open device, if it is pulled.
int32_t renderDevice(void *dest, uint32_t frames);
// 0, 1 when no output thread exists, 2 for an index outside 0..5.
int setOutputPriority(int index);
// Applies a priority index to the calling thread; a refusal is logged.
void applyThreadPriority(int index);

}  // namespace zendor
