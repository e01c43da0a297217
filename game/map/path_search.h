// Cheapest paths over the hex map (A* with a fixed-capacity heap).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/campaign.h"
#include "game/core/screen.h"
#include "game/map/move_cost.h"

namespace kel {

inline constexpr int kNincsUt = 999;

// Entry 0: total cost (999 when no path); entries 1..: step directions, 9 after the last.
struct Utvonal {
  Tabla<int, 0, 100> Lepesek{};
  int Koltseg() const { return Lepesek[0]; }
  int Irany(int i) const { return Lepesek[i]; }
  int LepesSzam() const;
};

// The scratch of path searches: the open and closed lists, the marks and best costs of the
// hexes, the survey of occupied hexes. Its memory is taken at the first search and reused by
// every later one, so a caller that searches many times keeps one. The window named (if any)
// is kept alive while a search runs.
class KeresesiTerulet {
 public:
  explicit KeresesiTerulet(Kepernyo* eletben) : eletben_(eletben) {}
  KeresesiTerulet(const KeresesiTerulet&) = delete;
  KeresesiTerulet& operator=(const KeresesiTerulet&) = delete;

 private:
  friend Utvonal FindPath(const KampanyAllapot& k, const LepesKornyezet& lk, Hex start, Hex goal, int limit,
                          KeresesiTerulet& t);
  struct Csomopont {
    Hex hely;
    int g = 0;
    int h = 0;
    int f = 0;
    Hex szulo{-1, -1};
  };
  // One of the two node lists; positions 1.., position 0 unused. The open list keeps heap order.
  using Lista = std::vector<Csomopont>;
  enum class Jel { Nyitott, Zart };
  struct HexJel {
    std::uint8_t nyitott;
    std::uint8_t zart;
    int legjobb;  // the best cost found so far
  };

  // Memory for a map of the campaign's size, taken once.
  void Elokeszit(const KampanyAllapot& k);
  HexJel& Mezo(Hex h) { return jelek_[static_cast<std::size_t>(h.x) * sorok_ + static_cast<std::size_t>(h.y)]; }
  std::uint8_t& JelRef(Hex h, Jel jel) { return jel == Jel::Nyitott ? Mezo(h).nyitott : Mezo(h).zart; }
  void Push(Lista& l, const Csomopont& c, Jel jel);
  static Csomopont Pop(Lista& l);
  std::size_t Find(const Lista& l, Hex h, Jel jel);
  void Remove(Lista& l, Hex h, Jel jel);

  Kepernyo* eletben_;
  Lista nyitott_, zart_;
  std::unique_ptr<HexJel[]> jelek_;  // [column * rows + row]; only a search's window is cleared
  std::size_t jelDb_ = 0;
  std::size_t sorok_ = 0;
  std::unique_ptr<FoglaltsagFelmeres> foglaltsag_;
};

Utvonal FindPath(const KampanyAllapot& k, const LepesKornyezet& lk, Hex start, Hex goal, int limit, KeresesiTerulet& t);
int Estimate(const KampanyAllapot& k, Hex a, Hex b);
int LegkozelebbiVaros(const KampanyAllapot& k, int oldal, Hex hex);
std::string HelySzoveg(const KampanyAllapot& k, int oldal, int hadtest);

}  // namespace kel
