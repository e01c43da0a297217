// The "dx" device kind on OpenAL Soft, driven through its loopback device so
// no sound card is needed: the host pulls the output with zendor_RenderDevice.
#include <AL/alc.h>

#include <cmath>
#include <cstdlib>

#include "zendor_test.h"

using namespace zt;

namespace {

std::vector<int16_t> sine(int frames, double hz, double amp, int rate = 44100) {
  std::vector<int16_t> v(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) v[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(std::sin(2 * M_PI * hz * i / rate) * amp));
  return v;
}

class ZendorDx : public Host {
 protected:
  void SetUp() override {
    Host::SetUp();
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    ASSERT_GE(zendor_DSDevices, 1);
    zendor_DeviceID = zendor_FirstDSDeviceID;
  }
  static std::vector<int16_t> render(uint32_t frames) {
    std::vector<int16_t> out(frames * 2, 0x5555);
    EXPECT_EQ(static_cast<int32_t>(frames), zendor_RenderDevice(out.data(), frames));
    return out;
  }
  // Bytes of mixer output the recorder has taken so far.
  uint32_t recordedBytes() {
    zendor_StopSave();
    const auto v = readFile(path("rec.wav"));
    return v.size() >= 44 ? get32(&v[40]) : 0;
  }
  // Frames per segment of the mixer's stream with the current settings.
  static uint32_t segmentFrames() {
    const uint32_t bytes = static_cast<uint32_t>(zendor_OutputBufSize * zendor_OutputMixFreq / 250) & ~255u;
    return bytes / zendor_OutputBufSegments / 4;
  }
};

TEST_F(ZendorDx, DeviceListStartsWithTheDefaultDeviceAndReportsEfx) {
  EXPECT_STREQ("(dx0) default device", zendor_DeviceName[1]);
  EXPECT_EQ(1, zendor_FirstDSDeviceID);
  EXPECT_EQ(zendor_DSDevices + 1, zendor_FirstWaveOutDeviceID);
  EXPECT_EQ(zendor_DSDevices + 1, zendor_Devices);
  // Then OpenAL's own list, in its order.
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
  const ALCchar *p = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
  int id = 2;
  for (; p && *p && id < ZENDOR_MAX_DEVICES; p += std::strlen(p) + 1, ++id) {
    EXPECT_EQ("(dx" + std::to_string(id - 1) + ") " + p, std::string(zendor_DeviceName[id]));
    EXPECT_TRUE(logHas("dx" + std::to_string(id - 1) + ":" + p + " (" + std::to_string(id - 1) + ")\r\n"));
  }
  EXPECT_EQ(id - 1, zendor_DSDevices);
  EXPECT_TRUE(logHas("directx version:800\r\n"));
  EXPECT_TRUE(logHas("dx0:default device (0)\r\n"));

  zendor_Done();
  zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_NO_DX);
  EXPECT_EQ(0, zendor_DSDevices);
  EXPECT_EQ(1, zendor_Devices);
  EXPECT_EQ(1, zendor_FirstWaveOutDeviceID);
  EXPECT_TRUE(logHas("directx version:0\r\n"));
}

TEST_F(ZendorDx, OpenCloseAndRetryAreLogged) {
  zendor_OutputMixFreq = 4000;  // below what the device renders
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("dsnd_Init (dev:0,mode:0)"));
  EXPECT_TRUE(logHas("*** directsound init failed (soundcard may be busy)\r\n*** 88780064 "));
  std::vector<int16_t> out(64);
  EXPECT_EQ(0, zendor_RenderDevice(out.data(), 32));
  // The next update tries again.
  zendor_OutputMixFreq = 44100;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("directsound interface initialized (44100Hz/16bit/stereo)"));
  EXPECT_TRUE(logHas("dpl streaming channel initialized\r\ndpl streaming channel playback started"));
  EXPECT_EQ(32, zendor_RenderDevice(out.data(), 32));
  zendor_Done();
  EXPECT_TRUE(logHas("stream channel 0 done\r\n"));
  EXPECT_TRUE(logHas("dsnd_Done\r\n"));
  EXPECT_EQ(0, zendor_RenderDevice(out.data(), 32));
}

