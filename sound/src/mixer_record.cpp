// WAV recording of the mixer's output.
#include "mixer_state.h"

namespace zendor::mixer {

// Each frame is 4 bytes, the two 16-bit channels that startSave's header declares. The size test
// keeps wavBytes + 36, the RIFF size that stopSave writes, within 32 bits. Once a block would pass
// that limit, it and every later block are dropped, but the file stays open.
void recordBlock(const uint8_t *out, uint32_t F) {
  // A RIFF file ends at 4 GiB: recording stops appending there.
  if (M.wav && uint64_t{M.wavBytes} + uint64_t{F} * 4 <= 0xFFFFFFFFu - 36) {
    // wavBytes grows only when the whole block was written, so a short write leaves the count
    // unchanged.
    if (std::fwrite(out, 1, static_cast<size_t>(F) * 4, M.wav) == static_cast<size_t>(F) * 4) M.wavBytes += F * 4;
  }
}

// ---- WAV recording -------------------------------------------------------------

namespace {
// Writes v in little-endian byte order, as RIFF fields are stored; put16 does the same for two
// bytes.
void put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

int startSave(const char *path) {
  std::lock_guard lock(M.mtx);
  // Any open recording is closed first, so a null path or a failed open or header write leaves
  // nothing recording and returns 1.
  if (M.wav) std::fclose(M.wav), M.wav = nullptr;
  if (!path) return 1;
  FILE *f = std::fopen(path, "wb");
  if (!f) return 1;
  uint8_t h[44] = {};
  std::memcpy(h, "RIFF", 4);
  // The RIFF size (36) and the data size (0) describe an empty file; stopSave patches both. The
  // byte rate is rate·4, e.g. 176400 at 44100 Hz.
  put32(h + 4, 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);
  put16(h + 22, 2);
  put32(h + 24, static_cast<uint32_t>(M.rate));
  put32(h + 28, static_cast<uint32_t>(M.rate) * 4);
  put16(h + 32, 4);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, 0);
  if (std::fwrite(h, 1, 44, f) != 44) {
    std::fclose(f);
    return 1;
  }
  M.wav = f;
  M.wavBytes = 0;
  return 0;
}

int stopSave() {
  std::lock_guard lock(M.mtx);  // waits for a running pass
  if (!M.wav) return 0;
  uint8_t b[4];
  put32(b, M.wavBytes + 36);
  std::fseek(M.wav, 4, SEEK_SET);
  std::fwrite(b, 1, 4, M.wav);
  put32(b, M.wavBytes);
  std::fseek(M.wav, 40, SEEK_SET);
  std::fwrite(b, 1, 4, M.wav);
  std::fclose(M.wav);
  M.wav = nullptr;
  M.wavBytes = 0;
  return 0;
}

}  // namespace zendor::mixer
