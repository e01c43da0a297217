// XM loader: every size, count and index of the file is checked before use;
// the reader never passes the end of the image.
#include <algorithm>
#include <cstring>

#include "decode.h"
#include "xm.h"

namespace zendor::xm {

const char *failureText(LoadFailure f) {
  switch (f) {
    case LoadFailure::None:
      return "no error";
    case LoadFailure::Signature:
      return "not an XM module";
    case LoadFailure::Truncated:
      return "the file is cut short";
    case LoadFailure::Header:
      return "bad module header";
    case LoadFailure::Pattern:
      return "bad pattern";
    case LoadFailure::Instrument:
      return "bad instrument or sample";
    case LoadFailure::Memory:
      return "samples too large";
  }
  return "?";
}

namespace {

// Bounds-checked little-endian reader over the image.
class Reader {
 public:
  Reader(const uint8_t *d, size_t n) : d_(d), n_(n) {}
  size_t pos() const { return p_; }
  size_t left() const { return n_ - p_; }
  bool has(size_t k) const { return k <= n_ - p_; }
  bool seek(size_t at) {
    if (at > n_) return false;
    p_ = at;
    return true;
  }
  bool skip(size_t k) { return has(k) && seek(p_ + k); }
  const uint8_t *at() const { return d_ + p_; }
  uint8_t u8() { return d_[p_++]; }
  uint16_t u16() {
    p_ += 2;
    return rd16(d_ + p_ - 2);
  }
  uint32_t u32() {
    p_ += 4;
    return rd32(d_ + p_ - 4);
  }

