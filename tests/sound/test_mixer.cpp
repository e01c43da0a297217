// The software mixer as a host sees it: presets on the null device, pulled
// with zendor_MixOutputSample.
#include <algorithm>
#include <cmath>

#include "zendor_test.h"

using namespace zt;

namespace {

class ZendorMixer : public Host {
 protected:
  std::vector<uint8_t> img;
  // Loads `samples` (16-bit mono, 44.1 kHz) as sample 0 and preset 0.
  void load16(const std::vector<int16_t> &samples, uint32_t flags = 0, int freq = 44100) {
    img = wav16(samples);
    memSample(0, img, flags);
    preset(0, 0, freq);
    zendor_UpdateSoundSystem();
    ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
  }
};

// ramp returns n values, each step larger than the one before: ramp(5, 400, 400) gives 400, 800,
// 1200, 1600, 2000. Callers keep the values within int16.
std::vector<int16_t> ramp(int n, int start = 0, int step = 8) {
  std::vector<int16_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<int16_t>(start + i * step);
  return v;
}

// One centred voice at default settings (global volume 16, 32 channels) comes out as the sample
// shifted right by 2 on both sides. The shift is arithmetic, so -32768 gives -8192 and -8 gives
// -2.
TEST_F(ZendorMixer, FullVolumeCentredPresetIsAQuarterOfTheSample) {
  zendor_RampMode = 0;
  const std::vector<int16_t> s = {4000, -4000, 32764, -32768, 100, 0, 8, -8};
  load16(s);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(8);
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i] >> 2, out[2 * i]) << i;
    EXPECT_EQ(s[i] >> 2, out[2 * i + 1]) << i;
  }
}

// Every combination of bit depth, channel count and interpolation must give the same quarter
// value. The sample plays at the output rate, so there is no fraction for interpolation to blend.
TEST_F(ZendorMixer, QuarterValueHoldsForEveryLoopFamily) {
  zendor_RampMode = 0;
  struct Case {
    int bits, channels, interp;
  } cases[] = {{8, 1, 0}, {8, 1, 1}, {16, 1, 0}, {16, 1, 1}, {8, 2, 0}, {8, 2, 1}, {16, 2, 0}, {16, 2, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.channels << " ch, interp " << c.interp);
    zendor_Interpolation = static_cast<uint8_t>(c.interp);
    std::vector<uint8_t> data;
    std::vector<int> expectL, expectR;
    // Both depths expect v * 256 >> 2, so an 8-bit value is compared as if widened by 256: i = 3
    // gives v = -29, then -7424 >> 2 = -1856.
    for (int i = 0; i < 16; ++i) {
      for (int ch = 0; ch < c.channels; ++ch) {
        const int v = (ch ? -1 : 1) * (i * 7 - 50);  // small signed values
        if (c.bits == 8)
          data.push_back(static_cast<uint8_t>(v + 128));  // WAVE 8-bit is unsigned
        else
          put16(data, static_cast<uint16_t>(static_cast<int16_t>(v * 256)));
        (ch ? expectR : expectL).push_back(v * 256 >> 2);
      }
      // A mono sample feeds the same value to both outputs.
      if (c.channels == 1) expectR.push_back(expectL.back());
    }
    // The previous sample is released before img is overwritten with the next case's image.
    zendor_DoneScene();
    img = wav(c.channels, 44100, c.bits, data);
    memSample(0, img);
    preset(0, 0);
    zendor_UpdateSoundSystem();
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    auto out = mix(16);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(expectL[i], out[2 * i]) << i;
      EXPECT_EQ(expectR[i], out[2 * i + 1]) << i;
    }
  }
}

// A 100-frame one-shot plays frames 0 to 99, so frame 99 is (400 + 396) >> 2 = 199, and silence
// follows. StopPreset returns 4 while the preset still holds its finished voice. After a frame
// update the playing flag is gone and StopPreset returns 1.
TEST_F(ZendorMixer, OneShotEndsAtItsLastFrameAndFreesTheVoice) {
  zendor_RampMode = 0;
  load16(ramp(100, 400, 4));
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(150);
  EXPECT_EQ((400 + 99 * 4) >> 2, out[2 * 99]);
  for (int i = 100; i < 150; ++i) EXPECT_EQ(0, out[2 * i]) << i;
  EXPECT_EQ(4u, zendor_StopPreset(0));  // the voice no longer plays the sample
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  mix(150);
  zendor_UpdateFrame();
  EXPECT_FALSE(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING);
  EXPECT_EQ(1u, zendor_StopPreset(0));  // it holds no voice any more
}

