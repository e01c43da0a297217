// Presets, sources and the listener in the software modes.
#include <cmath>

#include "zendor_test.h"

using namespace zt;

namespace {

class ZendorSources : public Host {
 protected:
  std::vector<uint8_t> img;
  void SetUp() override {
    Host::SetUp();
    zendor_RampMode = 0;
  }
  void load(uint32_t flags = ZENDOR_SMP_LOOP, int frames = 1000) {
    img = wav16(std::vector<int16_t>(static_cast<size_t>(frames), 4096));
    memSample(0, img, flags);
    preset(0, 0);
  }
};

// A source at the listener's position gets the centre balance of 2048 and full volume 4096. Its
// Doppler-free pitch stays at the 44100 rate. A velocity set only on this source does not shift
// it, because nothing else is moving. The mixed output is the 4096 sample shifted right by two,
// which gives 1024 on both channels.
TEST_F(ZendorSources, SourceAtTheListenerPlaysCentredUnshifted) {
  load();
  SourceRec &s = source(0, 0, 0, 0);
  s.vel[2] = 50;
  // zendor_UpdateSoundSystem builds the source, and that is what raises zendor_Sources to 1. The
  // first zendor_UpdateFrame only starts it; the second one computes the mix values.
  zendor_UpdateSoundSystem();
  EXPECT_EQ(1, zendor_Sources);
  zendor_UpdateFrame();
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PLAYING);
  EXPECT_EQ(0, s.mixVol);  // silent until the next frame computes it
  zendor_UpdateFrame();
  EXPECT_EQ(2048, s.balanceLR);
  EXPECT_EQ(4096, s.mixVol);
  EXPECT_EQ(44100, s.mixFreq);
  auto out = mix(4);
  EXPECT_EQ(1024, out[0]);
  EXPECT_EQ(1024, out[1]);
}

// Each case gives a source position in x and z, the separation, swap and output mode, and the
// left/right balance expected for them.
struct PanCase {
  float x, z;
  int sepLR;
  uint8_t swap;
  int mode;
  int expectLR;
};

TEST_F(ZendorSources, StereoPanning) {
  // The expected values follow 2048 plus 2048 times the separation fraction times the side
  // component. For example, -0.6 gives 2048 + 1228.8 = 3276 after truncation, and a separation of
  // 50 gives 3072. Swapping mirrors the balance, a source straight ahead stays at 2048, and mode 0
  // keeps 2048 whatever the position.
  const PanCase cases[] = {
      {-1, 0, 100, 0, 1, 4096}, {1, 0, 100, 0, 1, 0},     {-1, 0, 100, 1, 1, 0},          {-1, 0, 50, 0, 1, 3072},
      {0, 1, 100, 0, 1, 2048},  {-1, 0, 100, 0, 0, 2048}, {-0.6f, 0.8f, 100, 0, 1, 3276},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " z=" << c.z << " sep=" << c.sepLR << " swap=" << int(c.swap)
                                    << " mode=" << c.mode);
    // Each case starts from an empty scene, so a source left over from the previous case cannot
    // change the result.
    zendor_DoneScene();
    zendor_OutputMode = static_cast<uint8_t>(c.mode);
    zendor_StereoSeparation = c.sepLR;
    zendor_SwapLR = c.swap;
    load();
    SourceRec &s = source(0, c.x, 0, c.z);
    zendor_UpdateSoundSystem();
    zendor_UpdateFrame();
    zendor_UpdateFrame();
    EXPECT_EQ(c.expectLR, s.balanceLR);
  }
}

// A minDist of 10 keeps the source three units away at full volume. The swap then moves the whole
// signal to the right channel: 4096 >> 2 = 1024 per channel when centred becomes 0 on the left and
// 2048 on the right.
TEST_F(ZendorSources, SwappedSourceOnTheLeftIsHeardOnTheRight) {
  zendor_SwapLR = 1;
  load();
  source(0, -3, 0, 0);
  zendor_Preset[0].minDist = 10;
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  auto out = mix(2);
  EXPECT_EQ(0, out[0]);
  EXPECT_EQ(2048, out[1]);
}

// balanceFR runs from 4096 for a source straight ahead to 0 for one straight behind. A source on
// the side sits halfway at 2048.
TEST_F(ZendorSources, SurroundFrontShare) {
  zendor_OutputMode = 2;
  load();
  SourceRec &front = source(0, 0, 0, 2);
  SourceRec &back = source(1, 0, 0, -2);
  SourceRec &side = source(2, 2, 0, 0);
  zendor_UpdateSoundSystem();
  EXPECT_EQ(3, zendor_Sources);
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  EXPECT_EQ(4096, front.balanceFR);
  EXPECT_EQ(0, back.balanceFR);
  EXPECT_EQ(2048, side.balanceFR);
}

