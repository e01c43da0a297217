// Whole-sample decoders. Every size, count and offset read from the data is
// checked against the bytes actually present before use, and every failure
// says what is wrong with the data.
#include "decode.h"

#include <fcntl.h>
#include <ogg/ogg.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>

#include "sndfile_io.h"

namespace zendor {

namespace {
using ull = unsigned long long;
}  // namespace

// Formats the message printf-style into a fixed 256-byte buffer, so any text past 255 characters
// is cut off, and pairs it with the code.
LoadError loadError(uint32_t code, const char *fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return LoadError{code, buf};
}

// Returns a read-only stdio stream on a regular file no larger than kMaxFileBytes and sets size to
// its byte count. On any failure it returns null and fills why with a code, a message and, where
// an errno applies, sysError.
FILE *openInputFile(const char *path, uint64_t &size, LoadError &why) {
  namespace fs = std::filesystem;
  // Reset first so that a caller sees size 0 whenever null comes back.
  size = 0;
  if (!path || !*path) {
    why = loadError(kWaveNoRiff, "no file name");
    why.sysError = ENOENT;
    return nullptr;
  }
  // Opening a pipe waits for a writer and a device may never end: look first.
  std::error_code ec;
  // The error_code overload does not throw: a missing path reports not_found, and other failures
  // fall to the default case with ec set.
  const fs::file_status st = fs::status(path, ec);
  // Named pipes, devices and sockets only record their kind here, so they share the one refusal
  // message after the switch.
  const char *kind = nullptr;
  switch (st.type()) {
    case fs::file_type::regular:
      break;
    case fs::file_type::not_found:
      why = loadError(kWaveNoRiff, "file not found");
      why.sysError = ENOENT;
      return nullptr;
    case fs::file_type::directory:
      why = loadError(kWaveNoRiff, "is a directory");
      why.sysError = EISDIR;
      return nullptr;
    case fs::file_type::fifo:
      kind = "a named pipe";
      break;
    case fs::file_type::character:
      kind = "a character device";
      break;
    case fs::file_type::block:
      kind = "a block device";
      break;
    case fs::file_type::socket:
      kind = "a socket";
      break;
    default:
      // ec.value() is 0 when the type is unknown but no system error occurred.
      why = loadError(kWaveNoRiff, "cannot examine the file: %s", ec ? ec.message().c_str() : "unknown file type");
      why.sysError = ec.value();
      return nullptr;
  }
  if (kind) {
    why = loadError(kWaveNoRiff, "is %s, not a regular file", kind);
    return nullptr;
  }
  // O_NONBLOCK: should the path turn into a pipe after the check, the open still returns.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    why = loadError(kWaveNoRiff, "cannot open the file: %s", std::strerror(e));
    why.sysError = e;
    return nullptr;
  }
  struct stat sb {};
  // Checks again on the descriptor actually opened, since the path may have changed between
  // status() and open(). The fd is closed by hand because no FILE owns it yet.
  if (fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_size < 0) {
    ::close(fd);
    why = loadError(kWaveNoRiff, "not a regular file");
    return nullptr;
  }
  if (static_cast<uint64_t>(sb.st_size) > kMaxFileBytes) {
    ::close(fd);
    why = loadError(kWaveNoMemory, "file too large (%llu bytes; the limit is %llu)", static_cast<ull>(sb.st_size),
                    static_cast<ull>(kMaxFileBytes));
    why.sysError = EFBIG;
    return nullptr;
  }
  // Once fdopen succeeds, fclose(f) also closes fd; on failure fd is still ours to close.
  FILE *f = fdopen(fd, "rb");
  if (!f) {
    const int e = errno;
    ::close(fd);
    why = loadError(kWaveNoMemory, "cannot open the file: %s", std::strerror(e));
    why.sysError = e;
    return nullptr;
  }
  size = static_cast<uint64_t>(sb.st_size);
  return f;
}

