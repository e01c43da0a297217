// The scene and configuration script interpreter.
#include <cstring>

#include "internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool init = false;
  if (!init) {
    zendor_DebugInfo = 0;
    zendor_Init(nullptr, 0x2);
    init = true;
  }
  const char *text = reinterpret_cast<const char *>(data);
  zendor::runScriptText(text, size, zendor::ScriptKind::Scene);
  zendor::runScriptText(text, size, zendor::ScriptKind::Config);
  // nothing a script stores may break the next update on the null device
  zendor_DeviceID = 0;
  if (zendor_OutputMixFreq < 8000 || zendor_OutputMixFreq > 96000) zendor_OutputMixFreq = 44100;
  if (zendor_OutputBufSize < 10 || zendor_OutputBufSize > 500) zendor_OutputBufSize = 100;
  for (auto &s : zendor_Sample) s.flags = 0;  // scenes name files; do not open them
  zendor_UpdateSoundSystem();
  static int16_t out[2 * 256];
  zendor_MixOutputSample(out, 256);
  return 0;
}
