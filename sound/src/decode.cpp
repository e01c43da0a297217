// Whole-sample decoders. Every size, count and offset read from the data is
// checked against the bytes actually present before use.
#include "decode.h"

#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "sndfile_io.h"

namespace zendor {

namespace {
uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

bool ByteSource::read(uint64_t off, void *dst, size_t n) const {
  if (off > size || n > size - off) return false;
  if (mem) {
    std::memcpy(dst, mem + off, n);
    return true;
  }
  if (!file || fseeko(file, static_cast<off_t>(off), SEEK_SET) != 0) return false;
  return std::fread(dst, 1, n, file) == n;
}

bool readWholeFile(const char *path, std::vector<unsigned char> &out, int *failedStep) {
  FILE *f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) {
    if (failedStep) *failedStep = 1;
    return false;
  }
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || st.st_size < 0) {
    std::fclose(f);
    if (failedStep) *failedStep = 2;
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxDecodedBytes) {
    std::fclose(f);
    if (failedStep) *failedStep = 3;
    return false;
  }
  try {
    out.resize(static_cast<size_t>(st.st_size));
  } catch (...) {
    std::fclose(f);
    if (failedStep) *failedStep = 3;
    return false;
  }
  const bool ok = out.empty() || std::fread(out.data(), 1, out.size(), f) == out.size();
  std::fclose(f);
  if (!ok && failedStep) *failedStep = 5;
  return ok;
}

uint32_t parseWave(const ByteSource &src, WaveFormat &fmt) {
  uint8_t h[12];
  if (!src.read(0, h, 12)) return kWaveNoRiff;
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) return kWaveNotWave;
  fmt.riffEnd = std::min<uint64_t>(src.size, uint64_t{8} + rd32(h + 4));
  bool haveFmt = false;
  uint64_t off = 12;
  while (off + 8 <= fmt.riffEnd) {
    uint8_t ch[8];
    if (!src.read(off, ch, 8)) break;
    const uint32_t len = rd32(ch + 4);
    const uint64_t body = off + 8;
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      if (len < 16) return kWaveFmtShort;
      uint8_t f[16];
      if (body + 16 > fmt.riffEnd || !src.read(body, f, 16)) return kWaveFmtUnreadable;
      fmt.tag = rd16(f);
      fmt.channels = rd16(f + 2);
      fmt.rate = rd32(f + 4);
      fmt.byteRate = rd32(f + 8);
      fmt.blockAlign = rd16(f + 12);
      fmt.bits = rd16(f + 14);
      if (fmt.tag != 1 && len >= 18) {
        uint8_t e[2];
        if (!src.read(body + 16, e, 2)) return kWaveExtraSizeUnreadable;
        const uint16_t extra = rd16(e);
        if (uint64_t{18} + extra > len || body + 18 + extra > fmt.riffEnd) return kWaveExtraUnreadable;
      }
      if (body + len > fmt.riffEnd) return kWaveLeaveFmt;
      haveFmt = true;
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (!haveFmt) return kWaveNoFmt;
      if (body + len > fmt.riffEnd) return kWaveDataUnreadable;  // declared beyond the image
      fmt.dataOffset = body;
      fmt.dataBytes = len;
      if (fmt.channels < 1 || fmt.channels > 2 || fmt.rate < 1 || fmt.rate > 768000 || fmt.blockAlign == 0)
        return kWaveBadFormat;
      if (isPlainPcm(fmt) && fmt.blockAlign != fmt.channels * fmt.bits / 8) return kWaveBadFormat;
      return 0;
    }
    off = body + len + (len & 1);
  }
  return haveFmt ? kWaveDataUnreadable : kWaveNoFmt;
}

bool isPlainPcm(const WaveFormat &f) { return f.tag == 1 && (f.bits == 8 || f.bits == 16); }

