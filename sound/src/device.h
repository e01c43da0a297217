// Output devices: the device list and one small interface per device kind.
#pragma once

#include <cstdint>
#include <string>

namespace zendor {

enum class DeviceKind { None, Null, DirectSound, WaveOut };

// Fill callback of an output stream: writes exactly `bytes` bytes and
// returns 0 while data continues, nonzero once its data has ended.
using FillFn = int (*)(int slot, void *dest, uint32_t bytes);

DeviceKind deviceKind(int id);
void enumerateDevices(uint32_t flags);
// Opens device `id` and updates the device status; failures are logged.
void openDevice(int id);
void closeDevice(int id);
void openMixerStream(uint32_t bufferBytes);
void closeMixerStream();
// 0, 1 when no output thread exists, 2 for an index above 5.
int setOutputPriority(int index);
// Applies a priority index to the calling thread; a refusal is logged.
void applyThreadPriority(int index);

// ---- waveOut role: ALSA PCM (device_alsa.cpp) ----------------------------
struct WaveEntry {
  std::string name;     // product name for the device list
  std::string pcmName;  // ALSA PCM to open
};
// Enumerates the wave mapper and the playback PCMs, at most `room` entries.
int waveEnumerate(WaveEntry *out, int room);
int waveOpen();  // 0, or 1 when the output thread cannot be created
void waveClose();
bool waveThreadRunning();
void waveSetPriority(int index);
// Stream on waveOut number n (0 = wave mapper); returns 0 or 2..6.
int waveCreateStream(int number, uint32_t rate, uint32_t byteSize, uint32_t segments, FillFn fn, int *slot);
int wavePlayStream(int slot);
int waveCloseStream(int slot);
// Segments completed so far on a stream slot (for tests and diagnostics).
uint64_t waveSegmentsDone(int slot);

// ---- null device (device_null.cpp) ---------------------------------------
int nullOpen();
void nullClose();

}  // namespace zendor
