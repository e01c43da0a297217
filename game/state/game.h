// The game context every rule receives: the campaign state, the screen and the files.
#pragma once
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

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

// The order file of an e-mail game, as the dispatcher, the turn cycle and the load reach it
// (game/multiplayer implements it).
class EmailRendelesek {
 public:
  virtual ~EmailRendelesek() = default;
  // A new order file for the turn that begins, just after the start-of-turn save. The turn end
  // stops there: the session starts the new turn from that save, as the opponent will.
  virtual void UjRendelesFajl(Jatek& j) = 0;
  // A loaded e-mail save's order data (every value after the passwords), not yet checked.
  // Throwing FajlHiba fails the load, which then leaves the state as it was.
  virtual void Megnyit(Jatek& j, std::vector<std::int32_t> rendelesek) = 0;
  // The local side ended its turn (command 30, recorded): the orders are complete. The turn
  // end itself is carried out by the opponent's replay of that command.
  virtual void SajatKorVege(Jatek& j) = 0;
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
  int utasitasMelyseg = 0;      // commands being carried out now (the dispatcher is idle at 0)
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
