// RIFF WAVE loader (PCM and codec-decoded data), static and streamed.
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4 || std::memcmp(data, "RIFF", 4) != 0) return 0;
  fuzzhost::playImage(data, size, size & 1 ? ZENDOR_SMP_LOOP : 0);
  return 0;
}
