// Sample definitions, loading into the mixer, and the four stream channels
// that decode streamed samples chunk by chunk on the output thread.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "decode.h"
#include "internal.h"
#include "sndfile_io.h"
#include "xm.h"

namespace zendor {

namespace {

// At most four streamed samples can be loaded at once; loadOne takes the first channel whose used
// flag is clear and fails once all four are taken.
constexpr int kChannels = 4;

// Selects the decoder that produce and seekChannel dispatch to; with None, produce returns 0 and
// seekChannel returns false, so an idle channel yields nothing and cannot be positioned.
enum class StreamKind { None, Pcm, Sndfile, Ogg, Decoded, Module };

// Per-stream state: openChannel fills it, produce advances it from the mixer's fill callback, the
// public calls touch it under mixer::lock, and closeChannel returns it to the default-constructed
// values.
struct StreamChannel {
  bool used = false;
  bool playing = false;
  int sample = -1;
  StreamKind kind = StreamKind::None;
  bool loop = false;
  int bits = 16;
  int channels = 1;
  // Bytes in one frame, one sample point across all channels. For example, 16-bit stereo gives 4.
  // Reads and seeks move only by whole frames.
  uint32_t frameBytes = 2;
  // The length in frames; the Ogg seek in seekChannel refuses any nonzero frame at or beyond it.
  uint32_t length = 0;  // frames, 0 when unknown
  // the file (checked and opened once) or the sample's memory image; PCM
  // WAVE is read from "data", libsndfile and libvorbisfile read through it
  FILE *file = nullptr;
  ByteSource src;
  // dataStart is the file or image offset of the PCM data. dataBytes is trimmed to whole frames.
  // readPos is counted from dataStart for Pcm, or from the start of the decoded buffer for
  // Decoded.
  uint64_t dataStart = 0;
  uint64_t dataBytes = 0;
  uint64_t readPos = 0;
  // When set, produce flips the top bit of every byte read, turning WAVE's unsigned 8-bit samples
  // into signed values.
  bool toggle8 = false;
  // compressed WAVE
  std::unique_ptr<SndfileDecoder> sf;
  // Ogg Vorbis
  OggVorbis_File vf{};
  // Records whether ov_clear must be called. The vf struct alone does not show whether
  // libvorbisfile opened it.
  bool vfOpen = false;
  OggReader ogg;
  // Impulse Tracker image decoded once
  DecodedSample decoded;
  // XM module: the player renders the stream
  std::unique_ptr<xm::Player> player;
  // The position that streamPositionFrames reports. Decoders that count frames add to it as they
  // go; Module recomputes it from the player's millisecond position after every render.
  uint64_t framesDecoded = 0;
};

// Shared between the public calls and fillChannel, which the mixer runs under its lock; the public
// functions below take mixer::lock before touching a channel that may be playing.
StreamChannel channels[kChannels];

// Releases whatever the kind opened before the struct is overwritten: the assignment at the end
// drops the FILE pointer, the vorbis handle and the decoded buffer, so they must be closed first.
// Afterwards used is false and the channel can be reused.
void closeChannel(StreamChannel &c) {
  if (c.file) std::fclose(c.file);
  if (c.vfOpen) ov_clear(&c.vf);
  if (c.decoded.data) mixer::freeData(c.decoded.data);
  c.sf.reset();
  c.player.reset();
  c = StreamChannel{};
}

bool seekChannel(StreamChannel &c, uint64_t frame) {
  switch (c.kind) {
    case StreamKind::Pcm:
    case StreamKind::Decoded:
      // The read position is clamped to the last whole frame of data. With frameBytes 4 and
      // dataBytes 10, the cap is 8. Seeking to frame 5 (20 bytes) sets readPos to 8 and returns
      // false; frame 2 gives 8 and returns true.
      c.readPos = std::min<uint64_t>(frame * c.frameBytes, c.dataBytes / c.frameBytes * c.frameBytes);
      c.framesDecoded = c.readPos / c.frameBytes;
      // Seeking exactly to the end counts as success; a later produce call then returns 0.
      return frame * c.frameBytes <= c.dataBytes;
    case StreamKind::Sndfile:
      if (!c.sf->seek(frame)) return false;
      c.framesDecoded = frame;
      return true;
    case StreamKind::Module:
      // frames of the 44.1 kHz length to the song's time
      c.player->seekMs(static_cast<uint32_t>(std::min<uint64_t>(frame * 1000 / 44100, 0xFFFFFFFFu)));
      c.framesDecoded = frame;
      return true;
    case StreamKind::Ogg: {
      int r;
      // Rewinding to 0 uses a raw seek and skips the length check. Any other frame needs a
      // seekable stream and must lie before c.length.
      if (frame == 0) {
        r = ov_raw_seek(&c.vf, 0);
      } else {
        if (!ov_seekable(&c.vf) || frame >= c.length) return false;
        r = ov_pcm_seek(&c.vf, static_cast<ogg_int64_t>(frame));
      }
      if (r != 0) return false;
      c.framesDecoded = frame;
      return true;
    }
    default:
      return false;
  }
}

// Produces up to n bytes (whole frames); 0 at the end of the data, -1 on a decoding error.
int64_t produce(StreamChannel &c, uint8_t *dest, uint32_t n) {
  switch (c.kind) {
    case StreamKind::Pcm:
    case StreamKind::Decoded: {
      // Bytes still unread. This is zero rather than wrapping when readPos has been clamped at or
      // past dataBytes.
      const uint64_t left = c.dataBytes - std::min(c.dataBytes, c.readPos);
      // The count is rounded down to whole frames. With 10 bytes left, n 7 and frameBytes 4, k is
      // 4. A request smaller than one frame gives 0, which fillChannel treats as the end of the
      // data.
      const uint32_t k = static_cast<uint32_t>(std::min<uint64_t>(left, n) / c.frameBytes * c.frameBytes);
      if (k == 0) return 0;
      if (c.kind == StreamKind::Decoded) {
        std::memcpy(dest, static_cast<uint8_t *>(c.decoded.data) + c.readPos, k);
      } else {
        if (!c.src.read(c.dataStart + c.readPos, dest, k)) return -1;
        if (c.toggle8)
          for (uint32_t i = 0; i < k; ++i) dest[i] ^= 0x80;
      }
      c.readPos += k;
      c.framesDecoded += k / c.frameBytes;
      return k;
    }
    case StreamKind::Sndfile: {
      const uint64_t frames = c.sf->read(dest, n / c.frameBytes, c.bits, true);
      // Zero frames with no decoder error is the normal end of the data. Zero frames with an error
      // is logged here, which is why fillChannel skips its own log line for this kind.
      if (frames == 0 && c.sf->error() != 0) {
        logLine("*** error in acm conversion:0%xh", static_cast<unsigned>(c.sf->error()));
        return -1;
      }
      c.framesDecoded += frames;
      return static_cast<int64_t>(frames * c.frameBytes);
    }
    case StreamKind::Module: {
      // Module output is 16-bit stereo, 4 bytes per frame, so n/4 frames are requested and the
      // frames rendered are turned back into bytes.
      const uint32_t k = c.player->render(reinterpret_cast<int16_t *>(dest), n / 4);
      c.framesDecoded = uint64_t{c.player->positionMs()} * 44100 / 1000;
      return int64_t{k} * 4;
    }
    case StreamKind::Ogg: {
      // Reads signed 16-bit little-endian words, at most 1 MiB per call. Holes and bad links are
      // retried up to eight times; if every try hits one, the result is 0 and looks like the end
      // of the stream.
      for (int tries = 0; tries < 8; ++tries) {
        int section = 0;
        const long r = ov_read(&c.vf, reinterpret_cast<char *>(dest), static_cast<int>(std::min<uint32_t>(n, 1 << 20)),
                               0, 2, 1, &section);
        if (r == OV_HOLE || r == OV_EBADLINK) continue;  // counts as nothing this round
        if (r < 0) return -1;
        // ov_read's byte count is cut to whole frames, and framesDecoded advances by those frames
        // only.
        const uint32_t k = static_cast<uint32_t>(r) / c.frameBytes * c.frameBytes;
        c.framesDecoded += k / c.frameBytes;
        return k;
      }
      return 0;
    }
    default:
      return 0;
  }
}

// Fill callback of a streamed mixer slot (runs under the mixer's lock).
int fillChannel(int ci, void *destV, uint32_t n) {
  auto *dest = static_cast<uint8_t *>(destV);
  // An unknown or inactive channel gets a full buffer of silence and result 3. The other results
  // are 0 when the buffer is filled, 1 after a decoding error, and 2 when the data ended and was
  // padded with silence.
  if (ci < 0 || ci >= kChannels || !channels[ci].used || !channels[ci].playing) {
    std::memset(dest, 0, n);
    return 3;
  }
  StreamChannel &c = channels[ci];
  uint32_t done = 0;
  // Counts rewinds in a row that produced nothing. A looping stream may rewind at most twice
  // without data before it ends with 2, so an empty looped stream cannot spin forever. Any data
  // resets the count.
  int emptyRewinds = 0;
  while (done < n) {
    const int64_t k = produce(c, dest + done, n - done);
    if (k < 0) {
      if (c.kind != StreamKind::Sndfile) logLine("*** stream %d: decoding error", ci);
      std::memset(dest + done, 0, n - done);
      return 1;
    }
    if (k > 0) {
      done += static_cast<uint32_t>(k);
      emptyRewinds = 0;
      continue;
    }
    // Looping relies on seekChannel(c, 0) succeeding; a failed rewind ends the stream like a
    // non-looping one.
    if (c.loop && emptyRewinds++ < 2 && seekChannel(c, 0)) continue;
    std::memset(dest + done, 0, n - done);
    return 2;
  }
  return 0;
}

// A module stream: the player loads and measures the module and renders it
// as 16-bit stereo; the sample's length is one pass of the song.
LoadError openModule(StreamChannel &c, SampleRec &r, const uint8_t *image, const char *fileName) {
  logLine("velt_Init");
  c.player = std::make_unique<xm::Player>();
  std::vector<uint8_t> file;
  const uint8_t *data = image;
  // For a memory image this is the image size; for a file it is the size that openInputFile
  // reported. Both cases use it as the module's size.
  size_t size = c.src.size;
  if (image) {
    logLine("load music from file memory");
  } else {
    logLine("loading music from file:%s", fileName);
    // A file-backed module is read whole into memory, because the player loads from a buffer.
    file.resize(static_cast<size_t>(c.src.size));
    if (!c.src.read(0, file.data(), file.size())) return loadError(kWaveNoRiff, "read error");
    data = file.data();
  }
  std::string why;
  const xm::LoadFailure f = c.player->load(data, size, &why);
  if (f != xm::LoadFailure::None) {
    logLine("*** failed to load module. (error code:%d)", static_cast<int>(f));
    return loadError(ZENDOR_LOAD_E_MODULE, "tracker module: %s: %s", xm::failureText(f), why.c_str());
  }
  // A stored quality of 0 means 44100. setQuality must come before measure and the amplification
  // estimate, which follow.
  c.player->setQuality(r.quality ? static_cast<int>(r.quality) : 44100, zendor_Interpolation != 0);
  c.player->measure();
  const xm::Info mi = c.player->info();
  const uint32_t amp = c.player->estimatedAmplification();
  // The amplification is a fixed-point value with 4096 meaning 1x, so 8192 is logged as 2x.
  logLine("module loaded. channels:%d estimated amplification:%dx", mi.channels, static_cast<int>(amp / 4096));
  // Overwrites any amplification the caller stored with zendor_SetSampleAmplification before
  // loading.
  r.amplification = amp;
  c.player->setAmplification(amp);
  c.player->start(c.loop);
  c.kind = StreamKind::Module;
  c.channels = 2;
  c.bits = 16;
  c.frameBytes = 4;
  SampleInfo &info = r.info;
  info.channels = 2;
  info.rate = 44100;
  info.format = ZENDOR_FMT_MODULE;
  // The length is one pass of the song, in 44.1 kHz frames. For example, 2000 ms gives 88200
  // frames.
  info.length = static_cast<uint32_t>(uint64_t{mi.lengthMs} * 44100 / 1000);
  info.compressedBytes = static_cast<uint32_t>(size);
  return {};
}

// Returns a player only for a loaded, streamed module sample with a valid channel index, and null
// otherwise. The callers shown hold mixer::lock while they use it.
xm::Player *modulePlayer(uint32_t index) {
  if (index >= ZENDOR_MAX_SAMPLES) return nullptr;
  const SampleRec &r = zendor_Sample[index];
  if (!(r.flags & ZENDOR_SMP_LOADED) || r.info.format != ZENDOR_FMT_MODULE || !(r.flags & ZENDOR_SMP_STREAMED) ||
      r.streamChannel >= static_cast<uint32_t>(kChannels))
    return nullptr;
  return channels[r.streamChannel].player.get();
}

LoadError openChannel(StreamChannel &c, int s, const uint8_t *image, size_t imageSize, const char *fileName) {
  SampleRec &r = zendor_Sample[s];
  SampleInfo &info = r.info;
  // Cleared first so that nothing from an earlier load of this record survives into the new info.
  info = SampleInfo{};
  if (image) {
    // A stream reads on demand and every read is bounded by src.size, so a memory image must state
    // its size.
    if (imageSize == 0) return loadError(kUnknownData, "memory image without a size (a stream needs one)");
    c.src.mem = image;
    c.src.size = imageSize;
  } else {
    LoadError why;
    c.file = openInputFile(fileName, c.src.size, why);
    if (!c.file) return why;
    c.src.file = c.file;
  }
  uint8_t head[16] = {};
  // At most 16 bytes are inspected. An empty source gives headLen 0; the zero-byte read goes
  // through, and the empty check then rejects it.
  const size_t headLen = static_cast<size_t>(std::min<uint64_t>(sizeof head, c.src.size));
  if (!c.src.read(0, head, headLen)) return loadError(kWaveNoRiff, "read error");
  if (headLen == 0) return loadError(kWaveNoRiff, "empty file");
  c.loop = (r.flags & ZENDOR_SMP_LOOP) != 0;
  c.sample = s;
  // Module detection runs before the RIFF, OggS and IMPS tag checks.
  if (isModule(head, headLen)) {
    if (LoadError e = openModule(c, r, image, fileName)) return e;
  } else if (headLen >= 4 && std::memcmp(head, "RIFF", 4) == 0) {
    WaveFormat f;
    if (LoadError e = parseWave(c.src, f)) return e;
    c.channels = f.channels;
    info.channels = f.channels;
    info.rate = f.rate;
    info.format = f.tag;
    info.compressedBytes = f.dataBytes;
    if (isPlainPcm(f)) {
      c.kind = StreamKind::Pcm;
      c.bits = f.bits;
      c.frameBytes = f.blockAlign;
      c.dataStart = f.dataOffset;
      // Trimmed to whole blocks. For example, 1003 data bytes with blockAlign 4 become 1000.
      c.dataBytes = f.dataBytes / f.blockAlign * f.blockAlign;
      c.toggle8 = f.bits == 8;
      info.length = static_cast<uint32_t>(c.dataBytes / c.frameBytes);
    } else {
      c.kind = StreamKind::Sndfile;
      c.sf = std::make_unique<SndfileDecoder>();
      // Limits every later read through src to the end that parseWave reported for the RIFF chunk.
      c.src.size = f.riffEnd;
      if (LoadError e = openSndfile(*c.sf, c.src, f)) {
        logLine("*** acm open error:%x", kAcmOpen);
        return e;
      }
      c.bits = 16;
      c.frameBytes = 2u * f.channels;
      // libsndfile's frame count is clamped to fit the 32-bit length field.
      info.length = static_cast<uint32_t>(std::min<uint64_t>(c.sf->frames(), 0xFFFFFFFFu));
    }
    // A WAVE with no whole frames is rejected, whether it is plain PCM or compressed.
    if (info.length == 0) return loadError(kNoAudioFrames, "no audio frames");
  } else if (headLen >= 4 && std::memcmp(head, "OggS", 4) == 0) {
    c.ogg = OggReader{c.src, 0};
    if (LoadError e = openOggVorbis(c.ogg, c.vf)) return e;
    c.vfOpen = true;
    const vorbis_info *vi = ov_info(&c.vf, -1);
    const ogg_int64_t total = ov_pcm_total(&c.vf, -1);
    c.kind = StreamKind::Ogg;
    c.channels = vi->channels;
    c.bits = 16;
    c.frameBytes = 2u * static_cast<uint32_t>(vi->channels);
    info.channels = static_cast<uint32_t>(vi->channels);
    info.rate = static_cast<uint32_t>(vi->rate);
    info.format = ZENDOR_FMT_OGG;
    info.length = static_cast<uint32_t>(std::min<ogg_int64_t>(total, 0xFFFFFFFF));
    // The compressed size is known only for memory images; for files it is left at 0.
    info.compressedBytes = image ? static_cast<uint32_t>(imageSize) : 0;
  } else if (headLen >= 4 && std::memcmp(head, "IMPS", 4) == 0) {
    // An IMPS image is decoded fully, once. The channel then serves that buffer the same way as
    // PCM, starting from readPos 0.
    if (LoadError e = decodeSample(image, imageSize, fileName, false, c.decoded)) return e;
    c.kind = StreamKind::Decoded;
    c.channels = 1;
    c.bits = static_cast<int>(c.decoded.info.bits);
    c.frameBytes = c.decoded.info.bits / 8;
    c.dataBytes = c.decoded.bytes;
    info = c.decoded.info;
    // The image's own loop is dropped: looping a stream happens through rewinds in fillChannel,
    // and the general loop fields are set below.
    info.loopFlags = 0;
  } else {
    return loadError(kUnknownData, "unknown format: not WAVE, Ogg Vorbis or IMPS");
  }
  c.length = info.length;
  info.bits = static_cast<uint32_t>(c.bits);
  // A looping stream reports a loop over its whole length, from frame 0 to info.length.
  if (c.loop) {
    info.loopFlags = 0x2;
    info.loopStart = 0;
    info.loopEnd = info.length;
  }
  // Set only on success. On failure loadOne calls closeChannel to release whatever was opened.
  c.used = true;
  return {};
}

bool validIndex(uint32_t i) { return i < ZENDOR_MAX_SAMPLES; }

// Returns null for samples that are not memory-backed, and leaves size untouched in that case.
const uint8_t *sampleImage(const SampleRec &r, size_t &size) {
  if (!(r.flags & ZENDOR_SMP_MEMORY)) return nullptr;
  size = r.memorySize;
  return static_cast<const uint8_t *>(r.memory);
}

LoadError loadOne(int s) {
  SampleRec &r = zendor_Sample[s];
  size_t imageSize = 0;
  const uint8_t *image = sampleImage(r, imageSize);
  if ((r.flags & ZENDOR_SMP_MEMORY) && !image) return loadError(kUnknownData, "memory image without an address");
  // The stored name is copied with a forced terminator so it can always be logged and opened as a
  // C string.
  char name[129];
  std::memcpy(name, r.fileName, 128);
  name[128] = 0;
  uint32_t result = 0;
  if (!(r.flags & ZENDOR_SMP_STREAMED)) {
    if (image)
      logLine("  %d: loading from memory (size:%d bytes)", s, static_cast<int>(imageSize));
    else
      logLine("  %d: loading from %s 0%xh", s, name, r.flags);
    DecodedSample d;
    if (LoadError e = decodeSample(image, imageSize, name, (r.flags & ZENDOR_SMP_LOOP) != 0, d)) {
      if (e.code == kAcmOpen) logLine("*** acm open error:%x", e.code);
      if (e.code == kAcmConvert) logLine("*** acm error (format:%s code:%x)", d.codec, e.code);
      return e;
    }
    uint32_t mflags = d.resultFlags;
    // The ping-pong bit 0x4 is added only when the decoded result loops (0x2) and the format is
    // not ZENDOR_FMT_ITS.
    if ((r.flags & ZENDOR_SMP_PINGPONG) && (mflags & 0x2) && d.info.format != ZENDOR_FMT_ITS) mflags |= 0x4;
    // If the mixer refuses the sample, the decoded buffer is freed here.
    if (mixer::registerStatic(s, d.data, d.info.length, d.info.loopStart, d.info.loopEnd, mflags) != 0) {
      mixer::freeData(d.data);
      return loadError(kWaveNoMemory, "the mixer cannot take the sample");
    }
    r.info = d.info;
    result = d.resultFlags;
  } else {
    int ci = -1;
    for (int i = 0; i < kChannels; ++i)
      if (!channels[i].used) {
        ci = i;
        break;
      }
    if (ci < 0) return loadError(kUnknownData, "no free stream channel (all %d in use)", kChannels);
    if (image)
      logLine("  %d: loading stream from memory (flags:0%xh,buffer:%d ms)", s, r.flags, r.streamMs);
    else
      logLine("  %d: loading stream from %s (flags:0%xh,buffer:%d ms)", s, name, r.flags, r.streamMs);
    StreamChannel &c = channels[ci];
    // A failed open may have left a file or decoder open; closeChannel releases it and frees the
    // channel.
    if (LoadError e = openChannel(c, s, image, imageSize, name)) {
      closeChannel(c);
      return e;
    }
    // Hands the mixer the channel index and fillChannel, which is then called to fill the stream's
    // buffer segments.
    const int rr =
        mixer::registerStream(s, ci, r.info.rate, r.streamMs, r.streamParts, c.channels, c.bits, c.loop, fillChannel);
    if (rr != 0) {
      closeChannel(c);
      return loadError(static_cast<uint32_t>(rr), "the mixer cannot stream %d channels of %d bits", c.channels, c.bits);
    }
    r.streamChannel = static_cast<uint32_t>(ci);
    // Loop, stereo and 16-bit are encoded as 0x2, 0x80 and 0x200. For example, a looping 16-bit
    // stereo stream gives 0x282.
    result = (c.loop ? 0x2 : 0) | (c.channels == 2 ? 0x80 : 0) | (c.bits == 16 ? 0x200 : 0);
  }
  // Only these caller flags survive. The rest are replaced by the result's 0x2, 0x4, 0x80 and
  // 0x200 bits plus 0x401.
  const uint32_t kept = r.flags & (0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x100);
  r.flags = kept | (result & 0x286) | 0x401;
  logLine("  dplflags:%d resultflags:%0xh", static_cast<int>(result), r.flags);
  logLine("  bits:%d channels:%d samples/sec:%d length:%d samples (compressed:%d bytes)", r.info.bits, r.info.channels,
          r.info.rate, r.info.length, r.info.compressedBytes);
  return {};
}

}  // namespace

void resetStreamChannels() {
  // Closing a channel while fillChannel reads it would free buffers in use, so the mixer's lock is
  // held throughout.
  auto lock = mixer::lock();  // an output thread may still be filling
  for (auto &c : channels) closeChannel(c);
}

bool sampleLoadedOk(int s) {
  return s >= 0 && s < ZENDOR_MAX_SAMPLES && (zendor_Sample[s].flags & ZENDOR_SMP_DEFINED) &&
         (zendor_Sample[s].flags & ZENDOR_SMP_LOADED);
}

// Loads every defined, not yet loaded sample, and stops early if the mixer stops running. A failed
// sample loses its DEFINED and LOADED flags, so later calls skip it until it is created again.
void loadSamples() {
  logLine("%s", "");
  logLine("--- zendor_LoadSamples started");
  if (!deviceOpen()) {
    logLine("*** cannot load samples. sound not initialized");
    logLine("--- zendor_LoadSamples terminated");
    return;
  }
  for (int s = 0; s < ZENDOR_MAX_SAMPLES && mixer::running(); ++s) {
    SampleRec &r = zendor_Sample[s];
    if (!(r.flags & ZENDOR_SMP_DEFINED) || (r.flags & ZENDOR_SMP_LOADED)) continue;
    char name[129];
    std::memcpy(name, r.fileName, 128);
    name[128] = 0;
    logLine("loading sample %d:%s (flags:%0xh)", s, (r.flags & ZENDOR_SMP_MEMORY) ? "(memory)" : name, r.flags);
    r.useCount = 0;
    if (const LoadError e = loadOne(s)) {
      logLine("*** failed to load sample:%s (%d,%x)", (r.flags & ZENDOR_SMP_MEMORY) ? "(memory)" : name, s, e.code);
      logLine("*** %x %s", e.code, e.reason.c_str());
      r.flags &= ~(ZENDOR_SMP_DEFINED | ZENDOR_SMP_LOADED);
    }
  }
  logLine("--- zendor_LoadSamples terminated");
  logLine("%s", "");
}

// Every record is released and then its flags are zeroed, which also drops caller flags that
// zendor_DoneSample keeps.
void doneSamples() {
  logLine("zendor_DoneSamples");
  for (uint32_t s = 0; s < ZENDOR_MAX_SAMPLES; ++s) {
    zendor_DoneSample(s);
    zendor_Sample[s].flags = 0;
  }
}

bool sampleIsStreamed(int s) {
  return sampleLoadedOk(s) && (zendor_Sample[s].flags & ZENDOR_SMP_STREAMED) &&
         zendor_Sample[s].streamChannel < static_cast<uint32_t>(kChannels);
}

// Rewinds before seeking, so the decoder starts from a known state. If the seek fails, it falls
// back to frame 0. Prefilling happens after the lock's scope has ended.
void streamStart(int s, uint32_t frame) {
  if (!sampleIsStreamed(s)) return;
  StreamChannel &c = channels[zendor_Sample[s].streamChannel];
  {
    auto lock = mixer::lock();
    seekChannel(c, 0);
    if (frame != 0 && !seekChannel(c, frame)) {
      logLine("*** error seeking stream %d (sample:%d,seek position:%d samples)", static_cast<int>(&c - channels), s,
              static_cast<int>(frame));
      seekChannel(c, 0);
    }
    c.playing = true;
  }
  mixer::prefillStream(s);
}

// A failed seek is only logged. For Pcm and Decoded the read position has still moved, clamped to
// the end of the data.
void streamSeek(int s, uint32_t frame) {
  if (!sampleIsStreamed(s)) return;
  StreamChannel &c = channels[zendor_Sample[s].streamChannel];
  auto lock = mixer::lock();
  if (!seekChannel(c, frame))
    logLine("*** error seeking stream %d (sample:%d,seek position:%d samples)", static_cast<int>(&c - channels), s,
            static_cast<int>(frame));
}

// With playing cleared, fillChannel returns silence. The rewind lets the next start begin from
// frame 0.
void stopStreamOfSample(int s) {
  if (!sampleIsStreamed(s)) return;
  StreamChannel &c = channels[zendor_Sample[s].streamChannel];
  auto lock = mixer::lock();
  c.playing = false;
  seekChannel(c, 0);
}

uint32_t streamPositionFrames(int s) {
  if (!sampleIsStreamed(s)) return 0;
  auto lock = mixer::lock();
  // The 64-bit frame counter is truncated to 32 bits.
  return static_cast<uint32_t>(channels[zendor_Sample[s].streamChannel].framesDecoded);
}

}  // namespace zendor

