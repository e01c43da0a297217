// Lifecycle, settings, device list, configuration files and the log.
#include <dlfcn.h>

#include "zendor_test.h"

using namespace zt;

namespace {

using ZendorInterface = Host;

// The test calls setDefaults and then zendor_Init with no flags, and checks the device table this
// builds: slot 0 is the null device, the dx devices follow from slot 1, and the wo devices come
// right after the last dx slot.
TEST_F(ZendorInterface, FreshLibraryState) {
  setDefaults();
  zendor_Init(nullptr, 0);
  EXPECT_EQ(1, zendor_DeviceID);
  EXPECT_STREQ("null", zendor_DeviceName[0]);
  // Entry 0 of zendor_DeviceName points at the first string in zendor_DeviceNameStr, so the names
  // are held in that storage and the table holds pointers into it.
  EXPECT_EQ(zendor_DeviceNameStr[0], zendor_DeviceName[0]);
  // The "dx" devices (OpenAL Soft) come first, then the "wo" devices (ALSA).
  ASSERT_GE(zendor_DSDevices, 1);
  EXPECT_STREQ("(dx0) default device", zendor_DeviceName[1]);
  EXPECT_EQ(1, zendor_FirstDSDeviceID);
  // With two dx devices in slots 1 and 2, the first wave-out ID is 3, because slot 0 is taken by
  // the null device.
  EXPECT_EQ(zendor_DSDevices + 1, zendor_FirstWaveOutDeviceID);
  ASSERT_GE(zendor_WaveOutDevices, 1);
  EXPECT_STREQ("(wo0) wave mapper", zendor_DeviceName[zendor_FirstWaveOutDeviceID]);
  // For example, 2 dx devices plus 1 wo device plus the null slot gives 4; the total must also fit
  // in 16 entries.
  EXPECT_EQ(zendor_DSDevices + zendor_WaveOutDevices + 1, zendor_Devices);
  EXPECT_LE(zendor_Devices, 16);
  EXPECT_FLOAT_EQ(0.5f, zendor_Listener.rolloff);
  EXPECT_EQ(0, zendor_Listener.environment);
  EXPECT_EQ(0, zendor_MixOutputSample(nullptr, 100));  // nothing runs before the first update
  // Every log line ends in "\r\n", so the matches here include that terminator.
  EXPECT_TRUE(logHas("--- zendor_Init started\r\n"));
  EXPECT_TRUE(logHas("0:null [0]\r\n"));
  EXPECT_TRUE(logHas("wo0:wave mapper\r\n"));
}

// The state before this test has no wave-out entries, so the device count is the dx devices plus
// the null slot; passing both skip flags to zendor_Init then leaves only the null device.
TEST_F(ZendorInterface, SkippingWaveOutLeavesOnlyTheNullDevice) {
  EXPECT_EQ(0, zendor_WaveOutDevices);
  EXPECT_EQ(zendor_DSDevices + 1, zendor_Devices);
  zendor_Init(nullptr, ZENDOR_INIT_NO_DX | ZENDOR_INIT_NO_WO);
  EXPECT_EQ(1, zendor_Devices);
  EXPECT_EQ(0, zendor_DSDevices);
  EXPECT_EQ(0, zendor_WaveOutDevices);
}

// The tests index zendor_Sample, zendor_Source and zendor_Preset directly, so the record sizes the
// library reports must equal the host's struct sizes; the preset record is 80 bytes.
TEST_F(ZendorInterface, RecordSizesAndByteSettingLayout) {
  EXPECT_EQ(static_cast<int32_t>(sizeof(SampleRec)), zendor_SampleSize);
  EXPECT_EQ(80, zendor_PresetSize);
  EXPECT_EQ(static_cast<int32_t>(sizeof(SourceRec)), zendor_SourceSize);
  // The byte groups sit next to each other in the library's own data.
  void *lib = dlopen("libzendor.so.0", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(nullptr, lib);
  auto *seg = static_cast<uint8_t *>(dlsym(lib, "zendor_OutputBufSegments"));
  auto *swap = static_cast<uint8_t *>(dlsym(lib, "zendor_SwapLR"));
  ASSERT_NE(nullptr, seg);
  ASSERT_NE(nullptr, swap);
  // Each byte setting sits exactly one byte after the one before it, in two runs: one starting at
  // zendor_OutputBufSegments and one starting at zendor_SwapLR.
  EXPECT_EQ(seg + 1, static_cast<uint8_t *>(dlsym(lib, "zendor_OutputMode")));
  EXPECT_EQ(seg + 2, static_cast<uint8_t *>(dlsym(lib, "zendor_GlobalVolume")));
  EXPECT_EQ(swap + 1, static_cast<uint8_t *>(dlsym(lib, "zendor_SwapFS")));
  EXPECT_EQ(swap + 2, static_cast<uint8_t *>(dlsym(lib, "zendor_DebugInfo")));
  EXPECT_EQ(swap + 3, static_cast<uint8_t *>(dlsym(lib, "zendor_DisableMaxVirt")));
  EXPECT_EQ(swap + 4, static_cast<uint8_t *>(dlsym(lib, "zendor_EnableOutputFX")));
  dlclose(lib);
}

// The first update opens the null device (cDeviceID 0) in stereo mode 1 at 44100 Hz and logs the
// dpl setup. A second update with unchanged settings must not close, reopen or re-ramp anything.
TEST_F(ZendorInterface, FirstUpdateBuildsEverythingSecondRebuildsNothing) {
  zendor_UpdateSoundSystem();
  EXPECT_EQ(1, zendor_cOutputMode);
  EXPECT_EQ(0, zendor_cDeviceID);
  EXPECT_EQ(44100, zendor_cmixfreqEffects);
  // These are the default buffer figures; the mixer tests derive the automatic ramp from them as
  // 44032 / 4 / 4 = 2752 frames.
  EXPECT_TRUE(logHas("dpl_Init (buffer size:44032 bytes segments:4 channels:32)"));
  EXPECT_TRUE(logHas("dpl_SetFormat (44100 Hz, interpolation 1, delay 20)"));
  EXPECT_TRUE(logHas("*** error initializing dpl stream"));  // the null device has no stream
  // Saving the log here lets the substr below look only at the text the second update appends.
  const std::string before = log();
  zendor_UpdateSoundSystem();
  const std::string after = log().substr(before.size());
  EXPECT_EQ(std::string::npos, after.find("dpl_Init"));
  EXPECT_EQ(std::string::npos, after.find("dpl_Done"));
  EXPECT_EQ(std::string::npos, after.find("effects ramp mode"));
  // The stream failed to open, but after the update the software mixer still runs and returns a
  // non-zero frame count.
  EXPECT_NE(0, zendor_MixOutputSample(nullptr, 16));
}

// Mode 3 is not allowed on the null device, so the update writes 1 back into zendor_OutputMode
// itself and logs a warning.
TEST_F(ZendorInterface, NullDeviceForcesStereoInHardwareModes) {
  zendor_OutputMode = 3;
  zendor_UpdateSoundSystem();
  EXPECT_EQ(1, zendor_OutputMode);
  EXPECT_TRUE(logHas("*** warning: (null) device used, output mode set to stereo"));
}

// Setting the global volume to 0 and calling zendor_UpdateVolumes closes the output, so play
// reports not initialised. Setting it back to 16 reopens the output without another
// zendor_UpdateSoundSystem.
TEST_F(ZendorInterface, MasterVolumeZeroClosesAndReopens) {
  zendor_UpdateSoundSystem();
  std::vector<uint8_t> img = wav16(std::vector<int16_t>(100, 100));
  memSample(0, img, ZENDOR_SMP_LOOP);
  preset(0, 0);
  zendor_UpdateSoundSystem();
  EXPECT_EQ(0u, zendor_PlayPreset(0));
  zendor_GlobalVolume = 0;
  zendor_UpdateVolumes();
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PlayPreset(0));
  // While the output is closed, StopPreset returns 3 rather than the not-initialised code.
  EXPECT_EQ(3u, zendor_StopPreset(0));
  zendor_GlobalVolume = 16;
  zendor_UpdateVolumes();
  EXPECT_EQ(0u, zendor_PlayPreset(0));
}

TEST_F(ZendorInterface, ModeChangeResumesPlayingPresetsAtTheirPositions) {
  // Ramping is off so that positions count whole frames with no fade-in.
  zendor_RampMode = 0;
  std::vector<int16_t> s(1000);
  // The values i * 8 stay below 8000, well inside int16.
  for (int i = 0; i < 1000; ++i) s[i] = static_cast<int16_t>(i * 8);
  std::vector<uint8_t> img = wav16(s);
  memSample(0, img);
  preset(0, 0);
  preset(1, 0);
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  ASSERT_EQ(0u, zendor_PlayPreset(1));
  zendor_MixOutputSample(nullptr, 300);
  ASSERT_EQ(0u, zendor_PausePreset(1));
  zendor_OutputMode = 2;  // leaves the stereo family: everything is rebuilt
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING);
  EXPECT_FALSE(zendor_Preset[1].flags & ZENDOR_PRE_PLAYING);  // paused ones stay stopped
  // Preset 0 must resume at frame 300, the number of frames mixed before the mode switch.
  uint32_t pos = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &pos));
  EXPECT_EQ(300u, pos);
}