uint32_t decodeRiff(const uint8_t *image, size_t size, bool signed8, DecodedSample &out) {
  ByteSource src;
  src.mem = image;
  src.size = size;
  WaveFormat f;
  if (const uint32_t e = parseWave(src, f)) return e;
  out.info.channels = f.channels;
  out.info.rate = f.rate;
  out.info.format = f.tag;
  out.info.compressedBytes = f.dataBytes;
  if (isPlainPcm(f)) {
    const uint32_t fb = f.blockAlign;
    const uint32_t frames = f.dataBytes / fb;
    const uint32_t bytes = frames * fb;
    void *data = mixer::allocData(bytes);
    if (!data) return kWaveNoMemory;
    std::memcpy(data, image + f.dataOffset, bytes);
    if (f.bits == 8 && signed8) {
      auto *p = static_cast<uint8_t *>(data);
      for (uint32_t i = 0; i < bytes; ++i) p[i] ^= 0x80;
    }
    out.data = data;
    out.bytes = bytes;
    out.info.bits = f.bits;
    out.info.length = frames;
  } else {
    const int bits = decodedBits(f);
    SndfileDecoder dec;
    if (!dec.openMemory(image, f.riffEnd) || dec.channels() != f.channels) return kAcmOpen;
    out.codec = dec.codecName();
    const uint64_t frames = dec.frames();
    const uint64_t bytes = frames * f.channels * (bits / 8);
    if (bytes > kMaxDecodedBytes) return kWaveNoMemory;
    void *data = mixer::allocData(static_cast<size_t>(bytes));
    if (!data) return kWaveNoMemory;
    const uint64_t got = dec.read(data, frames, bits, signed8);
    if (got == 0 && frames != 0) {
      mixer::freeData(data);
      return kAcmConvert;
    }
    out.data = data;
    out.bytes = static_cast<uint32_t>(got * f.channels * (bits / 8));
    out.info.bits = static_cast<uint32_t>(bits);
    out.info.length = static_cast<uint32_t>(got);
  }
  if (out.info.bits == 16) out.resultFlags |= 0x200;
  if (out.info.channels == 2) out.resultFlags |= 0x80;
  return 0;
}

uint32_t decodeImps(const uint8_t *image, size_t size, DecodedSample &out) {
  if (size < 80 || std::memcmp(image, "IMPS", 4) != 0) return kUnknownData;
  const uint8_t flags = image[18];
  const uint8_t cvt = image[46];
  const uint32_t length = rd32(image + 48);
  const uint32_t loopBegin = rd32(image + 52);
  const uint32_t loopEnd = rd32(image + 56);
  const uint32_t c5 = rd32(image + 60);
  const uint32_t dataOff = rd32(image + 72);
  if (!(flags & 0x1) || (flags & 0x8)) return kUnknownData;
  const uint32_t fb = (flags & 0x2) ? 2 : 1;
  if (c5 == 0 || c5 > 768000) return kWaveBadFormat;
  if (dataOff > size || length > (size - dataOff) / fb) return kWaveDataUnreadable;
  const bool loop = (flags & 0x10) != 0;
  const bool ping = loop && (flags & 0x40) != 0;
  if (loop && (loopBegin >= loopEnd || loopEnd > length)) return kWaveBadFormat;
  const uint32_t frames = !loop ? length : (ping ? 2 * loopEnd - loopBegin : loopEnd);
  if (static_cast<uint64_t>(frames) * fb > kMaxDecodedBytes) return kWaveNoMemory;
  auto *data = static_cast<uint8_t *>(mixer::allocData(static_cast<size_t>(frames) * fb));
  if (!data) return kWaveNoMemory;
  const uint32_t direct = loop ? loopEnd : length;
  std::memcpy(data, image + dataOff, static_cast<size_t>(direct) * fb);
  if (ping) {
    for (uint32_t i = 0; i < loopEnd - loopBegin; ++i)
      std::memcpy(data + static_cast<size_t>(loopEnd + i) * fb, data + static_cast<size_t>(loopEnd - 1 - i) * fb, fb);
  }
  // 8-bit data without the "signed" conversion bit is unsigned, as in WAVE files.
  if (fb == 1 && !(cvt & 0x1))
    for (uint32_t i = 0; i < frames; ++i) data[i] ^= 0x80;
  out.data = data;
  out.bytes = frames * fb;
  out.info.channels = 1;
  out.info.rate = c5;
  out.info.bits = fb * 8;
  out.info.length = frames;
  out.info.format = ZENDOR_FMT_ITS;
  out.info.compressedBytes = length * fb;
  if (loop) {
    out.info.loopFlags = 0x2;
    out.info.loopStart = loopBegin;
    out.info.loopEnd = frames;
    out.resultFlags |= 0x2;
  }
  if (fb == 2) out.resultFlags |= 0x200;
  return 0;
}

