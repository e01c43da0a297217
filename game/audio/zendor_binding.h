// The sound library loaded at run time (dlopen) with its exports taken by name. A library that
// lacks any export the binding lists is closed again and counts as absent, so no call ever goes
// through a null pointer.
#pragma once
#include <zendor.h>

#include <array>
#include <filesystem>
#include <string>

namespace kel {

// Every export the binding takes. The game calls a few of them (typed below); the rest are
// taken too, so that a library of another build that lacks one is refused as a whole.
inline constexpr std::array<const char*, 72> kZendorExportok{
    "zendor_Init", "zendor_Done", "zendor_UpdateSoundSystem", "zendor_UpdateVolumes", "zendor_UpdateFrame",
    "zendor_LoadScene", "zendor_DoneScene", "zendor_LoadConfig", "zendor_SaveConfig", "zendor_GetFreeSample",
    "zendor_GetFreePreset", "zendor_GetFreeSource", "zendor_CreateSample", "zendor_CreateStreamSample",
    "zendor_CreateITSSample", "zendor_DoneITSSample", "zendor_DoneSample", "zendor_PlaySource", "zendor_StopSource",
    "zendor_PlayPreset", "zendor_StopPreset", "zendor_StopAllPresets", "zendor_StopAllSources", "zendor_PausePreset",
    "zendor_PauseSource", "zendor_SetPlayPosPresetSmp", "zendor_SetPlayPosPresetPercent",
    "zendor_GetPlayPosPresetSmp", "zendor_GetPlayPosPresetPercent", "zendor_SetPlayPosSourceSmp",
    "zendor_SetPlayPosSourcePercent", "zendor_GetPlayPosSourceSmp", "zendor_GetPlayPosSourcePercent",
    "zendor_SetOutputEQBand", "zendor_SetEnvironment", "zendor_SetSampleQuality", "zendor_SetSampleAmplification",
    "zendor_StartSave", "zendor_StopSave", "zendor_MixOutputTime", "zendor_MixOutputSample", "zendor_LoadWAV",
    "zendor_Sample", "zendor_Preset", "zendor_Source", "zendor_Listener", "zendor_DeviceID", "zendor_Devices",
    "zendor_DeviceName", "zendor_WaveOutDevices", "zendor_FirstWaveOutDeviceID", "zendor_DSDevices",
    "zendor_FirstDSDeviceID", "zendor_Path", "zendor_StereoSeparation", "zendor_SurroundSeparation",
    "zendor_SurroundDelay", "zendor_OutputMixFreq", "zendor_OutputBufSegments", "zendor_OutputBufSize",
    "zendor_MaxChannels", "zendor_Interpolation", "zendor_SwapLR", "zendor_SwapFS", "zendor_OutputMode",
    "zendor_DebugInfo", "zendor_GlobalVolume", "zendor_DisableMaxVirt", "zendor_EnableOutputFX", "zendor_RampMode",
    "zendor_RampLength", "zendor_OutputPriority"};

// The library's file name in its folder.
inline constexpr const char* kZendorFajl = "libzendor.so";

class ZendorKonyvtar {
 public:
  ZendorKonyvtar() = default;
  ~ZendorKonyvtar() { Felszabadit(); }
  ZendorKonyvtar(const ZendorKonyvtar&) = delete;
  ZendorKonyvtar& operator=(const ZendorKonyvtar&) = delete;

  // Loads mappa/libzendor.so and binds every export; false (nothing bound, the library closed,
  // the reason in Hiba()) when it does not load or lacks one.
  bool Betolt(const std::filesystem::path& mappa);
  // Closes the library; false when none was loaded.
  bool Felszabadit();
  // The source table doubles as the mark of a loaded library.
  bool Betoltve() const { return Source != nullptr; }
  const std::string& Hiba() const { return hiba_; }

  uint32_t (*Init)(void*, uint32_t) = nullptr;
  uint32_t (*Done)() = nullptr;
  uint32_t (*UpdateSoundSystem)() = nullptr;
  uint32_t (*UpdateFrame)() = nullptr;
  uint32_t (*CreateStreamSample)(uint32_t, uint32_t, const void*, uint32_t, uint32_t, uint32_t) = nullptr;
  uint32_t (*PlayPreset)(uint32_t) = nullptr;
  uint32_t (*StopPreset)(uint32_t) = nullptr;
  uint32_t (*PausePreset)(uint32_t) = nullptr;
  uint32_t (*StartSave)(const char*) = nullptr;
  uint32_t (*StopSave)() = nullptr;
  SampleRec* Sample = nullptr;
  PresetRec* Preset = nullptr;
  SourceRec* Source = nullptr;
  ListenerRec* Listener = nullptr;
  uint8_t* DebugInfo = nullptr;
  int32_t* OutputBufSize = nullptr;
  uint8_t* OutputBufSegments = nullptr;
  uint8_t* OutputMode = nullptr;
  uint8_t* GlobalVolume = nullptr;

 private:
  void Nullaz();
  void* kezelo_ = nullptr;
  std::string hiba_;
};

}  // namespace kel
