// Fuzz target of the computer bonus reader.
#include "fuzz/game/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  kel::fuzz::FuzzAiBonusz(adat, meret);
  return 0;
}
