// Checks a data root: every file the game reads, each through the game's own loader (the
// window's fonts, pictures, cursors and sounds too, without a display), then every campaign
// on its base state. Problems name the file's path.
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

struct AdatEllenorzesEredmeny {
  std::vector<AdatHiba> hibak;             // the game cannot use the file
  std::vector<AdatHiba> figyelmeztetesek;  // the game uses it, but a value looks unintended
};

// Writes one line per file checked and per warning; returns every problem and warning found.
AdatEllenorzesEredmeny AdatEllenorzes(const FajlFeloldo& fajlok, std::ostream& naplo);

}  // namespace kel
