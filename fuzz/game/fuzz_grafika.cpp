// Fuzz target of the picture archive reader. A damaged archive (FajlHiba) is the expected
// answer to most inputs; an accepted one must hold pictures of exactly the sizes its
// directory gives, findable by name. Built with KEL_GRAFIKA_MAGOK it writes the seed corpus:
//   kel_fuzz_grafika_seeds fuzz/corpus/fuzz_grafika
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/ui/toolkit/picture_archive.h"

namespace {

using namespace kel;

#ifndef KEL_GRAFIKA_MAGOK

void Ellenoriz(const ui::KepArchivum& a) {
  for (const ui::ArchivKep& k : a.Kepek()) {
    const bool jo = k.kep && k.kep->w == k.kockak * k.kockaSzel && k.kep->h == k.kockaMag &&
                    k.kep->format->format == SDL_PIXELFORMAT_ARGB8888 && a.Keres(k.nev) == &k;
    if (!jo) {
      std::cerr << "accepted picture '" << k.nev << "' does not match its directory entry\n";
      std::abort();
    }
  }
}

#else

ui::ArchivForras Minta(const char* nev, int kockak, int szel, int mag) {
  ui::ArchivForras f{nev, kockak, szel, mag, {}};
  for (int i = 0; i < kockak * szel * mag; ++i) f.keppontok.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 37));
  return f;
}

#endif

}  // namespace

#ifndef KEL_GRAFIKA_MAGOK

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  try {
    Ellenoriz(ui::KepArchivum::Olvas(adat, meret, ui::kGrafikaArchivum));
  } catch (const FajlHiba&) {
  }
  return 0;
}

#else

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kel_fuzz_grafika_seeds DIR\n";
    return 2;
  }
  const std::filesystem::path hova = argv[1];
  std::filesystem::create_directories(hova);
  const std::pair<const char*, std::vector<ui::ArchivForras>> magok[] = {
      {"ures", {}},
      {"egy", {Minta("hexa", 1, 3, 2)}},
      {"harom", {Minta("mehet", 6, 2, 2), Minta("Buda1", 1, 4, 3), Minta("i0", 4, 2, 1)}},
  };
  for (const auto& [nev, kepek] : magok) {
    const std::vector<std::uint8_t> b = ui::ArchivumIras(kepek);
    std::ofstream(hova / nev, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  return 0;
}

#endif