TEST_F(ZendorMixer, LoopWrapsWithoutAGap) {
  zendor_RampMode = 0;
  load16(ramp(10, 40, 40), ZENDOR_SMP_LOOP);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(35);
  // Output frame i is sample frame i mod 10, so output 34 is frame 4: (40 + 160) >> 2 = 50.
  for (int i = 0; i < 35; ++i) EXPECT_EQ((40 + (i % 10) * 40) >> 2, out[2 * i]) << i;
}

TEST_F(ZendorMixer, PingPongPlaysStartToEndToStartWithoutRepeatingTheEnds) {
  zendor_RampMode = 0;
  zendor_Interpolation = 0;
  load16(ramp(5, 400, 400), ZENDOR_SMP_LOOP | ZENDOR_SMP_PINGPONG);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(13);
  // The position turns at each end without playing the end frame twice, so one full cycle lasts 8
  // frames.
  const int frames[] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4};
  for (int i = 0; i < 13; ++i) EXPECT_EQ((400 + frames[i] * 400) >> 2, out[2 * i]) << i;
}

TEST_F(ZendorMixer, PitchStepsInThirteenBitFractions) {
  zendor_RampMode = 0;
  zendor_Interpolation = 0;
  // A base rate of 22050 against a 44100 output advances half a frame per output frame, so output
  // 5 plays frame 2: 80 >> 2 = 20.
  load16(ramp(64, 0, 40), 0, 22050);  // half speed
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ((i / 2) * 40 >> 2, out[2 * i]) << i;
}

TEST_F(ZendorMixer, LinearInterpolationUsesFifteenBitFraction) {
  zendor_RampMode = 0;
  // At half speed, the second output frame falls halfway between the sample values 0 and 4000.
  load16({0, 4000, 4000, 4000}, 0, 22050);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(3);
  EXPECT_EQ(0, out[0]);
  // fraction 0x80000000 >> 17 = 16384: 0 + (4000 * 16384 >> 15) = 2000
  EXPECT_EQ(2000 >> 2, out[2]);
  EXPECT_EQ(4000 >> 2, out[4]);
}

// Worked value at i = 32: (2048 << 10) * 32 >> 16 = 1024, and 8192 * 1024 >> 13 = 1024, half the
// final level of 2048.
TEST_F(ZendorMixer, RampReachesTargetAfterExactlyRFrames) {
  zendor_RampMode = 2;
  zendor_RampLength = 64;
  load16(std::vector<int16_t>(400, 8192), ZENDOR_SMP_LOOP);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(100);
  // amplitude 2048 ramps from 0: increment (2048 << 16) / 64 = 2048 << 10
  for (int i = 0; i < 64; ++i) {
    const int64_t amp = (static_cast<int64_t>(2048) << 10) * i >> 16;
    EXPECT_EQ(static_cast<int>(8192 * amp >> 13), out[2 * i]) << i;
  }
  for (int i = 64; i < 100; ++i) EXPECT_EQ(2048, out[2 * i]) << i;
  // a volume change ramps again over 64 frames
  zendor_Preset[0].maxVol = 2048;
  zendor_UpdateFrame();
  out = mix(70);
  EXPECT_GT(out[2 * 32], 1024);
  EXPECT_LT(out[2 * 32], 2048);
  // At frame 64 the new level, 8192 * 1024 >> 13 = 1024, is reached and then held.
  EXPECT_EQ(1024, out[2 * 64]);
  EXPECT_EQ(1024, out[2 * 69]);
}

TEST_F(ZendorMixer, AutomaticRampIsOneOutputSegment) {
  // Ramp settings keep their defaults, so the update run by load16 logs the computed ramp length.
  // The steady level is 4000 >> 2 = 1000.
  load16(std::vector<int16_t>(20000, 4000), ZENDOR_SMP_LOOP);
  EXPECT_TRUE(logHas("auto-ramping length:2752 samples"));  // (44032 bytes / 4) / 4
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(2800);
  EXPECT_LT(out[2 * 2751], 1000);
  EXPECT_EQ(1000, out[2 * 2752]);
}