// failedStep, when given, records where loading stopped: 1 for an open failure, 3 for size or
// memory, and 5 for a read that came up short.
bool readWholeFile(const char *path, std::vector<unsigned char> &out, LoadError &why, int *failedStep) {
  uint64_t size = 0;
  FILE *f = openInputFile(path, size, why);
  if (!f) {
    // openInputFile uses kWaveNoMemory for an oversized file and for a failed fdopen, so both
    // report step 3; every other open failure reports step 1.
    if (failedStep) *failedStep = why.code == kWaveNoMemory ? 3 : 1;
    return false;
  }
  try {
    // resize can throw bad_alloc or length_error for a huge size; both are caught so that the
    // stream is still closed.
    out.resize(static_cast<size_t>(size));
  } catch (...) {
    std::fclose(f);
    why = loadError(kWaveNoMemory, "out of memory for a file of %llu bytes", static_cast<ull>(size));
    if (failedStep) *failedStep = 3;
    return false;
  }
  // fread is skipped for an empty file, whose data() need not point anywhere; a short count means
  // failure.
  const bool ok = out.empty() || std::fread(out.data(), 1, out.size(), f) == out.size();
  // errno is taken before fclose can change it. ferror tells a read error apart from the file
  // ending early.
  const int e = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (!ok) {
    why = e ? loadError(kWaveNoRiff, "read error: %s", std::strerror(e))
            : loadError(kWaveNoRiff, "the file shrank while it was read");
    why.sysError = e;
    if (failedStep) *failedStep = 5;
  }
  return ok;
}

// Walks the chunks from offset 12 up to riffEnd, reads the fmt chunk, and stops at the first data
// chunk, whose format checks decide the result. Chunks after data are never looked at. An empty
// LoadError means success.
LoadError parseWave(const ByteSource &src, WaveFormat &fmt) {
  uint8_t h[12];
  if (!src.read(0, h, 12)) return loadError(kWaveNoRiff, "truncated RIFF header (%llu bytes)", static_cast<ull>(src.size));
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
    return loadError(kWaveNotWave, "not a RIFF WAVE file");
  // If the header declares 1000 bytes but only 500 are present, riffEnd becomes 500 and cut names
  // the truncation in later errors.
  fmt.riffEnd = std::min<uint64_t>(src.size, uint64_t{8} + rd32(h + 4));
  // A RIFF image shorter than its header says was cut off: name that rather than the chunk it cut.
  const char *cut = src.size < uint64_t{8} + rd32(h + 4) ? "truncated file: " : "";
  bool haveFmt = false;
  uint64_t off = 12;
  // A chunk needs its whole 8-byte header inside riffEnd; a shorter tail ends the walk.
  while (off + 8 <= fmt.riffEnd) {
    uint8_t ch[8];
    if (!src.read(off, ch, 8)) break;
    const uint32_t len = rd32(ch + 4);
    const uint64_t body = off + 8;
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      // Only the first 16 bytes are read as fields, even when the chunk is longer.
      if (len < 16) return loadError(kWaveFmtShort, "fmt chunk of %u bytes, at least 16 needed", len);
      uint8_t f[16];
      if (body + 16 > fmt.riffEnd || !src.read(body, f, 16))
        return loadError(kWaveFmtUnreadable, "%sfmt chunk cut short", cut);
      fmt.tag = rd16(f);
      fmt.channels = rd16(f + 2);
      fmt.rate = rd32(f + 4);
      fmt.byteRate = rd32(f + 8);
      fmt.blockAlign = rd16(f + 12);
      fmt.bits = rd16(f + 14);
      // For any tag but 1, a chunk of at least 18 bytes carries a 16-bit extra-size count. Those
      // extra bytes must fit both the chunk and the image: for example, len 18 with extra 4 needs
      // 22 bytes and is refused.
      if (fmt.tag != 1 && len >= 18) {
        uint8_t e[2];
        if (!src.read(body + 16, e, 2)) return loadError(kWaveExtraSizeUnreadable, "%sfmt chunk cut short", cut);
        const uint16_t extra = rd16(e);
        if (uint64_t{18} + extra > len || body + 18 + extra > fmt.riffEnd)
          return loadError(kWaveExtraUnreadable, "%sfmt chunk too short for its %u extra bytes", cut, extra);
      }
      if (body + len > fmt.riffEnd)
        return loadError(kWaveLeaveFmt, "%sfmt chunk of %u bytes runs past the end of the file", cut, len);
      // A later fmt chunk re-reads and overwrites these fields.
      haveFmt = true;
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (!haveFmt) return loadError(kWaveNoFmt, "no fmt chunk before the data chunk");
      // Here body never exceeds riffEnd, since the loop needs off+8 <= riffEnd, so the reported
      // count cannot wrap.
      if (body + len > fmt.riffEnd)  // declared beyond the image
        return loadError(kWaveDataUnreadable, "%sdata chunk of %u bytes, only %llu present", cut, len,
                         static_cast<ull>(fmt.riffEnd - std::min(body, fmt.riffEnd)));
      fmt.dataOffset = body;
      fmt.dataBytes = len;
      // The format is checked only once the data chunk is reached, after its offset and length
      // have been stored in fmt.
      if (fmt.channels < 1 || fmt.channels > 2 || fmt.rate < 1 || fmt.rate > 768000 || fmt.blockAlign == 0)
        return loadError(kWaveBadFormat, "unsupported format: %u channels, %u Hz, block size %u", fmt.channels,
                         fmt.rate, fmt.blockAlign);
      // For plain PCM the block must be exactly one frame: 2 channels of 16 bits need blockAlign
      // 4.
      if (isPlainPcm(fmt) && fmt.blockAlign != fmt.channels * fmt.bits / 8)
        return loadError(kWaveBadFormat, "block size %u does not fit %u channels of %u bits", fmt.blockAlign,
                         fmt.channels, fmt.bits);
      return {};
    }
    // Chunk bodies are padded to an even length: a 7-byte chunk is followed by the next header at
    // body+8.
    off = body + len + (len & 1);
  }
  return haveFmt ? loadError(kWaveDataUnreadable, "%sno data chunk", cut)
                 : loadError(kWaveNoFmt, "%sno fmt chunk", cut);
}

