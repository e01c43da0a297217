// Cheapest paths over the hex map (A* with a fixed-capacity heap).
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

inline constexpr int kNincsUt = 999;

// Entry 0: total cost (999 when no path); entries 1..: step directions, 9 after the last.
struct Utvonal {
  Tabla<int, 0, 100> Lepesek{};
  int Koltseg() const { return Lepesek[0]; }
  int Irany(int i) const { return Lepesek[i]; }
  int LepesSzam() const;
};

// The side to move and the selected corps are the context of every step cost.
// A search on behalf of corps c of side s: while this object lives, s is the side to move
// (the other side the enemy) and c the selected corps; the context comes back afterwards.
class KeresesiKornyezet {
 public:
  KeresesiKornyezet(KampanyAllapot& k, int s, int c);
  ~KeresesiKornyezet();
  KeresesiKornyezet(const KeresesiKornyezet&) = delete;
  KeresesiKornyezet& operator=(const KeresesiKornyezet&) = delete;

 private:
  KampanyAllapot& k_;
  int soros_, masik_, kijOldal_, kijHadtest_;
};

Utvonal FindPath(Jatek& j, Hex start, Hex goal, int limit, bool mayEnterEnemy, bool anyEnemy);
int Estimate(const KampanyAllapot& k, Hex a, Hex b);
int LegkozelebbiVaros(const KampanyAllapot& k, int oldal, Hex hex);
std::string HelySzoveg(const KampanyAllapot& k, int oldal, int hadtest);

}  // namespace kel