// The software modes play through one stream exactly as the mixer made them:
// after the silent prefill the device gives the null device's mix bit for bit.
TEST_F(ZendorDx, SoftwareModesRenderBitIdenticalToTheMixer) {
  const auto img = wav16(sine(30000, 440.0, 20000.0));
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    const uint32_t frames = 20000;
    std::vector<int16_t> expected;
    for (int dev : {0, 1}) {
      zendor_Done();
      zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
      setDefaults();
      zendor_DeviceID = dev;
      zendor_OutputMode = static_cast<uint8_t>(mode);
      memSample(0, img, ZENDOR_SMP_LOOP);
      preset(0, 0, 30000);
      SourceRec &s = zendor_Source[0];
      s = SourceRec{};
      s.preset = 0;
      s.gain = 4096;
      s.voice = -1;
      s.pos[0] = -3.0f, s.pos[2] = 2.0f;
      s.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
      zendor_UpdateSoundSystem();
      ASSERT_EQ(0u, zendor_PlayPreset(0));
      zendor_UpdateFrame();
      if (dev == 0) {
        expected = mix(frames);
        continue;
      }
      const uint32_t prefill = segmentFrames() * zendor_OutputBufSegments;
      const auto got = render(prefill + frames);
      for (uint32_t i = 0; i < prefill * 2; ++i) ASSERT_EQ(0, got[i]) << i;
      for (uint32_t i = 0; i < frames * 2; ++i) ASSERT_EQ(expected[i], got[prefill * 2 + i]) << i;
    }
  }
}

// Each played segment is refilled once, in whole frames, for any count 1..8.
TEST_F(ZendorDx, EveryPlayedSegmentIsRefilledOnce) {
  for (int segments : {1, 3, 4, 8}) {
    SCOPED_TRACE(segments);
    zendor_OutputBufSegments = static_cast<uint8_t>(segments);
    zendor_UpdateSoundSystem();
    ASSERT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
    const uint32_t seg = segmentFrames();
    EXPECT_EQ(0u, recordedBytes());
    ASSERT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
    render(seg * 3);
    EXPECT_EQ(seg * 3 * 4, recordedBytes());
  }
}

TEST_F(ZendorDx, SegmentCountsOutsideOneToEightAreRefused) {
  for (int segments : {0, 9, 255}) {
    SCOPED_TRACE(segments);
    zendor_OutputBufSegments = static_cast<uint8_t>(segments);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    const std::string after = log().substr(before.size());
    EXPECT_NE(std::string::npos, after.find("*** error initializing dpl stream\r\n*** 80070057 ")) << after;
    EXPECT_EQ(std::string::npos, after.find("playback started"));
  }
  zendor_OutputBufSegments = 2;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("dpl streaming channel playback started"));
}

// ---- output equaliser --------------------------------------------------

constexpr float kCentres[5] = {80, 260, 800, 2500, 8000};
constexpr uint32_t kLoopFrames = 2205;  // a whole number of periods of every centre

double rms(const std::vector<int16_t> &v, size_t from, size_t to) {
  double s = 0;
  for (size_t i = from; i < to; ++i) s += static_cast<double>(v[i]) * v[i];
  return std::sqrt(s / static_cast<double>(to - from));
}

class ZendorDxEq : public ZendorDx {
 protected:
  std::vector<uint8_t> img;
  // Plays a looping sine at `hz` with band `band` set to `gain` dB and
  // returns what the device gave after its prefill; `rec` gets the mixer's
  // recording of the same frames.
  std::vector<int16_t> play(double hz, int band, float gain, uint32_t frames, std::vector<int16_t> *rec = nullptr) {
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    setDefaults();
    zendor_DeviceID = 1;
    zendor_EnableOutputFX = 1;
    img = wav16(sine(kLoopFrames, hz, 8000.0));
    memSample(0, img, ZENDOR_SMP_LOOP);
    preset(0, 0);
    zendor_UpdateSoundSystem();
    EXPECT_EQ(0u, zendor_SetOutputEQBand(static_cast<uint32_t>(band), kCentres[band], 36.0f, gain));
    EXPECT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
    EXPECT_EQ(0u, zendor_PlayPreset(0));
    const uint32_t prefill = segmentFrames() * zendor_OutputBufSegments;
    const auto out = render(prefill + frames);
    zendor_StopSave();
    if (rec) {
      const auto v = readFile(path("rec.wav"));
      rec->assign(frames * 2, 0);
      std::memcpy(rec->data(), v.data() + 44, std::min<size_t>(v.size() - 44, frames * 4));
    }
    return std::vector<int16_t>(out.begin() + prefill * 2, out.end());
  }
};