// Tag 1 with other widths, such as 24 bits, is not plain and goes through libsndfile.
bool isPlainPcm(const WaveFormat &f) { return f.tag == 1 && (f.bits == 8 || f.bits == 16); }

LoadError openSndfile(SndfileDecoder &dec, const ByteSource &riff, const WaveFormat &f) {
  if (!dec.open(riff)) return loadError(kAcmOpen, "libsndfile cannot decode format 0x%x: %s", f.tag, dec.errorText());
  if (dec.channels() != f.channels)
    return loadError(kAcmOpen, "libsndfile reads %d channels, the fmt chunk says %u", dec.channels(), f.channels);
  return {};
}

// On failure, out may already hold the channels, rate, format and compressed size set below.
// out.codec is set only on the libsndfile path.
LoadError decodeRiff(const uint8_t *image, size_t size, bool signed8, DecodedSample &out) {
  ByteSource src;
  src.mem = image;
  src.size = size;
  WaveFormat f;
  if (LoadError e = parseWave(src, f)) return e;
  out.info.channels = f.channels;
  out.info.rate = f.rate;
  out.info.format = f.tag;
  out.info.compressedBytes = f.dataBytes;
  if (isPlainPcm(f)) {
    const uint32_t fb = f.blockAlign;
    // A trailing partial frame is dropped: 1001 data bytes with blockAlign 4 give 250 frames and
    // 1000 bytes.
    const uint32_t frames = f.dataBytes / fb;
    if (frames == 0) return loadError(kNoAudioFrames, "no audio frames");
    const uint32_t bytes = frames * fb;
    void *data = mixer::allocData(bytes);
    if (!data) return loadError(kWaveNoMemory, "out of memory for %u bytes of PCM", bytes);
    // This stays within the image because parseWave checked that body+len is no more than riffEnd,
    // which is no more than size.
    std::memcpy(data, image + f.dataOffset, bytes);
    if (f.bits == 8 && signed8) {
      auto *p = static_cast<uint8_t *>(data);
      // XOR with 0x80 turns unsigned 8-bit samples into signed ones, so the midpoint 0x80 becomes
      // 0x00.
      for (uint32_t i = 0; i < bytes; ++i) p[i] ^= 0x80;
    }
    out.data = data;
    out.bytes = bytes;
    out.info.bits = f.bits;
    out.info.length = frames;
  } else {
    const int bits = decodedBits(f);
    ByteSource riff = src;
    // libsndfile sees only the RIFF image and not any bytes after it.
    riff.size = f.riffEnd;
    SndfileDecoder dec;
    if (LoadError e = openSndfile(dec, riff, f)) return e;
    out.codec = dec.codecName();
    const uint64_t frames = dec.frames();
    if (frames == 0) return loadError(kNoAudioFrames, "no audio frames");
    // Computed in 64 bits: 1000 stereo 16-bit frames give 4000 bytes, and the result is capped by
    // kMaxDecodedBytes.
    const uint64_t bytes = frames * f.channels * (bits / 8);
    if (bytes > kMaxDecodedBytes)
      return loadError(kWaveNoMemory, "decoded data too large (%llu frames)", static_cast<ull>(frames));
    void *data = mixer::allocData(static_cast<size_t>(bytes));
    if (!data) return loadError(kWaveNoMemory, "out of memory for %llu bytes of PCM", static_cast<ull>(bytes));
    // Fewer frames than libsndfile announced counts as failure, and the buffer is freed.
    const uint64_t got = dec.read(data, frames, bits, signed8);
    if (got < frames) {
      mixer::freeData(data);
      return loadError(kAcmConvert, "%s decoding stopped after %llu of %llu frames%s%s", out.codec,
                       static_cast<ull>(got), static_cast<ull>(frames), dec.error() ? ": " : "",
                       dec.error() ? dec.errorText() : "");
    }
    out.data = data;
    out.bytes = static_cast<uint32_t>(got * f.channels * (bits / 8));
    out.info.bits = static_cast<uint32_t>(bits);
    out.info.length = static_cast<uint32_t>(got);
  }
  // Both paths set these flags from the final width and channel count.
  if (out.info.bits == 16) out.resultFlags |= 0x200;
  if (out.info.channels == 2) out.resultFlags |= 0x80;
  return {};
}

