// Sample decoders: RIFF WAVE (PCM and, through libsndfile, compressed
// encodings), Impulse Tracker "IMPS" images and Ogg Vorbis.
#pragma once

#include <cstdio>

#include "internal.h"

namespace zendor {

// Largest decoded sample we accept; a declared length beyond it is treated
// as damaged data rather than an allocation request.
constexpr uint64_t kMaxDecodedBytes = 256u << 20;

// Wave file errors.
enum : uint32_t {
  kWaveNoRiff = 2,
  kWaveNotWave = 3,
  kWaveNoFmt = 4,
  kWaveFmtShort = 5,
  kWaveFmtUnreadable = 6,
  kWaveExtraSizeUnreadable = 7,
  kWaveExtraUnreadable = 8,
  kWaveLeaveFmt = 9,
  kWaveNoMemory = 11,
  kWaveDataUnreadable = 12,
  kWaveBadFormat = 13,  // channels, rate or block size out of range
  kNotRiffWave = 0x110,
  kAcmOpen = 0x1001,     // codec not available
  kAcmConvert = 0x1004,  // conversion failed
  kUnknownData = 8,
};

// Random-access bytes: a memory span or an open file.
struct ByteSource {
  const uint8_t *mem = nullptr;
  FILE *file = nullptr;
  uint64_t size = 0;
  bool read(uint64_t off, void *dst, size_t n) const;
};

struct WaveFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
  uint64_t dataOffset = 0;  // absolute offset of the data chunk's bytes
  uint32_t dataBytes = 0;
  uint64_t riffEnd = 0;  // end of the RIFF image within the source
};

// Parses the RIFF header, "fmt " and the position of "data".
uint32_t parseWave(const ByteSource &src, WaveFormat &fmt);
// PCM of 8 or 16 bits is used directly; every other encoding goes through libsndfile.
bool isPlainPcm(const WaveFormat &f);
// Decoded bit width for the mixer: 8 stays 8, anything else becomes 16.
inline int decodedBits(const WaveFormat &f) { return f.bits == 8 ? 8 : 16; }
// Decodes a whole RIFF image held in memory to PCM (8-bit signed when signed8,
// else as in the file).
uint32_t decodeRiff(const uint8_t *image, size_t size, bool signed8, DecodedSample &out);
uint32_t decodeImps(const uint8_t *image, size_t size, DecodedSample &out);
uint32_t decodeOgg(const uint8_t *image, size_t size, DecodedSample &out);
bool isModule(const uint8_t *image, size_t size);

}  // namespace zendor
