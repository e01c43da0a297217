// Fuzz target of the hex mask reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzMaszk(adat, meret);
  return 0;
}
