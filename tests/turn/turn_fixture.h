// Helpers of the turn-cycle tests: predictable draws, weather tables, a scratch folder.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/state/game.h"
#include "tests/support/fixture.h"

namespace kel::teszt {

// Every draw of Veletlen(n) gives v mod n + 1.
inline void AllandoVeletlen(KampanyAllapot& k, int v) {
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = v;
}

// The same sky and temperature chances for every month.
inline void Idojaras(KampanyAllapot& k, std::array<int, 4> eg, std::array<int, 3> ho, int arvizes = 0) {
  for (int m = 1; m <= 12; ++m) {
    IdojarasHonap& h = k.IdojarasTabla[m];
    for (int i = 1; i <= 4; ++i) h.EgTabla[i] = eg[static_cast<std::size_t>(i - 1)];
    for (int i = 1; i <= 3; ++i) h.HoTabla[i] = ho[static_cast<std::size_t>(i - 1)];
    h.AradasHonap = arvizes;
  }
}

// A campaign (not the tutorial) from 1848-09-1 to 1849-08-2 with ordinary weather and
// 100 city points a side, ready for turn ends.
inline std::unique_ptr<Jatek> KorKampany() {
  auto j = UresKampany();
  auto& k = j->k;
  Idojaras(k, {40, 30, 20, 10}, {20, 40, 40});
  k.HadjaratTipus = kOsziHadjarat;
  k.KezdoDatum = {1848, 9, 1};
  k.VegDatum = {1849, 8, 2};
  k.Oldal[1].VarosPont = k.Oldal[2].VarosPont = 100;
  return j;
}

// A campaign (not the tutorial) started on 1848-09-1 whose start-of-turn report is open.
inline std::unique_ptr<Jatek> NyitottJelentes() {
  auto j = UresKampany();
  j->k.HadjaratTipus = kOsziHadjarat;
  j->k.KezdoDatum = {1848, 9, 1};
  j->k.Kor.JelentesNyitva = true;
  return j;
}

// A scratch folder removed with the object.
class Mappa {
 public:
  explicit Mappa(const std::string& nev)
      : ut_(std::filesystem::temp_directory_path() /
            ("kel_turn_" + nev + "_" + std::to_string(::getpid()) + "_" + std::to_string(szamlalo_++))) {
    std::filesystem::create_directories(ut_);
  }
  ~Mappa() {
    std::error_code ec;
    std::filesystem::remove_all(ut_, ec);
  }
  Mappa(const Mappa&) = delete;
  Mappa& operator=(const Mappa&) = delete;
  const std::filesystem::path& ut() const { return ut_; }

 private:
  static inline int szamlalo_ = 0;
  std::filesystem::path ut_;
};

}  // namespace kel::teszt
