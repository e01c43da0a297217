// Sample decoders: RIFF WAVE (PCM and, through libsndfile, compressed
// encodings), Impulse Tracker "IMPS" images and Ogg Vorbis.
#pragma once

#include <cstdio>

#include "internal.h"
#include "sndfile_io.h"

namespace zendor {

// Little-endian fields of file headers.
inline uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t rd32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Largest decoded sample we accept; a declared length beyond it is treated
// as damaged data rather than an allocation request.
constexpr uint64_t kMaxDecodedBytes = 256u << 20;
// Largest sound file read (documented in zendor.h).
constexpr uint64_t kMaxFileBytes = ZENDOR_MAX_FILE_BYTES;

// Load errors: the codes of zendor.h under the names the decoders use.
enum : uint32_t {
  kWaveNoRiff = ZENDOR_LOAD_E_READ,
  kWaveNotWave = ZENDOR_LOAD_E_NOTWAVE,
  kWaveNoFmt = ZENDOR_LOAD_E_NOFMT,
  kWaveFmtShort = ZENDOR_LOAD_E_FMTSHORT,
  kWaveFmtUnreadable = ZENDOR_LOAD_E_FMTREAD,
  kWaveExtraSizeUnreadable = ZENDOR_LOAD_E_EXTRASIZE,
  kWaveExtraUnreadable = ZENDOR_LOAD_E_UNKNOWN,
  kWaveLeaveFmt = ZENDOR_LOAD_E_LEAVEFMT,
  kWaveNoMemory = ZENDOR_LOAD_E_MEMORY,
  kWaveDataUnreadable = ZENDOR_LOAD_E_DATA,
  kWaveBadFormat = ZENDOR_LOAD_E_FORMAT,  // channels, rate or block size out of range
  kNotRiffWave = ZENDOR_LOAD_E_NOTRIFFWAVE,
  kAcmOpen = ZENDOR_LOAD_E_CODEC,      // codec not available
  kAcmConvert = ZENDOR_LOAD_E_DECODE,  // conversion failed
  kUnknownData = ZENDOR_LOAD_E_UNKNOWN,
  kNoAudioFrames = ZENDOR_LOAD_E_NOFRAMES,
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
LoadError parseWave(const ByteSource &src, WaveFormat &fmt);
// PCM of 8 or 16 bits is used directly; every other encoding goes through libsndfile.
bool isPlainPcm(const WaveFormat &f);
// Opens the compressed data of riff (fmt f) with libsndfile; dec keeps riff by reference.
LoadError openSndfile(SndfileDecoder &dec, const ByteSource &riff, const WaveFormat &f);
// Decoded bit width for the mixer: 8 stays 8, anything else becomes 16.
inline int decodedBits(const WaveFormat &f) { return f.bits == 8 ? 8 : 16; }
// Decodes a whole RIFF image held in memory to PCM (8-bit signed when signed8,
// else as in the file).
LoadError decodeRiff(const uint8_t *image, size_t size, bool signed8, DecodedSample &out);
LoadError decodeImps(const uint8_t *image, size_t size, DecodedSample &out);
LoadError decodeOgg(const uint8_t *image, size_t size, DecodedSample &out);
bool isModule(const uint8_t *image, size_t size);
LoadError moduleRefused();

// Opens an Ogg Vorbis stream on rd (which must outlive vf) and checks that it
// is one the library plays: mono or stereo, a sane rate, ends as a finished
// stream ends, and holds audio. On failure vf is already cleared.
LoadError openOggVorbis(OggReader &rd, OggVorbis_File &vf);

}  // namespace zendor
