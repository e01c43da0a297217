/*
 * Binds the sound library at run time. Betolt closes any earlier load and checks that every name
 * in kZendorExportok resolves before binding a single pointer; on failure it closes the handle and
 * keeps the reason in hiba_. Felszabadit closes the handle and nulls every pointer through Nullaz,
 * which clears Source and with it the loaded mark.
 */
#include "game/audio/zendor_binding.h"

#include <dlfcn.h>

#include <cstring>

namespace kel {

bool ZendorKonyvtar::Betolt(const std::filesystem::path& mappa) {
  Felszabadit();
  hiba_.clear();
  const std::string ut = (mappa / kZendorFajl).string();
  // RTLD_NOW resolves the library's own undefined symbols now, so a broken build fails here rather
  // than at a later call; RTLD_LOCAL keeps its symbols out of later lookups.
  kezelo_ = dlopen(ut.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!kezelo_) {
    const char* h = dlerror();
    // dlerror may give null; the path then names the failure.
    hiba_ = h ? h : ut + ": cannot be loaded";
    return false;
  }
  for (const char* nev : kZendorExportok) {
    if (!dlsym(kezelo_, nev)) {
      hiba_ = ut + " lacks " + nev;
      dlclose(kezelo_);
      kezelo_ = nullptr;
      return false;
    }
  }
  // Each pointer is cast to its member's own declared type.
  auto kot = [this](auto& p, const char* nev) { p = reinterpret_cast<std::remove_reference_t<decltype(p)>>(dlsym(kezelo_, nev)); };
  kot(Init, "zendor_Init");
  kot(Done, "zendor_Done");
  kot(UpdateSoundSystem, "zendor_UpdateSoundSystem");
  kot(UpdateFrame, "zendor_UpdateFrame");
  kot(CreateStreamSample, "zendor_CreateStreamSample");
  kot(PlayPreset, "zendor_PlayPreset");
  kot(StopPreset, "zendor_StopPreset");
  kot(PausePreset, "zendor_PausePreset");
  kot(StartSave, "zendor_StartSave");
  kot(StopSave, "zendor_StopSave");
  kot(Sample, "zendor_Sample");
  kot(Preset, "zendor_Preset");
  kot(Listener, "zendor_Listener");
  kot(DebugInfo, "zendor_DebugInfo");
  kot(OutputBufSize, "zendor_OutputBufSize");
  kot(OutputBufSegments, "zendor_OutputBufSegments");
  kot(OutputMode, "zendor_OutputMode");
  kot(GlobalVolume, "zendor_GlobalVolume");
  kot(Source, "zendor_Source");  // last: the mark that everything is bound
  return true;
}

bool ZendorKonyvtar::Felszabadit() {
  if (!kezelo_) return false;
  dlclose(kezelo_);
  kezelo_ = nullptr;
  Nullaz();
  return true;
}

void ZendorKonyvtar::Nullaz() {
  Init = nullptr;
  Done = nullptr;
  UpdateSoundSystem = nullptr;
  UpdateFrame = nullptr;
  CreateStreamSample = nullptr;
  PlayPreset = nullptr;
  StopPreset = nullptr;
  PausePreset = nullptr;
  StartSave = nullptr;
  StopSave = nullptr;
  Sample = nullptr;
  Preset = nullptr;
  Source = nullptr;
  Listener = nullptr;
  DebugInfo = nullptr;
  OutputBufSize = nullptr;
  OutputBufSegments = nullptr;
  OutputMode = nullptr;
  GlobalVolume = nullptr;
}

}  // namespace kel
