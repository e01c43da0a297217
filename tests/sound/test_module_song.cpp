// The song as a whole: its measured length (against the format's rules and
// against libxmp), jumps and loops, the restart loop and the song's end,
// seeking, positions, amplification, and a host thread beside the renderer.
#include <thread>

#include "module_host.h"

using namespace zt;

namespace {

// At amplification 4096 the left output is kLevel / 2 (8000) and at 8192 the full 16000; the level
// checks below are built on that scaling.
constexpr int kLevel = 16000;

// Builds a two-channel song with one pattern per entry of rowCounts, played in the given order,
// each pattern starting a C4 on instrument 1 so that every row sounds. Cells are written as {row,
// channel, note, instrument, volume, effect, parameter}.
xmb::Song rows(std::vector<int> rowCounts, std::vector<int> order) {
  xmb::Song s;
  s.channels = 2;
  s.order = std::move(order);
  // A fresh Song already holds a pattern (other tests index patterns[0] without adding one), so it
  // is cleared to make pattern n the nth entry of rowCounts.
  s.patterns.clear();
  for (int n : rowCounts) {
    xmb::Pattern p;
    p.rows = n;
    p.cells.push_back({0, 0, xmb::kC4, 1, 0, 0, 0});
    s.patterns.push_back(p);
  }
  s.instruments.push_back(xmb::instrument(xmb::level(kLevel)));
  return s;
}

// Takes the song by value and appends the cells to one pattern; the pattern index is not checked
// against the song.
xmb::Song with(xmb::Song s, int pattern, std::vector<xmb::Cell> cells) {
  for (auto &c : cells) s.patterns[static_cast<size_t>(pattern)].cells.push_back(c);
  return s;
}

// ms is the expected length in milliseconds; compareLibxmp is turned off only for the capped song.
struct LengthCase {
  const char *name;
  xmb::Song song;
  uint32_t ms;
  bool compareLibxmp = true;
};

std::vector<LengthCase> lengthCases() {
  std::vector<LengthCase> c;
  // 6 ticks of 20 ms a row unless a case says otherwise
  c.push_back({"one pattern of 16 rows", rows({16}, {0}), 1920});
  // Orders 0, 1, 2, 1 play 8 + 4 + 8 + 4 = 24 rows, so a pattern may be listed twice in the order.
  c.push_back({"three orders", rows({8, 4, 8}, {0, 1, 2, 1}), 24 * 120});
  // B02 on row 3 of order 0: rows 0..3 (4 rows), then all of order 2 (8 rows), 12 in all.
  c.push_back({"B02 skips an order", with(rows({8, 8, 8}, {0, 1, 2}), 0, {{3, 1, 0, 0, 0, 0xB, 2}}), 12 * 120});
  // The parameter 0x10 is read as decimal 10: 4 rows of order 0, then rows 10..15 of pattern 1 (6
  // rows), 10 in all.
  c.push_back({"D10 breaks to row 10", with(rows({16, 16}, {0, 1}), 0, {{3, 1, 0, 0, 0, 0xD, 0x10}}), 10 * 120});
  // 0x63 reads as row 99, past the 16 rows, so pattern 1 plays from row 0: 4 + 16 = 20 rows.
  c.push_back({"D past the next pattern's end goes to its row 0",
               with(rows({16, 16}, {0, 1}), 0, {{3, 1, 0, 0, 0, 0xD, 0x63}}), 20 * 120});
  // Both orders play once (16 rows); B00 on the last row leads back to order 0, row 0, which has
  // already played, so the length stops there.
  c.push_back({"B00 back: the song ends when a row comes round",
               with(rows({8, 8}, {0, 1}), 1, {{7, 1, 0, 0, 0, 0xB, 0}}), 16 * 120});
  // Order 5 does not exist, so only rows 0..3 of order 0 count.
  c.push_back({"B past the last order ends the song", with(rows({8, 8}, {0, 1}), 0, {{3, 1, 0, 0, 0, 0xB, 5}}),
               4 * 120});
  // D05 in channel 0 and B02 in channel 1 on row 3: the later B sets order 2 and its own row 0, so
  // order 2 plays whole: 4 + 8 rows.
  c.push_back({"B after D on one row: B's order, the row of the later", with(rows({8, 8, 8}, {0, 1, 2}), 0,
                                          {{3, 0, 0, 0, 0, 0xD, 0x05}, {3, 1, 0, 0, 0, 0xB, 2}}),
               (4 + 8) * 120});
  // E60 marks row 0, E63 on row 3 repeats rows 0..3 three more times: 4 × 4 + rows 4..7 = 20 rows.
  c.push_back({"E63 plays its rows four times",
               with(rows({8}, {0}), 0, {{0, 1, 0, 0, 0, 0xE, 0x60}, {3, 1, 0, 0, 0, 0xE, 0x63}}), 20 * 120});
  // Rows 0..3, then channel 1's E62 repeats rows 2..3 twice (8 rows); row 4's E61 goes back to row
  // 0, rows 0..3 and the renewed E62 loop add 8 more, row 4 again, then rows 5..7: 4 + 4 + 1 + 4 +
  // 4 + 1 + 3 = 21.
  c.push_back({"pattern loops nested in two channels",
               with(rows({8}, {0}), 0,
                    {{0, 0, xmb::kC4, 1, 0, 0xE, 0x60}, {4, 0, 0, 0, 0, 0xE, 0x61}, {2, 1, 0, 0, 0, 0xE, 0x60},
                     {3, 1, 0, 0, 0, 0xE, 0x62}}),
               21 * 120});
  // Row 2 lasts four rows' time: 7 normal rows + 4 = 11 rows.
  c.push_back({"EE3 holds a row four times as long", with(rows({8}, {0}), 0, {{2, 1, 0, 0, 0, 0xE, 0xE3}}),
               11 * 120});
  // F03 makes a row 3 ticks of 20 ms (60 ms) for rows 0..3 = 240 ms; F96 (150) sets 150 BPM, a
  // 16.67 ms tick and 50 ms rows for rows 4..7 = 200 ms; 440 ms in all.
  c.push_back({"speed and BPM change", with(rows({8}, {0}), 0, {{0, 1, 0, 0, 0, 0xF, 3}, {4, 1, 0, 0, 0, 0xF, 150}}),
               440});
  {
    xmb::Song s = rows({4}, {0});
    s.tempo = 1;
    s.bpm = 255;
    // A tick at 255 BPM is 2500 / 255 = 9.8 ms; 4 rows of one tick come to 39.2 ms.
    c.push_back({"speed 1 at 255 BPM", s, 39});
  }
  {
    xmb::Song s = rows({64}, {0});
    s.tempo = 31;
    s.bpm = 32;
    // A tick at 32 BPM is 78.125 ms, a row of 31 ticks 2421.875 ms, and 64 rows exactly 155000 ms.
    c.push_back({"speed 31 at 32 BPM", s, 155000});
  }
  // Speed 0 is ignored, so 8 rows of 120 ms remain.
  c.push_back({"F00 changes nothing", with(rows({8}, {0}), 0, {{3, 1, 0, 0, 0, 0xF, 0}}), 8 * 120});
  {
    // 256 orders of 256 rows at the slowest tempo: far past the cap of one hour
    xmb::Song s = rows({256}, std::vector<int>(256, 0));
    s.tempo = 31;
    s.bpm = 32;
    // One order alone lasts 256 × 31 × 78.125 = 620000 ms, so 256 of them pass the 3600000 ms cap
    // long before the end; libxmp is not asked about this song.
    c.push_back({"a song past the time cap is cut there", s, 3600000, false});
  }
  return c;
}

class ZendorModuleSong : public ModuleHost {};

TEST_F(ZendorModuleSong, LengthsFollowTheSongAndAgreeWithLibxmp) {
  for (const LengthCase &c : lengthCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.song)) << log();
    const uint32_t ms = info().lengthMs;
    EXPECT_NEAR(c.ms, ms, 1.0);
    // The rendered sample's frame count is the length at 44100 Hz, in 64 bits because the capped
    // 3600000 ms × 44100 overflows 32 bits.
    EXPECT_EQ(static_cast<uint32_t>(uint64_t{ms} * 44100 / 1000), zendor_Sample[0].info.length);
    if (c.compareLibxmp) {
      const int ref = libxmpLengthMs(image);
      // The length may differ from libxmp's by at most 1 % of libxmp's figure.
      EXPECT_NEAR(ref, static_cast<double>(ms), ref * 0.01) << "libxmp " << ref << " ms";
    }
  }
}

