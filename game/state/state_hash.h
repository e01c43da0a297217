// One 64-bit hash of the whole campaign state, so that two computers (or two runs) that must
// hold the same campaign can be compared after every command.
#pragma once
#include <cstdint>
#include <string>

#include "game/core/campaign.h"

namespace kel {

// FNV-1a, 64 bits. The values fed to it are spelled out byte by byte in a fixed order, never
// taken from memory, so a value hashes alike on every compiler and machine.
class Fnv1a64 {
 public:
  void Bajt(std::uint8_t b) { h_ = (h_ ^ b) * 1099511628211ULL; }
  // The low `hossz` bytes of v, least significant first.
  void Bajtok(std::uint64_t v, int hossz) {
    for (int i = 0; i < hossz; ++i) Bajt(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::uint64_t Ertek() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ULL;
};

// Every field of the campaign state and of every record it holds, the battle and the turn
// bookkeeping included. With nezoNelkul the fields that belong to this computer alone are
// left out (see the list in state_hash.cpp): two computers of one game then agree.
std::uint64_t AllapotHash(const KampanyAllapot& k, bool nezoNelkul);

// A hash as printed and logged: 16 lowercase hex digits.
std::string Hex16(std::uint64_t v);

// The small state checksum a network game's move carries: 0..7822, the same on both computers.
inline int AllapotOsszeg(const KampanyAllapot& k) { return static_cast<int>(AllapotHash(k, true) % 7823); }

}  // namespace kel
