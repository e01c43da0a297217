// The XM sequencer heard through the library: pitch, timing, volumes,
// panning, envelopes and effects of small generated modules against the
// numbers the format gives them.
#include "module_host.h"

using namespace zt;

namespace {

// The tick length is 44100 × 2.5 / 125 = 882 frames.
constexpr int kTick = 882;  // frames of a tick at 125 BPM and 44.1 kHz
constexpr int kLevel = 16000;
constexpr int kFull = 8000;  // a centred channel at full volume: half the level on each side

using Cells = std::vector<xmb::Cell>;

// Wraps one sample in one instrument and fills pattern 0 with the given cells on a single channel.
// Other song fields keep the xmb::Song defaults.
xmb::Song oneChannel(xmb::Sample smp, Cells cells, int rows = 8) {
  xmb::Song s;
  s.channels = 1;
  s.patterns[0].rows = rows;
  s.patterns[0].cells = std::move(cells);
  s.instruments.push_back(xmb::instrument(std::move(smp)));
  return s;
}

// Mean level of one side over the middle of tick t (ticks of 882 frames).
int levelAt(const std::vector<int16_t> &out, int tick, int ch = 0) {
  // One hundred frames are skipped at each end of the tick, so changes that happen at tick
  // boundaries don't blur the mean.
  const auto v = channel(out, ch, static_cast<size_t>(tick) * kTick + 100, static_cast<size_t>(tick + 1) * kTick - 100);
  // An empty range yields INT32_MIN, so any EXPECT_NEAR against it fails instead of passing on
  // zero.
  if (v.empty()) return INT32_MIN;
  long sum = 0;
  for (int x : v) sum += x;
  return static_cast<int>(sum / static_cast<long>(v.size()));
}

// The window trims 20 frames at each end of the ticks measured, and reads the left side only.
double freqAt(const std::vector<int16_t> &out, int fromTick, int ticks = 1) {
  return frequency(channel(out, 0, static_cast<size_t>(fromTick) * kTick + 20,
                           static_cast<size_t>(fromTick + ticks) * kTick - 20));
}

// Describes one level case. The sample volume and pan default to 64 and 128, which a centred
// channel at full volume uses.
struct Level {
  const char *name;
  Cells cells;
  int tick;
  int left, right;
  int sampleVolume = 64;
  int samplePan = 128;
};

class ZendorModulePlay : public ModuleHost {
 protected:
  // Loads, starts and renders, returning interleaved stereo values, two per frame.
  std::vector<int16_t> playSong(const xmb::Song &s, uint32_t frames) {
    EXPECT_TRUE(load(s)) << log();
    play();
    return render(frames);
  }
  // Plays the case's cells on a constant level sample and checks both sides at its tick.
  void expectLevel(const Level &c) {
    SCOPED_TRACE(c.name);
    xmb::Sample smp = xmb::level(kLevel);
    smp.volume = c.sampleVolume;
    smp.pan = c.samplePan;
    // Each case renders 24 ticks, long enough for the latest tick any case checks (tick 20). The
    // tolerance of 2 allows for rounding in the mix.
    const auto out = playSong(oneChannel(smp, c.cells), 24 * kTick);
    EXPECT_NEAR(c.left, levelAt(out, c.tick, 0), 2);
    EXPECT_NEAR(c.right, levelAt(out, c.tick, 1), 2);
    zendor_StopPreset(0);
  }
};

// ---- pitch -------------------------------------------------------------------

TEST_F(ZendorModulePlay, NotesPlayAtTheirFrequencyInBothTables) {
  struct Case {
    bool linear;
    int note, finetune, relNote;
    double semitones;  // from C-4
  };
  // Each case gives the pitch in semitones from C-4 that the note, finetune and relative note
  // should yield. A finetune of 64 is half a semitone and -128 is a whole one down. In one case,
  // note +3 with relative note -15 lands an octave down at -12.
  const Case cases[] = {
      {true, xmb::kC4, 0, 0, 0},         {true, xmb::kC4 + 9, 0, 0, 9},    {true, xmb::kC4 + 24, 0, 0, 24},
      {true, xmb::kC4 - 24, 0, 0, -24},  {true, xmb::kC4, 64, 0, 0.5},     {true, xmb::kC4, -128, 0, -1},
      {true, xmb::kC4, 0, 7, 7},         {true, xmb::kC4 + 3, 0, -15, -12}, {false, xmb::kC4, 0, 0, 0},
      {false, xmb::kC4 + 9, 0, 0, 9},    {false, xmb::kC4 + 24, 0, 0, 24}, {false, xmb::kC4 - 24, 0, 0, -24},
      {false, xmb::kC4, 64, 0, 0.5},     {false, xmb::kC4, 0, 7, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.linear ? "linear" : "Amiga") + " note " + std::to_string(c.note) + " finetune " +
                 std::to_string(c.finetune) + " relative " + std::to_string(c.relNote));
    xmb::Sample smp = xmb::sineLoop(32);
    smp.finetune = c.finetune;
    smp.relNote = c.relNote;
    xmb::Song s = oneChannel(smp, {{0, 0, static_cast<uint8_t>(c.note), 1, 0, 0, 0}});
    s.linear = c.linear;
    const auto out = playSong(s, 44100);
    // C-4 plays the sample at 8363 Hz, so a 32-frame sine cycle sounds at 8363 / 32 ≈ 261.3 Hz.
    // The pitch then scales by 2^(semitones/12).
    const double expected = 8363.0 * std::exp2(c.semitones / 12.0) / 32;
    // Measuring starts at frame 500 to skip the onset. The tolerance is 0.2 % of the expected
    // frequency.
    EXPECT_NEAR(expected, frequency(channel(out, 0, 500, 40000)), expected * 0.002);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModulePlay, AChangedQualityKeepsPitchAndTempo) {
  // a note at row 2 (the onset shows the tempo) of a 32-frame sine
  const xmb::Song s = oneChannel(xmb::sineLoop(32), {{2, 0, xmb::kC4 + 12, 1, 0, 0, 0}});
  // Whatever sample quality is set, the onset and pitch are checked against the numbers for 44100
  // frames a second, as the render produces.
  for (int rate : {44100, 22050, 32000}) {
    SCOPED_TRACE(rate);
    ASSERT_TRUE(load(s));
    EXPECT_EQ(0u, zendor_SetSampleQuality(0, static_cast<uint32_t>(rate)));
    preset(0, 0, rate);
    play();
    const auto out = render(44100);
    const auto left = channel(out, 0);
    const size_t onset = static_cast<size_t>(std::find_if(left.begin(), left.end(), [](int x) { return x != 0; }) -
                                             left.begin());
    // The note sits at row 2, so it starts 2 × 6 × 882 = 10584 frames in.
    EXPECT_NEAR(2 * 6 * kTick, static_cast<double>(onset), 4);
    // C-5 doubles the 8363 Hz rate, which gives 16726 / 32 ≈ 522.7 Hz.
    EXPECT_NEAR(8363.0 * 2 / 32, frequency(channel(out, 0, onset + 200)), 1.0);
    zendor_StopPreset(0);
  }
}

// ---- timing ------------------------------------------------------------------

TEST_F(ZendorModulePlay, RowsStartAtTheirTickWithTheFractionKept) {
  struct Case {
    int speed, bpm;
  };
  const Case cases[] = {{6, 125}, {3, 150}, {1, 255}, {31, 32}, {5, 77}, {2, 33}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + "/" + std::to_string(c.bpm));
    // notes at rows 1 and 5, cut on their first tick's end by the next row
    xmb::Song s = oneChannel(xmb::level(kLevel), {{1, 0, xmb::kC4, 1, 0, 0, 0}, {2, 0, 0, 0, 0, 0xE, 0xC0},
                                                  {5, 0, xmb::kC4, 1, 0, 0, 0}});
    s.tempo = c.speed;
    s.bpm = c.bpm;
    // A row lasts speed × 44100 × 2.5 / BPM frames. Keeping the numerator whole and dividing only
    // once at each row start keeps the fraction. At speed 2 and BPM 33, row 5 starts at floor(5 ×
    // 441000 / 66) = 33409, not 5 × 6681 = 33405.
    const uint64_t rowFrames = static_cast<uint64_t>(c.speed) * 44100 * 5;  // x 1 / (2 BPM)
    // Seven rows are rendered, enough to reach the onset of row 5.
    const auto out = playSong(s, static_cast<uint32_t>(7 * rowFrames / (2 * c.bpm)));
    const auto left = channel(out, 0);
    auto onsetAfter = [&](size_t from) {
      for (size_t i = from; i < left.size(); ++i)
        if (left[i] != 0) return i;
      return left.size();
    };
    // tick k starts at frame floor(k x 44100 x 2.5 / BPM)
    const size_t row1 = static_cast<size_t>(rowFrames / (2 * c.bpm));
    const size_t row5 = static_cast<size_t>(5 * rowFrames / (2 * c.bpm));
    EXPECT_EQ(row1, onsetAfter(0));
    // The search starts one frame after row 2 begins, past the cut of the row-1 note.
    EXPECT_EQ(row5, onsetAfter(static_cast<size_t>(2 * rowFrames / (2 * c.bpm)) + 1));
    // Eight rows of speed × 2500 / BPM ms each. For example, speed 5 at BPM 77 gives 1298.7 ms,
    // which rounds to 1299.
    EXPECT_EQ(static_cast<uint32_t>(std::lround(8.0 * c.speed * 2500 / c.bpm)), info().lengthMs);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModulePlay, FSetsSpeedBelow32AndBpmFrom32) {
  struct Case {
    int param;
    double row1Ms;  // when row 1 starts
  };
  // Below 0x20 the parameter is a speed, so row 1 comes after 3 or 31 ticks of 20 ms, which is 60
  // or 620 ms. From 0x20 it is a BPM at speed 6, so row 1 comes at 6 × 2500 / BPM ms.
  const Case cases[] = {{0x03, 60}, {0x1F, 620}, {0x20, 6 * 2500.0 / 32}, {0xFF, 6 * 2500.0 / 255}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.param);
    const xmb::Song s = oneChannel(xmb::level(kLevel), {{0, 0, 0, 0, 0, 0xF, static_cast<uint8_t>(c.param)},
                                                        {1, 0, xmb::kC4, 1, 0, 0, 0}});
    const auto out = playSong(s, 44100);
    const auto left = channel(out, 0);
    const size_t onset =
        static_cast<size_t>(std::find_if(left.begin(), left.end(), [](int x) { return x != 0; }) - left.begin());
    // The expected onset is the time in ms × 44.1 frames, with a tolerance of one frame.
    EXPECT_NEAR(c.row1Ms * 44.1, static_cast<double>(onset), 1.0);
    zendor_StopPreset(0);
  }
}