// The expectations fit gain times (minDist / dist) raised to rolloff, rounded to the nearest
// integer. For example, 4096 * (1/4)^0.5 = 2048, 4096 / 3 = 1365.3 rounds to 1366, and 2048 * 2/4
// = 1024. A source closer than minDist keeps its full gain.
TEST_F(ZendorSources, DistanceAttenuationWithRolloff) {
  struct Case {
    float dist, minDist, rolloff;
    int gain;
    int expect;
  } cases[] = {{4, 1, 0.5f, 4096, 2048},
               {0.5f, 1, 0.5f, 4096, 4096},
               {4, 1, 1.0f, 4096, 1024},
               {4, 2, 1.0f, 2048, 1024},
               {3, 1, 1.0f, 4096, 1366}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dist);
    zendor_DoneScene();
    load();
    zendor_Preset[0].minDist = c.minDist;
    zendor_Listener.rolloff = c.rolloff;
    SourceRec &s = source(0, 0, c.dist, 0);
    s.gain = c.gain;
    zendor_UpdateSoundSystem();
    zendor_UpdateFrame();
    zendor_UpdateFrame();
    EXPECT_EQ(c.expect, s.mixVol);
  }
}

// Gains and volumes far beyond 4096 never wrap the word the mixer reads.
TEST_F(ZendorSources, VolumeProductsAreLimitedNotWrapped) {
  struct Case {
    int32_t gain, vol;
    int32_t expect;
  } cases[] = {{4096, 4096, 4096}, {0x7FFFFFFF, 0x7FFFFFFF, 4096}, {65536, 65536, 4096},
               {-4096, 4096, 0},   {0x7FFFFFFF, -2, 0},             {2048, 4096, 2048}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.gain);
    zendor_DoneScene();
    load();
    // At half a unit the source is within minDist, so distance does not lower the product under
    // test.
    SourceRec &s = source(0, 0, 0.5f, 0);
    s.gain = c.gain;
    zendor_UpdateSoundSystem();
    zendor_UpdateFrame();
    // vol is set after the first frame, so it is the value read by the second frame, where mixVol
    // is computed.
    s.vol = c.vol;
    zendor_UpdateFrame();
    EXPECT_EQ(c.expect, s.mixVol);
  }
}

TEST_F(ZendorSources, DopplerShift) {
  load();
  SourceRec &s = source(0, 0, 0, 10);
  s.vel[2] = -34;  // approaching at 34 units per second
  zendor_Preset[0].dopplerFactor = 1.0f;
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  EXPECT_EQ(48510, s.mixFreq);   // 44100 * (340 + 34) / 340
  // The same velocity on both ends leaves no relative speed, so the shift goes away on the next
  // frame.
  zendor_Listener.vel[2] = -34;  // listener moving with it: no shift
  zendor_UpdateFrame();
  EXPECT_EQ(44100, s.mixFreq);
}

// The sample is a ramp in which frame i holds i * 8, so an output value tells which frame is
// playing.
TEST_F(ZendorSources, LoopingSourceStopsOutOfRangeAndRestartsFromTheStart) {
  std::vector<int16_t> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 8);
  img = wav16(ramp);
  memSample(0, img, ZENDOR_SMP_LOOP);
  preset(0, 0);
  zendor_Preset[0].minDist = 200;
  SourceRec &s = source(0, 0, 0, 5);
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  // 300 frames are mixed first, so a resume from the old position would show the value of frame
  // 300 rather than 0.
  mix(300);
  s.pos[2] = 150;  // beyond maxDist 100
  zendor_UpdateFrame();
  EXPECT_FALSE(s.flags & ZENDOR_SRC_PLAYING);
  s.pos[2] = 5;
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  auto out = mix(3);
  // out[0] and out[2] are the left channel of frames 0 and 1. The values 0 and 8 >> 2 show that
  // playback restarted at frame 0.
  EXPECT_EQ(0, out[0]);
  EXPECT_EQ(8 >> 2, out[2]);
}

TEST_F(ZendorSources, OneShotOutOfRangePlaysToItsEnd) {
  load(0, 500);
  SourceRec &s = source(0, 0, 0, 5);
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();
  // A non-looping source keeps playing after it moves out of range. Only looping sources are
  // stopped.
  s.pos[2] = 500;
  zendor_UpdateFrame();
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PLAYING);
}

