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
  // Each frame is the sine at frame i, rounded to the nearest integer; amp is the peak value.
  for (int i = 0; i < frames; ++i) v[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(std::sin(2 * M_PI * hz * i / rate) * amp));
  return v;
}

class ZendorDx : public Host {
 protected:
  void SetUp() override {
    Host::SetUp();
    zendor_Done();
    // With the loopback flag the dx devices render into zendor_RenderDevice; wave-out devices are
    // left out.
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    ASSERT_GE(zendor_DSDevices, 1);
    // The first dx device is the default device, id 1.
    zendor_DeviceID = zendor_FirstDSDeviceID;
  }
  static std::vector<int16_t> render(uint32_t frames) {
    // The buffer is filled with 0x5555 so that unwritten frames stand out; the call must return
    // every frame asked for.
    std::vector<int16_t> out(frames * 2, 0x5555);
    EXPECT_EQ(static_cast<int32_t>(frames), zendor_RenderDevice(out.data(), frames));
    return out;
  }
  // Bytes of mixer output the recorder has taken so far.
  uint32_t recordedBytes() {
    // Stopping the recording closes the file so that its header holds the final size.
    zendor_StopSave();
    const auto v = readFile(path("rec.wav"));
    // In the 44-byte header of the recorded WAV file the data size is the 32-bit word at offset
    // 40; a shorter file counts as 0 bytes.
    return v.size() >= 44 ? get32(&v[40]) : 0;
  }
  // Frames per segment of the mixer's stream with the current settings.
  static uint32_t segmentFrames() {
    // The stream's bytes are zendor_OutputBufSize × rate / 250, rounded down to a multiple of 256,
    // then split into segments of 4-byte stereo frames. With a size of 100 at 44100 Hz: 17640
    // becomes 17408 bytes, and with 2 segments 2176 frames each.
    const uint32_t bytes = static_cast<uint32_t>(zendor_OutputBufSize * zendor_OutputMixFreq / 250) & ~255u;
    return bytes / zendor_OutputBufSegments / 4;
  }
};

TEST_F(ZendorDx, DeviceListStartsWithTheDefaultDeviceAndReportsEfx) {
  // Id 0 is the null device, so the default dx device comes at id 1 as "(dx0)".
  EXPECT_STREQ("(dx0) default device", zendor_DeviceName[1]);
  EXPECT_EQ(1, zendor_FirstDSDeviceID);
  EXPECT_EQ(zendor_DSDevices + 1, zendor_FirstWaveOutDeviceID);
  // With wave-out left out, the devices are the null device and the dx devices.
  EXPECT_EQ(zendor_DSDevices + 1, zendor_Devices);
  // Then OpenAL's own list, in its order.
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
  // OpenAL returns its names as one list of strings, each ended by a null and the list by an empty
  // string; the loop steps past each terminator.
  const ALCchar *p = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
  // OpenAL's devices follow the default one from id 2, as "(dx1)" and up.
  int id = 2;
  for (; p && *p && id < ZENDOR_MAX_DEVICES; p += std::strlen(p) + 1, ++id) {
    EXPECT_EQ("(dx" + std::to_string(id - 1) + ") " + p, std::string(zendor_DeviceName[id]));
    EXPECT_TRUE(logHas("dx" + std::to_string(id - 1) + ":" + p + " (" + std::to_string(id - 1) + ")\r\n"));
  }
  // The dx devices are the default one plus every listed OpenAL device.
  EXPECT_EQ(id - 1, zendor_DSDevices);
  EXPECT_TRUE(logHas("directx version:800\r\n"));
  EXPECT_TRUE(logHas("dx0:default device (0)\r\n"));

  zendor_Done();
  // Without dx devices only the null device is left, and wave-out would start at id 1.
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
  // The failed open is logged with its error code.
  EXPECT_TRUE(logHas("*** directsound init failed (soundcard may be busy)\r\n*** 88780064 "));
  std::vector<int16_t> out(64);
  // While the device is not open, rendering gives no frames.
  EXPECT_EQ(0, zendor_RenderDevice(out.data(), 32));
  // The next update tries again.
  zendor_OutputMixFreq = 44100;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("directsound interface initialized (44100Hz/16bit/stereo)"));
  EXPECT_TRUE(logHas("dpl streaming channel initialized\r\ndpl streaming channel playback started"));
  // The successful open renders the 32 frames asked for.
  EXPECT_EQ(32, zendor_RenderDevice(out.data(), 32));
  zendor_Done();
  EXPECT_TRUE(logHas("stream channel 0 done\r\n"));
  EXPECT_TRUE(logHas("dsnd_Done\r\n"));
  // After zendor_Done the device renders nothing.
  EXPECT_EQ(0, zendor_RenderDevice(out.data(), 32));
}