TEST_F(ZendorModuleSong, ARenderOfOnePassEndsInSilenceAndStopsThePreset) {
  const xmb::Song s = with(rows({8, 8}, {0, 1}), 1, {{7, 1, 0, 0, 0, 0xB, 0}});
  ASSERT_TRUE(load(s));
  const uint32_t length = zendor_Sample[0].info.length;  // 16 rows = 1920 ms
  // 1920 ms at 44.1 frames per ms is 84672 frames.
  EXPECT_EQ(1920u * 441 / 10, length);
  play();
  const auto out = render(length + 44100);
  const auto left = channel(out, 0);
  // Ten frames before the end the note still sounds at the default amplification's half level.
  EXPECT_EQ(kLevel / 2, left[length - 10]);
  // Every frame after the song's end is silence, for a full second.
  for (size_t i = length; i < left.size(); ++i) ASSERT_EQ(0, left[i]) << i;
  // the stream plays out its ring and the preset stops
  render(44100);
  EXPECT_FALSE(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING);
}

TEST_F(ZendorModuleSong, ALoopingSongWrapsToItsRestartPositionWithoutAGap) {
  // order 0 at volume 16, orders 1 and 2 at 32 and 48: after the last order
  // the song goes on at the restart position (order 1)
  xmb::Song s = rows({4, 4, 4}, {0, 1, 2});
  s.restart = 1;
  s.patterns[0].cells[0].vol = 0x20;
  s.patterns[1].cells[0].vol = 0x30;
  s.patterns[2].cells[0].vol = 0x40;
  ASSERT_TRUE(load(s, true));
  const uint32_t length = zendor_Sample[0].info.length;  // 12 rows
  EXPECT_EQ(1440u * 441 / 10, length);
  play();
  const auto out = render(length + 44100);
  const auto left = channel(out, 0);
  // Each volume step is 8000 / 64 = 125, so volume 16 gives 2000 at the left output.
  const int v = kLevel / 2 / 64;
  EXPECT_EQ(16 * v, left[100]);
  // Just before the end order 2 plays at volume 48; just after it, the restart position's order 1
  // at 32.
  EXPECT_EQ(48 * v, left[length - 10]);
  EXPECT_EQ(32 * v, left[length + 10]);
  // No frame from frame 100 on is zero, so there is no gap at the wrap.
  for (size_t i = 100; i < left.size(); ++i) ASSERT_NE(0, left[i]) << i;
}

