#include "sndfile_io.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zendor {

bool ByteSource::read(uint64_t off, void *dst, size_t n) const {
  if (off > size || n > size - off) return false;
  if (mem) {
    std::memcpy(dst, mem + off, n);
    return true;
  }
  if (!file || fseeko(file, static_cast<off_t>(off), SEEK_SET) != 0) return false;
  return std::fread(dst, 1, n, file) == n;
}

namespace {
// Reads up to n bytes at *pos, as a stream read does; returns the count.
int64_t readAt(const ByteSource &src, int64_t &pos, void *dst, int64_t n) {
  const int64_t left = static_cast<int64_t>(src.size) - pos;
  const int64_t k = std::min(n, left);
  if (k <= 0 || pos < 0 || !src.read(static_cast<uint64_t>(pos), dst, static_cast<size_t>(k))) return 0;
  pos += k;
  return k;
}
}  // namespace

sf_count_t SndfileDecoder::vlen(void *u) {
  return static_cast<sf_count_t>(static_cast<SndfileDecoder *>(u)->src_->size);
}
sf_count_t SndfileDecoder::vseek(sf_count_t off, int whence, void *u) {
  auto *d = static_cast<SndfileDecoder *>(u);
  const auto size = static_cast<int64_t>(d->src_->size);
  int64_t base = whence == SEEK_CUR ? d->pos_ : (whence == SEEK_END ? size : 0);
  int64_t np = base + off;
  if (np < 0) np = 0;
  if (np > size) np = size;
  d->pos_ = np;
  return np;
}
sf_count_t SndfileDecoder::vread(void *ptr, sf_count_t n, void *u) {
  auto *d = static_cast<SndfileDecoder *>(u);
  return n <= 0 ? 0 : readAt(*d->src_, d->pos_, ptr, n);
}
sf_count_t SndfileDecoder::vwrite(const void *, sf_count_t, void *) { return 0; }
sf_count_t SndfileDecoder::vtell(void *u) { return static_cast<SndfileDecoder *>(u)->pos_; }

bool SndfileDecoder::open(const ByteSource &src) {
  close();
  src_ = &src;
  pos_ = 0;
  SF_VIRTUAL_IO io{vlen, vseek, vread, vwrite, vtell};
  info_ = SF_INFO{};
  sf_ = sf_open_virtual(&io, SFM_READ, &info_, this);
  return sf_ != nullptr && info_.channels > 0;
}

void SndfileDecoder::close() {
  if (sf_) sf_close(sf_);
  sf_ = nullptr;
}

uint64_t SndfileDecoder::read(void *dest, uint64_t frames, int bits, bool signed8) {
  if (!sf_ || frames == 0) return 0;
  if (bits == 16) {
    const sf_count_t r = sf_readf_short(sf_, static_cast<short *>(dest), static_cast<sf_count_t>(frames));
    return r > 0 ? static_cast<uint64_t>(r) : 0;
  }
  // 8-bit output: decode in blocks and keep the high byte.
  std::vector<short> tmp(4096 * static_cast<size_t>(info_.channels));
  auto *out = static_cast<uint8_t *>(dest);
  uint64_t done = 0;
  while (done < frames) {
    const sf_count_t want = static_cast<sf_count_t>(std::min<uint64_t>(frames - done, 4096));
    const sf_count_t r = sf_readf_short(sf_, tmp.data(), want);
    if (r <= 0) break;
    const size_t n = static_cast<size_t>(r) * static_cast<size_t>(info_.channels);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t b = static_cast<uint8_t>(static_cast<uint16_t>(tmp[i]) >> 8);
      out[done * static_cast<uint64_t>(info_.channels) + i] = signed8 ? b : static_cast<uint8_t>(b ^ 0x80);
    }
    done += static_cast<uint64_t>(r);
  }
  return done;
}

bool SndfileDecoder::seek(uint64_t frame) { return sf_ && sf_seek(sf_, static_cast<sf_count_t>(frame), SEEK_SET) >= 0; }

const char *SndfileDecoder::codecName() const {
  SF_FORMAT_INFO fi{};
  fi.format = info_.format & SF_FORMAT_SUBMASK;
  if (sf_ && sf_command(nullptr, SFC_GET_FORMAT_INFO, &fi, sizeof fi) == 0 && fi.name) return fi.name;
  return "libsndfile";
}

namespace {
size_t oggRead(void *ptr, size_t size, size_t nmemb, void *src) {
  auto *r = static_cast<OggReader *>(src);
  if (size == 0 || r->pos < 0 || static_cast<uint64_t>(r->pos) >= r->src.size) return 0;
  const uint64_t items = std::min<uint64_t>(nmemb, (r->src.size - static_cast<uint64_t>(r->pos)) / size);
  return static_cast<size_t>(readAt(r->src, r->pos, ptr, static_cast<int64_t>(items * size)) / static_cast<int64_t>(size));
}
int oggSeek(void *src, ogg_int64_t off, int whence) {
  auto *r = static_cast<OggReader *>(src);
  int64_t base = whence == SEEK_CUR ? r->pos : (whence == SEEK_END ? static_cast<int64_t>(r->src.size) : 0);
  const int64_t np = base + off;
  if (np < 0 || np > static_cast<int64_t>(r->src.size)) return -1;
  r->pos = np;
  return 0;
}
long oggTell(void *src) { return static_cast<long>(static_cast<OggReader *>(src)->pos); }
}  // namespace

ov_callbacks oggReaderCallbacks() { return ov_callbacks{oggRead, oggSeek, nullptr, oggTell}; }

}  // namespace zendor