TEST_F(ZendorInterface, CreateSampleBeyondTheTable) {
  // Index 128 is past the sample table, so the call fails with out of memory and logs a fatal
  // error.
  EXPECT_EQ(ZENDOR_E_OUTOFMEMORY, zendor_CreateSample(128, 0, "x.wav", 0));
  EXPECT_TRUE(logHas("*** fatal error:maximum sample number exceeded"));
}

// Each GetFree call returns a slot whose flags are clear, or 0xFFFFFFFF when every slot is
// defined: an empty table gives 0, and a full table except 77 gives 77. The tables are cleared
// afterwards so the next checks start empty.
TEST_F(ZendorInterface, FreeSlots) {
  EXPECT_EQ(0u, zendor_GetFreeSample());
  for (auto &s : zendor_Sample) s.flags = ZENDOR_SMP_DEFINED;
  EXPECT_EQ(0xFFFFFFFFu, zendor_GetFreeSample());
  zendor_Sample[77].flags = 0;
  EXPECT_EQ(77u, zendor_GetFreeSample());
  for (auto &s : zendor_Sample) s.flags = 0;
  for (auto &p : zendor_Preset) p.flags = ZENDOR_PRE_DEFINED;
  EXPECT_EQ(0xFFFFFFFFu, zendor_GetFreePreset());
  for (auto &p : zendor_Preset) p.flags = 0;
  zendor_Source[0].flags = ZENDOR_SRC_DEFINED;
  // Source 0 is defined, so the free source reported is 1.
  EXPECT_EQ(1u, zendor_GetFreeSource());
  zendor_Source[0].flags = 0;
}