// ---- volume and panning --------------------------------------------------------

TEST_F(ZendorModulePlay, VolumesFollowTheirEffects) {
  const uint8_t n = xmb::kC4;
  // One volume step is 8000 / 64 = 125. Effect numbers 16 and up are the letters from G on that
  // the case names use.
  const int v = kFull / 64;  // one step of volume
  // The slides act on ticks 1 to t. With A02, three slides of 2 by tick 3 give 64 − 6 = 58. With
  // A00, row 0's five slides of 4 plus one more on tick 7 give 40. The volume column value 0x20
  // sets volume 16, and the slides count up from there. The panning slides move 4 a tick, so after
  // 3 ticks the right side gets 12/256.
  const Level cases[] = {
      {"full volume", {{0, 0, n, 1, 0, 0, 0}}, 1, kFull, kFull},
      {"sample volume", {{0, 0, n, 1, 0, 0, 0}}, 1, 48 * v, 48 * v, 48},
      {"C20", {{0, 0, n, 1, 0, 0xC, 0x20}}, 0, 32 * v, 32 * v},
      {"volume column 0x30", {{0, 0, n, 1, 0x30, 0, 0}}, 0, 32 * v, 32 * v},
      {"A02 slides down from tick 1", {{0, 0, n, 1, 0, 0xA, 0x02}}, 3, 58 * v, 58 * v},
      {"A20 slides up", {{0, 0, n, 1, 0x20, 0xA, 0x20}}, 2, 20 * v, 20 * v},
      {"A00 repeats the last slide", {{0, 0, n, 1, 0, 0xA, 0x04}, {1, 0, 0, 0, 0, 0xA, 0}}, 7, 40 * v, 40 * v},
      {"EA4 fine slide up", {{0, 0, n, 1, 0x30, 0xE, 0xA4}}, 0, 36 * v, 36 * v},
      {"EB4 fine slide down", {{0, 0, n, 1, 0, 0xE, 0xB4}}, 0, 60 * v, 60 * v},
      {"volume column 0x62 slides down", {{0, 0, n, 1, 0x62, 0, 0}}, 3, 58 * v, 58 * v},
      {"volume column 0x73 slides up", {{0, 0, n, 1, 0x73, 0xC, 0x10}}, 2, 22 * v, 22 * v},
      {"volume column 0x84 fine down", {{0, 0, n, 1, 0x84, 0, 0}}, 0, 60 * v, 60 * v},
      {"volume column 0x94 fine up", {{0, 0, n, 1, 0x94, 0, 0}}, 0, 20 * v, 20 * v, 16},
      {"G20 global volume", {{0, 0, n, 1, 0, 16, 0x20}}, 0, 32 * v, 32 * v},
      {"H02 global slide", {{0, 0, n, 1, 0, 17, 0x02}}, 3, 58 * v, 58 * v},
      {"EC2 cuts at tick 2", {{0, 0, n, 1, 0, 0xE, 0xC2}}, 2, 0, 0},
      {"EC2 sounds before", {{0, 0, n, 1, 0, 0xE, 0xC2}}, 1, kFull, kFull},
      {"key off without envelope silences", {{0, 0, n, 1, 0, 0, 0}, {1, 0, xmb::kKeyOff, 0, 0, 0, 0}}, 6, 0, 0},
      {"K02 keys off at tick 2", {{0, 0, n, 1, 0, 20, 0x02}}, 2, 0, 0},
      {"K02 sounds before", {{0, 0, n, 1, 0, 20, 0x02}}, 1, kFull, kFull},
      {"T12 is on for 2 ticks", {{0, 0, n, 1, 0, 29, 0x12}}, 2, kFull, kFull},
      {"T12 then off for 3", {{0, 0, n, 1, 0, 29, 0x12}}, 4, 0, 0},
      {"R12 retriggers with volume -1", {{0, 0, n, 1, 0, 27, 0x12}}, 2, 63 * v, 63 * v},
      {"R72 retriggers with volume / 2", {{0, 0, n, 1, 0, 27, 0x72}}, 4, 16 * v, 16 * v},
      {"R10 (interval 0) does nothing", {{0, 0, n, 1, 0, 27, 0x10}}, 4, kFull, kFull},
      {"tremolo 7 4F", {{0, 0, n, 1, 0x30, 0x7, 0x4F}}, 2, (32 + (97 * 15 >> 6)) * v, (32 + (97 * 15 >> 6)) * v},
      {"800 pans left", {{0, 0, n, 1, 0, 0x8, 0x00}}, 0, 2 * kFull, 0},
      {"8FF pans right", {{0, 0, n, 1, 0, 0x8, 0xFF}}, 0, kLevel * 16 / 4096, kLevel * 4080 / 4096},
      {"volume column C0 pans left", {{0, 0, n, 1, 0xC0, 0, 0}}, 0, 2 * kFull, 0},
      {"P slides the panning right", {{0, 0, n, 1, 0xC0, 25, 0x40}}, 3, kLevel * (256 - 12) / 256,
       kLevel * 12 / 256},
      {"volume column E4 slides right", {{0, 0, n, 1, 0xE4, 0x8, 0x00}}, 3, kLevel * (256 - 12) / 256,
       kLevel * 12 / 256},
      {"E5x, E8x, EDx, EFx do nothing", {{0, 0, n, 1, 0, 0xE, 0x53}, {1, 0, 0, 0, 0, 0xE, 0x84}, {2, 0, 0, 0, 0, 0xE, 0xD2}, {3, 0, 0, 0, 0, 0xE, 0xF1}}, 20, kFull, kFull},
  };
  // The cases run in turn on one host, and each is stopped before the next.
  for (const Level &c : cases) expectLevel(c);
}

