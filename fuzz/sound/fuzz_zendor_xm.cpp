// XM modules: the loader with every hostile size, count and index, the
// measuring pass, and a little of the song rendered, seeked and rendered again.
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 17 || std::memcmp(data, "Extended Module: ", 17) != 0) return 0;
  fuzzhost::playImage(data, size, 0);
  return 0;
}