// A null destination still advances each voice by the count, so the next real frame is frame 40
// (320 >> 2 = 80), and the reported position is then 41.
TEST_F(ZendorMixer, NullDestinationAdvancesTheVoices) {
  zendor_RampMode = 0;
  load16(ramp(100, 0, 8));
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  EXPECT_EQ(40, zendor_MixOutputSample(nullptr, 40));
  auto out = mix(1);
  EXPECT_EQ(40 * 8 >> 2, out[0]);
  uint32_t pos = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &pos));
  EXPECT_EQ(41u, pos);
}

// With no voice playing the output is all zero. A count of 0 returns 0, and MixOutputTime converts
// seconds to frames at 44100 Hz.
TEST_F(ZendorMixer, SilenceWithoutVoicesAndZeroCounts) {
  load16(ramp(10));
  auto out = mix(64);
  for (int16_t x : out) EXPECT_EQ(0, x);
  EXPECT_EQ(0, zendor_MixOutputSample(out.data(), 0));
  EXPECT_EQ(22050, zendor_MixOutputTime(nullptr, 0.5f));
  EXPECT_EQ(440, zendor_MixOutputTime(nullptr, 0.01f));  // 0.01f x 44100 = 440.99999 truncated
}

// 64 voices of 32767 at global volume 255 sum far beyond int16, and every output must saturate at
// 32767 instead of wrapping to a negative value.
TEST_F(ZendorMixer, SumIsClippedNeverWrapped) {
  zendor_RampMode = 0;
  zendor_GlobalVolume = 255;
  zendor_MaxChannels = 64;
  load16(std::vector<int16_t>(64, 32767), ZENDOR_SMP_LOOP);
  for (int p = 0; p < 64; ++p) {
    preset(p, 0);
    ASSERT_EQ(0u, zendor_PlayPreset(static_cast<uint32_t>(p)));
  }
  auto out = mix(32);
  for (int16_t x : out) EXPECT_EQ(32767, x);
}

// Each case expects 4000 * G / (2 * N): G = 24 with N = 32 gives 1500. A volume of 0 cannot be set
// before the load, so the sample loads at 16 and the volume then drops to 0, which closes the
// output and gives 0.
TEST_F(ZendorMixer, MasterVolumeScalesByGOverChannels) {
  zendor_RampMode = 0;
  struct Case {
    int G, channels, expect;
  } cases[] = {{16, 32, 1000}, {32, 32, 2000}, {8, 32, 500}, {16, 16, 2000}, {24, 32, 1500}, {0, 32, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "G=" << c.G << " N=" << c.channels);
    zendor_DoneScene();
    zendor_GlobalVolume = static_cast<uint8_t>(c.G ? c.G : 16);
    zendor_MaxChannels = c.channels;
    load16(std::vector<int16_t>(64, 4000), ZENDOR_SMP_LOOP);
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    if (c.G == 0) {
      zendor_GlobalVolume = 0;
      zendor_UpdateVolumes();
      EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PlayPreset(0));
    }
    auto out = mix(4);
    // out[4] is the left value of frame 2.
    EXPECT_EQ(c.expect, out[4]);
  }
}

// A source straight behind the listener is all rear. The rear signal starts at frame 44 as +2048
// left and -2048 right, and stops at frame 244, which is 44 frames after the 200-frame sample
// ends.
TEST_F(ZendorMixer, SurroundEncodesRearAsLeftPlusRightMinusAfterTheDelay) {
  zendor_RampMode = 0;
  zendor_OutputMode = 2;
  zendor_SurroundDelay = 1;  // 44 samples at 44.1 kHz
  std::vector<int16_t> s(200, 4096);
  img = wav16(s);
  memSample(0, img);
  SourceRec &src = zendor_Source[0];
  src = SourceRec{};
  preset(0, 0);
  src.preset = 0;
  src.gain = 4096;
  src.freq = 44100;
  src.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
  src.pos[2] = -0.5f;  // straight behind, inside minDist
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();  // starts it
  zendor_UpdateFrame();  // computes balance and volume
  // balanceLR 2048 is the centre between left and right; balanceFR 0 puts everything in the rear
  // pass.
  EXPECT_EQ(2048, src.balanceLR);
  EXPECT_EQ(0, src.balanceFR);
  auto out = mix(260);
  // front pass silent (B = 0); rear = 4096 * 4096 >> 12 = 4096 -> +/- 4096*4096 >> 13
  EXPECT_EQ(0, out[2 * 43]);
  EXPECT_EQ(2048, out[2 * 44]);
  EXPECT_EQ(-2048, out[2 * 44 + 1]);
  EXPECT_EQ(2048, out[2 * 243]);
  EXPECT_EQ(0, out[2 * 244]);
}