// Reads an 80-byte header at fixed offsets, copies mono 8- or 16-bit data, and unrolls a ping-pong
// loop into forward data.
LoadError decodeImps(const uint8_t *image, size_t size, DecodedSample &out) {
  if (size < 80 || std::memcmp(image, "IMPS", 4) != 0)
    return loadError(kUnknownData, "truncated IMPS header (%zu bytes)", size);
  const uint8_t flags = image[18];
  const uint8_t cvt = image[46];
  const uint32_t length = rd32(image + 48);
  const uint32_t loopBegin = rd32(image + 52);
  const uint32_t loopEnd = rd32(image + 56);
  const uint32_t c5 = rd32(image + 60);
  const uint32_t dataOff = rd32(image + 72);
  if (!(flags & 0x1)) return loadError(kUnknownData, "IMPS image holds no sample");
  if (flags & 0x8) return loadError(kUnknownData, "compressed IMPS samples are not supported");
  // Flag bit 0x2 selects 2 bytes per frame; the data is always mono.
  const uint32_t fb = (flags & 0x2) ? 2 : 1;
  if (c5 == 0 || c5 > 768000) return loadError(kWaveBadFormat, "IMPS sample rate %u Hz out of range", c5);
  // length is compared against the frames present instead of multiplying length by fb, so a huge
  // length cannot overflow.
  if (dataOff > size || length > (size - dataOff) / fb)
    return loadError(kWaveDataUnreadable, "truncated IMPS data: %u frames declared, %llu present", length,
                     static_cast<ull>(dataOff > size ? 0 : (size - dataOff) / fb));
  const bool loop = (flags & 0x10) != 0;
  const bool ping = loop && (flags & 0x40) != 0;
  if (loop && (loopBegin >= loopEnd || loopEnd > length))
    return loadError(kWaveBadFormat, "IMPS loop %u..%u does not fit %u frames", loopBegin, loopEnd, length);
  // Without a loop the whole length is kept. A forward loop keeps frames up to loopEnd and drops
  // the tail. A ping-pong loop adds the reversed leg: begin 100 and end 300 give 300+200 = 500
  // frames.
  const uint32_t frames = !loop ? length : (ping ? 2 * loopEnd - loopBegin : loopEnd);
  if (frames == 0) return loadError(kNoAudioFrames, "no audio frames");
  if (static_cast<uint64_t>(frames) * fb > kMaxDecodedBytes)
    return loadError(kWaveNoMemory, "decoded data too large (%u frames)", frames);
  auto *data = static_cast<uint8_t *>(mixer::allocData(static_cast<size_t>(frames) * fb));
  if (!data) return loadError(kWaveNoMemory, "out of memory for %u frames", frames);
  const uint32_t direct = loop ? loopEnd : length;
  std::memcpy(data, image + dataOff, static_cast<size_t>(direct) * fb);
  if (ping) {
    // Frame loopEnd+i copies frame loopEnd-1-i: with 100..300, frame 300 copies 299 and frame 499
    // copies 100, so the backward leg ends back at loopBegin.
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
  // Counts every declared frame, including a tail dropped after the loop.
  out.info.compressedBytes = length * fb;
  if (loop) {
    out.info.loopFlags = 0x2;
    out.info.loopStart = loopBegin;
    // The loop runs to the end of the data, so for ping-pong the unrolled backward leg lies inside
    // a plain forward loop.
    out.info.loopEnd = frames;
    out.resultFlags |= 0x2;
  }
  if (fb == 2) out.resultFlags |= 0x200;
  return {};
}

namespace {

// Finished: the last whole page ends a logical stream. Cut: a page is incomplete, the read failed,
// or the last page lacks the end flag. NoPage: no complete page was found in the tail.
enum class OggEnd { Finished, Cut, NoPage };

// How an Ogg stream ends. A finished stream's last whole page closes a logical
// stream (end-of-stream flag) and no page follows it cut short. libvorbisfile
// plays a cut stream up to its last whole page without a word, and a cut
// inside the first audio page leaves it a stream of no frames; only the pages
// show the cut. Reads just the tail: the last two pages' worth of bytes.
OggEnd oggEnd(const ByteSource &src) {
  // An Ogg page has a 27-byte header, up to 255 lacing values and up to 255 segments of 255 bytes,
  // so it is at most 65307 bytes.
  constexpr uint64_t kMaxPage = 27 + 255 + 255 * 255;
  // Images up to two maximum pages long are read whole.
  const uint64_t start = src.size > 2 * kMaxPage ? src.size - 2 * kMaxPage : 0;
  const auto n = static_cast<long>(src.size - start);
  ogg_sync_state oy;
  ogg_sync_init(&oy);
  char *buf = ogg_sync_buffer(&oy, n);
  if (!buf || !src.read(start, buf, static_cast<size_t>(n))) {
    ogg_sync_clear(&oy);
    return OggEnd::Cut;
  }
  ogg_sync_wrote(&oy, n);
  int pages = 0;
  bool lastEos = false;
  ogg_page pg;
  // pageseek returns a positive value for a page, a negative one for bytes skipped while finding
  // sync (as happens when reading starts mid-page), and 0 when it needs more data.
  for (long r; (r = ogg_sync_pageseek(&oy, &pg)) != 0;) {
    if (r > 0) {
      ++pages;
      lastEos = ogg_page_eos(&pg) != 0;
    }
  }
  // Bytes pageseek kept waiting for: the start of a page that never completes.
  const long left = oy.fill - oy.returned;
  // Comparing up to 4 bytes also catches a capture pattern that is itself cut, such as "Og" at the
  // very end.
  const bool cutPage = left > 0 && std::memcmp(oy.data + oy.returned, "OggS", static_cast<size_t>(std::min(left, 4L))) == 0;
  ogg_sync_clear(&oy);
  if (cutPage) return OggEnd::Cut;
  if (pages == 0) return OggEnd::NoPage;
  return lastEos ? OggEnd::Finished : OggEnd::Cut;
}

const char *ovOpenText(int e) {
  switch (e) {
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis file";
    case OV_EBADHEADER:
      return "damaged Vorbis headers";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EREAD:
      return "read error";
    default:
      return "libvorbisfile cannot open the stream";
  }
}

}  // namespace

// On an open failure, the shape of the stream's end chooses the message. On success the format is
// checked first, then the end, then the length. Success leaves vf open for the caller to clear.
LoadError openOggVorbis(OggReader &rd, OggVorbis_File &vf) {
  const int e = ov_open_callbacks(&rd, &vf, nullptr, 0, oggReaderCallbacks());  // clears vf when it fails
  const OggEnd end = oggEnd(rd.src);
  if (e != 0) {
    if (end == OggEnd::Cut) return loadError(kWaveDataUnreadable, "truncated Ogg stream (cut in its headers)");
    if (end == OggEnd::NoPage) return loadError(kUnknownData, "not an Ogg stream: no valid page");
    return loadError(kUnknownData, "%s (libvorbisfile error %d)", ovOpenText(e), e);
  }
  LoadError why;
  const vorbis_info *vi = ov_info(&vf, -1);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < 1 || vi->rate > 768000)
    why = loadError(kWaveBadFormat, "unsupported Ogg Vorbis format: %d channels, %ld Hz", vi ? vi->channels : 0,
                    vi ? vi->rate : 0L);
  else if (end != OggEnd::Finished)
    why = loadError(kWaveDataUnreadable, "truncated Ogg stream (%lld frames before the cut)",
                    static_cast<long long>(std::max<ogg_int64_t>(total, 0)));
  else if (total < 0)
    why = loadError(kUnknownData, "Ogg stream of unknown length");
  else if (total == 0)
    why = loadError(kNoAudioFrames, "no audio frames");
  if (why) ov_clear(&vf);
  return why;
}