TEST_F(ZendorModuleSong, APendingPositionStartsTheSongThere) {
  // a 32-frame sine under a volume slide: any error in the seek shows
  xmb::Song s;
  s.channels = 1;
  s.patterns[0].rows = 64;
  // Row 0 starts a C4 with a volume slide, row 20 a note seven semitones up with effect 4; the
  // sound changes with every frame.
  s.patterns[0].cells = {{0, 0, xmb::kC4, 1, 0, 0xA, 0x01}, {20, 0, xmb::kC4 + 7, 1, 0, 0x4, 0x46}};
  s.instruments.push_back(xmb::instrument(xmb::sineLoop(32)));
  ASSERT_TRUE(load(s));
  play();
  // Two seconds of a play from the start serve as the reference; frames are interleaved stereo, so
  // frame at starts at ref[2 * at].
  const auto ref = render(88200);
  zendor_StopPreset(0);
  // A pending position set while stopped must make the next play start exactly there: at 1 s, at
  // 0.3 s and at the start.
  for (uint32_t at : {44100u, 4410u * 3, 0u}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(0u, zendor_SetPlayPosPresetSmp(0, at));
    play();
    const auto out = render(4410);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(ref[2 * at + i], out[i]) << i;
    ZendorModuleInfo mi = info();
    // The song has one order, so the reported order stays 0 wherever the seek lands.
    EXPECT_EQ(0u, mi.order);
    EXPECT_NEAR(static_cast<double>(at) / 44.1, static_cast<double>(mi.positionMs), 400.0);  // the ring runs ahead
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModuleSong, SeekingALoopingSongPastItsEndLandsWhereItsPlayWouldBe) {
  // 1440 ms with a restart at order 1; a vibrato keeps every frame telling
  xmb::Song s = rows({4, 4, 4}, {0, 1, 2});
  s.restart = 1;
  s.instruments[0] = xmb::instrument(xmb::sineLoop(32));
  s.patterns[1].cells.push_back({1, 0, 0, 0, 0, 0x4, 0x38});
  ASSERT_TRUE(load(s, true));
  play();
  // Four seconds reach well past the 1440 ms end, so the reference includes the wraps to the
  // restart at order 1.
  const auto ref = render(44100 * 4);
  zendor_StopPreset(0);
  // Both positions lie past the end, in the looped part; a seek there must produce what a play
  // from the start gives at the same frame.
  for (uint32_t at : {88200u, 44100u * 3}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(0u, zendor_SetPlayPosPresetSmp(0, at));
    play();
    const auto out = render(4410);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(ref[2 * at + i], out[i]) << i;
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModuleSong, AmplificationIsEstimatedFromTheChannelsAndThePeak) {
  struct Case {
    int channels, volume;
    uint32_t amplification;
  };
  // a full, centred channel adds (2048 + 2048) / 4 = 1024 to the peak
  const Case cases[] = {
      {1, 0x50, 16384},                   // n x 2^24 / 1024
      {1, 0x30, 32768},                   // at half volume the peak halves
      {4, 0x50, 4u * (1 << 24) / 4096},   // n below 7
      {8, 0x50, 3u * 8 * (1 << 24) / (2 * 8192)},  // n below 15
      {16, 0x50, 16u * (1u << 25) / 16384},        // 15 and more
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels");
    xmb::Song s;
    s.channels = c.channels;
    s.patterns[0].rows = 4;
    for (int ch = 0; ch < c.channels; ++ch)
      s.patterns[0].cells.push_back({0, ch, xmb::kC4, 1, static_cast<uint8_t>(c.volume), 0, 0});
    s.instruments.push_back(xmb::instrument(xmb::level(kLevel)));
    ASSERT_TRUE(load(s, false, 0));
    EXPECT_EQ(c.amplification, zendor_Sample[0].amplification);
    // The measured peak is 1024 per channel at volume 0x50 (64) and 512 at 0x30 (32), so 4
    // channels at full volume give 4096.
    EXPECT_EQ(static_cast<uint32_t>(c.channels * (c.volume == 0x50 ? 1024 : 512)), info().peak);
    // The log shows the amplification in whole multiples of 4096, e.g. 16384 as "4x".
    EXPECT_TRUE(logHas("module loaded. channels:" + std::to_string(c.channels) +
                       " estimated amplification:" + std::to_string(c.amplification / 4096) + "x"));
  }
}

TEST_F(ZendorModuleSong, TheAmplificationScalesTheOutput) {
  const xmb::Song s = rows({8}, {0});
  const struct {
    uint32_t amp;
    int left;
  } cases[] = {{4096, kLevel / 2}, {8192, kLevel}, {2048, kLevel / 4}, {4096 * 5, 32767}, {0, 0}, {100, 195}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.amp);
    ASSERT_TRUE(load(s, false, 0));
    EXPECT_EQ(0u, zendor_SetSampleAmplification(0, c.amp));
    play();
    const auto out = render(2000);
    // Frame 1000 lies well inside the first row, where the note has started.
    EXPECT_EQ(c.left, out[2 * 1000]);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModuleSong, HostCallsBesideTheRendererKeepEveryBufferWhole) {
  xmb::Song s = rows({64}, {0, 0, 0});
  // A second note with effect 4 on channel 1 keeps the output changing.
  s.patterns[0].cells.push_back({0, 1, xmb::kC4, 1, 0, 0x4, 0x37});
  ASSERT_TRUE(load(s, true));
  play();
  std::atomic<bool> stop{false};
  // While the main thread mixes, this thread changes quality and amplification, reads the module's
  // info and, every 64th pass, seeks to a position below 200000 frames.
  std::thread host([&] {
    for (uint32_t i = 0; !stop; ++i) {
      zendor_SetSampleQuality(0, (i & 1) ? 22050 : 44100);
      zendor_SetSampleAmplification(0, 4096 + (i & 7) * 512);
      ZendorModuleInfo mi;
      zendor_GetModuleInfo(0, &mi);
      if (i % 64 == 0) zendor_SetPlayPosPresetSmp(0, (i * 977) % 200000);
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 200; ++i) {
    // Each buffer is filled with 0x5555 first, so a sample the mixer left unwritten shows up as
    // that value.
    std::vector<int16_t> out(2 * 512, 0x5555);
    // Every call must mix the whole 512 frames whatever the other thread changed.
    ASSERT_EQ(512, zendor_MixOutputSample(out.data(), 512));
    for (int16_t x : out) ASSERT_NE(0x5555, x);
  }
  stop = true;
  host.join();
}

}  // namespace
