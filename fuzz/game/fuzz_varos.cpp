// Fuzz target of the city reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzVaros(adat, meret);
  return 0;
}