// Decodes the whole stream to signed 16-bit little-endian interleaved PCM, since ov_read gets word
// size 2, signed 1 and big-endian 0. For example, 44100 stereo frames need 176400 bytes.
LoadError decodeOgg(const uint8_t *image, size_t size, DecodedSample &out) {
  OggReader rd;
  rd.src.mem = image;
  rd.src.size = size;
  OggVorbis_File vf;
  if (LoadError e = openOggVorbis(rd, vf)) return e;
  out.codec = "Vorbis";
  const vorbis_info *vi = ov_info(&vf, -1);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  const int ch = vi->channels;
  const uint64_t bytes = static_cast<uint64_t>(total) * ch * 2;
  if (bytes > kMaxDecodedBytes) {
    ov_clear(&vf);
    return loadError(kWaveNoMemory, "decoded data too large (%lld frames)", static_cast<long long>(total));
  }
  auto *data = static_cast<char *>(mixer::allocData(static_cast<size_t>(bytes)));
  if (!data) {
    ov_clear(&vf);
    return loadError(kWaveNoMemory, "out of memory for %llu bytes of PCM", static_cast<ull>(bytes));
  }
  // The whole stream must decode: a hole or an error part-way is damage, not silence.
  const uint64_t frameBytes = 2u * static_cast<uint64_t>(ch);
  LoadError why;
  uint64_t got = 0;
  int section = 0;
  while (got < bytes && !why) {
    // Reads in pieces of at most 65536 bytes, never asking past the buffer.
    const long want = static_cast<long>(std::min<uint64_t>(bytes - got, 65536));
    const long r = ov_read(&vf, data + got, static_cast<int>(want), 0, 2, 1, &section);
    // A stream that ends early is caught by the check after the loop.
    if (r == 0) break;
    if (r == OV_HOLE)
      why = loadError(kWaveDataUnreadable, "damaged Ogg stream: data missing after frame %llu",
                      static_cast<ull>(got / frameBytes));
    else if (r < 0)
      why = loadError(kAcmConvert, "Vorbis decoding failed after frame %llu (libvorbisfile error %ld)",
                      static_cast<ull>(got / frameBytes), r);
    else
      got += static_cast<uint64_t>(r);
  }
  if (!why && got < bytes)
    why = loadError(kWaveDataUnreadable, "damaged Ogg stream: %llu of %lld frames decoded",
                    static_cast<ull>(got / frameBytes), static_cast<long long>(total));
  out.info.channels = static_cast<uint32_t>(ch);
  out.info.rate = static_cast<uint32_t>(vi->rate);
  // vi belongs to vf, so channels and rate are copied out before ov_clear.
  ov_clear(&vf);
  if (why) {
    mixer::freeData(data);
    return why;
  }
  out.data = data;
  out.bytes = static_cast<uint32_t>(bytes);
  out.info.bits = 16;
  out.info.length = static_cast<uint32_t>(total);
  out.info.format = ZENDOR_FMT_OGG;
  // The compressed size is the size of the whole Ogg image.
  out.info.compressedBytes = static_cast<uint32_t>(size);
  out.resultFlags |= 0x200 | (ch == 2 ? 0x80 : 0);
  return {};
}

