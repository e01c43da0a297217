// Fuzz target of the reinforcement reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzErosites(adat, meret);
  return 0;
}
