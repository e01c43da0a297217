// Fuzz target of the text table reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzSzoveg(adat, meret);
  return 0;
}