uint32_t decodeOgg(const uint8_t *image, size_t size, DecodedSample &out) {
  OggMemoryReader rd{image, size, 0};
  OggVorbis_File vf;
  if (ov_open_callbacks(&rd, &vf, nullptr, 0, oggMemoryCallbacks()) != 0) return kUnknownData;
  const vorbis_info *vi = ov_info(&vf, -1);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < 1 || vi->rate > 768000 || total < 0) {
    ov_clear(&vf);
    return kWaveBadFormat;
  }
  const int ch = vi->channels;
  const uint64_t bytes = static_cast<uint64_t>(total) * ch * 2;
  if (bytes > kMaxDecodedBytes) {
    ov_clear(&vf);
    return kWaveNoMemory;
  }
  auto *data = static_cast<char *>(mixer::allocData(static_cast<size_t>(bytes)));
  if (!data) {
    ov_clear(&vf);
    return kWaveNoMemory;
  }
  uint64_t got = 0;
  int section = 0;
  while (got < bytes) {
    const long want = static_cast<long>(std::min<uint64_t>(bytes - got, 65536));
    const long r = ov_read(&vf, data + got, static_cast<int>(want), 0, 2, 1, &section);
    if (r == OV_HOLE || r == OV_EBADLINK) continue;
    if (r <= 0) break;
    got += static_cast<uint64_t>(r);
  }
  out.info.channels = static_cast<uint32_t>(ch);
  out.info.rate = static_cast<uint32_t>(vi->rate);
  ov_clear(&vf);
  out.data = data;
  out.bytes = static_cast<uint32_t>(bytes);  // a short read leaves silence
  out.info.bits = 16;
  out.info.length = static_cast<uint32_t>(total);
  out.info.format = ZENDOR_FMT_OGG;
  out.info.compressedBytes = static_cast<uint32_t>(size);
  out.resultFlags |= 0x200 | (ch == 2 ? 0x80 : 0);
  return 0;
}

bool isModule(const uint8_t *image, size_t size) {
  return (size >= 16 && std::memcmp(image, "Extended Module:", 16) == 0) ||
         (size >= 8 && std::memcmp(image, "ROCKDIGI", 8) == 0);
}

uint32_t decodeSample(const void *image, size_t imageSize, const char *fileName, bool loopFlag, DecodedSample &out) {
  std::vector<unsigned char> file;
  const uint8_t *p = static_cast<const uint8_t *>(image);
  size_t n = imageSize;
  if (!p) {
    int step = 0;
    if (!readWholeFile(fileName, file, &step)) return step == 3 ? kWaveNoMemory : kWaveNoRiff;
    p = file.data();
    n = file.size();
  }
  out = DecodedSample{};
  if (image && n == 0) {
    // An image without a declared size: take it from its own header.
    if (std::memcmp(p, "RIFF", 4) == 0) {
      n = static_cast<size_t>(uint64_t{8} + rd32(p + 4));
    } else if (std::memcmp(p, "IMPS", 4) == 0) {
      const uint32_t fb = (p[18] & 0x2) ? 2 : 1;
      n = static_cast<size_t>(std::max<uint64_t>(80, uint64_t{rd32(p + 72)} + uint64_t{rd32(p + 48)} * fb));
    } else {
      return kUnknownData;
    }
  }
  uint32_t e;
  if (n >= 4 && std::memcmp(p, "RIFF", 4) == 0) {
    if (n < 12 || std::memcmp(p + 8, "WAVE", 4) != 0) return kNotRiffWave;
    n = static_cast<size_t>(std::min<uint64_t>(n, uint64_t{8} + rd32(p + 4)));
    e = decodeRiff(p, n, true, out);
  } else if (n >= 4 && std::memcmp(p, "IMPS", 4) == 0) {
    return decodeImps(p, n, out);
  } else if (n >= 4 && std::memcmp(p, "OggS", 4) == 0) {
    e = decodeOgg(p, n, out);
  } else {
    return kUnknownData;
  }
  if (e == 0 && loopFlag && out.info.length > 0) {
    out.info.loopFlags = 0x2;
    out.info.loopStart = 0;
    out.info.loopEnd = out.info.length;
    out.resultFlags |= 0x2;
  }
  return e;
}

}  // namespace zendor
