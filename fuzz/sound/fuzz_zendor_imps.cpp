// Impulse Tracker "IMPS" sample images, including ping-pong unrolling.
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4 || std::memcmp(data, "IMPS", 4) != 0) return 0;
  fuzzhost::playImage(data, size, 0);
  return 0;
}
