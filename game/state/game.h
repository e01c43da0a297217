// The game context every rule receives: the campaign state, the screen and the files.
#pragma once
#include <functional>
#include <memory>

#include "game/state/campaign.h"
#include "game/state/files.h"
#include "game/state/screen.h"

namespace kel {

class UtasitasCsatorna;

struct Jatek {
  KampanyAllapot k;
  Kepernyo* kepernyo = &csendes;
  FajlFeloldo fajlok;
  // The local side's commands are also recorded (e-mail) or sent (network) here.
  UtasitasCsatorna* emailNaplo = nullptr;
  UtasitasCsatorna* halozat = nullptr;
  bool halozatEngedely = true;  // the peer acknowledged the previous command
  // Called after every command the dispatcher carries out, with its code: the invariant
  // checker of tests and of `kelmoria-cli play --check` listens here.
  std::function<void(int)> utasitasUtan;

  Kepernyo csendes;  // used when nobody listens

  Jatek() = default;
  Jatek(const Jatek&) = delete;
  Jatek& operator=(const Jatek&) = delete;
  // The state is large: keep it on the heap.
  static std::unique_ptr<Jatek> Uj(FajlFeloldo fajlok = {});
};

}  // namespace kel
