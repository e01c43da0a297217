// The screen of the command-line program: what the rules show a player is printed.
#pragma once
#include <ostream>

#include "game/state/game.h"

namespace kel {

class KonzolKepernyo : public Kepernyo {
 public:
  explicit KonzolKepernyo(std::ostream& ki) : ki_(ki) {}
  void CsataNaplo(const std::string& sor, int kep) override;
  void Esemeny(const std::string& sor) override;
  void Uzenet(const std::string& szoveg) override;
  void Figyelmeztetes(const std::string& szoveg) override;

 private:
  std::ostream& ki_;
};

// Prints the messages each side's log received since the counts were taken.
class HirKovetes {
 public:
  explicit HirKovetes(const KampanyAllapot& k);
  void Kiir(const KampanyAllapot& k, std::ostream& ki);

 private:
  int latott_[3] = {0, 0, 0};
};

}  // namespace kel
