// The device list, built from the table of device kinds, and the dispatch
// from a device id to its kind.
#include "device.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "internal.h"

namespace zendor {

namespace {

// The kinds in device-list order after the null device. `skipFlag` is the
// zendor_Init flag that leaves a kind out.
struct KindRow {
  OutputKind &(*kind)();
  uint32_t skipFlag;
  bool hardware;  // counted as the DirectSound role
};
// The order of this table fixes the order of device ids after id 0.
const KindRow kKinds[] = {
    {&openalKind, 0x1, true},
    {&alsaKind, 0x2, false},
};

// Copies the name into the fixed per-id buffer, truncating it if needed, and points the public
// name table at that copy.
void nameDevice(int id, const char *name) {
  std::snprintf(zendor_DeviceNameStr[id], sizeof zendor_DeviceNameStr[id], "%s", name);
  zendor_DeviceName[id] = zendor_DeviceNameStr[id];
}

// One mixing pass; the equaliser works on the device's copy only, so the
// mixer's WAV recording stays dry.
int mixerFill(int, void *dest, uint32_t bytes) {
  // If mixing fails the device plays silence. The equaliser processes bytes/4 frames in place, so
  // the stream is taken as 4 bytes per frame.
  if (mixer::mix(dest, bytes) < 0)
    std::memset(dest, 0, bytes);
  else if (g.eqActive)
    g.eq.process(static_cast<int16_t *>(dest), bytes / 4);
  return 0;  // the mixer's stream never ends
}

// Output effects of the mixer's stream: the equaliser bands at their
// standard centres, flat; the reverb in the listener's environment.
void initOutputEffects(OutputKind &kind, int slot, uint32_t bufferBytes) {
  logLine("--- zendor_InitOutputEQ started");
  // A mixer buffer of 26550 bytes or less gets no output effects at all.
  if (bufferBytes <= 26550) {
    logLine("*** unable to create output FX, no suitable buffer found");
    logResult(ZENDOR_E_INVALIDARG);
  } else {
    const int flags = zendor_EnableOutputFX;
    logLine("fxflags:%d", flags);
    int fx = 0;
    if (flags & 0x1) {
      logLine("param EQ init...");
      // One log line per band; the fx counter then continues into the reverb line.
      for (int b = 0; b < Equalizer::kBands; ++b) logLine("fx%d:software", fx++);
      g.eq.reset(zendor_OutputMixFreq);
      g.eqActive = true;
    }
    if (flags & 0x2) {
      logLine("reverb init...");
      // An unknown environment falls back to environment 0.
      const I3dl2Reverb *env = i3dl2Environment(zendor_Listener.environment);
      const bool ok = kind.enableReverb(slot) == DevError::Ok &&
                      kind.setReverb(env ? *env : *i3dl2Environment(0)) == DevError::Ok;
      logLine(ok ? "fx%d:software" : "fx%d:failed", fx++);
      // The reverb counts as active only when both enabling it and setting it succeeded;
      // setOutputReverb and the teardown depend on this flag.
      g.reverbActive = ok;
    }
    logLine("output FX initialized");
  }
  logLine("--- zendor_InitOutputEQ terminated");
}

// disableReverb is called only if the reverb was enabled; both flags are cleared either way.
void doneOutputEffects(OutputKind &kind) {
  logLine("--- zendor_DoneStreamEQ started");
  g.eqActive = false;
  if (g.reverbActive) kind.disableReverb();
  g.reverbActive = false;
  logLine("--- zendor_DoneStreamEQ terminated");
}

// Every dispatch below goes through this check, so the closed id -1, an id past the enumerated
// count, or an empty slot yields null instead of an index.
const DeviceSlot *slotOf(int id) {
  if (id < 0 || id >= zendor_Devices || id >= ZENDOR_MAX_DEVICES || !g.devices[id].kind) return nullptr;
  return &g.devices[id];
}

}  // namespace

// Rounds each segment down to whole frames: 65536 bytes in 3 segments of 4-byte frames gives
// 21845, and then 5461×4 = 21844. It returns 0 for a segment count out of range or a zero frame
// size.
uint32_t segmentBytes(uint32_t byteSize, uint32_t segments, uint32_t frameBytes) {
  if (segments < 1 || segments > kMaxSegments || frameBytes == 0) return 0;
  return byteSize / segments / frameBytes * frameBytes;
}

// Several errors share a code, and any value not listed maps to 5.
int deviceResultCode(DevError e) {
  switch (e) {
    case DevError::Ok:
      return 0;
    case DevError::NoThread:
      return 1;
    case DevError::BadFormat:
    case DevError::BadSegments:
      return 2;
    case DevError::Allocated:
      return 3;
    case DevError::BadDevice:
      return 4;
    case DevError::BadSlot:
    case DevError::OpenFailed:
      return 5;
    case DevError::NoSlot:
      return 6;
    default:
      return 5;
  }
}

// Clears every slot, puts the null device at id 0, then gives each enabled kind's devices
// consecutive ids in table order, up to ZENDOR_MAX_DEVICES.
void enumerateDevices(uint32_t flags) {
  for (int i = 0; i < ZENDOR_MAX_DEVICES; ++i) {
    zendor_DeviceNameStr[i][0] = 0;
    zendor_DeviceName[i] = zendor_DeviceNameStr[i];
    g.devices[i] = DeviceSlot{};
  }
  setOpenalLoopback((flags & ZENDOR_INIT_LOOPBACK) != 0);
  // Flag 0x1 skips the OpenAL row and also leaves hardwareLevel at 0, which keeps hardware rows
  // out even without their skip flag.
  g.hardwareLevel = (flags & 0x1) ? 0 : openalLevel();
  logLine("directx version:%x", static_cast<unsigned>(g.hardwareLevel));
  logLine("sound devices available:");
  nameDevice(0, "null");
  g.devices[0] = DeviceSlot{&nullKind(), 0, DeviceEntry{"null", ""}};
  logLine("0:null [%x]", 0);
  int next = 1;
  int counts[2] = {0, 0};
  for (const KindRow &row : kKinds) {
    const bool hw = row.hardware;
    if (hw) zendor_FirstDSDeviceID = next;
    if (!hw) zendor_FirstWaveOutDeviceID = next;
    if ((flags & row.skipFlag) || (hw && g.hardwareLevel == 0)) continue;
    std::vector<DeviceEntry> found;
    OutputKind &kind = row.kind();
    // The kind is asked for no more devices than the ids left; the loop below enforces the same
    // bound.
    const int n = kind.enumerate(found, ZENDOR_MAX_DEVICES - next);
    for (int i = 0; i < n && next < ZENDOR_MAX_DEVICES; ++i, ++next) {
      char name[256];
      std::snprintf(name, sizeof name, "(%s%d) %s", kind.tag(), i, found[static_cast<size_t>(i)].name.c_str());
      nameDevice(next, name);
      if (hw)
        logLine("%s%d:%s (%x)", kind.tag(), i, found[static_cast<size_t>(i)].name.c_str(), i);
      else
        logLine("%s%d:%s", kind.tag(), i, found[static_cast<size_t>(i)].name.c_str());
      g.devices[next] = DeviceSlot{&kind, i, found[static_cast<size_t>(i)]};
      ++counts[hw ? 0 : 1];
    }
  }
  zendor_FirstDSDeviceID = 1;
  zendor_DSDevices = counts[0];
  zendor_WaveOutDevices = counts[1];
  // The hardware row comes first in kKinds, so the other devices start right after the hardware
  // ones.
  zendor_FirstWaveOutDeviceID = counts[0] + 1;
  zendor_Devices = next;
}

// Id 0 always opens. Any other id opens only while the global volume is not 0, and returns without
// a log line otherwise.
void openDevice(int id) {
  const DeviceSlot *d = slotOf(id);
  if (!d) {
    logLine("*** no such device:%d", id);
    return;
  }
  if (id != 0) {
    if (zendor_GlobalVolume == 0) return;
    // Only a kind with hardware 3D positions sounds itself.
    if (!d->kind->hardware3d() && zendor_OutputMode > 2) zendor_OutputMode = 1;
  }
  const DevError e = d->kind->open(d->entry, d->number);
  if (e != DevError::Ok) {
    d->kind->logOpenFailure(e);
    return;
  }
  g.deviceStatus = 0;
  g.openDeviceId = id;
  // The mode the device opened for holds until it closes.
  g.hardwareMode = d->kind->hardware3d() && zendor_OutputMode > 2;
}

// Null unless the device opened in hardware mode and is still open.
Voices3d *hardwareVoices() {
  if (!g.hardwareMode || g.deviceStatus != 0) return nullptr;
  const DeviceSlot *d = slotOf(g.openDeviceId);
  return d ? d->kind->voices3d() : nullptr;
}

// The state is reset even when no device was open.
void closeDevice() {
  const DeviceSlot *d = slotOf(g.openDeviceId);
  if (d) {
    if (const char *line = d->kind->doneLine()) logLine("%s", line);
    d->kind->close();
  }
  g.deviceStatus = kClosed;
  g.openDeviceId = -1;
  g.hardwareMode = false;
}

// Opens the mixer's stream on the open device with mixerFill as its source. Output effects are set
// up before playback; if playback fails they are torn down before the stream closes. streamStatus
// becomes 0 only on success, which is what closeMixerStream requires.
void openMixerStream(uint32_t bufferBytes) {
  const DeviceSlot *d = slotOf(g.openDeviceId);
  StreamSpec spec;
  spec.rate = static_cast<uint32_t>(zendor_OutputMixFreq);
  spec.byteSize = bufferBytes;
  spec.segments = zendor_OutputBufSegments;
  spec.fill = mixerFill;
  int slot = -1;
  const DevError e = d ? d->kind->createStream(d->entry, spec, &slot) : DevError::NotImplemented;
  if (e != DevError::Ok) {
    logLine("*** error initializing dpl stream");
    if (d && e != DevError::NotImplemented)
      d->kind->logStreamFailure(e);
    else
      logResult(ZENDOR_E_FAIL);
    return;
  }
  if (zendor_EnableOutputFX && d->kind->outputEffects()) initOutputEffects(*d->kind, slot, bufferBytes);
  logLine("dpl streaming channel initialized");
  if (d->kind->playStream(slot) != DevError::Ok) {
    logLine("*** dpl streaming channel playback failed");
    if (g.eqActive || g.reverbActive) doneOutputEffects(*d->kind);
    d->kind->closeStream(slot);
    return;
  }
  d->kind->logStreamStarted();
  g.mixerStreamSlot = slot;
  g.streamStatus = 0;
}

// Acts only on a stream that opened; the effects go before closeStream so that they are released
// while the stream still exists.
void closeMixerStream() {
  if (g.streamStatus != 0) return;
  const DeviceSlot *d = slotOf(g.openDeviceId);
  if (d && g.mixerStreamSlot >= 0) {
    d->kind->logStreamClosing(g.mixerStreamSlot);
    if (g.eqActive || g.reverbActive) doneOutputEffects(*d->kind);
    d->kind->closeStream(g.mixerStreamSlot);
    logLine("stream channel %d done", g.mixerStreamSlot);
  }
  g.mixerStreamSlot = -1;
  g.streamStatus = kClosed;
}

uint64_t streamSegmentsDone() {
  const DeviceSlot *d = slotOf(g.openDeviceId);
  return d && g.mixerStreamSlot >= 0 ? d->kind->segmentsDone(g.mixerStreamSlot) : 0;
}

// Fails unless initOutputEffects enabled the reverb and the environment is known.
bool setOutputReverb(int env) {
  const DeviceSlot *d = slotOf(g.openDeviceId);
  const I3dl2Reverb *r = i3dl2Environment(env);
  return d && r && g.reverbActive && d->kind->setReverb(*r) == DevError::Ok;
}

int32_t renderDevice(void *dest, uint32_t frames) {
  const DeviceSlot *d = slotOf(g.openDeviceId);
  return d && g.deviceStatus == 0 ? d->kind->render(dest, frames) : 0;
}

// Returns 2 for an index outside 0..5, 1 when no device thread is running, and 0 once the priority
// is passed on.
int setOutputPriority(int index) {
  if (index < 0 || index > 5) return 2;
  const DeviceSlot *d = slotOf(g.openDeviceId);
  if (!d || !d->kind->threadRunning()) return 1;
  d->kind->setPriority(index);
  return 0;
}

void applyThreadPriority(int index) {
  // Index 5 maps to 15, the time-critical level; the others are nice steps.
  static const int kLevel[6] = {-2, -1, 0, 1, 2, 15};
  if (index < 0 || index > 5) return;
  const int level = kLevel[index];
  if (level == 15) {
    sched_param sp{};
    // Asks for real-time FIFO scheduling at one above its minimum; if that is refused, a nice of
    // -15 is tried instead.
    sp.sched_priority = sched_get_priority_min(SCHED_FIFO) + 1;
    const int e = pthread_setschedparam(pthread_self(), SCHED_FIFO, &sp);
    if (e == 0) return;
    logLine("*** output thread: time-critical priority refused (%s), using the highest nice level allowed",
            std::strerror(e));
  } else {
    sched_param sp{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &sp);
  }
  // Levels map to nice = -5×level: index 0 gives nice 10, and index 4 gives -10.
  const int nice = level == 15 ? -15 : -5 * level;
  // On Linux, setpriority with a thread id changes only that thread, so only the calling output
  // thread is affected.
  const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0)
    logLine("*** output thread: priority %d (nice %d) refused (%s)", level, nice, std::strerror(errno));
}

}  // namespace zendor