TEST_F(ZendorDxEq, InitialisationIsLogged) {
  zendor_EnableOutputFX = 1;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("--- zendor_InitOutputEQ started\r\nfxflags:1\r\nparam EQ init...\r\nfx0:software"));
  EXPECT_TRUE(logHas("fx4:software\r\noutput FX initialized\r\n--- zendor_InitOutputEQ terminated"));
  zendor_Done();
  EXPECT_TRUE(logHas("--- zendor_DoneStreamEQ started\r\n--- zendor_DoneStreamEQ terminated"));
}

TEST_F(ZendorDxEq, EachBandHasItsGainAtItsCentre) {
  const uint32_t frames = 44100;
  const size_t from = 22050 * 2, to = frames * 2;  // after the filters settled
  for (int band = 0; band < 5; ++band) {
    const auto flat = play(kCentres[band], band, 0.0f, frames);
    for (float gain : {12.0f, -9.0f, 15.0f}) {
      SCOPED_TRACE(testing::Message() << "band " << band << " gain " << gain);
      const auto out = play(kCentres[band], band, gain, frames);
      const double db = 20.0 * std::log10(rms(out, from, to) / rms(flat, from, to));
      EXPECT_NEAR(gain, db, 0.5);
    }
  }
}

// A flat equaliser passes the mix bit for bit, and the recording stays dry
// whatever the bands do.
TEST_F(ZendorDxEq, FlatIsBypassAndTheRecordingStaysDry) {
  const uint32_t frames = 20000;
  std::vector<int16_t> flatRec, boostRec;
  const auto flat = play(800.0, 2, 0.0f, frames, &flatRec);
  EXPECT_EQ(flatRec, flat);
  const auto boosted = play(800.0, 2, 10.0f, frames, &boostRec);
  EXPECT_EQ(flatRec, boostRec);
  EXPECT_NE(flat, boosted);
}

TEST_F(ZendorDxEq, BandSettingsAreRangeChecked) {
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_SetOutputEQBand(0, 80, 36, 3));
  zendor_UpdateSoundSystem();
  EXPECT_EQ(1u, zendor_SetOutputEQBand(0, 80, 36, 3)) << "no equaliser without output effects";
  zendor_EnableOutputFX = 1;
  zendor_UpdateSoundSystem();
  struct Case {
    uint32_t band;
    float centre, bandwidth, gain;
    uint32_t result;
  } cases[] = {
      {0, 80, 36, 3, 0},          {4, 14000, 1, -15, 0},      {5, 80, 36, 3, 1},
      {0xFFFFFFFF, 80, 36, 3, 1}, {1, 79, 36, 3, ZENDOR_E_INVALIDARG}, {1, 16001, 36, 3, ZENDOR_E_INVALIDARG},
      {2, 800, 0.5f, 3, ZENDOR_E_INVALIDARG}, {2, 800, 37, 3, ZENDOR_E_INVALIDARG},
      {3, 2500, 12, 15.5f, ZENDOR_E_INVALIDARG}, {3, 2500, 12, NAN, ZENDOR_E_INVALIDARG},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.band);
    EXPECT_EQ(k.result, zendor_SetOutputEQBand(k.band, k.centre, k.bandwidth, k.gain));
  }
}

// ---- output reverb -------------------------------------------------------