// The software modes play through one stream exactly as the mixer made them:
// after the silent prefill the device gives the null device's mix bit for bit.
TEST_F(ZendorDx, SoftwareModesRenderBitIdenticalToTheMixer) {
  // One sine of 30000 frames, looped, for all three modes.
  const auto img = wav16(sine(30000, 440.0, 20000.0));
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    const uint32_t frames = 20000;
    std::vector<int16_t> expected;
    // Device 0, the null device, gives the expected mix; device 1 must render the same frames
    // after its prefill, with identical settings.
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
      // The source sits to the left and ahead, so panning and distance take part in the mix.
      s.pos[0] = -3.0f, s.pos[2] = 2.0f;
      s.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
      zendor_UpdateSoundSystem();
      ASSERT_EQ(0u, zendor_PlayPreset(0));
      zendor_UpdateFrame();
      if (dev == 0) {
        expected = mix(frames);
        continue;
      }
      // The prefill is one whole ring of segments, all of it silence.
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
    // recordedBytes stops the recording, so it is started again after the first check.
    ASSERT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
    const uint32_t seg = segmentFrames();
    // Before any render nothing has been recorded: the prefill is not mixer output.
    EXPECT_EQ(0u, recordedBytes());
    ASSERT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
    render(seg * 3);
    // Rendering three segments' frames refills three segments, each once: seg × 3 frames of 4
    // bytes.
    EXPECT_EQ(seg * 3 * 4, recordedBytes());
  }
}

TEST_F(ZendorDx, SegmentCountsOutsideOneToEightAreRefused) {
  // The count is a byte, so 0, 9 and 255 all lie outside 1..8.
  for (int segments : {0, 9, 255}) {
    SCOPED_TRACE(segments);
    zendor_OutputBufSegments = static_cast<uint8_t>(segments);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    // Only the part of the log written by this update is searched.
    const std::string after = log().substr(before.size());
    EXPECT_NE(std::string::npos, after.find("*** error initializing dpl stream\r\n*** 80070057 ")) << after;
    EXPECT_EQ(std::string::npos, after.find("playback started"));
  }
  // Two segments are valid again, and the stream starts.
  zendor_OutputBufSegments = 2;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("dpl streaming channel playback started"));
}

// ---- output equaliser --------------------------------------------------

constexpr float kCentres[5] = {80, 260, 800, 2500, 8000};
// 2205 frames are 50 ms: 4 periods at 80 Hz, 13 at 260, 40 at 800, 125 at 2500 and 400 at 8000.
constexpr uint32_t kLoopFrames = 2205;  // a whole number of periods of every centre

// Works over interleaved samples from index from up to to, both channels together.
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
    // Output effects value 1 turns on the equaliser only, as its log "fxflags:1 ... param EQ init"
    // shows.
    zendor_EnableOutputFX = 1;
    img = wav16(sine(kLoopFrames, hz, 8000.0));
    memSample(0, img, ZENDOR_SMP_LOOP);
    preset(0, 0);
    zendor_UpdateSoundSystem();
    // A bandwidth of 36 is the widest accepted (37 is refused below).
    EXPECT_EQ(0u, zendor_SetOutputEQBand(static_cast<uint32_t>(band), kCentres[band], 36.0f, gain));
    EXPECT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
    EXPECT_EQ(0u, zendor_PlayPreset(0));
    const uint32_t prefill = segmentFrames() * zendor_OutputBufSegments;
    const auto out = render(prefill + frames);
    zendor_StopSave();
    if (rec) {
      const auto v = readFile(path("rec.wav"));
      rec->assign(frames * 2, 0);
      // The samples follow the 44-byte WAV header; at most frames × 4 bytes are copied, and a
      // shorter recording leaves the rest at 0.
      std::memcpy(rec->data(), v.data() + 44, std::min<size_t>(v.size() - 44, frames * 4));
    }
    // The silent prefill is dropped, so index 0 is the first mixed frame.
    return std::vector<int16_t>(out.begin() + prefill * 2, out.end());
  }
};