// With default settings the file holds five lines, each ending in "\r\n": a remark, the device,
// the effects settings, the volume, and "end;".
TEST_F(ZendorInterface, SaveConfigWritesTheFiveLines) {
  ASSERT_EQ(0u, zendor_SaveConfig(path("zendor.ini").c_str()));
  auto v = readFile(path("zendor.ini"));
  EXPECT_EQ(
      "rem generated by zendor\r\n"
      "device(num(0),priority(5));\r\n"
      "effects(mode(1),maxchans(32),mixfreq(44100),bufsize(250),bufsegments(4),swaplr(0),swapfs(0),seplr(100),"
      "sepfs(100),disablemaxvirt(0),interp(1),rampmode(3),ramplength(5),enablefx(0));\r\n"
      "volume(effects(16));\r\n"
      "end;\r\n",
      std::string(v.begin(), v.end()));
  EXPECT_TRUE(logHas("done saving"));
  // A path inside a directory that does not exist makes SaveConfig return 1 and log the failure.
  EXPECT_EQ(1u, zendor_SaveConfig(path("no/such/dir/zendor.ini").c_str()));
  EXPECT_TRUE(logHas("*** unable to write zendor.ini"));
}

// Every value set here differs from its default, so a setting that fails to round-trip shows up.
// setDefaults between the save and the load ensures the checked values come from the file.
TEST_F(ZendorInterface, SaveThenLoadConfigKeepsEverySetting) {
  zendor_OutputMode = 2;
  zendor_MaxChannels = 48;
  zendor_OutputMixFreq = 22050;
  zendor_OutputBufSize = 120;
  zendor_OutputBufSegments = 8;
  zendor_SwapLR = 1;
  zendor_SwapFS = 1;
  zendor_StereoSeparation = 70;
  zendor_SurroundSeparation = 30;
  zendor_Interpolation = 0;
  zendor_RampMode = 2;
  zendor_RampLength = 99;
  zendor_GlobalVolume = 40;
  zendor_OutputPriority = 3;
  ASSERT_EQ(0u, zendor_SaveConfig(path("zendor.ini").c_str()));
  setDefaults();
  ASSERT_EQ(0u, zendor_LoadConfig(path("zendor.ini").c_str()));
  EXPECT_TRUE(logHas("no error(s)"));
  // The values are checked after an update, so the update must not change any loaded setting.
  // Device 0 is the number stored in the device line.
  zendor_UpdateSoundSystem();
  EXPECT_EQ(2, zendor_OutputMode);
  EXPECT_EQ(48, zendor_MaxChannels);
  EXPECT_EQ(22050, zendor_OutputMixFreq);
  EXPECT_EQ(120, zendor_OutputBufSize);
  EXPECT_EQ(8, zendor_OutputBufSegments);
  EXPECT_EQ(1, zendor_SwapLR);
  EXPECT_EQ(1, zendor_SwapFS);
  EXPECT_EQ(70, zendor_StereoSeparation);
  EXPECT_EQ(30, zendor_SurroundSeparation);
  EXPECT_EQ(0, zendor_Interpolation);
  EXPECT_EQ(2, zendor_RampMode);
  EXPECT_EQ(99, zendor_RampLength);
  EXPECT_EQ(40, zendor_GlobalVolume);
  EXPECT_EQ(3, zendor_OutputPriority);
  EXPECT_EQ(0, zendor_DeviceID);
}