// Recognises the two module signatures by their leading bytes, only when the image is long enough
// to hold them.
bool isModule(const uint8_t *image, size_t size) {
  return (size >= 16 && std::memcmp(image, "Extended Module:", 16) == 0) ||
         (size >= 8 && std::memcmp(image, "ROCKDIGI", 8) == 0);
}

LoadError moduleRefused() {
  return loadError(ZENDOR_E_NOTIMPL, "tracker module: a module is played only as a streamed sample");
}

// A null image means the sample is loaded from fileName. A non-null image with size 0 takes its
// size from its own RIFF or IMPS header. Formats are tried in the order module, RIFF, IMPS, Ogg,
// and loopFlag loops only RIFF and Ogg results.
LoadError decodeSample(const void *image, size_t imageSize, const char *fileName, bool loopFlag, DecodedSample &out) {
  std::vector<unsigned char> file;
  const uint8_t *p = static_cast<const uint8_t *>(image);
  size_t n = imageSize;
  if (!p) {
    LoadError why;
    if (!readWholeFile(fileName, file, why)) return why;
    if (file.empty()) return loadError(kWaveNoRiff, "empty file");
    p = file.data();
    n = file.size();
  }
  // out is reset only after a file has loaded, so a failed read leaves it untouched.
  out = DecodedSample{};
  if (image && n == 0) {
    // An image without a declared size: take it from its own header.
    if (std::memcmp(p, "RIFF", 4) == 0) {
      // A RIFF header declaring 1000 bytes gives an image of 1008 bytes.
      n = static_cast<size_t>(uint64_t{8} + rd32(p + 4));
    } else if (std::memcmp(p, "IMPS", 4) == 0) {
      const uint32_t fb = (p[18] & 0x2) ? 2 : 1;
      // The size is the data offset plus the data bytes, and never less than the 80-byte header.
      // For example, offset 80 with 1000 16-bit frames gives 2080.
      n = static_cast<size_t>(std::max<uint64_t>(80, uint64_t{rd32(p + 72)} + uint64_t{rd32(p + 48)} * fb));
    } else {
      return loadError(kUnknownData, "memory image without a size (only RIFF and IMPS images carry one)");
    }
  }
  if (isModule(p, n)) return moduleRefused();
  LoadError e;
  if (n >= 4 && std::memcmp(p, "RIFF", 4) == 0) {
    if (n < 12) return loadError(kNotRiffWave, "truncated RIFF header (%zu bytes)", n);
    if (std::memcmp(p + 8, "WAVE", 4) != 0) return loadError(kNotRiffWave, "not a RIFF WAVE file");
    // Bytes past the declared RIFF size are ignored.
    n = static_cast<size_t>(std::min<uint64_t>(n, uint64_t{8} + rd32(p + 4)));
    e = decodeRiff(p, n, true, out);
  } else if (n >= 4 && std::memcmp(p, "IMPS", 4) == 0) {
    // Returned directly, so loopFlag cannot replace the loop the IMPS header sets.
    return decodeImps(p, n, out);
  } else if (n >= 4 && std::memcmp(p, "OggS", 4) == 0) {
    e = decodeOgg(p, n, out);
  } else {
    return loadError(kUnknownData, "unknown format: not WAVE, Ogg Vorbis or IMPS");
  }
  if (!e && loopFlag && out.info.length > 0) {
    out.info.loopFlags = 0x2;
    out.info.loopStart = 0;
    out.info.loopEnd = out.info.length;
    out.resultFlags |= 0x2;
  }
  return e;
}

}  // namespace zendor