TEST_F(ZendorDxEq, InitialisationIsLogged) {
  zendor_EnableOutputFX = 1;
  zendor_UpdateSoundSystem();
  // Value 1 gives the equaliser's five slots fx0..fx4, each in software.
  EXPECT_TRUE(logHas("--- zendor_InitOutputEQ started\r\nfxflags:1\r\nparam EQ init...\r\nfx0:software"));
  EXPECT_TRUE(logHas("fx4:software\r\noutput FX initialized\r\n--- zendor_InitOutputEQ terminated"));
  zendor_Done();
  EXPECT_TRUE(logHas("--- zendor_DoneStreamEQ started\r\n--- zendor_DoneStreamEQ terminated"));
}

TEST_F(ZendorDxEq, EachBandHasItsGainAtItsCentre) {
  const uint32_t frames = 44100;
  // Only the second half second counts, once the filters have settled.
  const size_t from = 22050 * 2, to = frames * 2;  // after the filters settled
  for (int band = 0; band < 5; ++band) {
    // The same tone with the band at 0 dB is the reference level.
    const auto flat = play(kCentres[band], band, 0.0f, frames);
    for (float gain : {12.0f, -9.0f, 15.0f}) {
      SCOPED_TRACE(testing::Message() << "band " << band << " gain " << gain);
      const auto out = play(kCentres[band], band, gain, frames);
      // The gain in dB is 20 × log10 of the level ratio; 12 dB is a ratio of about 3.98.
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
  // At 0 dB the device output equals the recording, bit for bit.
  EXPECT_EQ(flatRec, flat);
  const auto boosted = play(800.0, 2, 10.0f, frames, &boostRec);
  // The recording at 10 dB equals the one at 0 dB, so it is taken before the equaliser.
  EXPECT_EQ(flatRec, boostRec);
  EXPECT_NE(flat, boosted);
}

TEST_F(ZendorDxEq, BandSettingsAreRangeChecked) {
  // Before the sound system has been updated there is no device to set.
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
    // Energy is summed over both channels from frame from up to frame to, after the prefill.
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    setDefaults();
    zendor_DeviceID = 1;
    // 2 selects the reverb alone, 3 the equaliser and the reverb together.
    zendor_EnableOutputFX = static_cast<uint8_t>(fx);
    img = wav16(sine(2000, 700.0, 12000.0));
    // Without the loop flag the 2000-frame burst plays once, so anything after it is the reverb.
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
  // With no effects nothing sounds after frame 4000, since the burst ended at frame 2000.
  EXPECT_EQ(0.0, tail(0, 0, 4000, 20000));
  EXPECT_GT(tail(2, 0, 4000, 20000), 1e6);
  EXPECT_TRUE(logHas("fxflags:2\r\nreverb init...\r\nfx0:software\r\noutput FX initialized"));
  // With 3 the reverb takes slot fx5, after the equaliser's five.
  tail(3, 0, 0, 100);
  EXPECT_TRUE(logHas("fx4:software\r\nreverb init...\r\nfx5:software\r\n"));
}

TEST_F(ZendorDxReverb, EnvironmentsChangeTheTail) {
  // A small room (0.4 s decay) against a hangar (10 s decay), 0.5..1 s after the burst.
  const double room = tail(2, 2, 22050, 44100), hangar = tail(2, 10, 22050, 44100);
  // The hangar's tail must carry more than ten times the room's energy.
  EXPECT_GT(hangar, room * 10);
}

TEST_F(ZendorDxReverb, EnvironmentNumbersAreRangeChecked) {
  // Environment 5 is set first, so an unchanged value is visible afterwards.
  tail(2, 5, 0, 10);
  for (uint32_t env : {32u, 40u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(env);
    const std::string before = log();
    // An out-of-range environment still returns 0, logs an error and leaves the environment alone;
    // 31 is the highest accepted.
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
  // Each step changes the effects, so each update after the first must close and reopen the
  // device.
  for (int fx : {3, 1, 2, 0, 3}) {
    SCOPED_TRACE(fx);
    zendor_EnableOutputFX = static_cast<uint8_t>(fx);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    render(4096);
    const std::string step = log().substr(before.size());
    const size_t done = step.find("dsnd_Done");
    // The first open has no close to check.
    if (done == std::string::npos) continue;  // the first open
    const size_t stream = step.find("stream channel 0 done");
    ASSERT_NE(std::string::npos, stream) << step;
    // The stream is released before the device closes, and the effects before the stream when any
    // were on.
    EXPECT_LT(stream, done);
    const size_t effects = step.find("--- zendor_DoneStreamEQ terminated");
    if (effects != std::string::npos) {
      EXPECT_LT(effects, stream);
    }
    // The device opens again only after it was closed.
    EXPECT_LT(done, step.find("directsound interface initialized"));
  }
  zendor_Done();
  EXPECT_EQ(0, zendor_RenderDevice(std::vector<int16_t>(64).data(), 32));
}

// ---- hardware modes: the device's own 3D voices ------------------------------

class ZendorDx3d : public ZendorDx {
 protected:
  std::vector<uint8_t> img;
  void SetUp() override {
    ZendorDx::SetUp();
    setDefaults();
    zendor_DeviceID = 1;
    // Mode 3 is the first hardware mode, where whole samples play as the device's own voices.
    zendor_OutputMode = 3;
    zendor_GlobalVolume = 64;
    // A rolloff of 1 gives the plain (min / d) attenuation.
    zendor_Listener.rolloff = 1.0f;
    // One second of 440 Hz: whole periods, so the loop is seamless.
    img = wav16(sine(44100, 440.0, 16000.0));
    memSample(0, img, ZENDOR_SMP_LOOP);
    preset(0, 0);
  }
  // Root mean square of one channel (0 left, 1 right) from frame `from` on.
  static double rms(const std::vector<int16_t> &v, int ch, size_t from = 0) {
    double e = 0;
    size_t n = 0;
    // Channel ch sits at every other sample, starting at index ch.
    for (size_t i = from * 2 + static_cast<size_t>(ch); i < v.size(); i += 2, ++n) e += static_cast<double>(v[i]) * v[i];
    return n ? std::sqrt(e / static_cast<double>(n)) : 0;
  }
  // Frequency of the left channel from its rising zero crossings.
  static double frequency(const std::vector<int16_t> &v) {
    int first = -1, last = -1, crossings = 0;
    for (size_t i = 2; i < v.size(); i += 2)
      if (v[i - 2] < 0 && v[i] >= 0) {
        const int f = static_cast<int>(i / 2);
        if (first < 0) first = f;
        last = f;
        ++crossings;
      }
    // Rising crossings minus one are whole periods between the first and last crossing: 11
    // crossings over frames 0..1000 give 10 × 44100 / 1000 = 441 Hz.
    return crossings > 1 ? (crossings - 1) * 44100.0 / (last - first) : 0;
  }
  // Starts the sources in range and renders `frames`.
  std::vector<int16_t> frame(uint32_t frames) {
    EXPECT_EQ(0u, zendor_UpdateFrame());
    return render(frames);
  }
};

// Whole samples play as the device's voices from the first frame; streamed
// samples keep the mixer and its stream (after its silent prefill).
TEST_F(ZendorDx3d, HardwareModesPlayStaticSamplesAsVoicesAndStreamsThroughTheMixer) {
  const auto streamed = wav16(sine(44100, 440.0, 16000.0));
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    SetUp();
    zendor_OutputMode = static_cast<uint8_t>(mode);
    // Sample 1 is streamed from memory and looped, next to the static sample 0.
    ASSERT_EQ(0u, zendor_CreateStreamSample(1, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP, streamed.data(),
                                            static_cast<uint32_t>(streamed.size()), 100, 4));
    preset(1, 1);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    const std::string step = log().substr(before.size());
    EXPECT_EQ(mode, zendor_OutputMode);
    EXPECT_NE(std::string::npos, step.find("sfx mode:" + std::to_string(mode)));
    EXPECT_EQ(std::string::npos, step.find("*** warning"));
    // Only mode 4 starts EAX.
    EXPECT_EQ(mode == 4, step.find("eax 1.0 initialization") != std::string::npos);
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    // The static sample sounds at once, with no prefill before it.
    EXPECT_GT(rms(render(4410), 0), 5000.0) << "the voice sounds at once";
    zendor_StopPreset(0);
    const uint32_t prefill = segmentFrames() * zendor_OutputBufSegments;
    render(prefill);  // the stream's queue, still silent
    ASSERT_EQ(0u, zendor_PlayPreset(1));
    // The level is measured from 1024 frames past the prefill on.
    EXPECT_GT(rms(render(prefill + 4410), 0, prefill + 1024), 1000.0) << "the stream plays through the mixer";
    uint32_t at = 0;
    ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(1, &at));
    // The streamed preset reports a position past 0.
    EXPECT_GT(at, 0u);
  }
}

TEST_F(ZendorDx3d, SourcesArePannedToTheirSide) {
  struct Case {
    float x;
    bool left;
  } cases[] = {{-5.0f, true}, {5.0f, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    SetUp();
    // The source stands 5 units to one side; the measuring starts after frame 2205.
    source(0, c.x, 0, 0);
    zendor_UpdateSoundSystem();
    const auto out = frame(8820);
    const double l = rms(out, 0, 2205), r = rms(out, 1, 2205);
    // The near side must be more than four times as loud as the far one; the +1 keeps the check
    // strict when the far side is silent.
    EXPECT_GT(c.left ? l : r, 4 * (c.left ? r : l) + 1) << l << " " << r;
  }
}

// (min / d)^rolloff, as in the software modes: 2 -> 8 units at rolloff 1 is a quarter.
TEST_F(ZendorDx3d, DistanceAttenuatesByTheListenersRolloff) {
  struct Case {
    float rolloff, ratio;
  } cases[] = {{1.0f, 0.25f}, {0.5f, 0.5f}, {0.0f, 1.0f}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rolloff);
    double level[2];
    for (int i = 0; i < 2; ++i) {
      zendor_Done();
      zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
      SetUp();
      zendor_Listener.rolloff = c.rolloff;
      source(0, 0, 0, i == 0 ? 2.0f : 8.0f);
      zendor_UpdateSoundSystem();
      level[i] = rms(frame(8820), 0, 2205);
    }
    EXPECT_GT(level[0], 1000.0);
    // Going from 2 to 8 units scales the level by (2 / 8)^rolloff: 0.25, 0.5 and 1 for rolloffs 1,
    // 0.5 and 0, within 3 %.
    EXPECT_NEAR(c.ratio, level[1] / level[0], 0.03 * c.ratio);
  }
}

// The library shifts the frequency itself and clamps it to 100..200000 Hz.
TEST_F(ZendorDx3d, DopplerShiftsThePitch) {
  struct Case {
    float velocity;  // along z; the source is 10 units ahead
    double hz;
  } cases[] = {{0.0f, 440.0}, {-34.0f, 484.0}, {34.0f, 396.0}, {-1e9f, 440.0 * 200000.0 / 44100.0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.velocity);
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    SetUp();
    // With no rolloff the distance leaves the level alone, so only the pitch changes.
    zendor_Listener.rolloff = 0.0f;
    SourceRec &s = source(0, 0, 0, 10.0f);
    s.vel[2] = c.velocity;
    zendor_UpdateSoundSystem();
    zendor_UpdateFrame();  // starts the source
    const auto out = frame(22050);
    // The first 4410 values (2205 frames) are skipped.
    EXPECT_NEAR(c.hz, frequency(std::vector<int16_t>(out.begin() + 4410, out.end())), c.hz * 0.01);
  }
}

// Host gains and volumes are free words: the level is limited, never wrapped.
TEST_F(ZendorDx3d, SourceLevelsAreClampedToTheTable) {
  struct Case {
    int32_t gain, vol, level;
  } cases[] = {{4096, 4096, 4096}, {0x7FFFFFFF, 0x7FFFFFFF, 4096}, {-4096, 4096, 0}, {2048, 4096, 2048}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.gain);
    SourceRec &s = source(0, 0, 0, 1.0f);
    zendor_Preset[0].maxVol = c.vol;
    zendor_UpdateSoundSystem();
    zendor_UpdateFrame();
    s.gain = c.gain;
    // The first frame update starts the source; this second one applies the new gain.
    zendor_UpdateFrame();
    EXPECT_EQ(c.level, s.outVol);
    zendor_StopSource(0);
  }
}

TEST_F(ZendorDx3d, PauseKeepsThePositionAndPercentsMatchTheSoftwareModes) {
  source(0, 0, 0, 2.0f);  // started by the first frame update, below
  zendor_UpdateSoundSystem();
  // 50 % of the 44100-frame sample is frame 22050, held pending until the play.
  ASSERT_EQ(0u, zendor_SetPlayPosPresetPercent(0, 50.0f));
  float pc = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetPercent(0, &pc));
  EXPECT_FLOAT_EQ(50.0f, pc) << "pending before the play";
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  render(4410);
  uint32_t at = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &at));
  // A play from 22050 plus 4410 rendered frames gives 26460.
  EXPECT_NEAR(22050 + 4410, static_cast<double>(at), 64);
  ASSERT_EQ(0u, zendor_PausePreset(0));
  // Pausing a preset that is already paused is refused.
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PausePreset(0));
  render(4410);
  uint32_t paused = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &paused));
  EXPECT_NEAR(at, static_cast<double>(paused), 64);
  EXPECT_EQ(0.0, rms(render(4410), 0, 1024)) << "silent while paused";
  ASSERT_EQ(0u, zendor_PlayPreset(0));  // resumes
  render(4410);
  uint32_t resumed = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &resumed));
  // Resuming continues from the paused position.
  EXPECT_NEAR(paused + 4410.0, static_cast<double>(resumed), 64);
  // A playing static sample moves at once.
  ASSERT_EQ(0u, zendor_SetPlayPosPresetSmp(0, 1000));
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &at));
  EXPECT_EQ(1000u, at);

  // Sources the same way.
  ASSERT_EQ(0u, zendor_SetPlayPosSourceSmp(0, 30000));
  zendor_UpdateFrame();
  render(4410);
  ASSERT_EQ(0u, zendor_PauseSource(0));
  ASSERT_EQ(0u, zendor_GetPlayPosSourceSmp(0, &at));
  EXPECT_NEAR(34410, static_cast<double>(at), 64);
  render(4410);
  ASSERT_EQ(0u, zendor_GetPlayPosSourcePercent(0, &pc));
  // Percent is position × 100 / 44100: 34410 gives about 78.03 %.
  EXPECT_NEAR(at * 100.0 / 44100, pc, 0.2);
  ASSERT_EQ(0u, zendor_PlaySource(0));
  render(4410);
  ASSERT_EQ(0u, zendor_GetPlayPosSourceSmp(0, &paused));
  EXPECT_NEAR(at + 4410.0, static_cast<double>(paused), 64);
}

