// A small fixed pseudo-random stream (splitmix64) for the generated assets: the pictures'
// stains and jitter and the synthesiser's noise come from fixed seeds, so every run writes
// the same bytes.
#pragma once
#include <cstdint>

namespace kel::assetgen {

class Kocka {
 public:
  explicit Kocka(std::uint64_t mag) : s_(mag * 0xD1B54A32D192ED03ull + 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Kovetkezo() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Egy() { return static_cast<double>(Kovetkezo() >> 11) / 9007199254740992.0; }
  double Kozt(double a, double b) { return a + (b - a) * Egy(); }

 private:
  std::uint64_t s_;
};

}  // namespace kel::assetgen
