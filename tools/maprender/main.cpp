// kelmoria-maprender DATA_ROOT OUT.png [--scale S]: draws the full-size campaign map picture
// (terkep16) from the compiled map data of the data root.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "game/campaign/campaign_base.h"
#include "game/state/files.h"
#include "game/state/game.h"
#include "tools/maprender/render.h"

// Takes two positional arguments, the data root and the output file, plus an optional --scale. A
// third positional sets poz to 9, so the count check rejects it. A --scale with no value after it
// is taken as a positional. The exit status is 2 for bad arguments and 1 when building or
// rendering fails.
int main(int argc, char** argv) {
  std::string root;
  std::string out;
  double scale = 1.0;
  int poz = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--scale" && i + 1 < argc) {
      char* vege = nullptr;
      scale = std::strtod(argv[++i], &vege);
      if (vege == argv[i] || *vege != '\0' || !(scale > 0.0) || scale > 4.0) {
        std::cerr << "kelmoria-maprender: --scale needs a number in (0, 4]\n";
        return 2;
      }
    } else if (poz == 0) {
      root = a;
      ++poz;
    } else if (poz == 1) {
      out = a;
      ++poz;
    } else {
      poz = 9;
    }
  }
  if (poz != 2) {
    std::cerr << "usage: kelmoria-maprender DATA_ROOT OUT.png [--scale S]\n";
    return 2;
  }
  try {
    const auto kezdet = std::chrono::steady_clock::now();
    // Builds the game state over the data root and runs NewCampaignBase on it; the picture is then
    // drawn from j->k.
    auto j = kel::Jatek::Uj(kel::FajlFeloldo(root, ""));
    kel::NewCampaignBase(*j);
    const std::string hiba = kel::RenderTerkepPng(j->k, out, scale);
    if (!hiba.empty()) {
      std::cerr << "kelmoria-maprender: " << hiba << "\n";
      return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - kezdet)
                        .count();
    std::cout << "kelmoria-maprender: wrote " << out << " in " << ms << " ms\n";
  } catch (const std::exception& e) {
    std::cerr << "kelmoria-maprender: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
