// Cost of a step from one hex into a neighbour for the side to move.
#pragma once
#include "game/state/game.h"

namespace kel {

inline constexpr int kJarhatatlan = 255;
// The selected corps when it belongs to the side to move, else nullptr.
const Hadtest* MozgoHadtest(const KampanyAllapot& k);
// 255 or more means the step is impossible.
int MoveCost(Jatek& j, Hex honnan, Hex hova, bool anyEnemy, bool mayEnterEnemy);

// While one exists, MoveCost reads which hexes hold field corps from a table made once,
// instead of scanning the corps for every step. Only for stretches in which no corps
// moves, such as one path search.
class FoglaltsagFelmeres {
 public:
  explicit FoglaltsagFelmeres(const KampanyAllapot& k);
  ~FoglaltsagFelmeres();
  FoglaltsagFelmeres(const FoglaltsagFelmeres&) = delete;
  FoglaltsagFelmeres& operator=(const FoglaltsagFelmeres&) = delete;

 private:
  bool kulso_;  // an outer survey is already active
};

}  // namespace kel