// A static looping buffer plays on beyond its maximum distance, silent.
TEST_F(ZendorDx3d, SourcesBeyondTheMaximumDistanceAreMuted) {
  SourceRec &s = source(0, 0, 0, 2.0f);
  zendor_UpdateSoundSystem();
  EXPECT_GT(rms(frame(4410), 0), 1000.0);
  // 150 units ahead lies beyond the maximum distance.
  s.pos[2] = 150.0f;
  const auto far = frame(8820);
  EXPECT_EQ(0.0, rms(far, 0, 2205));
  EXPECT_EQ(0.0, rms(far, 1, 2205));
  EXPECT_TRUE(s.flags & ZENDOR_SRC_PLAYING);
  uint32_t at = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosSourceSmp(0, &at));
  // The muted voice kept its position moving: 4410 + 8820 frames since its start.
  EXPECT_NEAR(4410 + 8820, static_cast<double>(at), 64) << "it kept playing";
  s.pos[2] = 2.0f;
  // Back in range it sounds at once, without a restart.
  EXPECT_GT(rms(frame(8820), 0, 2205), 1000.0);
}

// A master volume of 0 silences the hardware voices as it closes the
// software modes' stream; the next play after it comes back sounds again.
TEST_F(ZendorDx3d, MasterVolumeZeroReleasesTheVoices) {
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  EXPECT_GT(rms(render(2205), 0), 1000.0);
  zendor_GlobalVolume = 0;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("ds3d release (objects:2)"));  // the voice and its sample's buffer
  EXPECT_FALSE(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING);
  EXPECT_EQ(0.0, rms(render(2205), 0));
  // While the master volume is 0 a play is refused.
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PlayPreset(0));
  zendor_GlobalVolume = 64;
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  EXPECT_GT(rms(render(2205), 0), 1000.0);
}

