// kelmoria-assetgen OUT_ROOT FONT_DIR DATA_ROOT: draws the shell's pictures and cursors into
// OUT_ROOT/pictures/, the map's sprites into OUT_ROOT/Dxg/grafika.dxg and the generals'
// portraits into OUT_ROOT/Tabornok/. FONT_DIR holds the DejaVu files used for the few texts in
// pictures; DATA_ROOT is a compiled data root whose generals get portraits (usually OUT_ROOT).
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
    "usage: kelmoria-assetgen OUT_ROOT FONT_DIR DATA_ROOT\n"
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
  if (argc != 4) {
    std::cerr << kHasznalat;
    return 2;
  }
  try {
    const auto kezdet = std::chrono::steady_clock::now();
    const std::filesystem::path gyoker = argv[1];
    const std::filesystem::path mappa = gyoker / "pictures";
    // Everything that can fail on its input is read before anything is written.
    const kel::assetgen::Betuk betuk(argv[2]);
    const auto alanyok = kel::assetgen::PortreAlanyok(argv[3]);
    std::filesystem::create_directories(mappa);
    auto fajlok = kel::assetgen::Kepek(betuk);
    for (auto& k : kel::assetgen::Kurzorok()) fajlok.push_back(std::move(k));
    for (auto& k : kel::assetgen::PanelKepek()) fajlok.push_back(std::move(k));
    for (auto& k : kel::assetgen::EgysegKepek()) fajlok.push_back(std::move(k));
    std::size_t osszes = 0;
    for (const auto& f : fajlok) {
      const std::filesystem::path hova = mappa / f.nev;
      std::filesystem::create_directories(hova.parent_path());
      kel::AtomikusIras(hova, f.bajtok);
      osszes += f.bajtok.size();
    }
    const auto portrek = kel::assetgen::Portrek(alanyok);
    for (const auto& f : portrek) {
      const std::filesystem::path hova = gyoker / f.nev;
      std::filesystem::create_directories(hova.parent_path());
      kel::AtomikusIras(hova, f.bajtok);
      osszes += f.bajtok.size();
    }
    const std::filesystem::path dxg = gyoker / "Dxg";
    std::filesystem::create_directories(dxg);
    const auto archivum = kel::ui::ArchivumIras(kel::assetgen::ArchivKepek());
    // Read back as the game reads it: every picture the map screen asks for is there.
    kel::ui::TerkepKepekEllenoriz(kel::ui::KepArchivum::Olvas(archivum.data(), archivum.size(), kel::ui::kGrafikaArchivum));
    kel::AtomikusIras(dxg / "grafika.dxg", archivum);
    osszes += archivum.size();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - kezdet)
                        .count();
    std::cout << "kelmoria-assetgen: wrote " << fajlok.size() + portrek.size() + 1 << " files (" << osszes
              << " bytes) to " << mappa.string() << ", " << (gyoker / "Tabornok").string() << " and "
              << (dxg / "grafika.dxg").string() << " in " << ms << " ms\n";
  } catch (const kel::FajlHiba& e) {
    std::cerr << "kelmoria-assetgen: " << e.what() << " " << e.reszlet() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "kelmoria-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