// Mode 1 with parm1 = 50 and parm2 = 0 waits 50 frame updates before each start, and the first
// start counts the same way.
TEST_F(ZendorSources, ModeOneRetriggersInThe50thFrameAfterTheEnd) {
  load(0, 100);
  zendor_Preset[0].mode = 1;
  zendor_Preset[0].parm1 = 50;
  zendor_Preset[0].parm2 = 0;
  SourceRec &s = source(0, 0, 0, 1);
  zendor_UpdateSoundSystem();
  int frame = 0, started = -1;
  // The loop stops at the frame where the source first plays. The 200-frame cap stops a source
  // that never starts from hanging the test.
  for (; frame < 200 && started < 0; ++frame) {
    zendor_UpdateFrame();
    if (s.flags & ZENDOR_SRC_PLAYING) started = frame;
  }
  ASSERT_EQ(49, started);  // the 50th call: the first pause is counted the same way
  mix(200);                // the one-shot ends
  zendor_UpdateFrame();
  EXPECT_FALSE(s.flags & ZENDOR_SRC_PLAYING);  // the end is noticed here
  // Exactly the 50th update after the end was noticed restarts the one-shot; none of the 49 before
  // it does.
  for (int k = 1; k <= 50; ++k) {
    zendor_UpdateFrame();
    ASSERT_EQ(k == 50, (s.flags & ZENDOR_SRC_PLAYING) != 0) << k;
  }
}

// parm1 = 0 asks for a pause of no length at all, yet the source is still started within five
// frames.
TEST_F(ZendorSources, ModeOneWithTinyPausesStillRetriggers) {
  load(0, 100);
  zendor_Preset[0].mode = 1;
  zendor_Preset[0].parm1 = 0;
  SourceRec &s = source(0, 0, 0, 1);
  zendor_UpdateSoundSystem();
  for (int i = 0; i < 5; ++i) zendor_UpdateFrame();
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PLAYING);
}

// A freqSwing of 1000 spreads the pitch over 1000 around 44100, that is [43600, 44600), and only
// for the source with ZENDOR_SRC_NEWFREQ set. The other source keeps its own frequency on every
// replay.
TEST_F(ZendorSources, RandomFrequencyOnlyWithFlag0x20) {
  load();
  zendor_Preset[0].freqSwing = 1000;
  SourceRec &a = source(0, 0, 0, 1);
  a.freq = 12345;
  SourceRec &b = source(1, 0, 0, 1);
  b.flags |= ZENDOR_SRC_NEWFREQ;
  zendor_UpdateSoundSystem();
  for (int k = 0; k < 20; ++k) {
    ASSERT_EQ(0u, zendor_PlaySource(0));
    ASSERT_EQ(0u, zendor_PlaySource(1));
    EXPECT_EQ(12345, a.freq);
    EXPECT_GE(b.freq, 44100 - 500);
    EXPECT_LT(b.freq, 44100 + 500);
  }
}

// Each return code maps to a state: 4 for a disabled source, 2 for preset 1 or 999, and 1 when the
// preset names sample 9. Stopping or pausing a source that is not playing gives
// ZENDOR_E_NOTINITIALIZED, which is why the second pause fails.
TEST_F(ZendorSources, PlaySourceResults) {
  load();
  SourceRec &s = source(0, 0, 0, 1);
  zendor_UpdateSoundSystem();
  s.flags &= ~ZENDOR_SRC_ENABLED;
  EXPECT_EQ(4u, zendor_PlaySource(0));
  s.flags |= ZENDOR_SRC_ENABLED;
  s.preset = 1;
  EXPECT_EQ(2u, zendor_PlaySource(0));
  s.preset = 999;
  EXPECT_EQ(2u, zendor_PlaySource(0));
  s.preset = 0;
  zendor_Preset[0].sample = 9;
  EXPECT_EQ(1u, zendor_PlaySource(0));
  zendor_Preset[0].sample = 0;
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_StopSource(0));
  EXPECT_EQ(0u, zendor_PlaySource(0));
  EXPECT_EQ(0u, zendor_PauseSource(0));
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PauseSource(0));
  EXPECT_EQ(0u, zendor_StopSource(0));
  EXPECT_FALSE(s.flags & (ZENDOR_SRC_PLAYING | ZENDOR_SRC_PAUSED));
}