// Mode 4: every source sends to one environment, the listener's.
class ZendorDx3dEnv : public ZendorDx3d {
 protected:
  // Energy 0.5..1 s after a burst played by a source 2 units ahead.
  double tail(int mode, uint32_t env) {
    zendor_Done();
    zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
    ZendorDx3d::SetUp();
    zendor_OutputMode = static_cast<uint8_t>(mode);
    burst = wav16(sine(2000, 700.0, 12000.0));
    // The burst has no loop flag, so it plays once, through preset 0.
    memSample(1, burst);
    preset(0, 1);
    source(0, 0, 0, 2.0f);
    zendor_UpdateSoundSystem();
    EXPECT_EQ(0u, zendor_SetEnvironment(env));
    const auto out = frame(44100);
    double e = 0;
    // Only the part from 0.5 s on counts.
    for (size_t i = 22050 * 2; i < out.size(); ++i) e += static_cast<double>(out[i]) * out[i];
    return e;
  }
  std::vector<uint8_t> burst;
};

TEST_F(ZendorDx3dEnv, EnvironmentsChangeTheTail) {
  // Mode 3 keeps the environment number but sends nothing to a reverb.
  EXPECT_EQ(0.0, tail(3, 10)) << "mode 3 stores the environment only";
  const double room = tail(4, 2), hangar = tail(4, 10);
  EXPECT_GT(hangar, 1e6);
  EXPECT_GT(hangar, room * 10) << room;
  EXPECT_TRUE(logHas("eax 1.0 initialization"));
  EXPECT_FALSE(logHas("eax init failed"));
}