TEST_F(ZendorModulePlay, EnvelopesSustainLoopAndFade) {
  struct Case {
    const char *name;
    xmb::Envelope vol, pan;
    int fadeout;
    Cells cells;
    std::vector<std::pair<int, int>> tickLeft;  // (tick, left level)
  };
  const uint8_t n = xmb::kC4;
  // The envelope x advances one unit a tick. A falling 64→0 over 4 units gives 48 at tick 1. A
  // sustain at 32 holds until the key-off at row 1, which is tick 6. From there it goes on to 24
  // at tick 7 and reaches 0 at x = 6, which is tick 10. L04 jumps to x = 4, where the falling
  // envelope is at 32.
  const Case cases[] = {
      {"volume envelope falls", {{{0, 64}, {4, 0}}}, {}, 0, {{0, 0, n, 1, 0, 0, 0}},
       {{0, kFull}, {1, kFull * 48 / 64}, {2, kFull / 2}, {4, 0}, {5, 0}}},
      {"sustain holds until the key is off",
       {{{0, 64}, {2, 32}, {6, 0}}, 1},
       {},
       0,
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, xmb::kKeyOff, 0, 0, 0, 0}},
       {{2, kFull / 2}, {5, kFull / 2}, {6, kFull / 2}, {7, kFull * 24 / 64}, {8, kFull * 16 / 64}, {10, 0}}},
      {"a loop repeats", {{{0, 64}, {2, 0}}, -1, 0, 1}, {}, 0, {{0, 0, n, 1, 0, 0, 0}},
       {{0, kFull}, {1, kFull / 2}, {2, kFull}, {3, kFull / 2}, {10, kFull}}},
      {"fadeout after the key is off",
       {{{0, 64}, {8, 64}}, 0},
       {},
       4096,
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, xmb::kKeyOff, 0, 0, 0, 0}},
       {{5, kFull}, {6, kFull * (32768 - 4095) / 32768}, {7, kFull * (32768 - 2 * 4095) / 32768}, {14, 0}}},
      {"Lxx sets the envelope position", {{{0, 64}, {8, 0}}}, {}, 0, {{0, 0, n, 1, 0, 21, 0x04}},
       {{0, kFull / 2}, {1, kFull * 24 / 64}}},
      {"panning envelope from left to right", {}, {{{0, 0}, {4, 64}}}, 0, {{0, 0, n, 1, 0, 0, 0}},
       {{0, 2 * kFull}, {2, kFull}, {4, kLevel * 16 / 4096}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    xmb::Song s = oneChannel(xmb::level(kLevel), c.cells);
    s.instruments[0].vol = c.vol;
    s.instruments[0].pan = c.pan;
    s.instruments[0].fadeout = c.fadeout;
    const auto out = playSong(s, 16 * kTick);
    // A tolerance of 3 allows for envelope interpolation and rounding.
    for (auto [tick, left] : c.tickLeft) EXPECT_NEAR(left, levelAt(out, tick), 3) << "tick " << tick;
    zendor_StopPreset(0);
  }
}

