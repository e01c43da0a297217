// Writes small XM 1.04 modules for the tests, the fuzz corpus and the
// benchmark: one behaviour per module, every field set from a plain struct.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace xmb {

struct Cell {
  // Placement in the pattern grid: row must be below the pattern's rows and ch below the song's
  // channels. A zero note/ins/vol/fx/param byte counts as empty and is left out when packed.
  int row = 0, ch = 0;
  uint8_t note = 0, ins = 0, vol = 0, fx = 0, param = 0;
};

struct Envelope {
  // At most 12 points are written. The count byte holds points.size(), so callers keep it at 12 or
  // fewer.
  std::vector<std::pair<int, int>> points;  // (tick, value 0..64)
  // -1 means unused. It is written as 0, and the matching flag bit stays clear.
  int sustain = -1, loopStart = -1, loopEnd = -1;
};

struct Sample {
  std::vector<int16_t> pcm;  // written as 16-bit, or 8-bit (value >> 8) when !is16
  bool is16 = true;
  // Given in frames. build multiplies them by 2 for 16-bit samples when writing the byte offsets.
  uint32_t loopStart = 0, loopLength = 0;  // frames
  int loopType = 0;                        // 0 none, 1 forward, 2 ping-pong
  int volume = 64, finetune = 0, pan = 128, relNote = 0;
};

struct Instrument {
  std::vector<Sample> samples;
  // Sample index for each of the 96 notes. All zeros send every note to the first sample.
  uint8_t keymap[96] = {};
  Envelope vol, pan;
  int vibType = 0, vibSweep = 0, vibDepth = 0, vibRate = 0, fadeout = 0;
};

struct Pattern {
  int rows = 64;
  std::vector<Cell> cells;
};

struct Song {
  std::string name = "test";
  int channels = 1;
  bool linear = true;
  int tempo = 6, bpm = 125, restart = 0;
  // Up to 256 entries are written to the order table.
  std::vector<int> order = {0};
  std::vector<Pattern> patterns = {Pattern{}};
  std::vector<Instrument> instruments;
};

// Little-endian writers: put16 keeps the low 16 bits of x and put32 writes all 32 bits.
inline void put8(std::vector<uint8_t> &v, int x) { v.push_back(static_cast<uint8_t>(x)); }
inline void put16(std::vector<uint8_t> &v, int x) {
  put8(v, x & 0xFF);
  put8(v, (x >> 8) & 0xFF);
}
inline void put32(std::vector<uint8_t> &v, uint32_t x) {
  for (int i = 0; i < 4; ++i) put8(v, static_cast<int>((x >> (8 * i)) & 0xFF));
}
// Writes exactly n bytes, truncating s or padding it with zero bytes.
inline void putText(std::vector<uint8_t> &v, const std::string &s, size_t n) {
  for (size_t i = 0; i < n; ++i) put8(v, i < s.size() ? s[i] : 0);
}