class ZendorDxReverb : public ZendorDx {
 protected:
  std::vector<uint8_t> img;
  // Energy of the output from `from` to `to` frames after a 2000-frame burst
  // started, with output effects `fx` in environment `env`.
  double tail(int fx, int env, uint32_t from, uint32_t to) {
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    setDefaults();
    zendor_DeviceID = 1;
    zendor_EnableOutputFX = static_cast<uint8_t>(fx);
    img = wav16(sine(2000, 700.0, 12000.0));
    memSample(0, img);
    preset(0, 0);
    zendor_UpdateSoundSystem();
    EXPECT_EQ(0u, zendor_SetEnvironment(static_cast<uint32_t>(env)));
    EXPECT_EQ(0u, zendor_PlayPreset(0));
    const uint32_t prefill = segmentFrames() * zendor_OutputBufSegments;
    const auto out = render(prefill + to);
    double e = 0;
    for (size_t i = (prefill + from) * 2; i < out.size(); ++i) e += static_cast<double>(out[i]) * out[i];
    return e;
  }
};

TEST_F(ZendorDxReverb, TheReverbLeavesATailOnlyWhenEnabled) {
  EXPECT_EQ(0.0, tail(0, 0, 4000, 20000));
  EXPECT_GT(tail(2, 0, 4000, 20000), 1e6);
  EXPECT_TRUE(logHas("fxflags:2\r\nreverb init...\r\nfx0:software\r\noutput FX initialized"));
  tail(3, 0, 0, 100);
  EXPECT_TRUE(logHas("fx4:software\r\nreverb init...\r\nfx5:software\r\n"));
}

TEST_F(ZendorDxReverb, EnvironmentsChangeTheTail) {
  // A small room (0.4 s decay) against a hangar (10 s decay), 0.5..1 s after the burst.
  const double room = tail(2, 2, 22050, 44100), hangar = tail(2, 10, 22050, 44100);
  EXPECT_GT(hangar, room * 10);
}

TEST_F(ZendorDxReverb, EnvironmentNumbersAreRangeChecked) {
  tail(2, 5, 0, 10);
  for (uint32_t env : {32u, 40u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(env);
    const std::string before = log();
    EXPECT_EQ(0u, zendor_SetEnvironment(env));
    EXPECT_NE(std::string::npos, log().substr(before.size()).find("*** invalid reverb environment"));
    EXPECT_EQ(5, zendor_Listener.environment) << "nothing else changes";
  }
  EXPECT_EQ(0u, zendor_SetEnvironment(31));
  EXPECT_EQ(31, zendor_Listener.environment);
  EXPECT_FALSE(logHas("*** error setting i3dl2 reverb preset"));
}

// Changing the output effects reopens the device: the effects and the stream
// go before the device closes, every time.
TEST_F(ZendorDx, EffectChangesReleaseEverythingBeforeTheDeviceCloses) {
  const auto img = wav16(sine(2205, 800.0, 8000.0));
  memSample(0, img, ZENDOR_SMP_LOOP);
  preset(0, 0);
  for (int fx : {3, 1, 2, 0, 3}) {
    SCOPED_TRACE(fx);
    zendor_EnableOutputFX = static_cast<uint8_t>(fx);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    render(4096);
    const std::string step = log().substr(before.size());
    const size_t done = step.find("dsnd_Done");
    if (done == std::string::npos) continue;  // the first open
    const size_t stream = step.find("stream channel 0 done");
    ASSERT_NE(std::string::npos, stream) << step;
    EXPECT_LT(stream, done);
    const size_t effects = step.find("--- zendor_DoneStreamEQ terminated");
    if (effects != std::string::npos) {
      EXPECT_LT(effects, stream);
    }
    EXPECT_LT(done, step.find("directsound interface initialized"));
  }
  zendor_Done();
  EXPECT_EQ(0, zendor_RenderDevice(std::vector<int16_t>(64).data(), 32));
}

// Without hardware 3D voices the hardware modes play as software stereo.
TEST_F(ZendorDx, HardwareModesFallBackToStereo) {
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    zendor_OutputMode = static_cast<uint8_t>(mode);
    zendor_UpdateSoundSystem();
    EXPECT_EQ(1, zendor_OutputMode);
    EXPECT_TRUE(logHas("*** warning: no hardware 3d voices, output mode set to stereo"));
    EXPECT_TRUE(logHas("dpl streaming channel playback started"));
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    zendor_DeviceID = 1;
  }
}

}  // namespace
