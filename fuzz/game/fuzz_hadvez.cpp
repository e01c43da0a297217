// Fuzz target of the named general reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzHadvez(adat, meret);
  return 0;
}
