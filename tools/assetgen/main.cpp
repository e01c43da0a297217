// kelmoria-assetgen OUT_ROOT FONT_DIR: draws the shell's pictures and cursors into
// OUT_ROOT/pictures/. FONT_DIR holds the DejaVu files used for the few texts in pictures.
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>

#include "game/state/files.h"
#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kelmoria-assetgen OUT_ROOT FONT_DIR\n";
    return 2;
  }
  try {
    const auto kezdet = std::chrono::steady_clock::now();
    const std::filesystem::path mappa = std::filesystem::path(argv[1]) / "pictures";
    std::filesystem::create_directories(mappa);
    const kel::assetgen::Betuk betuk(argv[2]);
    auto fajlok = kel::assetgen::Kepek(betuk);
    for (auto& k : kel::assetgen::Kurzorok()) fajlok.push_back(std::move(k));
    std::size_t osszes = 0;
    for (const auto& f : fajlok) {
      kel::AtomikusIras(mappa / f.nev, f.bajtok);
      osszes += f.bajtok.size();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - kezdet)
                        .count();
    std::cout << "kelmoria-assetgen: wrote " << fajlok.size() << " files (" << osszes << " bytes) to "
              << mappa.string() << " in " << ms << " ms\n";
  } catch (const std::exception& e) {
    std::cerr << "kelmoria-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