// ---- pitch effects ---------------------------------------------------------------

TEST_F(ZendorModulePlay, PitchEffectsMoveThePeriod) {
  // an 8-frame sine at C-6 sounds at 4181.5 Hz; a linear period unit is 1/768 octave
  const uint8_t n = xmb::kC4 + 24;
  // C-6 is two octaves above C-4, so the 8363 Hz rate is scaled by 4 and divided by 8 frames,
  // giving 4181.5 Hz.
  const double f0 = 8363.0 * 4 / 8;
  auto lin = [&](double units) { return f0 * std::exp2(units / 768.0); };
  auto ami = [&](double units) { return 8363.0 * 1712 / (428 - units) / 8; };  // C-6 = period 428
  struct Case {
    const char *name;
    bool linear;
    Cells cells;
    int tick;
    double freq;
    int ticks = 1;
  };
  // Porta parameters move 4 units per step, so 02 is 8 a tick and 03 is 12. Arpeggio semitones are
  // 64 units each, so 4 and 7 are 256 and 448. In the volume column, F1 gives 64 units a tick,
  // still short of the 128 needed to reach the note. X moves 1 unit per step.
  const Case cases[] = {
      {"102 slides up 8 units a tick", true, {{0, 0, n, 1, 0, 0x1, 0x02}}, 3, lin(24)},
      {"203 slides down 12 units a tick", true, {{0, 0, n, 1, 0, 0x2, 0x03}}, 2, lin(-24)},
      {"100 repeats the last slide", true, {{0, 0, n, 1, 0, 0x1, 0x02}, {1, 0, 0, 0, 0, 0x1, 0}}, 7, lin(5 * 8 + 8)},
      {"Amiga 102 lowers the period", false, {{0, 0, n, 1, 0, 0x1, 0x02}}, 3, ami(24)},
      {"Amiga 203 raises the period", false, {{0, 0, n, 1, 0, 0x2, 0x03}}, 2, ami(-24)},
      {"tone portamento moves toward its note", true,
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, static_cast<uint8_t>(n + 2), 0, 0, 0x3, 0x08}}, 7, lin(32)},
      {"tone portamento stops at its note", true,
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, static_cast<uint8_t>(n + 2), 0, 0, 0x3, 0x20}}, 10, lin(128)},
      {"volume column tone portamento", true,
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, static_cast<uint8_t>(n - 2), 0, 0xF1, 0, 0}}, 7, lin(-64)},
      {"arpeggio tick 1: +x", true, {{0, 0, n, 1, 0, 0x0, 0x47}}, 1, lin(4 * 64)},
      {"arpeggio tick 2: +y", true, {{0, 0, n, 1, 0, 0x0, 0x47}}, 2, lin(7 * 64)},
      {"arpeggio tick 3: the note", true, {{0, 0, n, 1, 0, 0x0, 0x47}}, 3, f0},
      {"E12 fine slide up", true, {{0, 0, n, 1, 0, 0xE, 0x12}}, 0, lin(8), 6},
      {"E23 fine slide down", true, {{0, 0, n, 1, 0, 0xE, 0x23}}, 0, lin(-12), 6},
      {"X14 extra fine up", true, {{0, 0, n, 1, 0, 33, 0x14}}, 0, lin(4), 6},
      {"X23 extra fine down", true, {{0, 0, n, 1, 0, 33, 0x23}}, 0, lin(-3), 6},
      {"vibrato at tick 2", true, {{0, 0, n, 1, 0, 0x4, 0x8F}}, 2, lin(-(180 * 15 >> 5))},
      {"vibrato square", true, {{0, 0, n, 1, 0, 0xE, 0x42}, {1, 0, 0, 0, 0, 0x4, 0x4F}}, 7, lin(-(255 * 15 >> 5))},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    xmb::Song s = oneChannel(xmb::sineLoop(8), c.cells);
    s.linear = c.linear;
    const auto out = playSong(s, 12 * kTick);
    // The tolerance is 0.15 % of the expected frequency. Cases measuring fine slides average over
    // the whole 6-tick row.
    EXPECT_NEAR(c.freq, freqAt(out, c.tick, c.ticks), c.freq * 0.0015);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModulePlay, AutoVibratoSweepsThePitch) {
  xmb::Song s = oneChannel(xmb::sineLoop(8), {{0, 0, xmb::kC4 + 24, 1, 0, 0, 0}});
  s.instruments[0].vibDepth = 8;
  s.instruments[0].vibRate = 32;  // an eighth of a cycle a tick
  const auto out = playSong(s, 8 * kTick);
  const double f0 = 8363.0 * 4 / 8;
  // depth 8 swings the period by 8 units (the sine's 64 x depth x 256 >> 14)
  EXPECT_NEAR(f0, freqAt(out, 0), 3);
  // At an eighth of a cycle a tick, ticks 2 and 6 are the quarter-cycle peaks and ticks 0 and 4
  // are the crossings.
  EXPECT_NEAR(f0 * std::exp2(8 / 768.0), freqAt(out, 2), 3);
  EXPECT_NEAR(f0, freqAt(out, 4), 3);
  EXPECT_NEAR(f0 * std::exp2(-8 / 768.0), freqAt(out, 6), 3);
}

