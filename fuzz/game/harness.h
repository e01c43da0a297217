// Shared harness of the data-file fuzz targets: the input is written under the game name
// the loader expects, in a temporary data root, and the loader runs on a fresh game.
// A damaged file (FajlHiba) is the expected answer to most inputs; anything else (a crash,
// a table index out of bounds, another exception) is a finding.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/state/files.h"
#include "game/state/game.h"

namespace kel::fuzz {

// A data root of its own for one input, removed afterwards (libFuzzer may end the process
// without running exit handlers, so nothing is left for them to clean).
class IdeiglenesGyoker {
 public:
  IdeiglenesGyoker() {
    std::string minta = (std::filesystem::temp_directory_path() / "kelfuzzXXXXXX").string();
    if (::mkdtemp(minta.data()) == nullptr) std::abort();
    ut_ = minta;
  }
  ~IdeiglenesGyoker() {
    std::error_code ec;
    std::filesystem::remove_all(ut_, ec);
  }
  IdeiglenesGyoker(const IdeiglenesGyoker&) = delete;
  IdeiglenesGyoker& operator=(const IdeiglenesGyoker&) = delete;
  const std::filesystem::path& Ut() const { return ut_; }

 private:
  std::filesystem::path ut_;
};

using Bajtok = std::vector<std::uint8_t>;

// Splits an input between two files: the first two bytes give the first file's length.
inline std::pair<Bajtok, Bajtok> Ketfele(const std::uint8_t* adat, std::size_t meret) {
  if (meret < 2) return {Bajtok(adat, adat + meret), Bajtok()};
  std::size_t elso = static_cast<std::size_t>(adat[0]) | (static_cast<std::size_t>(adat[1]) << 8);
  adat += 2;
  meret -= 2;
  if (elso > meret) elso = meret;
  return {Bajtok(adat, adat + elso), Bajtok(adat + elso, adat + meret)};
}

// The inverse of Ketfele, for the seed generator.
inline Bajtok Osszefuz(const Bajtok& a, const Bajtok& b) {
  if (a.size() > 0xFFFF) std::abort();
  Bajtok ki{static_cast<std::uint8_t>(a.size() & 0xFF), static_cast<std::uint8_t>((a.size() >> 8) & 0xFF)};
  ki.insert(ki.end(), a.begin(), a.end());
  ki.insert(ki.end(), b.begin(), b.end());
  return ki;
}

// Writes the files, then runs the loader on a fresh game; the answer is the text of the
// damaged-file error, empty when the files were accepted.
template <class Betolto>
std::string Futtat(const std::vector<std::pair<std::string, Bajtok>>& fajlok, Betolto&& betolt) {
  IdeiglenesGyoker gyoker;
  FajlFeloldo feloldo(gyoker.Ut(), gyoker.Ut());
  for (const auto& [nev, tartalom] : fajlok) {
    auto hely = feloldo.IrasHely(nev);
    std::filesystem::create_directories(hely.parent_path());
    std::ofstream(hely, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(tartalom.data()), static_cast<std::streamsize>(tartalom.size()));
  }
  auto j = Jatek::Uj(feloldo);
  try {
    betolt(*j);
  } catch (const FajlHiba& h) {
    return h.what();
  }
  return {};
}

inline std::string Futtat1(const std::string& nev, const std::uint8_t* adat, std::size_t meret, void (*betolt)(Jatek&)) {
  return Futtat({{nev, Bajtok(adat, adat + meret)}}, betolt);
}

}  // namespace kel::fuzz
