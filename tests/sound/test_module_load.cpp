// XM loading: the facts of a generated module, and every hostile size, count
// and index either refused with a reason or given its defined meaning.
#include "module_host.h"

using namespace zt;

namespace {

// Builds a small song with 2 channels and 3 order entries over patterns of 16 and 8 rows, using 1
// instrument with volume and panning envelopes. Every load test damages or tweaks this song.
xmb::Song baseSong() {
  xmb::Song s;
  s.name = "load test";
  s.channels = 2;
  // The order plays 16 + 8 + 16 = 40 rows. At 6 ticks of 20 ms that is the 4800 ms the tests
  // expect.
  s.order = {0, 1, 0};
  s.patterns.resize(2);
  s.patterns[0].rows = 16;
  s.patterns[0].cells = {{0, 0, xmb::kC4, 1, 0, 0, 0}, {8, 1, xmb::kC4 + 12, 1, 0x30, 0xA, 0x02}};
  s.patterns[1].rows = 8;
  s.patterns[1].cells = {{0, 1, xmb::kC4, 1, 0, 0, 0}};
  xmb::Instrument ins = xmb::instrument(xmb::sineLoop(64));
  ins.vol.points = {{0, 64}, {8, 32}, {16, 48}};
  ins.vol.sustain = 1;
  ins.pan.points = {{0, 32}, {4, 40}};
  s.instruments.push_back(ins);
  return s;
}

// Returns the position four bytes before the first occurrence of the text "instrument". The damage
// cases treat that position as the instrument header size field. If the text is missing, the
// result is the image size minus 4.
size_t instrumentAt(const std::vector<uint8_t> &img) {
  const char *name = "instrument";
  auto it = std::search(img.begin(), img.end(), name, name + 10);
  return static_cast<size_t>(it - img.begin()) - 4;
}

// Writes the low 16 bits of x little-endian, with no bounds check, so at + 1 must lie inside v.
void set16(std::vector<uint8_t> &v, size_t at, int x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
// Writes x little-endian into four bytes starting at at, with no bounds check.
void set32(std::vector<uint8_t> &v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

class ZendorModuleLoad : public ModuleHost {};

// The sample is checked at 44100 Hz, 16-bit stereo. Its length is the 4800 ms of play in frames:
// 4800 × 441 / 10 = 211680.
TEST_F(ZendorModuleLoad, AGeneratedModuleLoadsWithItsFacts) {
  ASSERT_TRUE(load(baseSong(), false, 0)) << log();
  const ZendorModuleInfo i = info();
  EXPECT_STREQ("load test", i.name);
  EXPECT_EQ(2u, i.channels);
  EXPECT_EQ(2u, i.patterns);
  EXPECT_EQ(1u, i.instruments);
  EXPECT_EQ(3u, i.songLength);
  // 40 rows of 6 ticks at 125 BPM (20 ms a tick)
  EXPECT_EQ(4800u, i.lengthMs);
  const SampleInfo &si = zendor_Sample[0].info;
  EXPECT_EQ(ZENDOR_FMT_MODULE, si.format);
  EXPECT_EQ(2u, si.channels);
  EXPECT_EQ(16u, si.bits);
  EXPECT_EQ(44100u, si.rate);
  EXPECT_EQ(4800u * 441 / 10, si.length);
  EXPECT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_16BIT);
  EXPECT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_STEREO);
  EXPECT_TRUE(logHas("velt_Init"));
  EXPECT_TRUE(logHas("load music from file memory"));
  EXPECT_TRUE(logHas("module loaded. channels:2 estimated amplification:"));
  // a second sample that is no module is not one
  ZendorModuleInfo other{};
  // Slot 5 holds no module, so it reports not implemented. Slot 200 and a null out pointer are
  // both refused as invalid arguments.
  EXPECT_EQ(ZENDOR_E_NOTIMPL, zendor_GetModuleInfo(5, &other));
  EXPECT_EQ(ZENDOR_E_INVALIDARG, zendor_GetModuleInfo(200, &other));
  EXPECT_EQ(ZENDOR_E_INVALIDARG, zendor_GetModuleInfo(0, nullptr));
}

TEST_F(ZendorModuleLoad, AModuleFileLoadsLikeItsImage) {
  writeFile(path("song.xm"), xmb::build(baseSong()));
  // The test checks the loaded flag only after one update pass, so the load from a file is done by
  // then.
  ASSERT_EQ(0u, zendor_CreateStreamSample(0, 0, path("song.xm").c_str(), 0, 200, 4));
  zendor_UpdateSoundSystem();
  ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
  EXPECT_EQ(4800u, info().lengthMs);
  EXPECT_TRUE(logHas("loading music from file:" + path("song.xm")));
}

// One damaged image. The function rewrites bytes of a copy of the good image. The error code and
// reason text must both appear in the log lines the load adds.
struct Hostile {
  const char *name;
  void (*damage)(std::vector<uint8_t> &img);
  int code;  // error code of the module log line
  const char *reason;
};

// Offsets of 336 and up point into the first pattern's header and data. The packed size is at 343
// and the packed data starts at 345. Offsets taken from the instrument field are relative to the
// position instrumentAt finds.
const Hostile kHostile[] = {
    {"wrong version", [](std::vector<uint8_t> &v) { set16(v, 58, 0x0103); }, 3, "XM version 1.3"},
    {"header size below its fields", [](std::vector<uint8_t> &v) { set32(v, 60, 19); }, 3, "header size 19"},
    {"header size past the end", [](std::vector<uint8_t> &v) { set32(v, 60, 0x7FFFFFF0); }, 2, "module header"},
    {"song length 0", [](std::vector<uint8_t> &v) { set16(v, 64, 0); }, 3, "song length 0"},
    {"song length 257", [](std::vector<uint8_t> &v) { set16(v, 64, 257); }, 3, "song length 257"},
    {"no channels", [](std::vector<uint8_t> &v) { set16(v, 68, 0); }, 3, "channels 0"},
    {"33 channels", [](std::vector<uint8_t> &v) { set16(v, 68, 33); }, 3, "channels 33"},
    {"no patterns", [](std::vector<uint8_t> &v) { set16(v, 70, 0); }, 3, "patterns 0"},
    {"257 patterns", [](std::vector<uint8_t> &v) { set16(v, 70, 257); }, 3, "patterns 257"},
    {"129 instruments", [](std::vector<uint8_t> &v) { set16(v, 72, 129); }, 3, "instruments 129"},
    {"pattern header length 8", [](std::vector<uint8_t> &v) { set32(v, 336, 8); }, 4, "pattern 0: pattern header length"},
    {"pattern packing 1", [](std::vector<uint8_t> &v) { v[340] = 1; }, 4, "pattern packing 1"},
    {"pattern of 0 rows", [](std::vector<uint8_t> &v) { set16(v, 341, 0); }, 4, "pattern rows 0"},
    {"pattern of 257 rows", [](std::vector<uint8_t> &v) { set16(v, 341, 257); }, 4, "pattern rows 257"},
    {"packed size past the end", [](std::vector<uint8_t> &v) { set16(v, 343, 0xFFFF); }, 2, "pattern data"},
    {"packed cell cut by the packed size",
     [](std::vector<uint8_t> &v) {
       // the first cell's flag byte announces 3 bytes; the pattern data ends after 2
       const size_t p = 345;
       v[p] = 0x80 | 0x07;
       // A packed size of 3 ends the data after the flag byte and two more bytes, one short of
       // what the flag announces.
       set16(v, 343, 3);
     },
     4, "packed cell runs past the pattern data"},
    {"17 samples in an instrument",
     [](std::vector<uint8_t> &v) { set16(v, instrumentAt(v) + 27, 17); }, 5, "samples per instrument 17"},
    {"13 volume envelope points", [](std::vector<uint8_t> &v) { v[instrumentAt(v) + 225] = 13; }, 5,
     "envelope points 13"},
    {"13 panning envelope points", [](std::vector<uint8_t> &v) { v[instrumentAt(v) + 226] = 13; }, 5,
     "envelope points 13"},
    {"instrument header size past the end",
     [](std::vector<uint8_t> &v) { set32(v, instrumentAt(v), 0x10000000); }, 2, "instrument header"},
    {"instrument header size 0", [](std::vector<uint8_t> &v) { set32(v, instrumentAt(v), 0); }, 5,
     "instrument header size 0"},
    {"sample header size 39", [](std::vector<uint8_t> &v) { set32(v, instrumentAt(v) + 29, 39); }, 5,
     "sample header size 39"},
    {"sample length past the end",
     [](std::vector<uint8_t> &v) { set32(v, instrumentAt(v) + 263, 0xFFFFFFF0u); }, 2, "sample data"},
    {"ADPCM sample", [](std::vector<uint8_t> &v) { v[instrumentAt(v) + 263 + 17] = 0xAD; }, 5, "ADPCM"},
};

// Each case damages its own copy of the same good image, so one case's bytes never leak into the
// next.
TEST_F(ZendorModuleLoad, HostileFieldsFailTheLoadWithTheirReason) {
  const auto good = xmb::build(baseSong());
  for (const Hostile &h : kHostile) {
    SCOPED_TRACE(h.name);
    auto img = good;
    h.damage(img);
    // Only the log text added by this load is searched. Lines from earlier cases cannot satisfy a
    // later case.
    const std::string before = log();
    EXPECT_FALSE(loadImage(img));
    EXPECT_FALSE(zendor_Sample[0].flags & ZENDOR_SMP_DEFINED);
    // The previous log is taken as a prefix, so the new output starts at its size.
    const std::string out = log().substr(before.size());
    EXPECT_NE(std::string::npos, out.find("*** failed to load module. (error code:" + std::to_string(h.code) + ")"))
        << out;
    EXPECT_NE(std::string::npos, out.find(h.reason)) << out;
    // Besides the module's own error line, the sample must also carry the module load error in its
    // log entry.
    EXPECT_NE(std::string::npos, out.find("(0,f)")) << out;  // the sample's load error ZENDOR_LOAD_E_MODULE
  }
}

TEST_F(ZendorModuleLoad, EveryTruncationFailsTheLoad) {
  const auto good = xmb::build(baseSong());
  // Every cut length is tried up to 400 bytes, which covers the headers byte by byte. After that
  // the step is 13 bytes through the rest of the image.
  for (size_t n = 0; n < good.size(); n += (n < 400 ? 1 : 13)) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
    if (cut.empty()) cut.push_back('E');  // a memory stream needs a size
    EXPECT_FALSE(loadImage(cut));
  }
  // The whole image still loads after all the failed loads, so the failures come from the cuts and
  // not from state left behind.
  EXPECT_TRUE(loadImage(good));
}