TEST_F(ZendorInterface, LoadConfigOfAMissingFile) {
  // A missing file returns 1 and logs the C library's message for a missing file.
  EXPECT_EQ(1u, zendor_LoadConfig(path("missing.ini").c_str()));
  EXPECT_TRUE(logHas("*** 1 No such file or directory"));
}

TEST_F(ZendorInterface, NoLogWithoutDebugInfo) {
  // The old log is removed first so that a file left by earlier steps cannot satisfy the check.
  std::filesystem::remove(dir / "zendor.log");
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, 0x2);
  zendor_DeviceID = 0;
  zendor_UpdateSoundSystem();
  zendor_SaveConfig(path("zendor.ini").c_str());
  zendor_Done();
  EXPECT_FALSE(std::filesystem::exists(dir / "zendor.log"));
}

// Done writes start and end banners, and the end banner is followed by a blank line. After Done,
// mixing returns 0 frames; a new Init, choosing device 0 and an update bring back all 10 requested
// frames.
TEST_F(ZendorInterface, LifecycleBracketsAndReinit) {
  zendor_UpdateSoundSystem();
  zendor_Done();
  EXPECT_TRUE(logHas("\r\n--- zendor_Done started\r\n"));
  EXPECT_TRUE(logHas("--- zendor_Done terminated\r\n\r\n"));
  EXPECT_TRUE(logHas("--- zendor_UpdateSoundSystem terminated\r\n\r\n"));
  EXPECT_EQ(0, zendor_MixOutputSample(nullptr, 10));
  zendor_Init(nullptr, 0x2);
  zendor_DeviceID = 0;
  zendor_UpdateSoundSystem();
  EXPECT_EQ(10, zendor_MixOutputSample(nullptr, 10));
}

