// The device list and the dispatch from a device id to its kind.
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
WaveEntry waveEntries[ZENDOR_MAX_DEVICES];
int mixerStreamSlot = -1;

void nameDevice(int id, const char *name) {
  std::snprintf(zendor_DeviceNameStr[id], sizeof zendor_DeviceNameStr[id], "%s", name);
  zendor_DeviceName[id] = zendor_DeviceNameStr[id];
}

int mixerFill(int, void *dest, uint32_t bytes) {
  if (mixer::mix(dest, bytes) < 0) std::memset(dest, 0, bytes);
  return 0;  // the mixer's stream never ends
}
}  // namespace

DeviceKind deviceKind(int id) {
  if (id == 0) return DeviceKind::Null;
  if (id < 0 || id >= zendor_Devices) return DeviceKind::None;
  if (id < zendor_FirstWaveOutDeviceID) return DeviceKind::DirectSound;
  return DeviceKind::WaveOut;
}

void enumerateDevices(uint32_t flags) {
  for (int i = 0; i < ZENDOR_MAX_DEVICES; ++i) {
    zendor_DeviceNameStr[i][0] = 0;
    zendor_DeviceName[i] = zendor_DeviceNameStr[i];
    waveEntries[i] = WaveEntry{};
  }
  // No hardware 3D device kind is built in yet: the DirectSound role has no
  // entries, so its level is reported as 0.
  logLine("directx version:%x", 0);
  logLine("sound devices available:");
  nameDevice(0, "null");
  logLine("0:null [%x]", 0);
  (void)(flags & 0x1);
  zendor_DSDevices = 0;
  zendor_FirstDSDeviceID = 1;
  zendor_FirstWaveOutDeviceID = zendor_DSDevices + 1;
  int waveCount = 0;
  if (!(flags & 0x2)) {
    const int room = ZENDOR_MAX_DEVICES - zendor_FirstWaveOutDeviceID;
    waveCount = waveEnumerate(waveEntries, room);
    for (int i = 0; i < waveCount; ++i) {
      char name[256];
      std::snprintf(name, sizeof name, "(wo%d) %s", i, waveEntries[i].name.c_str());
      nameDevice(zendor_FirstWaveOutDeviceID + i, name);
      logLine("wo%d:%s", i, waveEntries[i].name.c_str());
    }
  }
  zendor_WaveOutDevices = waveCount;
  zendor_Devices = zendor_DSDevices + waveCount + 1;
}

void openDevice(int id) {
  switch (deviceKind(id)) {
    case DeviceKind::Null:
      nullOpen();
      g.deviceStatus = 0;
      g.openDeviceId = 0;
      return;
    case DeviceKind::WaveOut: {
      if (zendor_GlobalVolume == 0) return;
      if (zendor_OutputMode > 2) zendor_OutputMode = 1;
      const int r = waveOpen();
      if (r != 0) {
        logLine("*** waveout init failed (device may be busy) error code:%d", r);
        return;
      }
      g.deviceStatus = 0;
      g.openDeviceId = id;
      return;
    }
    case DeviceKind::DirectSound:
      logLine("*** directsound init failed (soundcard may be busy)");
      logResult(ZENDOR_E_NOTIMPL);
      return;
    case DeviceKind::None:
      logLine("*** no such device:%d", id);
      return;
  }
}

void closeDevice(int id) {
  switch (deviceKind(id)) {
    case DeviceKind::Null:
      nullClose();
      break;
    case DeviceKind::WaveOut:
      logLine("wave_Done");
      waveClose();
      break;
    default:
      break;
  }
}

void openMixerStream(uint32_t bufferBytes) {
  const int id = g.openDeviceId;
  if (deviceKind(id) != DeviceKind::WaveOut) {
    logLine("*** error initializing dpl stream");
    logResult(ZENDOR_E_FAIL);
    return;
  }
  const int number = id - zendor_FirstWaveOutDeviceID;
  int slot = -1;
  const int r = waveCreateStream(number, static_cast<uint32_t>(zendor_OutputMixFreq), bufferBytes,
                                 zendor_OutputBufSegments, mixerFill, &slot);
  if (r != 0) {
    logLine("*** error initializing dpl stream");
    logLine("*** %x waveout error", static_cast<unsigned>(r));
    return;
  }
  logLine("dpl streaming channel initialized");
  if (wavePlayStream(slot) != 0) {
    logLine("*** dpl streaming channel playback failed");
    waveCloseStream(slot);
    return;
  }
  logLine("streaming device playback started");
  mixerStreamSlot = slot;
  g.streamStatus = 0;
}

void closeMixerStream() {
  if (g.streamStatus != 0) return;
  if (mixerStreamSlot >= 0) {
    logLine("wave_DoneStreamDevice(%d)", mixerStreamSlot);
    waveCloseStream(mixerStreamSlot);
    logLine("stream channel %d done", mixerStreamSlot);
  }
  mixerStreamSlot = -1;
  g.streamStatus = kClosed;
}

int setOutputPriority(int index) {
  if (index < 0 || index > 5) return 2;
  if (!waveThreadRunning()) return 1;
  waveSetPriority(index);
  return 0;
}

void applyThreadPriority(int index) {
  static const int kLevel[6] = {-2, -1, 0, 1, 2, 15};
  if (index < 0 || index > 5) return;
  const int level = kLevel[index];
  if (level == 15) {
    sched_param sp{};
    sp.sched_priority = sched_get_priority_min(SCHED_FIFO) + 1;
    const int e = pthread_setschedparam(pthread_self(), SCHED_FIFO, &sp);
    if (e == 0) return;
    logLine("*** output thread: time-critical priority refused (%s), using the highest nice level allowed",
            std::strerror(e));
  } else {
    sched_param sp{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &sp);
  }
  const int nice = level == 15 ? -15 : -5 * level;
  const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0)
    logLine("*** output thread: priority %d (nice %d) refused (%s)", level, nice, std::strerror(errno));
}

}  // namespace zendor
