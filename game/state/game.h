// The game context every rule receives: the campaign state, the screen and the files.
#pragma once
#include <functional>
#include <memory>

#include "game/core/campaign.h"
#include "game/state/files.h"
#include "game/core/screen.h"

namespace kel {

class UtasitasCsatorna;
struct Jatek;

// The computer opponent as the rules below it reach it: game/opponent implements it. A game
// made without it (the lower layers' own tests) gets this idle one.
class GepiEllenfel {
 public:
  virtual ~GepiEllenfel() = default;
  // A reinforcement of the side arrived while the other side moves.
  virtual void ErositesKonyveles(Jatek& /*j*/, int /*oldal*/, int /*erosites*/) {}
  // A new corps of the side is registered; with an objective it turns towards it.
  virtual void UjHadtest(Jatek& /*j*/, int /*oldal*/, int /*hadtest*/) {}
  // The side took the fortress of the city with the corps.
  virtual void ErodElfoglalva(Jatek& /*j*/, int /*varos*/, int /*oldal*/, int /*hadtest*/) {}
};

// The order file of an e-mail game, as the turn cycle and the load reach it.
class EmailRendelesek {
 public:
  virtual ~EmailRendelesek() = default;
  // A new order file for the turn that begins.
  virtual void UjRendelesFajl(Jatek& j) = 0;
  // The opponent's order file opened for replay after a load.
  virtual void Megnyit(Jatek& j) = 0;
};

struct Jatek {
  KampanyAllapot k;
  Kepernyo* kepernyo = &csendes;
  GepiEllenfel* gepi = &nincsGepi;
  EmailRendelesek* email = nullptr;  // only in an e-mail game
  FajlFeloldo fajlok;
  // The local side's commands are also recorded (e-mail) or sent (network) here.
  UtasitasCsatorna* emailNaplo = nullptr;
  UtasitasCsatorna* halozat = nullptr;
  bool halozatEngedely = true;  // the peer acknowledged the previous command
  // Called after every command the dispatcher carries out, with its code: the invariant
  // checker of tests and of `kelmoria-cli play --check` listens here.
  std::function<void(int)> utasitasUtan;

  Kepernyo csendes;  // used when nobody listens
  GepiEllenfel nincsGepi;

  Jatek() = default;
  Jatek(const Jatek&) = delete;
  Jatek& operator=(const Jatek&) = delete;
  // The state is large: keep it on the heap.
  static std::unique_ptr<Jatek> Uj(FajlFeloldo fajlok = {});
};

}  // namespace kel