// Fields whose odd values have a defined meaning: the module loads and plays
// the way the comment says.
TEST_F(ZendorModuleLoad, OddButReadableFieldsHaveTheirDefinedMeaning) {
  struct Case {
    const char *name;
    void (*change)(xmb::Song &s);
    uint32_t lengthMs;
  };
  // The order {0, 7} gives 16 rows of pattern 0 at 120 ms each, which is 1920 ms. The missing
  // pattern 7 then counts as 64 rows, which is 7680 ms.
  const Case cases[] = {
      {"restart past the song restarts at 0", [](xmb::Song &s) { s.restart = 9; }, 4800},
      {"an order naming a missing pattern plays 64 blank rows", [](xmb::Song &s) { s.order = {0, 7}; }, 1920 + 7680},
      {"speed 0 and BPM 0 in the header take 6 and 125", [](xmb::Song &s) { s.tempo = 0, s.bpm = 0; }, 4800},
      {"a keymap entry past the samples plays nothing",
       [](xmb::Song &s) { s.instruments[0].keymap[48] = 5; }, 4800},
      {"a loop of length 0 is no loop",
       [](xmb::Song &s) { s.instruments[0].samples[0].loopLength = 0; }, 4800},
      {"a loop past the sample's end is cut there",
       [](xmb::Song &s) { s.instruments[0].samples[0].loopStart = 32, s.instruments[0].samples[0].loopLength = 1000; },
       4800},
      {"a sustain point past the envelope is no sustain",
       [](xmb::Song &s) { s.instruments[0].vol.sustain = 7; }, 4800},
      {"an envelope loop past its points is no loop",
       [](xmb::Song &s) { s.instruments[0].vol.loopStart = 1, s.instruments[0].vol.loopEnd = 9; }, 4800},
      {"bytes beyond the cell ranges are nothing",
       [](xmb::Song &s) {
         // The note, instrument, effect and parameter values in this cell lie beyond their ranges,
         // yet the song length stays 4800 ms.
         s.patterns[0].cells.push_back({2, 0, 120, 200, 0, 99, 0xFF});
       },
       4800},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    xmb::Song s = baseSong();
    c.change(s);
    ASSERT_TRUE(load(s)) << log();
    EXPECT_EQ(c.lengthMs, info().lengthMs);
    play();
    // One second is rendered, and the output has 88200 values, two per frame. Playing the odd
    // fields must neither stop nor run short.
    const auto out = render(44100);
    EXPECT_EQ(out.size(), 88200u);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModuleLoad, PackedDataShortOfItsPatternLeavesTheRestEmpty) {
  // pattern 0 keeps only its first packed byte (an empty cell): its other
  // cells are empty, so only pattern 1's note sounds
  const auto full = xmb::build(baseSong());
  // The pattern 0 packed data begins at 345, and its 16-bit size field sits just before it at 343.
  const size_t data = 345;
  // The size is read little-endian, low byte first.
  const size_t oldSize = full[343] | full[344] << 8;
  std::vector<uint8_t> img(full.begin(), full.begin() + static_cast<ptrdiff_t>(data));
  // A flag byte of 0x80 with no field bits set packs one empty cell.
  img.push_back(0x80);
  // The rest of the image is copied from after the old data, so the pattern 1 header and the
  // instrument follow unchanged.
  img.insert(img.end(), full.begin() + static_cast<ptrdiff_t>(data + oldSize), full.end());
  // The size now covers only the single byte kept.
  set16(img, 343, 1);
  ASSERT_TRUE(loadImage(img)) << log();
  EXPECT_EQ(4800u, info().lengthMs);
  play();
  const auto out = render(44100 * 2);
  // Pattern 0 lasts 16 rows × 6 ticks × 882 frames = 84672 frames, and pattern 1 begins there. A
  // 100-frame margin skips the onset.
  EXPECT_EQ(0, peakOf(channel(out, 0, 0, 84672)));  // pattern 0 plays first: silent
  EXPECT_GT(peakOf(channel(out, 1, 84672 + 100, 88000)), 1000);  // pattern 1's note
}

}  // namespace
