// Runs kelmoria-cli in-process, keeping its exit status and what it wrote to each stream.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "game/app/cli_commands.h"

namespace kel::proba {

struct Futas {
  int kod;
  std::string ki, hiba;
};

inline Futas CliFut(const std::vector<std::string>& a) {
  std::ostringstream ki, hiba;
  const int kod = CliFuttat(a, ki, hiba);
  return {kod, ki.str(), hiba.str()};
}

}  // namespace kel::proba