TEST_F(ZendorDx3dEnv, EnvironmentNumbersAreRangeChecked) {
  tail(4, 5);
  for (uint32_t env : {26u, 31u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(env);
    // Mode 4 refuses numbers past 25 and leaves the environment unchanged, unlike the software
    // reverb, which accepts up to 31.
    EXPECT_EQ(ZENDOR_E_INVALIDARG, zendor_SetEnvironment(env));
    EXPECT_EQ(5, zendor_Listener.environment) << "nothing changes";
  }
  EXPECT_EQ(0u, zendor_SetEnvironment(25));
  EXPECT_EQ(25, zendor_Listener.environment);
}

// Leaving a hardware mode or changing the output effects releases every
// voice, buffer and effect slot before the device closes.
TEST_F(ZendorDx3d, ModeAndEffectChangesReleaseEveryObjectFirst) {
  struct Step {
    int mode, fx;
  } steps[] = {{4, 0}, {4, 2}, {3, 2}, {1, 0}};
  zendor_OutputMode = 3;
  source(0, 0, 0, 2.0f);
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  frame(1024);
  for (const Step &st : steps) {
    // The trace shows mode and effects as one number, e.g. 42 for mode 4 with effects 2.
    SCOPED_TRACE(st.mode * 10 + st.fx);
    zendor_OutputMode = static_cast<uint8_t>(st.mode);
    zendor_EnableOutputFX = static_cast<uint8_t>(st.fx);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    const std::string step = log().substr(before.size());
    const size_t release = step.find("ds3d release (objects:");
    const size_t done = step.find("dsnd_Done\r\n");
    ASSERT_NE(std::string::npos, done) << step;
    ASSERT_NE(std::string::npos, release) << step;
    // Every hardware object is released before the device closes.
    EXPECT_LT(release, done);
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    frame(1024);
  }
  // The last step leaves the hardware modes; its stream starts, and no hardware object is left at
  // the close.
  EXPECT_EQ(1, zendor_OutputMode);
  EXPECT_TRUE(logHas("dpl streaming channel playback started"));
  EXPECT_FALSE(logHas("*** ds3d objects left at close"));
}

}  // namespace