// The 100-frame one-shot ends in the voice at frame 100, but its rear copy is delayed 44 frames
// and runs until frame 144. After 120 frames the preset still plays; after 150 it has been freed.
TEST_F(ZendorMixer, OneShotInSurroundFreesTheVoiceOnlyAfterTheDelayedCopy) {
  zendor_RampMode = 0;
  zendor_OutputMode = 2;
  zendor_SurroundDelay = 1;
  load16(std::vector<int16_t>(100, 4096));
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  mix(120);
  zendor_UpdateFrame();
  EXPECT_TRUE(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING);
  mix(30);
  zendor_UpdateFrame();
  EXPECT_FALSE(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING);
}

// At 22050 Hz the recording holds a 44-byte header plus 4 bytes per stereo frame for the 123
// frames from both calls. The RIFF size is the data size plus 36, and the byte rate is 22050 * 4 =
// 88200.
TEST_F(ZendorMixer, RecordedWavHeader) {
  zendor_OutputMixFreq = 22050;
  load16(ramp(10));
  ASSERT_EQ(0u, zendor_StartSave(path("out.wav").c_str()));
  mix(100);
  mix(23);
  ASSERT_EQ(0u, zendor_StopSave());
  auto f = readFile(path("out.wav"));
  ASSERT_EQ(44u + 123 * 4, f.size());
  EXPECT_EQ(0, std::memcmp(f.data(), "RIFF", 4));
  EXPECT_EQ(123u * 4 + 36, get32(&f[4]));
  EXPECT_EQ(0, std::memcmp(&f[8], "WAVEfmt ", 8));
  EXPECT_EQ(16u, get32(&f[16]));
  EXPECT_EQ(1, get16(&f[20]));
  EXPECT_EQ(2, get16(&f[22]));
  EXPECT_EQ(22050u, get32(&f[24]));
  EXPECT_EQ(88200u, get32(&f[28]));
  EXPECT_EQ(4, get16(&f[32]));
  EXPECT_EQ(16, get16(&f[34]));
  EXPECT_EQ(0, std::memcmp(&f[36], "data", 4));
  EXPECT_EQ(123u * 4, get32(&f[40]));
}

TEST_F(ZendorMixer, OutOfVoicesIsLogged) {
  // With only two channels, the third preset cannot get a voice; its play call fails and the log
  // names the preset.
  zendor_MaxChannels = 2;
  load16(ramp(100), ZENDOR_SMP_LOOP);
  for (int p = 0; p < 3; ++p) preset(p, 0);
  EXPECT_EQ(0u, zendor_PlayPreset(0));
  EXPECT_EQ(0u, zendor_PlayPreset(1));
  EXPECT_NE(0u, zendor_PlayPreset(2));
  EXPECT_TRUE(logHas("*** error playing preset 2 (out of channels)"));
}

// Pause holds the position at frame 10, and a second pause fails because nothing is playing. Play
// then resumes at frame 10: 80 >> 2 = 20.
TEST_F(ZendorMixer, PauseKeepsThePositionAndPlayResumes) {
  zendor_RampMode = 0;
  load16(ramp(100, 0, 8));
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  mix(10);
  ASSERT_EQ(0u, zendor_PausePreset(0));
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PausePreset(0));
  auto out = mix(5);
  EXPECT_EQ(0, out[0]);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  out = mix(1);
  EXPECT_EQ(10 * 8 >> 2, out[0]);
}

}  // namespace