// Before any update, calls on valid indices are refused: PlayPreset, StopSource and SetPlayPos
// return not initialised, while StopPreset and PlaySource return 3. Out-of-range indices give
// invalid argument even in this state.
TEST_F(ZendorInterface, OperationsRefusedWhileClosed) {
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PlayPreset(0));
  EXPECT_EQ(3u, zendor_StopPreset(0));
  EXPECT_EQ(3u, zendor_PlaySource(0));
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_StopSource(0));
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_SetPlayPosPresetSmp(0, 5));
  EXPECT_EQ(ZENDOR_E_INVALIDARG, zendor_PlayPreset(256));
  EXPECT_EQ(ZENDOR_E_INVALIDARG, zendor_PlaySource(384));
  EXPECT_EQ(ZENDOR_E_INVALIDARG, zendor_FreeSample(128));
}

// zendor_Path is put in front of the scene name and of the file names read from it, so "scene.ini"
// is read from dir/snd and sample 3 stores the full path of boom.wav.
TEST_F(ZendorInterface, LoadSceneUsesThePathPrefix) {
  std::filesystem::create_directory(dir / "snd");
  // writeFile creates the file empty; the ofstream below truncates it and writes the two
  // definitions.
  writeFile(path("snd/scene.ini"), {});
  {
    std::ofstream f(path("snd/scene.ini"), std::ios::binary);
    f << "sfx(num(3),mode(2),sample('boom.wav'));\r\n";
    f << "sfxpreset(num(7),sfx(3),basefreq(22050),maxvol(4096),maxdist(10),mode(0));\r\n";
  }
  zendor_Done();
  // The prefix ends in a slash because it is joined straight onto each name.
  std::snprintf(zendor_Path, sizeof zendor_Path, "%s/snd/", dir.c_str());
  zendor_Init(nullptr, 0x2);
  ASSERT_EQ(0u, zendor_LoadScene("scene.ini"));
  // Mode 2 on the sfx line sets the loop flag as well as the defined flag.
  EXPECT_EQ(ZENDOR_SMP_DEFINED | ZENDOR_SMP_LOOP, zendor_Sample[3].flags);
  EXPECT_EQ(path("snd/boom.wav"), zendor_Sample[3].fileName);
  EXPECT_EQ(ZENDOR_PRE_DEFINED, zendor_Preset[7].flags);
  // maxdist(10) is stored squared: 10 * 10 = 100.
  EXPECT_FLOAT_EQ(100.0f, zendor_Preset[7].maxDist2);
  EXPECT_EQ(1u, zendor_LoadScene("missing.ini"));
  // Clearing the prefix means later tests use file names exactly as given.
  zendor_Path[0] = 0;
}

}  // namespace

namespace {

// An unknown ID of 99 leaves the system closed, so play is refused and mixing returns 0 frames. A
// later update with a valid ID opens the device without a new Init.
TEST_F(ZendorInterface, UnknownDeviceIdStaysClosed) {
  zendor_DeviceID = 99;
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("*** no such device:99"));
  EXPECT_EQ(ZENDOR_E_NOTINITIALIZED, zendor_PlayPreset(0));
  EXPECT_EQ(0, zendor_MixOutputSample(nullptr, 10));
  zendor_DeviceID = 0;  // the next update opens the device again
  zendor_UpdateSoundSystem();
  EXPECT_EQ(10, zendor_MixOutputSample(nullptr, 10));
}

}  // namespace