inline std::vector<uint8_t> build(const Song &s) {
  std::vector<uint8_t> v;
  putText(v, "Extended Module: ", 17);
  putText(v, s.name, 20);
  put8(v, 0x1A);
  putText(v, "xm_builder", 20);
  put16(v, 0x0104);
  // Header size counted from this field: 4 + 8 * 2 + 256 = 276.
  put32(v, 276);
  put16(v, static_cast<int>(s.order.size()));
  put16(v, s.restart);
  put16(v, s.channels);
  put16(v, static_cast<int>(s.patterns.size()));
  put16(v, static_cast<int>(s.instruments.size()));
  put16(v, s.linear ? 1 : 0);
  put16(v, s.tempo);
  put16(v, s.bpm);
  // The order table is always 256 bytes, zero-padded.
  for (int i = 0; i < 256; ++i) put8(v, i < static_cast<int>(s.order.size()) ? s.order[i] : 0);
  for (const Pattern &p : s.patterns) {
    // Five bytes per slot, all zero, row by row then channel by channel.
    std::vector<uint8_t> grid(static_cast<size_t>(p.rows) * s.channels * 5, 0);
    for (const Cell &c : p.cells) {
      uint8_t *g = &grid[(static_cast<size_t>(c.row) * s.channels + c.ch) * 5];
      g[0] = c.note, g[1] = c.ins, g[2] = c.vol, g[3] = c.fx, g[4] = c.param;
    }
    std::vector<uint8_t> packed;
    // Every slot becomes a flag byte 0x80 | mask, followed only by its nonzero bytes. An empty
    // slot is the single byte 0x80. A C-4 with instrument 1 gives 0x83, 49, 1.
    for (size_t i = 0; i < grid.size(); i += 5) {
      int mask = 0;
      for (int k = 0; k < 5; ++k)
        if (grid[i + k]) mask |= 1 << k;
      put8(packed, 0x80 | mask);
      for (int k = 0; k < 5; ++k)
        if (grid[i + k]) put8(packed, grid[i + k]);
    }
    // Pattern header length 9: the 4-byte length, packing type, 2-byte row count and 2-byte packed
    // size.
    put32(v, 9);
    put8(v, 0);
    put16(v, p.rows);
    put16(v, static_cast<int>(packed.size()));
    v.insert(v.end(), packed.begin(), packed.end());
  }
  for (const Instrument &ins : s.instruments) {
    const bool any = !ins.samples.empty();
    // 29 = 4 + 22 + 1 + 2, the fields written before the sample count. With samples, the header
    // runs to 263 bytes.
    put32(v, any ? 263 : 29);
    putText(v, "instrument", 22);
    put8(v, 0);
    put16(v, static_cast<int>(ins.samples.size()));
    if (!any) continue;
    // Sample header size: 4 + 4 + 4 + 6 single bytes + 22 name bytes = 40.
    put32(v, 40);
    for (uint8_t k : ins.keymap) put8(v, k);
    for (const Envelope *e : {&ins.vol, &ins.pan})
      for (int i = 0; i < 12; ++i) {
        const bool has = i < static_cast<int>(e->points.size());
        put16(v, has ? e->points[i].first : 0);
        put16(v, has ? e->points[i].second : 0);
      }
    put8(v, static_cast<int>(ins.vol.points.size()));
    put8(v, static_cast<int>(ins.pan.points.size()));
    for (const Envelope *e : {&ins.vol, &ins.pan}) {
      put8(v, e->sustain < 0 ? 0 : e->sustain);
      put8(v, e->loopStart < 0 ? 0 : e->loopStart);
      put8(v, e->loopEnd < 0 ? 0 : e->loopEnd);
    }
    for (const Envelope *e : {&ins.vol, &ins.pan})
      put8(v, (e->points.empty() ? 0 : 1) | (e->sustain >= 0 ? 2 : 0) | (e->loopStart >= 0 ? 4 : 0));
    put8(v, ins.vibType);
    put8(v, ins.vibSweep);
    put8(v, ins.vibDepth);
    put8(v, ins.vibRate);
    put16(v, ins.fadeout);
    put16(v, 0);
    // 29 + 4 + 96 + 96 + 2 + 6 + 2 + 4 + 2 + 2 = 243, and these 20 bytes bring it to 263.
    for (int i = 0; i < 20; ++i) put8(v, 0);  // to 263 bytes
    for (const Sample &smp : ins.samples) {
      const uint32_t bps = smp.is16 ? 2 : 1;
      // Length and loop fields are in bytes, so frames are multiplied by bytes per sample.
      put32(v, static_cast<uint32_t>(smp.pcm.size()) * bps);
      put32(v, smp.loopStart * bps);
      put32(v, smp.loopLength * bps);
      put8(v, smp.volume);
      put8(v, smp.finetune & 0xFF);
      // The loop type sits in the low bits, and 0x10 marks 16-bit data.
      put8(v, smp.loopType | (smp.is16 ? 0x10 : 0));
      put8(v, smp.pan);
      put8(v, smp.relNote & 0xFF);
      put8(v, 0);
      putText(v, "sample", 22);
    }
    // Sample data is delta-coded: each value is stored minus the previous one, masked to its
    // width. level(12000) stores 12000 followed by zeros. In 8-bit, the value is first shifted
    // right by 8.
    for (const Sample &smp : ins.samples) {
      int prev = 0;
      for (int16_t x : smp.pcm) {
        const int cur = smp.is16 ? x : (x >> 8);
        if (smp.is16)
          put16(v, (cur - prev) & 0xFFFF);
        else
          put8(v, (cur - prev) & 0xFF);
        prev = cur;
      }
    }
  }
  return v;
}

// One period of a sine of `frames` frames at amplitude `amp`, looping forward.
inline Sample sineLoop(int frames, int amp = 16000, bool is16 = true) {
  Sample s;
  s.is16 = is16;
  for (int i = 0; i < frames; ++i)
    s.pcm.push_back(static_cast<int16_t>(std::lround(amp * std::sin(2 * M_PI * i / frames))));
  s.loopStart = 0;
  s.loopLength = static_cast<uint32_t>(frames);
  s.loopType = 1;
  return s;
}

// A constant level (a square "DC" sample) that loops: its output level shows the volume.
inline Sample level(int value, int frames = 64) {
  Sample s;
  s.pcm.assign(static_cast<size_t>(frames), static_cast<int16_t>(value));
  s.loopLength = static_cast<uint32_t>(frames);
  s.loopType = 1;
  return s;
}

// Wraps a single sample. The keymap stays all zeros, so every note plays it.
inline Instrument instrument(Sample s) {
  Instrument i;
  i.samples.push_back(std::move(s));
  return i;
}

// Note numbers of the XM cell: 1 = C-0; C-4 = 49 plays a sample at 8363 Hz.
constexpr uint8_t kC4 = 49;
// The note value after the 96 playable notes, used as key-off.
constexpr uint8_t kKeyOff = 97;

}  // namespace xmb
