// Ogg Vorbis through libvorbisfile's memory callbacks, static and streamed.
#include "fuzz_host.h"

// libvorbisfile 1.3.7 leaks the serial-number list and the headers of an earlier link when a later
// link of a damaged multi-stream file fails to open (xiph/vorbis#125, unfixed in Debian's package).
// The few bytes are lost inside ov_open_callbacks, beyond our reach: our own releases are checked
// by the sanitizer test suite, which carries no suppression.
extern "C" const char *__lsan_default_suppressions() { return "leak:libvorbisfile.so\nleak:libvorbis.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return 0;
  fuzzhost::playImage(data, size, ZENDOR_SMP_LOOP);
  return 0;
}
