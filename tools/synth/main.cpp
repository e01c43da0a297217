// kelmoria-synth OUT_ROOT: renders the title music, the farewell phrase, the game music and
// the sound effects into OUT_ROOT/Wave/.
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>

#include "game/state/files.h"
#include "tools/synth/synth.h"

int main(int argc, char** argv) {
  // Exits with 2 on a wrong argument count, with 1 when any step throws, and with 0 once every
  // file is written.
  if (argc != 2) {
    std::cerr << "usage: kelmoria-synth OUT_ROOT\n";
    return 2;
  }
  try {
    namespace s = kel::synth;
    const auto kezdet = std::chrono::steady_clock::now();
    // The Wave folder is created together with any missing parents; an existing one is kept.
    const std::filesystem::path mappa = std::filesystem::path(argv[1]) / "Wave";
    std::filesystem::create_directories(mappa);
    kel::AtomikusIras(mappa / "focim.wav", s::Wave(s::Hangszerel(s::Focim())));
    kel::AtomikusIras(mappa / "01-reklam.wav", s::Wave(s::Hangszerel(s::Bucsu())));
    // Each catalogue effect becomes NAME.wav, written at the default kMintavetel rate like the two
    // pieces above.
    for (const std::string& nev : s::HatasNevek()) kel::AtomikusIras(mappa / (nev + ".wav"), s::Wave(s::Hatas(nev)));
    // Only the game music goes to Ogg Vorbis, at its own 44.1 kHz rate and encoder quality 0.3.
    kel::AtomikusIras(mappa / "hatterzene.ogg", s::Vorbis(s::HatterZene(), s::kZeneMintavetel, 0.3f));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - kezdet)
                        .count();
    std::cout << "kelmoria-synth: wrote " << mappa.string() << " in " << ms << " ms\n";
  } catch (const std::exception& e) {
    std::cerr << "kelmoria-synth: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
