// Fuzz target of the regiment type reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzEzredAlap(adat, meret);
  return 0;
}
