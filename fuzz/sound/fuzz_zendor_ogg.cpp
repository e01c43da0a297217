// Ogg Vorbis through libvorbisfile's memory callbacks, static and streamed.
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return 0;
  fuzzhost::playImage(data, size, ZENDOR_SMP_LOOP);
  return 0;
}