TEST_F(ZendorModulePlay, SampleOffsetAndRetrigger) {
  // a rising ramp without a loop: the first value heard tells the position
  xmb::Sample ramp;
  // Frame i of the ramp holds i × 8. A centred channel halves it, so a heard value of 4 × i means
  // position i.
  for (int i = 0; i < 4000; ++i) ramp.pcm.push_back(static_cast<int16_t>(i * 8));
  struct Case {
    const char *name;
    Cells cells;
    int tick;
    int firstLeft;  // left value at the tick's first frame
  };
  const uint8_t n = xmb::kC4;
  // 908 starts at 8 × 256 = 2048 frames. 920 would start at 8192 frames, past the 4000 the ramp
  // holds. With E90, the ramp has run 2 ticks at 8363 Hz by tick 2, which is 334 frames, heard as
  // 1336.
  const Case cases[] = {
      {"908 starts at frame 2048", {{0, 0, n, 1, 0, 0x9, 0x08}}, 0, 2048 * 8 / 2},
      {"900 repeats the last offset", {{0, 0, n, 1, 0, 0x9, 0x08}, {1, 0, n, 0, 0, 0x9, 0}}, 6, 2048 * 8 / 2},
      {"an offset past the end is silent", {{0, 0, n, 1, 0, 0x9, 0x20}}, 0, 0},
      {"E92 retriggers on tick 2", {{0, 0, n, 1, 0, 0xE, 0x92}}, 2, 0},
      {"E90 does nothing", {{0, 0, n, 1, 0, 0xE, 0x90}}, 2, static_cast<int>(2 * kTick * 8363.0 / 44100) * 8 / 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = playSong(oneChannel(ramp, c.cells), 8 * kTick);
    // The left value of a tick's first frame sits at twice its frame index, because the output is
    // interleaved.
    EXPECT_NEAR(c.firstLeft, out[2 * static_cast<size_t>(c.tick) * kTick], 8);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModulePlay, PeriodsOutOfRangeStayDefined) {
  // porta up at full speed drives the period to its floor; porta down to its ceiling
  for (uint8_t fx : {uint8_t{0x1}, uint8_t{0x2}}) {
    for (bool linear : {true, false}) {
      SCOPED_TRACE(std::to_string(fx) + (linear ? " linear" : " Amiga"));
      // C-4 + 48 starts four octaves up. FF on every row keeps pushing the period, and row 7 adds
      // a full-depth vibrato on top.
      xmb::Song s = oneChannel(xmb::sineLoop(8), {{0, 0, xmb::kC4 + 48, 1, 0, fx, 0xFF}});
      for (int r = 1; r < 8; ++r) s.patterns[0].cells.push_back({r, 0, 0, 0, 0, fx, 0xFF});
      s.patterns[0].cells.push_back({7, 0, 0, 0, 0, 0x4, 0xFF});
      s.linear = linear;
      const auto out = playSong(s, 50 * kTick);
      // Only the length is checked. The whole render of 50 ticks must come back, at two values a
      // frame.
      EXPECT_EQ(100u * kTick, out.size());
      zendor_StopPreset(0);
    }
  }
}

// ---- instruments ------------------------------------------------------------------

TEST_F(ZendorModulePlay, InstrumentsPickTheirSampleByTheKeymap) {
  // instrument 1: a 32-frame sine below C-4, a 16-frame one from C-4 on;
  // instrument 2: one sample an octave up by its relative note
  xmb::Song s = oneChannel(xmb::sineLoop(32), {});
  s.instruments[0].samples.push_back(xmb::sineLoop(16));
  // Keymap entries 48 to 95 pick the second, 16-frame sample. The cases show C-4 and up use it
  // while C-4 − 1 still plays the 32-frame one.
  for (int k = 48; k < 96; ++k) s.instruments[0].keymap[k] = 1;
  xmb::Sample up = xmb::sineLoop(32);
  // A relative note of +12 doubles the rate, so this sample sounds an octave above the same
  // 32-frame sine.
  up.relNote = 12;
  s.instruments.push_back(xmb::instrument(up));
  struct Case {
    uint8_t note, ins;
    double freq;
  };
  const Case cases[] = {{xmb::kC4 - 12, 1, 8363.0 / 2 / 32},
                        {xmb::kC4 - 1, 1, 8363.0 * std::exp2(-1 / 12.0) / 32},
                        {xmb::kC4, 1, 8363.0 / 16},
                        {xmb::kC4 + 12, 1, 8363.0 * 2 / 16},
                        {xmb::kC4, 2, 8363.0 * 2 / 32}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.note) + " on instrument " + std::to_string(c.ins));
    s.patterns[0].cells = {{0, 0, c.note, c.ins, 0, 0, 0}};
    const auto out = playSong(s, 30000);
    // The measurement skips the first 200 frames of onset and uses the left side.
    EXPECT_NEAR(c.freq, frequency(channel(out, 0, 200)), c.freq * 0.002);
    zendor_StopPreset(0);
  }
}

