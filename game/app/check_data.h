// Checks a data root: every data file alone, then every campaign on its base state.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "game/state/files.h"

namespace kel {

struct AdatHiba {
  std::string fajl;
  std::string uzenet;
};

// Writes one line per file checked; returns every problem found.
std::vector<AdatHiba> AdatEllenorzes(const FajlFeloldo& fajlok, std::ostream& naplo);

}  // namespace kel
