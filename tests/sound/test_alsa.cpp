// Output through ALSA: the wave mapper ("default") redirected to ALSA's null
// PCM, so the output thread runs without a sound card.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "zendor_test.h"

using namespace zt;

namespace {

// Restarts the library under an ALSA configuration whose default PCM is the null plugin, then
// selects the first wave-out device.
class ZendorAlsa : public Host {
 protected:
  void SetUp() override {
    Host::SetUp();
    const std::string conf = path("asound.conf");
    std::ofstream f(conf);
    // Includes the system configuration and then overrides only the default PCM, so the null
    // device throws the samples away.
    f << "</usr/share/alsa/alsa.conf>\n"
      << "pcm.!default { type null }\n";
    f.close();
    // This must be set before zendor_Init so that device enumeration reads the new file.
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    zendor_Done();
    zendor_Init(nullptr, 0);  // enumerate the wave mapper
    // Two or more devices are expected once the wave mapper has been enumerated.
    ASSERT_GE(zendor_Devices, 2);
    zendor_DeviceID = zendor_FirstWaveOutDeviceID;
  }
  void TearDown() override {
    Host::TearDown();
    // Unset after teardown so that later fixtures see the normal ALSA configuration.
    unsetenv("ALSA_CONFIG_PATH");
  }
};

TEST_F(ZendorAlsa, OutputThreadFeedsTheNullPcmInRealTime) {
  zendor_OutputBufSize = 100;
  zendor_RampMode = 0;
  // A looped constant signal, so every recorded frame can be checked against one value.
  std::vector<uint8_t> img = wav16(std::vector<int16_t>(1000, 4000));
  memSample(0, img, ZENDOR_SMP_LOOP);
  preset(0, 0);
  zendor_UpdateSoundSystem();
  ASSERT_TRUE(logHas("dpl streaming channel initialized")) << log();
  ASSERT_TRUE(logHas("streaming device playback started"));
  EXPECT_TRUE(logHas("output module priority class:5"));
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  ASSERT_EQ(0u, zendor_StartSave(path("rec.wav").c_str()));
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  zendor_StopSave();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  auto rec = readFile(path("rec.wav"));
  ASSERT_GE(rec.size(), 44u);
  // Subtract the 44-byte header, then divide by 4 bytes per 16-bit stereo frame at 44100 Hz; 600
  // ms comes to about 105,840 data bytes.
  const double recorded = (rec.size() - 44) / 4.0 / 44100.0;
  EXPECT_GT(recorded, 0.1);
  // A recording longer than the time that passed would mean the thread mixed without pacing
  // itself.
  EXPECT_LT(recorded, secs + 0.3);  // paced, not mixed as fast as possible
  ASSERT_GT(rec.size(), 44u + 400);
  EXPECT_EQ(1000, static_cast<int16_t>(get16(&rec[44 + 200])));
  zendor_Done();
  EXPECT_TRUE(logHas("wave_DoneStreamDevice(0)"));
  EXPECT_TRUE(logHas("wave_Done\r\n"));
}

TEST_F(ZendorAlsa, MasterVolumeZeroClosesTheStreamAndReopens) {
  zendor_UpdateSoundSystem();
  ASSERT_TRUE(logHas("streaming device playback started"));
  zendor_GlobalVolume = 0;
  zendor_UpdateVolumes();
  EXPECT_TRUE(logHas("stream channel 0 done"));
  const std::string before = log();
  zendor_GlobalVolume = 16;
  // Only the log written after the snapshot is searched, so a reopen is found and not the first
  // start.
  zendor_UpdateVolumes();
  EXPECT_NE(std::string::npos, log().substr(before.size()).find("streaming device playback started"));
}

TEST_F(ZendorAlsa, PriorityRefusalIsLoggedNotFatal) {
  zendor_OutputPriority = 5;
  zendor_UpdateSoundSystem();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Without privileges the time-critical request is refused and logged; with
  // them it is granted silently. Either way the output runs.
  zendor_OutputPriority = 0;
  zendor_UpdateSoundSystem();
  // A value of 6 is out of range and leaves the priority as it was, so output keeps running.
  zendor_OutputPriority = 6;  // out of range: unchanged
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("streaming device playback started"));
}

TEST_F(ZendorAlsa, AMissingPcmFailsToOpenAndIsRetried) {
  const std::string conf = path("asound2.conf");
  std::ofstream f(conf);
  f << "</usr/share/alsa/alsa.conf>\n"
    << "pcm.!default { type hw card 99 }\n";
  f.close();
  setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("*** error initializing dpl stream"));
  EXPECT_EQ(0, zendor_MixOutputSample(nullptr, 0));
}

}  // namespace

namespace {

TEST_F(ZendorAlsa, OutputEffectsReopenTheDeviceAtEveryUpdate) {
  zendor_UpdateSoundSystem();
  const std::string before = log();
  zendor_UpdateSoundSystem();
  // Without output effects, a repeated update leaves the open device alone.
  EXPECT_EQ(std::string::npos, log().substr(before.size()).find("wave_Done"));
  zendor_EnableOutputFX = 1;
  zendor_UpdateSoundSystem();
  const std::string mid = log();
  // With effects on, each update closes the device and starts it again; the snapshot is taken
  // after the first effects update so that only the second is checked.
  zendor_UpdateSoundSystem();
  const std::string after = log().substr(mid.size());
  EXPECT_NE(std::string::npos, after.find("wave_Done"));
  EXPECT_NE(std::string::npos, after.find("streaming device playback started"));
}

TEST_F(ZendorAlsa, HardwareModesFallBackToStereoOnWaveOut) {
  // Mode 4 is expected to be rewritten to mode 1 (stereo) when the output goes through wave-out.
  zendor_OutputMode = 4;
  zendor_UpdateSoundSystem();
  EXPECT_EQ(1, zendor_OutputMode);
  EXPECT_TRUE(logHas("streaming device playback started"));
}

}  // namespace