TEST_F(ZendorModulePlay, NotesAndInstrumentNumbersSetWhatTheyShould) {
  const uint8_t n = xmb::kC4;
  const int v = kFull / 64;
  // The volume column value 0x20 sets volume 16, which a later note without an instrument keeps.
  // C10 also sets 16, but an instrument number alone resets it to the sample's 64. A sample pan of
  // 64 puts 192/256 of the level on the left.
  const Level cases[] = {
      {"a note without an instrument keeps the volume", {{0, 0, n, 1, 0x20, 0, 0}, {1, 0, n, 0, 0, 0, 0}}, 7, 16 * v,
       16 * v},
      {"an instrument without a note resets the volume", {{0, 0, n, 1, 0, 0xC, 0x10}, {1, 0, 0, 1, 0, 0, 0}}, 7,
       kFull, kFull},
      {"a note after a key-off without an instrument stays silent",
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, xmb::kKeyOff, 0, 0, 0, 0}, {2, 0, n, 0, 0, 0, 0}}, 13, 0, 0},
      {"with its instrument it sounds again",
       {{0, 0, n, 1, 0, 0, 0}, {1, 0, xmb::kKeyOff, 0, 0, 0, 0}, {2, 0, n, 1, 0, 0, 0}}, 13, kFull, kFull},
      {"an instrument that does not exist silences the note", {{0, 0, n, 1, 0, 0, 0}, {1, 0, n, 9, 0, 0, 0}}, 7, 0, 0},
      {"the sample's panning", {{0, 0, n, 1, 0, 0, 0}}, 1, kLevel * (256 - 64) / 256, kLevel * 64 / 256, 64, 64},
  };
  for (const Level &c : cases) expectLevel(c);
}