using namespace zendor;

extern "C" {

uint32_t zendor_CreateSample(uint32_t index, uint32_t flags, const void *nameOrMemory, uint32_t memorySize) {
  logLine("creating sample:%d flags:%xh", static_cast<int>(index), flags);
  if (!validIndex(index)) {
    logLine("*** fatal error:maximum sample number exceeded");
    return ZENDOR_E_OUTOFMEMORY;
  }
  // The record holds 128 bytes with the terminating NUL: a longer name
  // would name another file.
  const char *name = (flags & ZENDOR_SMP_MEMORY) ? nullptr : static_cast<const char *>(nameOrMemory);
  // A name that has no NUL within its first 128 bytes could not be stored whole, so it is
  // rejected.
  if (name && strnlen(name, sizeof SampleRec::fileName) >= sizeof SampleRec::fileName) {
    logLine("*** file name too long (%d bytes or more)", static_cast<int>(sizeof SampleRec::fileName));
    return ZENDOR_E_INVALIDARG;
  }
  SampleRec &r = zendor_Sample[index];
  // A loaded sample at this index is released before its record is reused.
  if ((r.flags & ZENDOR_SMP_DEFINED) && (r.flags & ZENDOR_SMP_LOADED)) {
    logLine("*** warning:sample already exists and initialized, will be deleted and overwritten");
    zendor_DoneSample(index);
  }
  // The loaded, 16-bit and stereo flags are set by loading, so caller values for them are dropped
  // here.
  r.flags = (flags & ~(ZENDOR_SMP_LOADED | ZENDOR_SMP_16BIT | ZENDOR_SMP_STEREO)) | ZENDOR_SMP_DEFINED;
  if (flags & ZENDOR_SMP_MEMORY) {
    r.memory = nameOrMemory;
    r.memorySize = memorySize;
    r.fileName[0] = 0;
  } else {
    r.memory = nullptr;
    r.memorySize = 0;
    std::snprintf(r.fileName, sizeof r.fileName, "%s", name ? name : "");
  }
  // Defaults are 44100 and amplification 4096, which is 1x in the module player's fixed-point
  // scale.
  r.quality = 44100;
  r.amplification = 4096;
  r.useCount = 0;
  logLine("sample created successfully");
  return 0;
}

uint32_t zendor_CreateStreamSample(uint32_t index, uint32_t flags, const void *nameOrMemory, uint32_t memorySize,
                                   uint32_t bufferMs, uint32_t segments) {
  const uint32_t e = zendor_CreateSample(index, flags | ZENDOR_SMP_STREAMED, nameOrMemory, memorySize);
  if (e != 0) return e;
  SampleRec &r = zendor_Sample[index];
  // A buffer time of 0 means twice zendor_OutputBufSize plus 50. For example, 100 gives 250 ms. A
  // segment count of 0 means 4.
  r.streamMs = bufferMs ? bufferMs : static_cast<uint32_t>(2 * zendor_OutputBufSize + 50);
  r.streamParts = segments ? segments : 4;
  logLine("stream buffer:%d ms (%d parts)", r.streamMs, r.streamParts);
  return 0;
}

// Builds an 80-byte IMPS header plus the raw sample data in calloc'd memory, which the caller
// releases with zendor_DoneITSSample. length counts frames, and bytes doubles it for 16-bit data.
void *zendor_CreateITSSample(uint32_t flags, const void *data, uint32_t length, uint32_t loopStart, uint32_t loopEnd) {
  logLine("creating ITS sample (flags:0%xh samples:%d loopstart:%d loopend:%d)", flags, static_cast<int>(length),
          static_cast<int>(loopStart), static_cast<int>(loopEnd));
  const uint64_t bytes = static_cast<uint64_t>(length) * ((flags & ZENDOR_SMP_16BIT) ? 2 : 1);
  // Refuses data larger than kMaxDecodedBytes, and a null pointer when there is data to copy.
  if (bytes > kMaxDecodedBytes || (!data && bytes)) return nullptr;
  auto *img = static_cast<uint8_t *>(std::calloc(1, 80 + static_cast<size_t>(bytes)));
  if (!img) return nullptr;
  // Writes v little-endian at byte offset off.
  auto put32 = [&](int off, uint32_t v) {
    for (int i = 0; i < 4; ++i) img[off + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memcpy(img, "IMPS", 4);
  std::memcpy(img + 4, "MEMSAMPLE", 9);
  img[17] = 64;
  // The flag byte always has 0x1; 16-bit adds 0x2, loop adds 0x10 and ping-pong adds 0x40.
  img[18] = static_cast<uint8_t>(0x1 | ((flags & ZENDOR_SMP_16BIT) ? 0x2 : 0) | ((flags & ZENDOR_SMP_LOOP) ? 0x10 : 0) |
                                 ((flags & ZENDOR_SMP_PINGPONG) ? 0x40 : 0));
  img[19] = 64;
  std::memcpy(img + 20, "MEMSAMPLE", 9);
  img[46] = 0;
  put32(48, length);
  put32(52, loopStart);
  put32(56, loopEnd);  // first frame after the loop, as the image format defines it
  put32(60, 44100);
  // The data offset: samples begin right after the 80-byte header.
  put32(72, 80);
  if (bytes) std::memcpy(img + 80, data, static_cast<size_t>(bytes));
  return img;
}

void zendor_DoneITSSample(void *image) { std::free(image); }

uint32_t zendor_FreeSample(uint32_t index) {
  if (!validIndex(index)) return ZENDOR_E_INVALIDARG;
  SampleRec &r = zendor_Sample[index];
  // Users are stopped before the mixer slot and the stream channel go away.
  stopUsersOfSample(static_cast<int>(index));
  if (r.flags & ZENDOR_SMP_LOADED) {
    if ((r.flags & ZENDOR_SMP_STREAMED) && r.streamChannel < static_cast<uint32_t>(kChannels)) {
      logLine("releasing stream %d", static_cast<int>(r.streamChannel));
      // The mixer slot is freed first; the channel is then closed under the lock, so a fill
      // already running finishes before its state is released.
      mixer::freeSlot(static_cast<int>(index));
      auto lock = mixer::lock();
      closeChannel(channels[r.streamChannel]);
    } else {
      mixer::freeSlot(static_cast<int>(index));
    }
  }
  // Only LOADED is cleared, so the sample stays defined and loadSamples will load it again.
  r.flags &= ~ZENDOR_SMP_LOADED;
  return 0;
}

void zendor_DoneSample(uint32_t index) {
  if (!validIndex(index)) return;
  zendor_FreeSample(index);
  zendor_Sample[index].flags &= ~ZENDOR_SMP_DEFINED;
}

// The rate is always stored and is used at the next load. A loaded non-module sample returns
// ZENDOR_E_NOTIMPL even though the value was stored; a streamed module takes the change at once.
uint32_t zendor_SetSampleQuality(uint32_t index, uint32_t rate) {
  if (!validIndex(index)) return ZENDOR_E_INVALIDARG;
  SampleRec &r = zendor_Sample[index];
  r.quality = rate;
  if ((r.flags & ZENDOR_SMP_LOADED) && r.info.format != ZENDOR_FMT_MODULE) return ZENDOR_E_NOTIMPL;
  auto lock = mixer::lock();
  if (xm::Player *p = modulePlayer(index)) p->setQuality(rate ? static_cast<int>(rate) : 44100, zendor_Interpolation != 0);
  return 0;
}

// Stored in the same way as the quality, but loading a module replaces it with the player's
// estimate.
uint32_t zendor_SetSampleAmplification(uint32_t index, uint32_t amplification) {
  if (!validIndex(index)) return ZENDOR_E_INVALIDARG;
  SampleRec &r = zendor_Sample[index];
  r.amplification = amplification;
  if ((r.flags & ZENDOR_SMP_LOADED) && r.info.format != ZENDOR_FMT_MODULE) return ZENDOR_E_NOTIMPL;
  auto lock = mixer::lock();
  if (xm::Player *p = modulePlayer(index)) p->setAmplification(amplification);
  return 0;
}

uint32_t zendor_LoadWAV(const void *nameOrImage, void **data, uint32_t *byteLength, uint32_t flags,
                        uint32_t *channelsOut, uint32_t *rate, uint32_t *bits) {
  if (!nameOrImage || !data || !byteLength) return ZENDOR_E_INVALIDARG;
  *data = nullptr;
  *byteLength = 0;
  std::vector<unsigned char> file;
  const uint8_t *p;
  size_t n;
  LoadError e;
  // Flag 0x1 means nameOrImage is a RIFF image in memory rather than a file name.
  if (flags & 0x1) {
    logLine("processing riff wave data");
    p = static_cast<const uint8_t *>(nameOrImage);
    // The image carries its own size in the RIFF header.
    n = std::memcmp(p, "RIFF", 4) == 0 ? static_cast<size_t>(8 + (uint32_t{p[4]} | uint32_t{p[5]} << 8 |
                                                                  uint32_t{p[6]} << 16 | uint32_t{p[7]} << 24))
                                       : 4;
  } else {
    const char *name = static_cast<const char *>(nameOrImage);
    logLine("loading riff wave file:%s", name);
    if (readWholeFile(name, file, e) && file.empty()) e = loadError(kWaveNoRiff, "empty file");
    p = file.data();
    n = file.size();
  }
  DecodedSample d;
  if (!e) e = decodeRiff(p, n, false, d);
  if (e) {
    if (e.code == kAcmOpen) logLine("*** acm error code:%0xh", e.code);
    logLine("*** wave file error (code:%0xh) %s", e.code, e.reason.c_str());
    return e.code;
  }
  // Format tag 1 is plain PCM WAVE; for any other format the codec that decoded it is logged.
  if (d.info.format != 1) logLine("driver:%s", d.codec);
  logLine("chans:%d freq:%d bits:%d format id:%d", d.info.channels, d.info.rate, d.info.bits, d.info.format);
  logLine("data length:%d/%d bytes", d.bytes, d.info.compressedBytes);
  *data = d.data;
  *byteLength = d.bytes;
  if (channelsOut) *channelsOut = d.info.channels;
  if (rate) *rate = d.info.rate;
  if (bits) *bits = d.info.bits;
  return 0;
}

uint32_t zendor_GetModuleInfo(uint32_t index, ZendorModuleInfo *out) {
  if (!out) return ZENDOR_E_INVALIDARG;
  // The lock keeps the output thread from rendering while the player's order, row and position are
  // read.
  auto lock = mixer::lock();
  xm::Player *p = modulePlayer(index);
  // A valid index that is not a loaded, streamed module gives ZENDOR_E_NOTIMPL; an index out of
  // range gives ZENDOR_E_INVALIDARG.
  if (!p) return index < ZENDOR_MAX_SAMPLES ? ZENDOR_E_NOTIMPL : ZENDOR_E_INVALIDARG;
  const xm::Info i = p->info();
  *out = ZendorModuleInfo{};
  std::snprintf(out->name, sizeof out->name, "%s", i.name.c_str());
  out->channels = static_cast<uint32_t>(i.channels);
  out->patterns = static_cast<uint32_t>(i.patterns);
  out->instruments = static_cast<uint32_t>(i.instruments);
  out->songLength = static_cast<uint32_t>(i.songLength);
  out->restart = static_cast<uint32_t>(i.restart);
  out->lengthMs = i.lengthMs;
  out->peak = i.peak;
  out->order = static_cast<uint32_t>(p->order());
  out->row = static_cast<uint32_t>(p->row());
  out->positionMs = p->positionMs();
  return 0;
}

uint32_t zendor_FreeWAV(void *data) {
  // A null pointer is reported with 1 rather than ignored.
  if (!data) return 1;
  mixer::freeData(data);
  return 0;
}

}  // extern "C"