namespace {

// DoneScene clears sample and preset flags completely, but on sources it removes only the
// initialised bit and keeps defined and enabled. The mix afterwards is all zeros because no voice
// is left.
TEST_F(ZendorInterface, DoneSceneUndefinesSamplesAndPresetsButKeepsSources) {
  std::vector<uint8_t> img = wav16(std::vector<int16_t>(100, 100));
  memSample(0, img, ZENDOR_SMP_LOOP);
  preset(0, 0);
  zendor_Source[0] = SourceRec{};
  zendor_Source[0].flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  EXPECT_TRUE(zendor_Source[0].flags & ZENDOR_SRC_INITIALISED);
  zendor_DoneScene();
  EXPECT_EQ(0u, zendor_Sample[0].flags);
  EXPECT_EQ(0u, zendor_Preset[0].flags);
  EXPECT_EQ(ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED, zendor_Source[0].flags);
  EXPECT_TRUE(logHas("--- zendor_DoneScene started"));
  EXPECT_TRUE(logHas("zendor_DoneSources"));
  EXPECT_TRUE(logHas("zendor_DoneSamples"));
  auto out = mix(8);
  for (int16_t x : out) EXPECT_EQ(0, x);
}

// Even a scene with nothing but a remark first resets every sample's flags and its use count to
// zero; here the use count goes from 3 to 0.
TEST_F(ZendorInterface, LoadSceneClearsSampleFlagsButReleasesNothing) {
  std::vector<uint8_t> img = wav16(std::vector<int16_t>(100, 100));
  memSample(0, img);
  zendor_Sample[0].useCount = 3;
  writeFile(path("empty.ini"), {'r', 'e', 'm', ';'});
  ASSERT_EQ(0u, zendor_LoadScene(path("empty.ini").c_str()));
  EXPECT_EQ(0u, zendor_Sample[0].flags);
  EXPECT_EQ(0u, zendor_Sample[0].useCount);
  EXPECT_TRUE(logHas("interpreting sound ini file : " + path("empty.ini")));
  EXPECT_TRUE(logHas("--- zendor_LoadScene terminated"));
}

}  // namespace

namespace {

// Odd pairs a label for SCOPED_TRACE with a function that pushes one setting out of its usual
// range.
struct Odd {
  const char *name;
  void (*apply)();
};

// Each case starts from an empty scene and the defaults, bends one setting, and then runs a full
// cycle: update, play, two frame updates, mixing by sample count and by time. The test passes if
// nothing crashes and the log shows the update finishing.
TEST_F(ZendorInterface, OddSettingsNeverBreakTheMixer) {
  const Odd cases[] = {
      {"rate 0", [] { zendor_OutputMixFreq = 0; }},
      {"negative rate", [] { zendor_OutputMixFreq = -44100; }},
      {"buffer 0", [] { zendor_OutputBufSize = 0; }},
      {"huge buffer", [] { zendor_OutputBufSize = 0x7FFFFFFF; }},
      {"segments 0", [] { zendor_OutputBufSegments = 0; }},
      {"segments 200", [] { zendor_OutputBufSegments = 200; }},
      {"channels 0", [] { zendor_MaxChannels = 0; }},
      {"channels -3", [] { zendor_MaxChannels = -3; }},
      {"channels 1000", [] { zendor_MaxChannels = 1000; }},
      {"ramp -1 ms", [] { zendor_RampMode = 1, zendor_RampLength = -1; }},
      {"ramp mode 9", [] { zendor_RampMode = 9; }},
      {"delay huge", [] { zendor_OutputMode = 2, zendor_SurroundDelay = 0x7FFFFFFF; }},
      {"delay negative", [] { zendor_OutputMode = 2, zendor_SurroundDelay = -50; }},
      {"separation huge", [] { zendor_StereoSeparation = 0x7FFFFFFF; }},
      {"priority 77", [] { zendor_OutputPriority = 77; }},
  };
  std::vector<uint8_t> img = wav16(std::vector<int16_t>(300, 2000));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zendor_DoneScene();
    setDefaults();
    c.apply();
    // The sample, preset and source are rebuilt in every round because DoneScene cleared the
    // sample and preset.
    memSample(0, img, ZENDOR_SMP_LOOP);
    preset(0, 0);
    zendor_Source[0] = SourceRec{};
    zendor_Source[0].preset = 0;
    zendor_Source[0].gain = 4096;
    zendor_Source[0].freq = 30000;
    zendor_Source[0].flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
    zendor_Source[0].pos[0] = -0.5f;
    zendor_UpdateSoundSystem();
    zendor_PlayPreset(0);
    zendor_UpdateFrame();
    zendor_UpdateFrame();
    // The output is stereo interleaved, so 700 frames need 1400 int16 values.
    std::vector<int16_t> out(2 * 700);
    zendor_MixOutputSample(out.data(), 700);
    zendor_MixOutputTime(nullptr, 0.01f);
  }
  SUCCEED() << "no crash, no sanitizer report";
  EXPECT_TRUE(logHas("--- zendor_UpdateSoundSystem terminated"));
}

}  // namespace
