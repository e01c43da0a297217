// Byte sources and their reader adapters for libsndfile (the codec of
// compressed WAVE data) and libvorbisfile: both decoders read a memory image
// or a file the library has opened and checked, never a path of their own.
#pragma once

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>

namespace zendor {

// Random-access bytes: a memory span or an open file.
struct ByteSource {
  const uint8_t *mem = nullptr;
  FILE *file = nullptr;
  uint64_t size = 0;
  bool read(uint64_t off, void *dst, size_t n) const;
};

// Decodes any WAVE encoding libsndfile knows to 8- or 16-bit PCM.
class SndfileDecoder {
 public:
  SndfileDecoder() = default;
  SndfileDecoder(const SndfileDecoder &) = delete;
  SndfileDecoder &operator=(const SndfileDecoder &) = delete;
  ~SndfileDecoder() { close(); }
  // Opens the bytes of src (kept by reference: it must outlive the decoder).
  bool open(const ByteSource &src);
  void close();
  int channels() const { return info_.channels; }
  int rate() const { return info_.samplerate; }
  uint64_t frames() const { return info_.frames > 0 ? static_cast<uint64_t>(info_.frames) : 0; }
  // Reads up to `frames` frames; 8-bit output is signed when signed8, else
  // unsigned. Returns the frames read.
  uint64_t read(void *dest, uint64_t frames, int bits, bool signed8);
  bool seek(uint64_t frame);
  const char *codecName() const;
  int error() const { return sf_ ? sf_error(sf_) : SF_ERR_UNRECOGNISED_FORMAT; }
  // libsndfile's words for the last error (of the failed open when there is no file).
  const char *errorText() const { return sf_strerror(sf_); }

 private:
  SNDFILE *sf_ = nullptr;
  SF_INFO info_{};
  const ByteSource *src_ = nullptr;
  int64_t pos_ = 0;
  static sf_count_t vlen(void *u);
  static sf_count_t vseek(sf_count_t off, int whence, void *u);
  static sf_count_t vread(void *ptr, sf_count_t n, void *u);
  static sf_count_t vwrite(const void *, sf_count_t, void *);
  static sf_count_t vtell(void *u);
};

struct OggReader {
  ByteSource src;
  int64_t pos = 0;  // 64-bit read position
};
ov_callbacks oggReaderCallbacks();

}  // namespace zendor
