// Cost of a step from one hex into a neighbour, in an explicit context.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/core/campaign.h"

namespace kel {

inline constexpr int kJarhatatlan = 255;

// Who steps and against whom: the context of every step cost, path search and supply path.
struct LepesKornyezet {
  int Oldal = 0;     // the side that steps
  int Ellenseg = 0;  // whose field corps hold hexes and whose cities cost double
  int Hadtest = 0;   // the moving corps of Oldal; 0 (or a number it does not have) for none
  bool EllensegbeLephet = false;  // a step into a hex the enemy holds is allowed (mayEnterEnemy)
  bool MindenEllenseg = false;    // every enemy field corps holds its hex, not only those with morale (anyEnemy)
};

// The moving corps of the context, nullptr when it names none.
const Hadtest* MozgoHadtest(const KampanyAllapot& k, const LepesKornyezet& lk);

// Which hexes hold field corps of each side, and how many of them have morale left: surveyed
// once for a stretch in which no corps moves (one path search), instead of scanning the corps
// at every step.
class FoglaltsagFelmeres {
 public:
  void Felmer(const KampanyAllapot& k);
  // Whether a field corps of the side (1 or 2) stands in the hex; with mindenEllenseg false
  // only one with morale left counts.
  bool Foglalt(int oldal, Hex h, bool mindenEllenseg) const {
    if (!InsideMap(h)) return false;
    const auto& t = mindenEllenseg ? tabori_ : moralis_;
    return t[static_cast<std::size_t>(oldal - 1)][Index(h)] > 0;
  }

 private:
  static constexpr std::size_t kHexDb = (kUtolsoOszlop + 1) * (kUtolsoSor + 1);
  static std::size_t Index(Hex h) { return static_cast<std::size_t>(h.x * (kUtolsoSor + 1) + h.y); }
  std::array<std::array<std::uint8_t, kHexDb>, 2> tabori_;
  std::array<std::array<std::uint8_t, kHexDb>, 2> moralis_;
};

// 255 or more means the step is impossible. A survey, when given, must be of k as it stands.
int MoveCost(const KampanyAllapot& k, const LepesKornyezet& lk, Hex honnan, Hex hova,
             const FoglaltsagFelmeres* felmeres = nullptr);

}  // namespace kel
