// Reader adapters for libsndfile (the codec of compressed WAVE data) and
// libvorbisfile (memory images).
#pragma once

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>

namespace zendor {

// Decodes any WAVE encoding libsndfile knows to 8- or 16-bit PCM.
class SndfileDecoder {
 public:
  SndfileDecoder() = default;
  SndfileDecoder(const SndfileDecoder &) = delete;
  SndfileDecoder &operator=(const SndfileDecoder &) = delete;
  ~SndfileDecoder() { close(); }
  bool openMemory(const uint8_t *data, uint64_t size);
  bool openFile(const char *path);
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

 private:
  SNDFILE *sf_ = nullptr;
  SF_INFO info_{};
  const uint8_t *mem_ = nullptr;
  uint64_t size_ = 0;
  int64_t pos_ = 0;
  static sf_count_t vlen(void *u);
  static sf_count_t vseek(sf_count_t off, int whence, void *u);
  static sf_count_t vread(void *ptr, sf_count_t n, void *u);
  static sf_count_t vwrite(const void *, sf_count_t, void *);
  static sf_count_t vtell(void *u);
};

struct OggMemoryReader {
  const uint8_t *data;
  uint64_t size;
  int64_t pos;  // 64-bit read position
};
ov_callbacks oggMemoryCallbacks();

}  // namespace zendor