// load() builds preset 0. Sample 0 is then replaced by a non-looping 1000-frame ramp, so 50
// percent means frame 500, whose value 4000 mixes to 500 * 8 >> 2.
TEST_F(ZendorSources, PercentPositionsOnAStoppedPreset) {
  load(0, 1000);
  std::vector<int16_t> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 8);
  img = wav16(ramp);
  memSample(0, img);
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_SetPlayPosPresetPercent(0, 50.0f));
  float pct = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetPercent(0, &pct));
  EXPECT_FLOAT_EQ(50.0f, pct);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(1);
  EXPECT_EQ(500 * 8 >> 2, out[0]);
  // a playing static sample moves at once
  ASSERT_EQ(0u, zendor_SetPlayPosPresetSmp(0, 100));
  out = mix(1);
  EXPECT_EQ(100 * 8 >> 2, out[0]);
  uint32_t pos = 0;
  // After the seek to frame 100, one more frame is mixed, so the position read back is 101.
  zendor_GetPlayPosPresetSmp(0, &pos);
  EXPECT_EQ(101u, pos);
}

TEST_F(ZendorSources, SourcePendingPositionAndStopAll) {
  std::vector<int16_t> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 8);
  img = wav16(ramp);
  memSample(0, img);
  preset(0, 0);
  SourceRec &s = source(0, 0, 0, 0);
  zendor_UpdateSoundSystem();
  // On a source that has not started yet, the position is only stored and the pending flag is set.
  // It is applied when the frame updates start the source, at 25 percent of 1000 = frame 250.
  ASSERT_EQ(0u, zendor_SetPlayPosSourcePercent(0, 25.0f));
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PENDING);
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  auto out = mix(1);
  EXPECT_EQ(250 * 8 >> 2, out[0]);
  ASSERT_EQ(0u, zendor_StopAllSources());
  EXPECT_TRUE(logHas("stopping all sources"));
  EXPECT_FALSE(s.flags & ZENDOR_SRC_PLAYING);
}

TEST_F(ZendorSources, InvalidPresetNumberIsSkipped) {
  load();
  SourceRec &s = source(0, 0, 0, 0);
  // Preset 300 is refused while the scene is built. The source is left uninitialised, so later
  // frames never start it.
  s.preset = 300;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("*** fatal error: invalid preset number"));
  EXPECT_FALSE(s.flags & ZENDOR_SRC_INITIALISED);
  zendor_UpdateFrame();
  EXPECT_FALSE(s.flags & ZENDOR_SRC_PLAYING);
}

TEST_F(ZendorSources, EnvironmentAndEqualiser) {
  load();
  zendor_UpdateSoundSystem();
  EXPECT_EQ(0u, zendor_SetEnvironment(7));
  EXPECT_EQ(7, zendor_Listener.environment);
  // The expected result of this band call is 1, while zendor_SetEnvironment succeeds with 0.
  EXPECT_EQ(1u, zendor_SetOutputEQBand(0, 80, 36, 0));
}

}  // namespace

namespace {

// The 2000-frame looping ramp is mixed for 700 frames, and then the output mode changes and the
// system is rebuilt. The source must still play at frame 700, not restart at 0.
TEST_F(ZendorSources, ModeChangeResumesPlayingSourcesAtTheirPositions) {
  std::vector<int16_t> ramp(2000);
  for (int i = 0; i < 2000; ++i) ramp[i] = static_cast<int16_t>(i * 8);
  img = wav16(ramp);
  memSample(0, img, ZENDOR_SMP_LOOP);
  preset(0, 0);
  SourceRec &s = source(0, 0, 0, 0);
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();
  zendor_UpdateFrame();
  mix(700);
  zendor_OutputMode = 2;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PLAYING);
  uint32_t pos = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosSourceSmp(0, &pos));
  EXPECT_EQ(700u, pos);
}

TEST_F(ZendorSources, SilencedLibraryStartsNothing) {
  load();
  SourceRec &s = source(0, 0, 0, 1);
  zendor_UpdateSoundSystem();
  zendor_GlobalVolume = 0;
  zendor_UpdateFrame();  // runs zendor_UpdateVolumes, which closes the output
  EXPECT_FALSE(s.flags & ZENDOR_SRC_PLAYING);
  // While the global volume is 0, zendor_PlaySource returns 3. Raising the volume again lets the
  // next frame restart the source by itself.
  EXPECT_EQ(3u, zendor_PlaySource(0));
  zendor_GlobalVolume = 16;
  zendor_UpdateFrame();
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PLAYING);
}

}  // namespace
