// kelmoria-assetgen OUT_ROOT FONT_DIR: draws the shell's pictures and cursors into
// OUT_ROOT/pictures/ and the map's sprites into OUT_ROOT/Dxg/grafika.dxg. FONT_DIR holds the DejaVu files used for the few texts in pictures.
// kelmoria-assetgen --icon SIZE OUT.png: draws the desktop icon.
#include <charconv>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "game/state/files.h"
#include "game/ui/toolkit/map_pictures.h"
#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"

namespace {

constexpr const char* kHasznalat =
    "usage: kelmoria-assetgen OUT_ROOT FONT_DIR\n"
    "       kelmoria-assetgen --icon SIZE OUT.png   (SIZE 16..1024)\n";

int IkonIr(std::string_view meretSzoveg, const std::filesystem::path& hova) {
  int meret = 0;
  const auto [vege, hiba] = std::from_chars(meretSzoveg.data(), meretSzoveg.data() + meretSzoveg.size(), meret);
  if (hiba != std::errc() || vege != meretSzoveg.data() + meretSzoveg.size() || meret < 16 || meret > 1024) {
    std::cerr << kHasznalat;
    return 2;
  }
  try {
    if (hova.has_parent_path()) std::filesystem::create_directories(hova.parent_path());
    kel::AtomikusIras(hova, kel::assetgen::Ikon(meret));
  } catch (const std::exception& e) {
    std::cerr << "kelmoria-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--icon") == 0) return IkonIr(argv[2], argv[3]);
  if (argc != 3) {
    std::cerr << kHasznalat;
    return 2;
  }
  try {
    const auto kezdet = std::chrono::steady_clock::now();
    const std::filesystem::path mappa = std::filesystem::path(argv[1]) / "pictures";
    std::filesystem::create_directories(mappa);
    const kel::assetgen::Betuk betuk(argv[2]);
    auto fajlok = kel::assetgen::Kepek(betuk);
    for (auto& k : kel::assetgen::Kurzorok()) fajlok.push_back(std::move(k));
    for (auto& k : kel::assetgen::PanelKepek()) fajlok.push_back(std::move(k));
    std::size_t osszes = 0;
    for (const auto& f : fajlok) {
      const std::filesystem::path hova = mappa / f.nev;
      std::filesystem::create_directories(hova.parent_path());
      kel::AtomikusIras(hova, f.bajtok);
      osszes += f.bajtok.size();
    }
    const std::filesystem::path dxg = std::filesystem::path(argv[1]) / "Dxg";
    std::filesystem::create_directories(dxg);
    const auto archivum = kel::ui::ArchivumIras(kel::assetgen::ArchivKepek());
    // Read back as the game reads it: every picture the map screen asks for is there.
    kel::ui::TerkepKepekEllenoriz(kel::ui::KepArchivum::Olvas(archivum.data(), archivum.size(), kel::ui::kGrafikaArchivum));
    kel::AtomikusIras(dxg / "grafika.dxg", archivum);
    osszes += archivum.size();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - kezdet)
                        .count();
    std::cout << "kelmoria-assetgen: wrote " << fajlok.size() + 1 << " files (" << osszes << " bytes) to "
              << mappa.string() << " and " << (dxg / "grafika.dxg").string() << " in " << ms << " ms\n";
  } catch (const std::exception& e) {
    std::cerr << "kelmoria-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