 private:
  const uint8_t *d_;
  size_t n_;
  size_t p_ = 0;
};

std::string text(const uint8_t *p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && p[i]; ++i) s += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct Fail {
  LoadFailure code;
  std::string why;
};

// Keeps a cell's bytes inside the ranges the player handles: anything else
// is read as "nothing" (a note beyond key off, an instrument beyond 128, an
// effect letter beyond Z).
Cell sanitise(Cell c) {
  if (c.note > kKeyOff) c.note = 0;
  if (c.ins > kMaxInstruments) c.ins = 0;
  if (c.fx > 35) c.fx = 0, c.param = 0;
  return c;
}

bool readPattern(Reader &r, int channels, Pattern &pat, Fail &f) {
  if (!r.has(9)) return f = {LoadFailure::Truncated, "pattern header"}, false;
  const size_t start = r.pos();
  const uint32_t headerLen = r.u32();
  const uint8_t packing = r.u8();
  const uint16_t rows = r.u16();
  const uint16_t packed = r.u16();
  if (headerLen < 9) return f = {LoadFailure::Pattern, "pattern header length " + std::to_string(headerLen)}, false;
  if (packing != 0) return f = {LoadFailure::Pattern, "pattern packing " + std::to_string(packing)}, false;
  if (rows < 1 || rows > kMaxRows) return f = {LoadFailure::Pattern, "pattern rows " + std::to_string(rows)}, false;
  if (!r.seek(start) || !r.skip(headerLen)) return f = {LoadFailure::Truncated, "pattern header"}, false;
  if (!r.has(packed)) return f = {LoadFailure::Truncated, "pattern data"}, false;
  pat.rows = rows;
  if (packed == 0) return true;  // a blank pattern
  const uint8_t *p = r.at();
  const size_t n = packed;
  r.skip(packed);
  pat.cells.assign(static_cast<size_t>(rows) * channels, Cell{});
  size_t i = 0;
  for (size_t cell = 0; cell < pat.cells.size() && i < n; ++cell) {
    uint8_t b[5] = {};
    const uint8_t first = p[i];
    if (first & 0x80) {
      ++i;
      for (int k = 0; k < 5; ++k) {
        if (!(first & (1 << k))) continue;
        if (i >= n) return f = {LoadFailure::Pattern, "packed cell runs past the pattern data"}, false;
        b[k] = p[i++];
      }
    } else {
      if (n - i < 5) return f = {LoadFailure::Pattern, "packed cell runs past the pattern data"}, false;
      std::memcpy(b, p + i, 5);
      i += 5;
    }
    pat.cells[cell] = sanitise(Cell{b[0], b[1], b[2], b[3], b[4]});
  }
  // Cells the data does not reach stay empty; bytes after the last cell are ignored.
  return true;
}

void readEnvelope(const uint8_t *h, int count, int sus, int ls, int le, int type, Envelope &e) {
  // h: 12 points of (x, y) as 16-bit words
  e.points = std::clamp(count, 0, kMaxEnvelopePoints);
  for (int i = 0; i < e.points; ++i) {
    e.x[i] = rd16(h + 4 * i);
    e.y[i] = static_cast<uint8_t>(std::min<int>(rd16(h + 4 * i + 2), 64));
    // x must rise: the envelope ends at the first point that does not
    if (i > 0 && e.x[i] <= e.x[i - 1]) {
      e.points = i;
      break;
    }
  }
  e.on = (type & 1) && e.points >= 1;
  e.sustain = ((type & 2) && sus < e.points) ? sus : -1;
  if ((type & 4) && ls < e.points && le < e.points && ls <= le) {
    e.loopStart = ls;
    e.loopEnd = le;
  }
}

constexpr size_t kInsHeaderFull = 263;  // the largest instrument header we read fields from
constexpr size_t kSampleHeader = 40;

bool readInstrument(Reader &r, Instrument &ins, uint64_t &budget, Fail &f) {
  if (!r.has(4)) return f = {LoadFailure::Truncated, "instrument header"}, false;
  const uint32_t size = rd32(r.at());
  if (size < 4) return f = {LoadFailure::Instrument, "instrument header size " + std::to_string(size)}, false;
  if (!r.has(size)) return f = {LoadFailure::Truncated, "instrument header"}, false;
  uint8_t h[kInsHeaderFull] = {};
  std::memcpy(h, r.at(), std::min<size_t>(size, kInsHeaderFull));
  r.skip(size);
  ins.name = text(h + 4, 22);
  const int nsmp = size >= 29 ? rd16(h + 27) : 0;
  if (nsmp > kMaxSamplesPerInstrument)
    return f = {LoadFailure::Instrument, "samples per instrument " + std::to_string(nsmp)}, false;
  if (nsmp == 0) return true;
  uint32_t shSize = rd32(h + 29);
  // Writers that leave the sample header size 0 mean the standard 40 bytes.
  if (shSize == 0) shSize = kSampleHeader;
  if (shSize < kSampleHeader || shSize > 1024)
    return f = {LoadFailure::Instrument, "sample header size " + std::to_string(shSize)}, false;
  std::memcpy(ins.keymap, h + 33, 96);
  for (uint8_t &k : ins.keymap)
    if (k >= nsmp) k = 0xFF;  // plays nothing
  if (h[225] > kMaxEnvelopePoints || h[226] > kMaxEnvelopePoints)
    return f = {LoadFailure::Instrument, "envelope points " + std::to_string(std::max(h[225], h[226]))}, false;
  readEnvelope(h + 129, h[225], h[227], h[228], h[229], h[233], ins.volEnv);
  readEnvelope(h + 177, h[226], h[230], h[231], h[232], h[234], ins.panEnv);
  ins.vibType = h[235] & 3;
  ins.vibSweep = h[236];
  ins.vibDepth = h[237] & 0x0F;
  ins.vibRate = h[238] & 0x3F;
  ins.fadeout = rd16(h + 239);
  if (ins.fadeout > 0xFFF) ins.fadeout = 0xFFF;

  struct Head {
    uint32_t len, ls, ll;
    uint8_t vol, type, pan;
    int8_t fine, rel;
    std::string name;
  };
  std::vector<Head> heads(static_cast<size_t>(nsmp));
  for (auto &s : heads) {
    if (!r.has(shSize)) return f = {LoadFailure::Truncated, "sample header"}, false;
    const uint8_t *p = r.at();
    s.len = rd32(p);
    s.ls = rd32(p + 4);
    s.ll = rd32(p + 8);
    s.vol = std::min<uint8_t>(p[12], 64);
    s.fine = static_cast<int8_t>(p[13]);
    s.type = p[14];
    s.pan = p[15];
    s.rel = static_cast<int8_t>(p[16]);
    if (p[17] == 0xAD) return f = {LoadFailure::Instrument, "4-bit ADPCM samples are not supported"}, false;
    s.name = text(p + 18, 22);
    r.skip(shSize);
  }
  ins.samples.resize(heads.size());
  for (size_t k = 0; k < heads.size(); ++k) {
    const Head &s = heads[k];
    Sample &out = ins.samples[k];
    out.is16 = (s.type & 0x10) != 0;
    out.volume = s.vol;
    out.finetune = s.fine;
    out.pan = s.pan;
    out.relNote = s.rel;
    out.name = s.name;
    if (!r.has(s.len)) return f = {LoadFailure::Truncated, "sample data of \"" + ins.name + "\""}, false;
    const uint8_t *raw = r.at();
    r.skip(s.len);
    const uint32_t bytesPer = out.is16 ? 2 : 1;
    uint32_t frames = s.len / bytesPer;  // an odd byte of 16-bit data is dropped
    // Loop points are in bytes; a loop of length 0, or one that starts past
    // the end, is no loop; one that runs past the end is cut there.
    uint32_t ls = s.ls / bytesPer, ll = s.ll / bytesPer;
    const int type = s.type & 3;
    bool loop = type != 0 && ll > 0 && ls < frames;
    if (loop && ll > frames - ls) ll = frames - ls;
    const bool ping = loop && (type & 2);
    // Frames after a loop's end are never heard: the sample ends there, and a
    // ping-pong loop is unrolled (the loop, then its reverse) into a forward loop.
    const uint32_t heard = loop ? ls + ll : frames;
    const uint64_t total = ping ? uint64_t{heard} + ll : heard;
    const uint64_t bytes = total * bytesPer;
    if (bytes > budget) return f = {LoadFailure::Memory, "samples exceed the module's memory limit"}, false;
    budget -= bytes;
    out.data.assign(static_cast<size_t>(bytes) + 16, 0);
    // delta decoding
    if (out.is16) {
      int16_t acc = 0;
      for (uint32_t i = 0; i < heard; ++i) {
        acc = static_cast<int16_t>(acc + static_cast<int16_t>(rd16(raw + 2 * i)));
        std::memcpy(out.data.data() + 2 * i, &acc, 2);
      }
    } else {
      int8_t acc = 0;
      for (uint32_t i = 0; i < heard; ++i) {
        acc = static_cast<int8_t>(acc + static_cast<int8_t>(raw[i]));
        out.data[i] = static_cast<uint8_t>(acc);
      }
    }
    if (ping) {
      for (uint32_t i = 0; i < ll; ++i)
        std::memcpy(out.data.data() + (uint64_t{heard} + i) * bytesPer,
                    out.data.data() + (uint64_t{heard} - 1 - i) * bytesPer, bytesPer);
      ll *= 2;
    }
    out.length = static_cast<uint32_t>(total);
    out.loop = loop;
    out.loopStart = ls;
    // The frame after a loop's end repeats its start, so interpolation across
    // the wrap reads the right neighbour.
    if (loop)
      std::memcpy(out.data.data() + uint64_t{out.length} * bytesPer, out.data.data() + uint64_t{ls} * bytesPer,
                  bytesPer);
  }
  return true;
}

}  // namespace

LoadFailure loadModule(const uint8_t *data, size_t size, Module &out, std::string *why) {
  out = Module{};
  Fail f{LoadFailure::None, ""};
  auto fail = [&](Fail e) {
    out = Module{};
    if (why) *why = e.why;
    return e.code;
  };
  if (!data || size < 17 || std::memcmp(data, "Extended Module: ", 17) != 0)
    return fail({LoadFailure::Signature, "no \"Extended Module: \" signature"});
  Reader r(data, size);
  if (!r.has(64)) return fail({LoadFailure::Truncated, "module header"});
  Module m;
  m.name = text(data + 17, 20);
  m.tracker = text(data + 38, 20);
  const uint16_t version = rd16(data + 58);
  if (version != 0x0104) return fail({LoadFailure::Header, "XM version " + std::to_string(version >> 8) + "." +
                                                              std::to_string(version & 0xFF) + " (1.04 is read)"});
  r.seek(60);
  const uint32_t headerSize = r.u32();
  if (headerSize < 20) return fail({LoadFailure::Header, "header size " + std::to_string(headerSize)});
  if (!r.has(headerSize - 4)) return fail({LoadFailure::Truncated, "module header"});
  const uint16_t songLength = r.u16(), restart = r.u16(), channels = r.u16(), patterns = r.u16(),
                 instruments = r.u16(), flags = r.u16(), tempo = r.u16(), bpm = r.u16();
  if (songLength < 1 || songLength > kMaxOrders)
    return fail({LoadFailure::Header, "song length " + std::to_string(songLength)});
  if (channels < 1 || channels > kMaxChannels)
    return fail({LoadFailure::Header, "channels " + std::to_string(channels)});
  if (patterns < 1 || patterns > kMaxPatterns)
    return fail({LoadFailure::Header, "patterns " + std::to_string(patterns)});
  if (instruments > kMaxInstruments) return fail({LoadFailure::Header, "instruments " + std::to_string(instruments)});
  m.songLength = songLength;
  // A restart position past the song restarts at its start.
  m.restart = restart < songLength ? restart : 0;
  m.channels = channels;
  m.patternCount = patterns;
  m.instrumentCount = instruments;
  m.linear = (flags & 1) != 0;
  // Speed and BPM 0 cannot be played: the defaults stand in; a BPM below 32
  // (which Fxx cannot set) is raised to 32.
  m.tempo = tempo == 0 ? 6 : std::min<int>(tempo, 31);
  m.bpm = bpm == 0 ? 125 : std::clamp<int>(bpm, 32, 255);
  const size_t orderBytes = std::min<size_t>(headerSize - 20, kMaxOrders);
  for (size_t i = 0; i < orderBytes; ++i) m.order[i] = r.u8();
  // An order entry naming a pattern that does not exist plays a blank pattern.
  for (int i = 0; i < m.songLength; ++i)
    if (m.order[i] >= patterns) m.order[i] = static_cast<uint8_t>(std::min<int>(patterns, 255));
  r.seek(60 + static_cast<size_t>(headerSize));

  m.patterns.resize(static_cast<size_t>(patterns) + 1);
  for (int i = 0; i < patterns; ++i)
    if (!readPattern(r, channels, m.patterns[i], f)) {
      f.why = "pattern " + std::to_string(i) + ": " + f.why;
      return fail(f);
    }
  uint64_t budget = kMaxDecodedBytes;
  m.instruments.resize(instruments);
  for (int i = 0; i < instruments; ++i)
    if (!readInstrument(r, m.instruments[i], budget, f)) {
      f.why = "instrument " + std::to_string(i + 1) + ": " + f.why;
      return fail(f);
    }
  out = std::move(m);
  return LoadFailure::None;
}

}  // namespace zendor::xm
