/*
 * Builds a game context on the heap and installs the given file resolver.
 */
#include "game/state/game.h"

namespace kel {

std::unique_ptr<Jatek> Jatek::Uj(FajlFeloldo fajlok) {
  auto j = std::make_unique<Jatek>();
  j->fajlok = std::move(fajlok);
  return j;
}

}  // namespace kel
