// The screen of the command-line program: what the rules show a player is printed.
#pragma once
#include <ostream>
#include <utility>

#include "game/state/game.h"

namespace kel {

// A line as printed: in the translator's language, in Hungarian without one.
std::string Kiirt(const Mondat& m, const Fordito& fordito);

class KonzolKepernyo : public Kepernyo {
 public:
  // The lines are shown in Hungarian unless a translator is given.
  explicit KonzolKepernyo(std::ostream& ki, Fordito fordito = {}) : ki_(ki), fordito_(std::move(fordito)) {}
  void CsataNaplo(const Mondat& sor, int kep) override;
  void Esemeny(const Mondat& sor) override;
  void Uzenet(const Mondat& sor) override;
  void Figyelmeztetes(const std::string& szoveg) override;

 private:
  std::string Szoveg(const Mondat& m) const { return Kiirt(m, fordito_); }

  std::ostream& ki_;
  Fordito fordito_;
};

// Prints the messages each side's log received since the counts were taken.
class HirKovetes {
 public:
  explicit HirKovetes(const KampanyAllapot& k);
  void Kiir(const KampanyAllapot& k, std::ostream& ki, const Fordito& fordito = {});

 private:
  int latott_[3] = {0, 0, 0};
};

}  // namespace kel