TEST_F(ZendorModulePlay, TonePortamentoGlidesWithoutRestartingTheSample) {
  xmb::Sample ramp;
  for (int i = 0; i < 4000; ++i) ramp.pcm.push_back(static_cast<int16_t>(i * 8));
  // Row 1's tone portamento keeps the sample position, so the ramp value at the start of row 1
  // shows how far it ran.
  const auto out = playSong(oneChannel(ramp, {{0, 0, xmb::kC4, 1, 0, 0, 0}, {1, 0, xmb::kC4 + 1, 0, 0, 0x3, 0x01}}),
                            8 * kTick);
  // row 1 continues the ramp where row 0 left it: 6 ticks at 8363 Hz
  EXPECT_NEAR(6 * kTick * 8363.0 / 44100 * 8 / 2, out[2 * 6 * kTick], 16);
}

TEST_F(ZendorModulePlay, GlissandoMovesTheTonePortamentoInSemitones) {
  // Two octaves above C-4 with an 8-frame sine give the 4181.5 Hz base. A semitone is 64 linear
  // units.
  const uint8_t n = xmb::kC4 + 24;
  const double f0 = 8363.0 * 4 / 8;
  // E31, then a tone portamento of 16 units a tick toward two semitones up
  const auto out = playSong(oneChannel(xmb::sineLoop(8), {{0, 0, n, 1, 0, 0xE, 0x31},
                                                          {1, 0, static_cast<uint8_t>(n + 2), 0, 0, 0x3, 0x04}}),
                            12 * kTick);
  EXPECT_NEAR(f0, freqAt(out, 7), 5);                         // 16 units: still the note
  EXPECT_NEAR(f0 * std::exp2(1 / 12.0), freqAt(out, 9), 5);   // 48 units: the next semitone
  EXPECT_NEAR(f0 * std::exp2(1 / 12.0), freqAt(out, 11), 5);  // 80 units: still that semitone
}

}  // namespace