namespace {

// Renders a busy scene: 64 voices of every loop family at many pitches,
// panned sources, ramping and ping-pong loops.
std::vector<int16_t> busyScene(int interp, int mode, const std::vector<std::vector<uint8_t>> &images) {
  // Each render starts from a new Init so that both runs begin from the same state. Presets 0 to
  // 31 play directly and presets 32 to 63 play through sources; every fifth preset below 32
  // switches volume each block so the ramps keep running.
  zendor_Done();
  zendor_Init(nullptr, 0x2);
  zendor_DeviceID = 0;
  zendor_MaxChannels = 64;
  zendor_Interpolation = static_cast<uint8_t>(interp);
  zendor_OutputMode = static_cast<uint8_t>(mode);
  zendor_GlobalVolume = 200;
  zendor_RampMode = 2;
  zendor_RampLength = 300;
  // Samples whose index is not a multiple of 3 loop ping-pong; the rest use a plain loop.
  for (size_t i = 0; i < images.size(); ++i)
    zendor_CreateSample(static_cast<uint32_t>(i),
                        ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP | (i % 3 != 0 ? ZENDOR_SMP_PINGPONG : 0), images[i].data(),
                        static_cast<uint32_t>(images[i].size()));
  for (int p = 0; p < 64; ++p) {
    PresetRec &r = zendor_Preset[p];
    r = PresetRec{};
    r.sample = p % static_cast<int>(images.size());
    // Base rates run from 9000 up to 9000 + 63 * 1371 = 95373.
    r.baseFreq = 9000 + p * 1371;
    r.maxVol = 4096 - p * 13;
    r.maxDist = 1000;
    r.maxDist2 = 1e6f;
    r.minDist = 1;
    r.dopplerFactor = 1;
    r.flags = ZENDOR_PRE_DEFINED;
    r.voice = -1;
  }
  for (int s = 0; s < 32; ++s) {
    SourceRec &r = zendor_Source[s];
    r = SourceRec{};
    r.preset = 32 + s;
    r.gain = 4096;
    r.freq = 12000 + s * 999;
    r.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
    // Sources sit on a grid with x from -3 to 3 and z from -2 to 2.
    r.pos[0] = static_cast<float>(s % 7) - 3.0f;
    r.pos[2] = static_cast<float>(s % 5) - 2.0f;
  }
  zendor_UpdateSoundSystem();
  for (int p = 0; p < 32; ++p) zendor_PlayPreset(static_cast<uint32_t>(p));
  std::vector<int16_t> all;
  for (int block = 0; block < 12; ++block) {
    zendor_UpdateFrame();
    std::vector<int16_t> out(1999 * 2);
    zendor_MixOutputSample(out.data(), 1999);
    all.insert(all.end(), out.begin(), out.end());
    for (int p = 0; p < 32; p += 5) zendor_Preset[p].maxVol = (block % 2) ? 1000 : 4096;
  }
  return all;
}

// For each interpolation and output mode, the scene rendered with ZENDOR_MIXER_KERNELS set to
// "plain" and with it unset must match sample for sample. Requiring more than half the values to
// be non-zero shows the comparison covered real sound.
TEST(ZendorMixerKernels, VectorKernelsEqualThePlainLoops) {
  std::vector<std::vector<uint8_t>> images;
  for (int k = 0; k < 6; ++k) {
    const int frames = 700 + k * 911;
    std::vector<uint8_t> data;
    const int channels = k % 2 + 1, bits = k < 2 ? 8 : 16;
    for (int i = 0; i < frames * channels; ++i) {
      // Each value is a sine of amplitude 32000 plus a spread of -1000 to 999. The 16-bit values
      // are clamped to int16; the 8-bit values keep the top byte, shifted into unsigned form.
      const int v = static_cast<int>(std::lround(std::sin(i * 0.013 * (k + 1)) * 32000 + (i * 7919 % 2000) - 1000));
      if (bits == 8)
        data.push_back(static_cast<uint8_t>((v >> 8) + 128));
      else
        put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768, 32767))));
    }
    images.push_back(wav(channels, 22050, bits, data));
  }
  // mostly 16-bit mono, the vectorised family
  for (int k = 0; k < 4; ++k) {
    std::vector<int16_t> s(5000 + k * 333);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<int16_t>(std::lround(std::sin(i * 0.021 * (k + 1)) * 30000));
    images.push_back(wav16(s, 44100));
  }
  zendor_DebugInfo = 0;
  for (int interp : {0, 1})
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "interp " << interp << " mode " << mode);
      setenv("ZENDOR_MIXER_KERNELS", "plain", 1);
      const auto plain = busyScene(interp, mode, images);
      unsetenv("ZENDOR_MIXER_KERNELS");
      const auto fast = busyScene(interp, mode, images);
      ASSERT_EQ(plain.size(), fast.size());
      size_t nonzero = 0;
      for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i], fast[i]) << i;
        nonzero += plain[i] != 0;
      }
      EXPECT_GT(nonzero, plain.size() / 2);
    }
  // The last render left the library initialised, so Done closes it.
  zendor_Done();
}

}  // namespace
